package org.tessel.cpp;

/** The activity's billing and analytics as the game calls them. */
public class AppActivity {
    static {
        System.loadLibrary("vellomar");
    }

    public static native void onNativePayFinish(String productId);

    public static native void onNativePayCancel(String productId);

    public static boolean isUseIab() {
        HostRecord.call("AppActivity.isUseIab", "");
        return Boolean.parseBoolean(HostRecord.answerOf("isUseIab", "true"));
    }

    /**
     * Billing by the "billing" answer: "approve" confirms once, "twice" twice, "cancel" reports
     * the purchase cancelled, anything else answers never.
     */
    public static void buyProduct(String productId) {
        HostRecord.call("AppActivity.buyProduct", productId);
        String billing = HostRecord.answerOf("billing", "decline");
        int times = billing.equals("approve") ? 1 : billing.equals("twice") ? 2 : 0;
        if (times > 0) {
            HostRecord.payOnHostThread(productId, times);
        } else if (billing.equals("cancel")) {
            HostRecord.onHostThread("billing", () -> onNativePayCancel(productId));
        }
    }

    public static void sendLevelLog(int level, int kind) {
        HostRecord.call("AppActivity.sendLevelLog", level + " " + kind);
    }

    public static void sendUmengPayInfo(float price, float gold) {
        HostRecord.call("AppActivity.sendUmengPayInfo", price + " " + gold);
    }
}
