#include <string>
#include <vector>

#include "JvmFixture.h"

namespace jvmtest {
namespace {

// The suites' promise of "no warning" is only as good as the capture of the VM's output: a
// native slip of each kind the game must avoid is seen there.
TEST_F(JvmTest, TheVmWarnsOfAnUncheckedCallAndOfLeakedLocalReferences) {
    JNIEnv* env = JavaVm::get().env();
    const std::size_t start = JavaVm::get().output().size();
    jclass probe = env->FindClass("org/tessel/cpp/Probe");
    env->ExceptionCheck();
    jmethodID v = env->GetStaticMethodID(probe, "v", "()V");
    env->ExceptionCheck();
    env->CallStaticVoidMethod(probe, v);
    jclass again = env->FindClass("org/tessel/cpp/Probe");  // the call was not checked
    env->ExceptionCheck();
    EXPECT_FALSE(JavaVm::get().warningsSince(start).empty()) << JavaVm::get().output();

    const std::size_t leaks = JavaVm::get().output().size();
    std::vector<jstring> made;
    for (int i = 0; i < 100; ++i) {
        made.push_back(env->NewStringUTF("leak"));
        env->ExceptionCheck();
    }
    EXPECT_FALSE(JavaVm::get().warningsSince(leaks).empty()) << JavaVm::get().output();
    for (jstring local : made) {
        env->DeleteLocalRef(local);
    }
    env->DeleteLocalRef(again);
    env->DeleteLocalRef(probe);
    forgiveWarnings();
}

}  // namespace
}  // namespace jvmtest
