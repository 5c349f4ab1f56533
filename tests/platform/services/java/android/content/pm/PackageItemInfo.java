// Stand-in: the base of an installed package's facts, where packageName is declared.
package android.content.pm;

public class PackageItemInfo {
    public String packageName;
}
