/*
 * Turns Java exceptions and strings into C++ strings for the JNI code. Both conversions leave no
 * exception pending and delete the local references they create, so they can be called repeatedly
 * within one native call.
 */
#include "game/host/jni/JniSupport.h"

namespace jni {

std::string takeException(JNIEnv* env) {
    if (!env->ExceptionCheck()) {
        return {};
    }
    jthrowable thrown = env->ExceptionOccurred();
    // Cleared before the lookups below, which may not run with an exception pending; `thrown`
    // still holds the object.
    env->ExceptionClear();
    std::string description = "an exception";
    jclass type = env->GetObjectClass(thrown);
    jmethodID toString = env->GetMethodID(type, "toString", "()Ljava/lang/String;");
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
    } else if (toString) {
        auto* text = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
        if (env->ExceptionCheck()) {
            env->ExceptionClear();  // its toString threw too: the plain words stay
        } else if (text) {
            description = readString(env, text);
            env->DeleteLocalRef(text);
        }
    }
    env->DeleteLocalRef(type);
    env->DeleteLocalRef(thrown);
    return description;
}

std::string readString(JNIEnv* env, jstring text) {
    if (!text) {
        return {};
    }
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (env->ExceptionCheck() || !chars) {
        env->ExceptionClear();  // out of memory: the text is lost, the caller goes on
        return {};
    }
    // The copy must come before the release, which ends the life of `chars`.
    std::string copy(chars);
    env->ReleaseStringUTFChars(text, chars);
    return copy;
}

std::string shortClassName(const std::string& className) {
    const std::size_t slash = className.rfind('/');
    return slash == std::string::npos ? className : className.substr(slash + 1);
}

}  // namespace jni
