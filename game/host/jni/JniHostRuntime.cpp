/*
 * Finds and calls static Java methods through JNI. The check and the call both go through one
 * cache of lookups, which holds misses as well as hits, so classes should be preloaded before
 * their methods are first asked for. Failures and Java exceptions are reported once per method and
 * kind of failure, and the call then answers an empty value that the callers read as their
 * default. One mutex guards the caches and the set of reported failures; it is released before a
 * Java lookup or a report.
 */
#include "game/host/jni/JniHostRuntime.h"

#include <cstdio>
#include <vector>

#include "game/host/jni/JniSupport.h"

#if defined(__ANDROID__)
#include <android/log.h>
#endif

namespace {

// "org/tessel/cpp/AdsController", "hasRewardVideoAds", "()Z" ->
// "AdsController.hasRewardVideoAds()Z"
std::string methodName(const std::string& className, const std::string& method,
                       const std::string& signature) {
    return jni::shortClassName(className) + "." + method + signature;
}

// The letter after the closing parenthesis of the signature.
char returnKind(std::string_view signature) {
    // "()Z" gives 'Z' and "()Ljava/lang/String;" gives 'L'. Text without a closing parenthesis, or
    // with nothing after it, counts as void.
    const std::size_t close = signature.find(')');
    return close == std::string_view::npos || close + 1 >= signature.size() ? 'V'
                                                                            : signature[close + 1];
}

// Java strings made for one call; released when the call is over.
class LocalStrings {
public:
    explicit LocalStrings(JNIEnv* env) : env_(env) {}
    // Local references otherwise last until the native method returns to Java, so a long-running
    // native loop would pile them up.
    ~LocalStrings() {
        for (jobject local : made_) {
            env_->DeleteLocalRef(local);
        }
    }
    // A copy would release the same references a second time.
    LocalStrings(const LocalStrings&) = delete;
    LocalStrings& operator=(const LocalStrings&) = delete;

    // Null (with the exception taken into `problem`) when the VM is out of memory.
    jstring make(const std::string& text, std::string& problem) {
        jstring made = env_->NewStringUTF(text.c_str());
        if (!made) {
            problem = jni::takeException(env_);
            return nullptr;
        }
        made_.push_back(made);
        return made;
    }

private:
    JNIEnv* env_;
    std::vector<jobject> made_;
};

// The arguments as JNI values; false (and `problem` set) when a string could not be made.
bool toJava(std::span<const HostArgument> arguments, LocalStrings& strings,
            std::vector<jvalue>& values, std::string& problem) {
    values.assign(arguments.size(), jvalue{});
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (const int* value = std::get_if<int>(&arguments[i])) {
            values[i].i = *value;
        } else if (const float* real = std::get_if<float>(&arguments[i])) {
            // The array form of the JNI calls takes a float as it is, without the promotion to
            // double that variadic calls make.
            values[i].f = *real;
        } else if (!(values[i].l = strings.make(std::get<std::string>(arguments[i]), problem))) {
            // Strings already made stay in `strings`, which releases them when the caller's scope
            // ends.
            return false;
        }
    }
    return true;
}

// The letter selects the JNI call, because each return type has its own. An exception thrown by
// the method is left pending for the caller, and the value returned is then meaningless.
HostValue invoke(JNIEnv* env, jclass type, jmethodID id, char kind, const jvalue* values) {
    switch (kind) {
        case 'I':
            return static_cast<int>(env->CallStaticIntMethodA(type, id, values));
        case 'F':
            return static_cast<float>(env->CallStaticFloatMethodA(type, id, values));
        case 'Z':
            // The comparison yields a bool, so the variant holds its bool alternative and not an
            // int.
            return env->CallStaticBooleanMethodA(type, id, values) == JNI_TRUE;
        case 'L': {
            auto* text = static_cast<jstring>(env->CallStaticObjectMethodA(type, id, values));
            // While an exception is pending few JNI functions may be called, so the string must
            // not be read first.
            if (env->ExceptionCheck()) {
                return std::monostate{};  // the caller takes the exception
            }
            std::string copy = jni::readString(env, text);
            if (text) {
                env->DeleteLocalRef(text);
            }
            return copy;
        }
        default:
            env->CallStaticVoidMethodA(type, id, values);
            return std::monostate{};
    }
}

}  // namespace

bool JniHostRuntime::hasStaticMethod(std::string_view className, std::string_view method,
                                     std::string_view signature) {
    // JNI takes terminated C strings, which a view does not promise.
    const std::string classText(className), methodText(method), signatureText(signature);
    JNIEnv* env = currentEnv(methodName(classText, methodText, signatureText));
    return env && find(env, classText, methodText, signatureText);
}

