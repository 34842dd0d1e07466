// What the phone's host application finds in libvellomar.so: the load hook and the native
// methods its Java classes declare. Each native only hands over to NativeCallbacks, which
// posts the work to the main thread; nothing here touches the game's state.
#include <jni.h>

#include "game/host/GGBridge.h"
#include "game/host/NativeCallbacks.h"
#include "game/host/jni/JniHostRuntime.h"
#include "game/host/jni/JniRewardBinding.h"
#include "game/host/jni/JniSupport.h"

namespace {

// Hands a purchase answer's product id to `answer` as UTF-8; a null string as null.
void answerPurchase(JNIEnv* env, jstring productId, void (*answer)(const char* productIdUtf8)) {
    if (!productId) {
        answer(nullptr);
        return;
    }
    const std::string id = jni::readString(env, productId);
    answer(id.c_str());
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    static JniHostRuntime runtime(vm);
    HostRuntime::set(&runtime);
    void* env = nullptr;
    if (vm->GetEnv(&env, JNI_VERSION_1_6) == JNI_OK) {
        auto* jni = static_cast<JNIEnv*>(env);
        for (const char* host :
             {GGBridge::kActivityClass, GGBridge::kAdsClass, GGBridge::kStoreClass}) {
            runtime.preload(jni, host);
        }
        bindRewardCallback(jni, runtime);
    }
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL Java_org_tessel_cpp_AppActivity_onNativePayFinish(JNIEnv* env, jclass,
                                                                         jstring productId) {
    answerPurchase(env, productId, &host::onNativePayFinish);
}

JNIEXPORT void JNICALL Java_org_tessel_cpp_AppActivity_onNativePayCancel(JNIEnv* env, jclass,
                                                                         jstring productId) {
    answerPurchase(env, productId, &host::onNativePayCancel);
}

// For a host that declares the first argument as an object. Hosts that declare a number
// there are bound to a matching function at load time (JniRewardBinding.h).
JNIEXPORT void JNICALL Java_org_tessel_cpp_AdsController_rewardedVideoOnRedward(JNIEnv*, jclass,
                                                                                jobject,
                                                                                jint rewardId) {
    host::rewardedVideoOnRedward(rewardId);
}

JNIEXPORT jint JNICALL Java_org_tessel_cpp_AdsController_getTopLevel(JNIEnv*, jclass) {
    return host::getTopLevel();
}

}  // extern "C"
