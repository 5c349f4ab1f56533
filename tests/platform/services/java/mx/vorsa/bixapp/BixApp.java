// Stand-in of the platform app class: keeps the active session in a static field, so that every new
// instance reads what an earlier one wrote.
package mx.vorsa.bixapp;

public class BixApp {
    private static String activeSession;

    public BixApp() {}

    public String getActiveSessionInfo() {
        return activeSession;
    }

    public void setActiveSessionInfo(String info) {
        activeSession = info;
    }

    // Forgets the active session between tests.
    public static void reset() {
        activeSession = null;
    }
}
