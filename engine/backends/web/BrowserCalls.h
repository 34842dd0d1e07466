/*
 * Declares the calls from C++ into the page's JavaScript for sound, stored files, the canvas and
 * messages. C linkage keeps the names unmangled, so that the linker can match them to the
 * library's functions. Only plain C types cross over, with strings passed as char pointers.
 */
#pragma once

// The functions of library_vellomar.js, the browser's side of this backend.
extern "C" {
void vellomar_web_audio_preload(const char* path);
void vellomar_web_audio_play_music(const char* path, int loop);
void vellomar_web_audio_stop_music();
void vellomar_web_audio_pause_music();
void vellomar_web_audio_resume_music();
void vellomar_web_audio_play_effect(int id, const char* path, int loop, int voices);
void vellomar_web_audio_stop_effect(int id);
void vellomar_web_audio_stop_all_effects();
void vellomar_web_audio_pause_all();
void vellomar_web_audio_resume_all();
void vellomar_web_audio_volumes(float music, float effects);
void vellomar_web_store_mount(const char* path);
void vellomar_web_store_persist();
int vellomar_web_store_busy();
void vellomar_web_fit_canvas(const char* selector, int width, int height);
void vellomar_web_set_title(const char* title);
void vellomar_web_show_problem(const char* text);
void vellomar_web_canvas_box(const char* selector, double* box);
}
