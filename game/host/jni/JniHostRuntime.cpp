// The host runtime of the phone build: the Java classes of the host application reached
// through JNI, and the native methods those classes declare. Built only where the JNI
// headers are part of the platform (VELLOMAR_JNI_HOST); the desktop build uses DesktopHost.
#if defined(VELLOMAR_JNI_HOST)

#include <jni.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/host/HostRuntime.h"
#include "game/host/NativeCallbacks.h"

#if defined(__ANDROID__)
#include <android/log.h>
#endif

namespace {

class JniHostRuntime : public HostRuntime {
public:
    explicit JniHostRuntime(JavaVM* vm) : vm_(vm) {}

    bool hasStaticMethod(std::string_view className, std::string_view method,
                         std::string_view signature) override {
        JNIEnv* env = currentEnv();
        if (!env) {
            return false;
        }
        jclass type = nullptr;
        const jmethodID id = lookUp(env, className, method, signature, &type);
        if (type) {
            env->DeleteLocalRef(type);
        }
        return id != nullptr;
    }

    HostValue callStaticMethod(std::string_view className, std::string_view method,
                               std::string_view signature,
                               std::span<const HostArgument> arguments) override {
        JNIEnv* env = currentEnv();
        if (!env) {
            return std::monostate{};
        }
        jclass type = nullptr;
        const jmethodID id = lookUp(env, className, method, signature, &type);
        HostValue answer;
        if (id) {
            std::vector<jobject> made;  // Java strings made for the call, released after it
            const std::vector<jvalue> values = toJava(env, arguments, made);
            answer = invoke(env, type, id, returnKind(signature), values.data());
            for (jobject local : made) {
                env->DeleteLocalRef(local);
            }
        }
        if (type) {
            env->DeleteLocalRef(type);
        }
        return answer;
    }

    void reportProblem(std::string_view message) override {
        const std::string text(message);
#if defined(__ANDROID__)
        __android_log_print(ANDROID_LOG_WARN, "vellomar", "host: %s", text.c_str());
#else
        std::fprintf(stderr, "vellomar: host: %s\n", text.c_str());
#endif
    }

private:
    // The environment of the calling thread (the main thread, which the VM knows).
    JNIEnv* currentEnv() const {
        void* env = nullptr;
        if (vm_->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) {
            return nullptr;
        }
        return static_cast<JNIEnv*>(env);
    }

    // A lookup that fails leaves a pending exception behind; it is cleared so the next call
    // starts clean.
    static jmethodID lookUp(JNIEnv* env, std::string_view className, std::string_view method,
                            std::string_view signature, jclass* type) {
        const std::string classText(className), methodText(method), signatureText(signature);
        *type = env->FindClass(classText.c_str());
        if (!*type) {
            env->ExceptionClear();
            return nullptr;
        }
        const jmethodID id =
            env->GetStaticMethodID(*type, methodText.c_str(), signatureText.c_str());
        if (!id) {
            env->ExceptionClear();
        }
        return id;
    }

    static std::vector<jvalue> toJava(JNIEnv* env, std::span<const HostArgument> arguments,
                                      std::vector<jobject>& made) {
        std::vector<jvalue> values(arguments.size());
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            if (const int* value = std::get_if<int>(&arguments[i])) {
                values[i].i = *value;
            } else if (const float* real = std::get_if<float>(&arguments[i])) {
                values[i].f = *real;
            } else {
                jstring text = env->NewStringUTF(std::get<std::string>(arguments[i]).c_str());
                made.push_back(text);
                values[i].l = text;
            }
        }
        return values;
    }

    // The letter after the closing parenthesis of the signature.
    static char returnKind(std::string_view signature) {
        const std::size_t close = signature.find(')');
        return close == std::string_view::npos || close + 1 >= signature.size()
                   ? 'V'
                   : signature[close + 1];
    }

    static HostValue invoke(JNIEnv* env, jclass type, jmethodID id, char kind,
                            const jvalue* values) {
        HostValue answer;
        switch (kind) {
            case 'I':
                answer = static_cast<int>(env->CallStaticIntMethodA(type, id, values));
                break;
            case 'F':
                answer = static_cast<float>(env->CallStaticFloatMethodA(type, id, values));
                break;
            case 'Z':
                answer = env->CallStaticBooleanMethodA(type, id, values) == JNI_TRUE;
                break;
            case 'L':
                answer = readString(env, env->CallStaticObjectMethodA(type, id, values));
                break;
            default:
                env->CallStaticVoidMethodA(type, id, values);
                break;
        }
        if (env->ExceptionCheck()) {
            env->ExceptionClear();  // a throwing host method answers its default
            return std::monostate{};
        }
        return answer;
    }

    static std::string readString(JNIEnv* env, jobject object) {
        if (!object) {
            return {};
        }
        auto* text = static_cast<jstring>(object);
        const char* chars = env->GetStringUTFChars(text, nullptr);
        std::string copy = chars ? chars : "";
        if (chars) {
            env->ReleaseStringUTFChars(text, chars);
        }
        env->DeleteLocalRef(object);
        return copy;
    }

    JavaVM* vm_;
};

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    static JniHostRuntime runtime(vm);
    HostRuntime::set(&runtime);
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL Java_org_tessel_cpp_AppActivity_onNativePayFinish(JNIEnv* env, jclass,
                                                                         jstring productId) {
    if (!productId) {
        host::onNativePayFinish(nullptr);
        return;
    }
    const char* chars = env->GetStringUTFChars(productId, nullptr);
    host::onNativePayFinish(chars);  // copied before this returns
    if (chars) {
        env->ReleaseStringUTFChars(productId, chars);
    }
}

// The first argument's type is the host's choice; the game does not read it.
JNIEXPORT void JNICALL Java_org_tessel_cpp_AdsController_rewardedVideoOnRedward(JNIEnv*, jclass,
                                                                                jobject,
                                                                                jint rewardId) {
    host::rewardedVideoOnRedward(rewardId);
}

JNIEXPORT jint JNICALL Java_org_tessel_cpp_AdsController_getTopLevel(JNIEnv*, jclass) {
    return host::getTopLevel();
}

}  // extern "C"

#endif  // VELLOMAR_JNI_HOST
