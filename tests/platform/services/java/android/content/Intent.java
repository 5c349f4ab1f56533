// Stand-in of a launch intent: the package it starts.
package android.content;

public class Intent {
    public final String packageName;

    public Intent(String packageName) {
        this.packageName = packageName;
    }
}
