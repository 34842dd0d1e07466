// Compiled into every program and test that links the desktop backend, in the sanitizer
// build only (engine/backends/sdl/CMakeLists.txt).
//
// The X and OpenGL libraries SDL loads at run time (libGL, libGLX_mesa, the swrast DRI
// driver) keep a few allocations for the life of the process, pointed to from their own
// globals. SDL unloads them at SDL_Quit, before the process ends; the leak checker then no
// longer sees those globals and reports the allocations as leaks of "<unknown module>",
// which no suppression can name, and every windowed run exits 1. So these programs never
// unload a library: this dlclose shadows the C library's for every caller. What is still
// reported at exit is either ours or listed, with its reason, in scripts/lsan.supp.
extern "C" int dlclose(void*) {
    return 0;
}
