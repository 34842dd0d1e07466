package org.tessel.cpp;

/** An older host: billing only, no analytics, no in-app-billing question. */
public class AppActivity {
    static {
        System.loadLibrary("vellomar");
    }

    public static native void onNativePayFinish(String productId);

    public static void buyProduct(String productId) {
        HostRecord.call("AppActivity.buyProduct", productId);
    }
}