HostValue JniHostRuntime::callStaticMethod(std::string_view className, std::string_view method,
                                           std::string_view signature,
                                           std::span<const HostArgument> arguments) {
    const std::string classText(className), methodText(method), signatureText(signature);
    const std::string name = methodName(classText, methodText, signatureText);
    JNIEnv* env = currentEnv(name);
    // After hasStaticMethod this is normally just a cache hit. The lookup is repeated so that a
    // call made without the check still answers an empty value.
    const Method* found = env ? find(env, classText, methodText, signatureText) : nullptr;
    if (!found) {
        return std::monostate{};
    }
    LocalStrings strings(env);
    std::vector<jvalue> values;
    std::string problem;
    HostValue answer;
    if (toJava(arguments, strings, values, problem)) {
        answer = invoke(env, found->type, found->id, returnKind(signature), values.data());
        problem = jni::takeException(env);
    }
    // The text is empty only when the strings were made and the method did not throw.
    if (!problem.empty()) {
        // The exception's text is not part of the key, so a later, different exception from the
        // same method is not reported.
        reportOnce(name + " threw",
                   "host method " + name + " threw " + problem + "; the call answers its default");
        return std::monostate{};
    }
    return answer;
}

void JniHostRuntime::reportProblem(std::string_view message) {
    // Copied for its terminator, and passed below as an argument so that percent signs in it are
    // not read as formats.
    const std::string text(message);
#if defined(__ANDROID__)
    __android_log_print(ANDROID_LOG_WARN, "vellomar", "host: %s", text.c_str());
#else
    std::fprintf(stderr, "vellomar: host: %s\n", text.c_str());
#endif
}

// Must be called without mutex_ held, because it locks it and the mutex is not recursive. The lock
// ends before the message is written.
void JniHostRuntime::reportOnce(const std::string& key, std::string_view message) {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (!reported_.insert(key).second) {
            return;
        }
    }
    reportProblem(message);
}

JNIEnv* JniHostRuntime::currentEnv(const std::string& name) {
    void* env = nullptr;
    // A JNIEnv belongs to one thread, so it is asked for on each call and not stored. GetEnv does
    // not attach the thread.
    if (vm_->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) {
        reportOnce(name + " unattached", "host method " + name +
                                             " called from a thread the Java VM does not know; "
                                             "the call answers its default");
        return nullptr;
    }
    return static_cast<JNIEnv*>(env);
}

const JniHostRuntime::Method* JniHostRuntime::find(JNIEnv* env, const std::string& className,
                                                   const std::string& method,
                                                   const std::string& signature) {
    // The signature is part of the key, which keeps overloads of one method apart.
    const std::string key = className + "." + method + signature;
    std::unique_lock<std::mutex> lock(mutex_);
    auto known = methods_.find(key);
    if (known == methods_.end()) {
        lock.unlock();  // the lookup may report, which takes the lock
        const Method looked = lookUp(env, className, method, signature);
        lock.lock();
        // A miss is stored too, with a null id, so later calls do not search Java for it again.
        known = methods_.emplace(key, looked).first;
    }
    // The pointer is used after the lock is gone, so entries must stay where they are: nothing
    // here erases or overwrites one.
    return known->second.id ? &known->second : nullptr;
}

void JniHostRuntime::preload(JNIEnv* env, const std::string& className) {
    // FindClass depends on the calling thread's class loader. In JNI_OnLoad it sees the
    // application's classes, which a natively created thread may not, so the classes are fetched
    // there and kept.
    jclass local = env->FindClass(className.c_str());
    if (!local) {
        // Nothing is reported here; the first lookup of one of the class's methods does that.
        jni::takeException(env);
        return;
    }
    // A local reference is valid only on this thread and until the native call returns; a global
    // one serves later calls from other threads.
    auto* global = static_cast<jclass>(env->NewGlobalRef(local));
    jni::takeException(env);
    env->DeleteLocalRef(local);
    if (global) {
        const std::lock_guard<std::mutex> lock(mutex_);
        classes_.emplace(className, global);
    }
}

JniHostRuntime::Method JniHostRuntime::lookUp(JNIEnv* env, const std::string& className,
                                              const std::string& method,
                                              const std::string& signature) {
    const std::string name = methodName(className, method, signature);
    jclass preloaded = nullptr;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        const auto known = classes_.find(className);
        preloaded = known == classes_.end() ? nullptr : known->second;
    }
    // A new local reference to the preloaded class lets both ways end in the same DeleteLocalRef
    // below.
    jclass local = preloaded ? static_cast<jclass>(env->NewLocalRef(preloaded))
                             : env->FindClass(className.c_str());
    if (!local) {
        jni::takeException(env);  // NoClassDefFoundError: said below in the game's words
        reportOnce(name + " missing", "host method " + name + " is missing (no class " + className +
                                          "); the call answers its default");
        return {};
    }
    Method found;
    found.id = env->GetStaticMethodID(local, method.c_str(), signature.c_str());
    if (!found.id) {
        jni::takeException(env);  // NoSuchMethodError: said below in the game's words
        reportOnce(name + " missing",
                   "host method " + name + " is missing; the call answers its default");
    } else {
        // A method id is valid only while its class stays loaded, which this global reference
        // ensures.
        found.type = static_cast<jclass>(env->NewGlobalRef(local));
        if (!found.type) {
            jni::takeException(env);
            // Without the class the id cannot be called, so clearing it makes find treat the
            // method as missing.
            found.id = nullptr;
        }
    }
    env->DeleteLocalRef(local);
    return found;
}
