// Stand-in of the app's activity: its own package name, its package manager, and a record of the
// packages it started.
package android.app;

import android.content.Intent;
import android.content.pm.PackageManager;
import java.util.ArrayList;
import java.util.List;

public class Activity {
    private final String packageName;
    private final PackageManager manager = new PackageManager();
    private final List<String> started = new ArrayList<>();

    public Activity(String packageName) {
        this.packageName = packageName;
    }

    public PackageManager getPackageManager() {
        return manager;
    }

    public String getPackageName() {
        return packageName;
    }

    public void startActivity(Intent intent) {
        started.add(intent.packageName);
    }

    // The packages started so far, joined with ",".
    public String startedPackages() {
        return String.join(",", started);
    }
}
