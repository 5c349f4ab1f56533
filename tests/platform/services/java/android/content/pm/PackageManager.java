// Stand-in of the package manager: the apps a test installed, their labels and icons, and the
// launch intents of those that can be launched. Like the real one it hands out fresh objects on
// every call; it keeps weak references to them, so a test can tell whether native code still holds
// any of them after a call (a local reference that was not released keeps its object alive).
package android.content.pm;

import android.content.Intent;
import java.lang.ref.WeakReference;
import java.util.ArrayList;
import java.util.List;

public class PackageManager {
    public static final int GET_META_DATA = 128;

    private static final List<ApplicationInfo> installed = new ArrayList<>();
    private static final List<WeakReference<Object>> handedOut = new ArrayList<>();
    // Whether handed-out objects are watched (benchmarks turn it off).
    public static boolean watching = true;
    // The flags of the last getInstalledApplications call.
    public static int lastFlags = -1;

    // Installs an app for the next look-through; a null label makes reading the label fail.
    public static void install(String label, String packageName, boolean system, byte[] icon) {
        ApplicationInfo info = new ApplicationInfo();
        info.packageName = packageName;
        info.flags = system ? ApplicationInfo.FLAG_SYSTEM : 0;
        info.label = label;
        info.icon = icon;
        installed.add(info);
    }

    public static void reset() {
        installed.clear();
        handedOut.clear();
        watching = true;
        lastFlags = -1;
    }

    // The number of objects handed out that are still reachable after a full collection.
    public static int reachableHandedOut() {
        for (int round = 0; round < 3; ++round) {
            System.gc();
        }
        int reachable = 0;
        for (WeakReference<Object> reference : handedOut) {
            if (reference.get() != null) {
                ++reachable;
            }
        }
        return reachable;
    }

    private static <T> T handOut(T object) {
        if (watching) {
            handedOut.add(new WeakReference<Object>(object));
        }
        return object;
    }

    public List<ApplicationInfo> getInstalledApplications(int flags) {
        lastFlags = flags;
        List<ApplicationInfo> copies = handOut(new ArrayList<>());
        for (ApplicationInfo info : installed) {
            ApplicationInfo copy = handOut(new ApplicationInfo());
            copy.packageName = info.packageName;
            copy.flags = info.flags;
            copy.label = info.label;
            copy.icon = info.icon;
            copies.add(copy);
        }
        return copies;
    }

    public CharSequence getApplicationLabel(ApplicationInfo info) {
        if (info.label == null) {
            throw new IllegalArgumentException("no label for " + info.packageName);
        }
        return handOut(new StringBuilder(info.label));
    }

    public Intent getLaunchIntentForPackage(String packageName) {
        if (packageName.equals("com.fails.mx.vorsa")) {
            throw new SecurityException("not allowed to ask for " + packageName);
        }
        for (ApplicationInfo info : installed) {
            if (info.packageName.equals(packageName)) {
                return handOut(new Intent(packageName));
            }
        }
        return null;
    }

    // A copy of the icon bytes of an installed app, for the icons plugin stand-in.
    public byte[] iconOf(ApplicationInfo info) {
        return handOut(info.icon.clone());
    }
}
