/*
 * Checks the callStatic functions without a Java VM, against a HostRuntime that only keeps a
 * record. The fixture installs a ProbeRuntime before each test and takes it out afterwards. A call
 * goes on to callStaticMethod when hasStaticMethod knows its name and signature; there it is
 * recorded and given the one preset answer. A test therefore fills methods and answer first, makes
 * the call, and then compares the record or the returned value.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/host/HostRuntime.h"
#include "game/host/JniCalls.h"

namespace {

constexpr const char* kClass = "org/tessel/cpp/Probe";

// A host whose methods are exactly the (method, signature) pairs a test gives it; every
// method answers `answer`. Records each call.
class ProbeRuntime : public HostRuntime {
public:
    bool hasStaticMethod(std::string_view className, std::string_view method,
                         std::string_view signature) override {
        // Name and signature are joined by one space, so the void call with an int is found as "m
        // (I)V". Entries in methods have to be written the same way, and a class other than kClass
        // has no methods at all.
        return className == kClass &&
               methods.contains(std::string(method) + " " + std::string(signature));
    }
    HostValue callStaticMethod(std::string_view, std::string_view method,
                               std::string_view signature,
                               std::span<const HostArgument> arguments) override {
        // The arguments are copied because the span only views the caller's storage, while the
        // tests read them after the call has returned.
        calls.push_back({std::string(method), std::string(signature),
                         std::vector<HostArgument>(arguments.begin(), arguments.end())});
        // Given back whatever the signature promises, which lets a test hand a text to a function
        // that wants an int.
        return answer;
    }
    void reportProblem(std::string_view) override {}

    struct Call {
        std::string method;
        std::string signature;
        std::vector<HostArgument> arguments;
    };
    std::set<std::string> methods;
    HostValue answer;
    std::vector<Call> calls;
};

class JniCallsTest : public ::testing::Test {
protected:
    void SetUp() override { HostRuntime::set(&runtime); }
    // The fixture, and runtime with it, is destroyed after TearDown, so the global pointer has to
    // be cleared here.
    void TearDown() override { HostRuntime::set(nullptr); }
    ProbeRuntime runtime;
};

struct VoidCase {
    const char* signature;
    std::function<void()> call;
    std::vector<HostArgument> arguments;
};

TEST_F(JniCallsTest, EachVoidCallLooksUpItsSignatureAndPassesItsArguments) {
    const std::vector<VoidCase> cases = {
        {"()V", [] { callStaticVoidMethod(kClass, "m"); }, {}},
        {"(Ljava/lang/String;)V",
         [] { callStaticVoidMethodWithString(kClass, "m", "pay_gems25"); },
         {std::string("pay_gems25")}},
        {"(Ljava/lang/String;I)V",
         [] { callStaticVoidMethodWithStringAndInt(kClass, "m", "a", -3); },
         {std::string("a"), -3}},
        {"(Ljava/lang/String;Ljava/lang/String;)V",
         [] { callStaticVoidMethodWithStringAndString(kClass, "m", "a", "b"); },
         {std::string("a"), std::string("b")}},
        {"(I)V", [] { callStaticVoidMethodWithInt(kClass, "m", 8); }, {8}},
        {"(II)V", [] { callStaticVoidMethodWithIntAndInt(kClass, "m", 12, 1); }, {12, 1}},
        {"(F)V", [] { callStaticVoidMethodWithFloat(kClass, "m", 0.5f); }, {0.5f}},
        {"(FI)V", [] { callStaticVoidMethodWithFloatInt(kClass, "m", 1.5f, 4); }, {1.5f, 4}},
        {"(FF)V",
         [] { callStaticVoidMethodWithFloatFloat(kClass, "m", 13.99f, 275.0f); },
         {13.99f, 275.0f}},
    };
    for (const VoidCase& c : cases) {
        SCOPED_TRACE(c.signature);
        // The record grows from case to case; clearing it keeps calls[0] the call of this case.
        runtime.calls.clear();
        // Just this one signature is on offer. A function that looked up a different one would
        // record nothing, and the ASSERT below stops before calls[0] is read.
        runtime.methods = {std::string("m ") + c.signature};
        c.call();
        ASSERT_EQ(runtime.calls.size(), 1u);
        EXPECT_EQ(runtime.calls[0].method, "m");
        EXPECT_EQ(runtime.calls[0].signature, c.signature);
        EXPECT_EQ(runtime.calls[0].arguments, c.arguments);

        // The same name with another signature is another method: not called.
        runtime.calls.clear();
        runtime.methods = {"m (J)V"};
        c.call();
        EXPECT_TRUE(runtime.calls.empty());
    }
}

// methods stays empty, so each lookup fails and the defaults show: 0, 75, false and empty text.
TEST_F(JniCallsTest, MissingMethodsAnswerTheirDefaults) {
    runtime.answer = 7;  // would be read if anything were called
    EXPECT_EQ(callStaticIntMethod(kClass, "m"), 0);
    EXPECT_FLOAT_EQ(callStaticFloatMethodVoid(kClass, "m"), 75.0f);
    EXPECT_FALSE(callStaticBoolMethodBoolean(kClass, "m"));
    EXPECT_EQ(callStaticStringMethod(kClass, "m"), "");
    EXPECT_TRUE(runtime.calls.empty());

    HostRuntime::set(nullptr);  // no host at all
    EXPECT_FLOAT_EQ(callStaticFloatMethodVoid(kClass, "m"), 75.0f);
    callStaticVoidMethodWithString(kClass, "m", "x");
}

TEST_F(JniCallsTest, PresentMethodsAnswerWhatTheHostReturns) {
    runtime.methods = {"i ()I", "f ()F", "z ()Z", "s ()Ljava/lang/String;"};
    runtime.answer = 42;
    EXPECT_EQ(callStaticIntMethod(kClass, "i"), 42);
    runtime.answer = 0.25f;
    EXPECT_FLOAT_EQ(callStaticFloatMethodVoid(kClass, "f"), 0.25f);
    runtime.answer = true;
    EXPECT_TRUE(callStaticBoolMethodBoolean(kClass, "z"));
    runtime.answer = std::string("hello");
    EXPECT_EQ(callStaticStringMethod(kClass, "s"), "hello");
}

TEST_F(JniCallsTest, AnswersOfTheWrongKindAndNullTextsAreReadSafely) {
    runtime.methods = {"i ()I", "m (Ljava/lang/String;)V"};
    runtime.answer = std::string("not a number");
    // The method exists, so the call is made and recorded; only its answer is unusable and reads
    // as 0. It is the first of the two calls counted below.
    EXPECT_EQ(callStaticIntMethod(kClass, "i"), 0);

    callStaticVoidMethodWithString(kClass, "m", nullptr);
    ASSERT_EQ(runtime.calls.size(), 2u);
    // A null text arrives as an empty string instead of stopping the call.
    EXPECT_EQ(runtime.calls[1].arguments, std::vector<HostArgument>{std::string()});

    // A null class or method name records nothing, so the count stays at two.
    callStaticVoidMethod(nullptr, "m");
    callStaticVoidMethod(kClass, nullptr);
    EXPECT_EQ(runtime.calls.size(), 2u);
}

}  // namespace
