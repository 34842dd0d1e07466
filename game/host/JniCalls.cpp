/*
 * Turns typed C++ calls into host method calls. Each function fixes a JNI signature and a
 * fallback, and the shared template asks the installed runtime for the method, packs the
 * arguments, makes the call and unpacks the answer. The runtime is fetched anew for each call and
 * nothing is kept in between, so a newly installed runtime takes effect at the next call.
 */
#include "game/host/JniCalls.h"

#include <array>
#include <string_view>
#include <utility>

#include "game/host/HostRuntime.h"

namespace {

// Calls the method when the host has it; the answer of the expected kind, else `fallback`.
template <class Result, class... Args>
Result call(const char* className, const char* method, std::string_view signature, Result fallback,
            Args&&... args) {
    HostRuntime* runtime = HostRuntime::get();
    // The names are tested before hasStaticMethod, because building a string_view from a null
    // pointer is undefined.
    if (!runtime || !className || !method ||
        !runtime->hasStaticMethod(className, method, signature)) {
        return fallback;
    }
    // Each argument's C++ type picks the variant's alternative, so an int stays an int and a float
    // a float. Without arguments the array has size zero and the runtime gets an empty span.
    const std::array<HostArgument, sizeof...(Args)> arguments{
        HostArgument(std::forward<Args>(args))...};
    HostValue answer = runtime->callStaticMethod(className, method, signature, arguments);
    if constexpr (std::is_same_v<Result, std::monostate>) {
        return fallback;
    } else if (auto* value = std::get_if<Result>(&answer)) {
        return *value;
    } else {
        // Kinds are not converted: an int answered to a "()F" call holds no float, so get_if gives
        // null and the caller gets 75.0.
        return fallback;
    }
}

// A missing C string reaches the host as empty text rather than a crash.
std::string text(const char* s) {
    return s ? std::string(s) : std::string();
}

}  // namespace

void callStaticVoidMethod(const char* className, const char* method) {
    call(className, method, "()V", std::monostate{});
}

int callStaticIntMethod(const char* className, const char* method) {
    // The fallback's type also sets which kind of answer is accepted: the literal 0 makes Result
    // int.
    return call(className, method, "()I", 0);
}

float callStaticFloatMethodVoid(const char* className, const char* method) {
    return call(className, method, "()F", kJniDefaultFloatResult);
}

bool callStaticBoolMethodBoolean(const char* className, const char* method) {
    return call(className, method, "()Z", false);
}

std::string callStaticStringMethod(const char* className, const char* method) {
    return call(className, method, "()Ljava/lang/String;", std::string());
}

void callStaticVoidMethodWithString(const char* className, const char* method, const char* s) {
    call(className, method, "(Ljava/lang/String;)V", std::monostate{}, text(s));
}

void callStaticVoidMethodWithStringAndInt(const char* className, const char* method, const char* s,
                                          int value) {
    call(className, method, "(Ljava/lang/String;I)V", std::monostate{}, text(s), value);
}

void callStaticVoidMethodWithStringAndString(const char* className, const char* method,
                                             const char* first, const char* second) {
    call(className, method, "(Ljava/lang/String;Ljava/lang/String;)V", std::monostate{},
         text(first), text(second));
}

void callStaticVoidMethodWithInt(const char* className, const char* method, int value) {
    call(className, method, "(I)V", std::monostate{}, value);
}

void callStaticVoidMethodWithIntAndInt(const char* className, const char* method, int first,
                                       int second) {
    call(className, method, "(II)V", std::monostate{}, first, second);
}

void callStaticVoidMethodWithFloat(const char* className, const char* method, float value) {
    call(className, method, "(F)V", std::monostate{}, value);
}

void callStaticVoidMethodWithFloatInt(const char* className, const char* method, float first,
                                      int second) {
    // Arguments must follow the signature's letters, here F then I. JniHostRuntime passes them on
    // by position and does not compare them with the signature.
    call(className, method, "(FI)V", std::monostate{}, first, second);
}

void callStaticVoidMethodWithFloatFloat(const char* className, const char* method, float first,
                                        float second) {
    call(className, method, "(FF)V", std::monostate{}, first, second);
}
