// How this test program lives with the system libraries SDL loads at run time, under the
// leak checker of the sanitizer build.
//
// The X and OpenGL libraries keep a few allocations for the life of the process, pointed to
// from their own globals. When SDL unloads them before the process ends, the leak checker no
// longer sees those globals and reports the allocations as leaks. This program therefore
// never unloads a library: its own dlclose shadows the C library's for every caller.
extern "C" int dlclose(void*) {
    return 0;
}

// D-Bus keeps one buffer of its connection until dbus_shutdown, which SDL never calls.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
