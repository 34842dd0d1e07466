#pragma once

#include <jni.h>

class JniHostRuntime;

// The host chooses the type of the rewarded-video callback's first argument (the game ignores
// it). The VM passes a float or a double in other registers than an object or an int, so one
// C function cannot take them all: at load time every native
// AdsController.rewardedVideoOnRedward(<any>, int) the host declares is bound to a function
// of exactly its signature. A missing AdsController binds nothing (its calls report that); a
// declaration of another shape is reported and left to the exported symbol.
void bindRewardCallback(JNIEnv* env, JniHostRuntime& runtime);
