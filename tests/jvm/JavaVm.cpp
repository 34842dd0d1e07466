/*
 * Runs a Java VM inside the test process and gives the tests plain C++ calls into its static
 * methods. The first JavaVm::get() creates the VM; from then on its printing is collected in one
 * text behind a mutex, which output() copies and warningsSince() filters. The callVoid, callInt
 * and callString wrappers go through call(), which looks up class and method, converts the
 * arguments and turns a Java exception into a test failure. The functions at the end use these
 * wrappers to steer and read the HostRecord double. All of them use the JNIEnv of the thread that
 * created the VM, so they must be called on that thread.
 */
#include "JavaVm.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <sstream>

#include "game/host/jni/JniSupport.h"

// The Java VM keeps its own allocations until the process ends; only ours are checked for
// leaks.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\nleak:libjava.so\n";
}

// Under ThreadSanitizer: the VM's own code is not instrumented, and what TSan guesses of its
// lock-free inner workings (inline caches, safepoints) is no race of ours.
extern "C" const char* __tsan_default_suppressions() {
    return "race:libjvm.so\n";
}

namespace jvmtest {
namespace {

constexpr const char* kRecord = "org/tessel/cpp/HostRecord";

// Built on first use, so the hook finds the mutex and the text ready even while the VM is still
// being created.
std::mutex& outputMutex() {
    static std::mutex mutex;
    return mutex;
}

std::string& outputText() {
    static std::string text;
    return text;
}

// The VM's own printing (warnings of -Xcheck:jni among it), from any of its threads.
jint JNICALL captureOutput(FILE*, const char* format, va_list arguments) {
    // Longer messages are cut: of 5000 characters 4095 are kept, with the last byte for the
    // terminator, while the returned count is still 5000. Formatting happens before the lock,
    // which covers just the append.
    char buffer[4096];
    const int written = std::vsnprintf(buffer, sizeof buffer, format, arguments);
    const std::lock_guard<std::mutex> lock(outputMutex());
    outputText().append(buffer);
    return written;
}

// The library's own helper: the test's calls are held to the same rule as the game's.
std::string pendingException(JNIEnv* env) {
    return jni::takeException(env);
}

}  // namespace

JavaVm& JavaVm::get() {
    static JavaVm vm;
    return vm;
}

JavaVm::JavaVm() {
    // Both strings need names of their own: the options hold bare pointers into them until
    // JNI_CreateJavaVM has returned.
    std::string classPath = std::string("-Djava.class.path=") + VELLOMAR_JVM_CLASSES;
    std::string libraryPath = std::string("-Djava.library.path=") + VELLOMAR_PHONE_DIR;
    // JavaVMOption wants a plain char*, hence the casts. The "vfprintf" option differs from the
    // others in carrying its function in the second field.
    JavaVMOption options[] = {
        {const_cast<char*>(classPath.c_str()), nullptr},
        {const_cast<char*>(libraryPath.c_str()), nullptr},
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&captureOutput)},
    };
    // Zeroing leaves ignoreUnrecognized false, so the VM refuses to start on an option it does not
    // know.
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = sizeof options / sizeof options[0];
    args.options = options;
    void* env = nullptr;
    if (JNI_CreateJavaVM(&vm_, &env, &args) != JNI_OK) {
        ADD_FAILURE() << "the Java VM did not start";
        return;
    }
    env_ = static_cast<JNIEnv*>(env);
    // Loading the activity runs its static initialiser, which loads the phone library.
    jclass activity = env_->FindClass("org/tessel/cpp/AppActivity");
    // Taken at once, because most JNI functions must not be called while an exception is pending,
    // and -Xcheck:jni warns when they are.
    const std::string problem = pendingException(env_);
    EXPECT_TRUE(problem.empty()) << "loading the activity: " << problem;
    if (activity) {
        env_->DeleteLocalRef(activity);
    }
}

std::string JavaVm::output() const {
    // Returns a copy, since other VM threads may append as soon as the lock is released.
    const std::lock_guard<std::mutex> lock(outputMutex());
    return outputText();
}

std::vector<std::string> JavaVm::warningsSince(std::size_t from) const {
    const std::string all = output();
    // from is a character offset, such as output().size() noted before the step under test. One
    // past the end gives no lines: with 100 characters and from 120, substr would throw.
    std::istringstream lines(from < all.size() ? all.substr(from) : std::string());
    std::vector<std::string> warnings;
    for (std::string line; std::getline(lines, line);) {
        if (line.find("WARNING") != std::string::npos || line.find("FATAL") != std::string::npos) {
            warnings.push_back(line);
        }
    }
    return warnings;
}

