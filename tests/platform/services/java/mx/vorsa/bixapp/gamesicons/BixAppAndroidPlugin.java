// Stand-in of the platform's icons plugin: tells system apps apart and hands out an app's icon as
// encoded picture bytes.
package mx.vorsa.bixapp.gamesicons;

import android.content.pm.ApplicationInfo;
import android.content.pm.PackageManager;

public class BixAppAndroidPlugin {
    public static boolean isSystem(ApplicationInfo info) {
        return (info.flags & ApplicationInfo.FLAG_SYSTEM) != 0;
    }

    public static byte[] getIcon(PackageManager manager, ApplicationInfo info) {
        return manager.iconOf(info);
    }
}
