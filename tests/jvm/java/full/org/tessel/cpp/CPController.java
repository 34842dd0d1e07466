package org.tessel.cpp;

/** The store page and the host's pop-up window. */
public class CPController {
    public static void rateApp() {
        HostRecord.call("CPController.rateApp", "");
    }

    public static void showPopWindow() {
        HostRecord.call("CPController.showPopWindow", "");
    }
}
