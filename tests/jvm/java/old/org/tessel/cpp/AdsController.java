package org.tessel.cpp;

/** An older host: videos without the availability question or the banner; no CPController. */
public class AdsController {
    public static native void rewardedVideoOnRedward(Object source, int rewardId);

    public static native int getTopLevel();

    public static void showRewardVideoAds(int rewardId) {
        HostRecord.call("AdsController.showRewardVideoAds", Integer.toString(rewardId));
    }
}
