#pragma once

#include <span>
#include <string>
#include <string_view>
#include <variant>

// The host application's side as the game sees it: static methods named by class path,
// method name and signature. On a phone the JNI runtime calls the Java classes; on the
// desktop and in tests DesktopHost answers in C++. The game reaches it only through the
// call functions of JniCalls.h, on the main thread.
//
// No runtime installed means a host without any method: every call does nothing and
// answers its default, which is how a build without a host behaves.

// A value handed to a host method: int, float or text, in signature order.
using HostArgument = std::variant<int, float, std::string>;
// What a host method answered: nothing (void), int, float, bool or text.
using HostValue = std::variant<std::monostate, int, float, bool, std::string>;

class HostRuntime {
public:
    virtual ~HostRuntime() = default;

    // Whether `className` ("org/tessel/cpp/AppActivity") has a static method of this name and
    // JNI signature ("(Ljava/lang/String;)V").
    virtual bool hasStaticMethod(std::string_view className, std::string_view method,
                                 std::string_view signature) = 0;
    // Calls a method that hasStaticMethod has confirmed. The answer's kind follows the
    // signature's return type; a mismatch is read as the caller's default.
    virtual HostValue callStaticMethod(std::string_view className, std::string_view method,
                                       std::string_view signature,
                                       std::span<const HostArgument> arguments) = 0;
    // Something the host sent was refused (an unknown product, a bad argument); `message`
    // says what and why.
    virtual void reportProblem(std::string_view message) = 0;

    // The runtime in use, or null. Not owned: the installer keeps it alive while installed.
    static HostRuntime* get();
    static void set(HostRuntime* runtime);
};

// Sends a refusal to the installed runtime, or to standard error without one, prefixed so
// it reads as the game's own message.
void reportHostProblem(std::string_view message);
