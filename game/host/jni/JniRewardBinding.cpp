/*
 * Binds the ads class's native reward callback whatever type its first parameter has. The class's
 * declared methods are walked by reflection; for each native one of the right name the JNI
 * signature is rebuilt from its reflected types, checked, and registered with the template
 * instance that fits the first type. The instances all end in the same host call with the reward
 * id. One Reflection object carries a failure flag through the walk, so the first Java exception
 * it meets ends the walk, while methods registered earlier stay bound.
 */
#include "game/host/jni/JniRewardBinding.h"

#include <string>
#include <vector>

#include "game/host/NativeCallbacks.h"
#include "game/host/jni/JniHostRuntime.h"
#include "game/host/jni/JniSupport.h"

namespace {

constexpr const char* kAdsClass = "org/tessel/cpp/AdsController";
constexpr const char* kCallback = "rewardedVideoOnRedward";
constexpr jint kNativeModifier = 0x100;  // java.lang.reflect.Modifier.NATIVE

// First must have the true C type, or rewardId is read from the wrong place: on 64-bit ARM the id
// comes in the third integer register after a float, but in the fourth after an int or an object.
template <class First>
void JNICALL rewardWith(JNIEnv*, jclass, First, jint rewardId) {
    host::rewardedVideoOnRedward(rewardId);
}

// The function for a first argument of this type descriptor ("F", "Ljava/lang/Object;").
void* functionFor(const std::string& descriptor) {
    // Objects and arrays both arrive as references, so 'L' and '[' share the jobject instance in
    // the default case.
    switch (descriptor.empty() ? 'L' : descriptor[0]) {
        case 'Z':
            return reinterpret_cast<void*>(&rewardWith<jboolean>);
        case 'B':
            return reinterpret_cast<void*>(&rewardWith<jbyte>);
        case 'C':
            return reinterpret_cast<void*>(&rewardWith<jchar>);
        case 'S':
            return reinterpret_cast<void*>(&rewardWith<jshort>);
        case 'I':
            return reinterpret_cast<void*>(&rewardWith<jint>);
        case 'J':
            return reinterpret_cast<void*>(&rewardWith<jlong>);
        case 'F':
            return reinterpret_cast<void*>(&rewardWith<jfloat>);
        case 'D':
            return reinterpret_cast<void*>(&rewardWith<jdouble>);
        default:
            return reinterpret_cast<void*>(&rewardWith<jobject>);
    }
}

// A Java class name as Class.getName() gives it ("float", "java.lang.String", "[I") turned
// into its type descriptor ("F", "Ljava/lang/String;", "[I").
std::string descriptorOf(std::string name) {
    static const std::pair<const char*, const char*> primitives[] = {
        {"boolean", "Z"}, {"byte", "B"},  {"char", "C"},   {"short", "S"}, {"int", "I"},
        {"long", "J"},    {"float", "F"}, {"double", "D"}, {"void", "V"}};
    for (const auto& [java, letter] : primitives) {
        if (name == java) {
            return letter;
        }
    }
    // Only class names hold dots. "java.lang.String" becomes "Ljava/lang/String;", while
    // "[Ljava.lang.String;" already has its 'L' and ';' and needs only the slashes.
    for (char& c : name) {
        c = c == '.' ? '/' : c;
    }
    return name.starts_with('[') ? name : "L" + name + ";";
}

// Reflection through JNI: every call is checked, and a failure ends the binding quietly
// (the exported symbol stays in place).
class Reflection {
public:
    explicit Reflection(JNIEnv* env) : env_(env) {}

    bool ok() const { return ok_; }

    // After one failure methodOf answers null, so later calls are skipped and never touch their
    // target. That lets callers pass on a null result of a failed step without testing it first.
    jobject callObject(jobject target, const char* type, const char* method,
                       const char* signature) {
        jmethodID id = methodOf(type, method, signature);
        jobject result = id ? env_->CallObjectMethod(target, id) : nullptr;
        return check() ? result : nullptr;
    }
    jint callInt(jobject target, const char* type, const char* method) {
        jmethodID id = methodOf(type, method, "()I");
        const jint result = id ? env_->CallIntMethod(target, id) : 0;
        return check() ? result : 0;
    }
    // The text a `()Ljava/lang/String;` method of `target` answers.
    std::string callString(jobject target, const char* type, const char* method) {
        // A failed call gives a null text, which reads as an empty string.
        auto* text = static_cast<jstring>(callObject(target, type, method, "()Ljava/lang/String;"));
        std::string copy = jni::readString(env_, text);
        drop(text);
        return copy;
    }
    jsize length(jobjectArray array) {
        const jsize size = env_->GetArrayLength(array);
        return check() ? size : 0;
    }
    jobject element(jobjectArray array, jsize index) {
        jobject item = env_->GetObjectArrayElement(array, index);
        return check() ? item : nullptr;
    }
    void drop(jobject local) {
        if (local) {
            env_->DeleteLocalRef(local);
        }
    }

private:
    jmethodID methodOf(const char* type, const char* method, const char* signature) {
        jclass found = env_->FindClass(type);
        if (!check() || !found) {
            return nullptr;
        }
        jmethodID id = env_->GetMethodID(found, method, signature);
        // A method ID is not a reference: it outlives this local reference for as long as the
        // class stays loaded.
        env_->DeleteLocalRef(found);
        return check() ? id : nullptr;
    }
    // Clears the exception, since most JNI functions may not be called while one is pending. The
    // flag is never set back, so after one failure this answers false for good, even when the
    // latest call succeeded.
    bool check() {
        if (env_->ExceptionCheck()) {
            env_->ExceptionClear();
            ok_ = false;
        }
        return ok_;
    }

