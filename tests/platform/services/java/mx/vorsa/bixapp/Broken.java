// A platform app class whose session methods fail inside Java.
package mx.vorsa.bixapp;

public class Broken {
    public Broken() {}

    public String getActiveSessionInfo() {
        throw new IllegalStateException("session store unavailable");
    }

    public void setActiveSessionInfo(String info) {
        throw new IllegalStateException("session store unavailable");
    }
}
