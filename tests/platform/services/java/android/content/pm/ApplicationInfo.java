// Stand-in of an installed application's facts.
package android.content.pm;

public class ApplicationInfo extends PackageItemInfo {
    public static final int FLAG_SYSTEM = 1;

    public int flags;
    // Test facts: the label (null: reading it fails) and the icon's bytes.
    String label;
    byte[] icon;
}