    JNIEnv* env_;
    bool ok_ = true;
};

// The signature of `method` when it is a native rewardedVideoOnRedward(<any>, int) returning
// nothing; empty for any other method.
std::string callbackSignature(Reflection& reflect, jobject method) {
    constexpr const char* kMethod = "java/lang/reflect/Method";
    // The name is compared first, so other methods cost one call. The modifiers are a bit mask:
    // public static native is 0x109, and 0x109 & 0x100 is not zero.
    if (reflect.callString(method, kMethod, "getName") != kCallback ||
        !(reflect.callInt(method, kMethod, "getModifiers") & kNativeModifier)) {
        return {};
    }
    auto* parameters = static_cast<jobjectArray>(
        reflect.callObject(method, kMethod, "getParameterTypes", "()[Ljava/lang/Class;"));
    jobject returned = reflect.callObject(method, kMethod, "getReturnType", "()Ljava/lang/Class;");
    std::vector<std::string> types;
    for (jsize i = 0; parameters && reflect.ok() && i < reflect.length(parameters); ++i) {
        jobject type = reflect.element(parameters, i);
        types.push_back(descriptorOf(reflect.callString(type, "java/lang/Class", "getName")));
        reflect.drop(type);
    }
    const std::string result =
        descriptorOf(reflect.callString(returned, "java/lang/Class", "getName"));
    reflect.drop(returned);
    reflect.drop(parameters);
    // The types "F" and "I" with the result "V" give "(FI)V". After a failed call the text is
    // still not empty, just wrong, so the caller must test ok() as well.
    std::string signature = "(";
    for (const std::string& type : types) {
        signature += type;
    }
    return signature + ")" + result;
}

// Whether `signature` is (<one type>I)V; the first type's descriptor goes to `first`.
bool takesAnyThenInt(const std::string& signature, std::string& first) {
    const std::string tail = "I)V";
    // The shortest match has five characters, such as "(FI)V", from which the next step cuts "F".
    // "(I)V" has only four: its int has no argument before it.
    if (signature.size() < 2 + tail.size() || signature.front() != '(' ||
        !signature.ends_with(tail)) {
        return false;
    }
    first = signature.substr(1, signature.size() - 1 - tail.size());
    const bool array = first.starts_with('[');
    const std::string element = array ? first.substr(first.find_first_not_of('[')) : first;
    // Exactly one type may stand before the int. "FF" is neither one letter nor an 'L' form, and
    // in "La;Lb;" the first ';' is not the last character, so both are refused.
    return element.size() == 1 ||
           (element.front() == 'L' && element.find(';') == element.size() - 1);
}

void bind(JNIEnv* env, JniHostRuntime& runtime, jclass type, const std::string& signature) {
    std::string first;
    const std::string name = std::string("AdsController.") + kCallback + signature;
    if (!takesAnyThenInt(signature, first)) {
        runtime.reportOnce(name + " shape", "host declares " + name +
                                                "; the game takes (any first argument, int "
                                                "reward id) and returns nothing");
        return;
    }
    const JNINativeMethod method{const_cast<char*>(kCallback), const_cast<char*>(signature.c_str()),
                                 functionFor(first)};
    // A refused registration leaves a Java exception pending. takeException clears it, so the walk
    // can go on to the next method, and puts its text into the report.
    if (env->RegisterNatives(type, &method, 1) != JNI_OK) {
        runtime.reportOnce(name + " bind",
                           "binding " + name + " failed: " + jni::takeException(env));
    }
}

}  // namespace

void bindRewardCallback(JNIEnv* env, JniHostRuntime& runtime) {
    // Needs a caller whose FindClass sees the application's classes, as in JNI_OnLoad. From a
    // native thread without Java frames the lookup would search the system classes only, and
    // nothing would be bound.
    jclass type = env->FindClass(kAdsClass);
    if (!type) {
        jni::takeException(env);  // no ads in this host: its calls report that when made
        return;
    }
    Reflection reflect(env);
    auto* methods = static_cast<jobjectArray>(reflect.callObject(
        type, "java/lang/Class", "getDeclaredMethods", "()[Ljava/lang/reflect/Method;"));
    // One method at a time, so the local references stay few whatever the class holds.
    for (jsize i = 0; methods && reflect.ok() && i < reflect.length(methods); ++i) {
        jobject method = reflect.element(methods, i);
        const std::string signature = method ? callbackSignature(reflect, method) : "";
        if (!signature.empty() && reflect.ok()) {
            bind(env, runtime, type, signature);
        }
        reflect.drop(method);
    }
    reflect.drop(methods);
    env->DeleteLocalRef(type);
}
