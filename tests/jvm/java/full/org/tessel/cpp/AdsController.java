package org.tessel.cpp;

/**
 * Rewarded videos and the banner. The reward callback is declared once per first-argument
 * type a host might choose, so one class tries them all.
 */
public class AdsController {
    public static native void rewardedVideoOnRedward(Object source, int rewardId);
    public static native void rewardedVideoOnRedward(String source, int rewardId);
    public static native void rewardedVideoOnRedward(int source, int rewardId);
    public static native void rewardedVideoOnRedward(long source, int rewardId);
    public static native void rewardedVideoOnRedward(float source, int rewardId);
    public static native void rewardedVideoOnRedward(double source, int rewardId);
    public static native void rewardedVideoOnRedward(boolean source, int rewardId);

    public static native int getTopLevel();

    /** A watched video reports its reward by the "video" answer ("float", "object", ...,
     * "twice" = object twice); "none" (the default) is a video closed early. */
    public static void showRewardVideoAds(int rewardId) {
        HostRecord.call("AdsController.showRewardVideoAds", Integer.toString(rewardId));
        String video = HostRecord.answerOf("video", "none");
        if (video.equals("twice")) {
            rewardOnHostThread("object", rewardId, 2);
        } else if (!video.equals("none")) {
            rewardOnHostThread(video, rewardId, 1);
        }
    }

    public static boolean hasRewardVideoAds() {
        HostRecord.call("AdsController.hasRewardVideoAds", "");
        return Boolean.parseBoolean(HostRecord.answerOf("hasRewardVideoAds", "true"));
    }

    public static float getBannerInScreenRate() {
        HostRecord.call("AdsController.getBannerInScreenRate", "");
        return Float.parseFloat(HostRecord.answerOf("getBannerInScreenRate", "0.125"));
    }

    /** Reports `rewardId` `times` times from a new ads thread, with a first argument of `kind`. */
    public static void rewardOnHostThread(String kind, int rewardId, int times) {
        HostRecord.onHostThread("ads", () -> {
            for (int i = 0; i < times; ++i) {
                reward(kind, rewardId);
            }
        });
    }

    /** The top level as a host thread reads it, or -1 when that thread failed. */
    public static int topLevelOnHostThread() throws InterruptedException {
        int[] seen = {-1};
        Thread thread = new Thread(() -> seen[0] = getTopLevel(), "ads");
        thread.start();
        thread.join();
        return seen[0];
    }

    /** `calls` callbacks of every kind on a new ads thread: the long loop of the host side. */
    public static void callbackLoopOnHostThread(int calls, int rewardId) {
        HostRecord.onHostThread("ads", () -> {
            for (int i = 0; i < calls; ++i) {
                getTopLevel();
                reward(i % 2 == 0 ? "float" : "object", rewardId);
            }
        });
    }

    private static void reward(String kind, int rewardId) {
        switch (kind) {
            case "string": rewardedVideoOnRedward("ads", rewardId); break;
            case "int": rewardedVideoOnRedward(7, rewardId); break;
            case "long": rewardedVideoOnRedward(7L << 40, rewardId); break;
            case "float": rewardedVideoOnRedward(2.5f, rewardId); break;
            case "double": rewardedVideoOnRedward(-1.25e300, rewardId); break;
            case "boolean": rewardedVideoOnRedward(true, rewardId); break;
            default: rewardedVideoOnRedward((Object) new int[] {3}, rewardId); break;
        }
    }
}