// kind must agree with the return type in signature: 'I' fills result.i, 'L' fills result.l,
// anything else calls a void method. If the class or method is not found, id stays null, arguments
// and call are skipped, the test fails and a zeroed result comes back, so callInt gives 0.
jvalue JavaVm::call(const char* className, const char* method, const char* signature,
                    const std::vector<JavaArgument>& arguments, char kind) {
    jvalue result{};
    jclass type = env_->FindClass(className);
    std::string problem = pendingException(env_);
    jmethodID id = type ? env_->GetStaticMethodID(type, method, signature) : nullptr;
    // Keeps the first problem: after a failed class lookup its message must not be replaced by the
    // empty one of the step that was skipped.
    if (problem.empty()) {
        problem = pendingException(env_);
    }
    // A jvalue does not know which member was set, so each argument's C++ type has to match its
    // place in signature: int for I, float for F.
    std::vector<jvalue> values(arguments.size());
    std::vector<jobject> made;
    for (std::size_t i = 0; i < arguments.size() && id; ++i) {
        if (const int* number = std::get_if<int>(&arguments[i])) {
            values[i].i = *number;
        } else if (const float* real = std::get_if<float>(&arguments[i])) {
            values[i].f = *real;
        } else {
            values[i].l = env_->NewStringUTF(std::get<std::string>(arguments[i]).c_str());
            problem = pendingException(env_);
            made.push_back(values[i].l);
        }
    }
    if (id) {
        switch (kind) {
            case 'I':
                result.i = env_->CallStaticIntMethodA(type, id, values.data());
                break;
            case 'L':
                result.l = env_->CallStaticObjectMethodA(type, id, values.data());
                break;
            default:
                env_->CallStaticVoidMethodA(type, id, values.data());
                break;
        }
        problem = pendingException(env_);
    }
    // No Java method is returning here that would free local references, so without this they
    // would pile up on the thread.
    for (jobject local : made) {
        env_->DeleteLocalRef(local);
    }
    if (type) {
        env_->DeleteLocalRef(type);
    }
    EXPECT_TRUE(problem.empty()) << className << "." << method << ": " << problem;
    return result;
}

void JavaVm::callVoid(const char* className, const char* method, const char* signature,
                      const std::vector<JavaArgument>& arguments) {
    call(className, method, signature, arguments, 'V');
}

int JavaVm::callInt(const char* className, const char* method, const char* signature,
                    const std::vector<JavaArgument>& arguments) {
    return call(className, method, signature, arguments, 'I').i;
}

std::string JavaVm::callString(const char* className, const char* method, const char* signature,
                               const std::vector<JavaArgument>& arguments) {
    // An 'L' result is a local reference owned by the caller. It is released only after the text
    // has been copied out.
    auto* text = static_cast<jstring>(call(className, method, signature, arguments, 'L').l);
    std::string copy = jni::readString(env_, text);
    if (text) {
        env_->DeleteLocalRef(text);
    }
    return copy;
}

std::vector<std::string> takeHostCalls() {
    const std::string all = JavaVm::get().callString(kRecord, "takeCalls", "()Ljava/lang/String;");
    std::vector<std::string> calls;
    std::istringstream lines(all);
    // One call per line: "a\nb\n" gives two entries, and empty text gives none. A recorded
    // argument containing a line break would be split.
    for (std::string line; std::getline(lines, line);) {
        calls.push_back(line);
    }
    return calls;
}

void hostAnswers(const std::string& key, const std::string& value) {
    // Values are passed as text for every kind of answer, such as "false" for hasRewardVideoAds or
    // "-7" for an int.
    JavaVm::get().callVoid(kRecord, "answer", "(Ljava/lang/String;Ljava/lang/String;)V",
                           {key, value});
}

void hostThrowsFrom(const std::string& method) {
    JavaVm::get().callVoid(kRecord, "throwFrom", "(Ljava/lang/String;)V", {method});
}

void resetHost() {
    JavaVm::get().callVoid(kRecord, "reset", "()V");
}

void joinHostThreads() {
    // Waits only for the Java threads to end; what they handed to the game takes effect when the
    // app is stepped afterwards.
    JavaVm::get().callVoid(kRecord, "joinHostThreads", "()V");
}

}  // namespace jvmtest
