#pragma once

// What the host calls into the game, from any of its threads. Each one only posts its work
// to the engine's main thread (Director::runOnMainThread), where the game's state lives; the
// JNI exports of the phone build are thin wrappers around these.
namespace host {

// A purchase completed: `productIdUtf8` is the product id; null (a string the host could not
// convert) is refused with a message.
void onNativePayFinish(const char* productIdUtf8);
// A purchase ended without being paid (the player cancelled, billing declined it): the shop
// that asked for `productIdUtf8` takes taps again. Null is refused with a message.
void onNativePayCancel(const char* productIdUtf8);
// A rewarded video was watched to its end; `rewardId` is the id it was started with.
void rewardedVideoOnRedward(int rewardId);
// The highest unlocked level.
int getTopLevel();

}  // namespace host
