// A platform app class of another version: it can be made but has neither session method.
package mx.vorsa.bixapp;

public class Incomplete {
    public Incomplete() {}
}
