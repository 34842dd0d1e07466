#pragma once

#include <string>

// One host static call each, by signature. Each looks the method up by class path, method
// name and signature and calls it; when the method is not found nothing is called and the
// default result is returned. The runtime behind them (HostRuntime) releases whatever it
// made for the call.
// What a float method answers when it is missing: the banner reserve the layout assumes.
constexpr float kJniDefaultFloatResult = 75.0f;

void callStaticVoidMethod(const char* className, const char* method);
int callStaticIntMethod(const char* className, const char* method);
float callStaticFloatMethodVoid(const char* className, const char* method);
bool callStaticBoolMethodBoolean(const char* className, const char* method);
std::string callStaticStringMethod(const char* className, const char* method);
void callStaticVoidMethodWithString(const char* className, const char* method, const char* text);
void callStaticVoidMethodWithStringAndInt(const char* className, const char* method,
                                          const char* text, int value);
void callStaticVoidMethodWithStringAndString(const char* className, const char* method,
                                             const char* first, const char* second);
void callStaticVoidMethodWithInt(const char* className, const char* method, int value);
void callStaticVoidMethodWithIntAndInt(const char* className, const char* method, int first,
                                       int second);
void callStaticVoidMethodWithFloat(const char* className, const char* method, float value);
void callStaticVoidMethodWithFloatInt(const char* className, const char* method, float first,
                                      int second);
void callStaticVoidMethodWithFloatFloat(const char* className, const char* method, float first,
                                        float second);
