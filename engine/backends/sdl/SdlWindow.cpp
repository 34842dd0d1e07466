/*
 * Starts SDL video, opens a window with a renderer and takes both down again. The constructor
 * calls open with the requested GL surface first and, if that fails, once more with SDL's default
 * attributes; fail records the reason for the step that stopped. The renderer is created last,
 * which is why ok can test that pointer alone.
 */
#include "engine/backends/sdl/SdlWindow.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine::sdl {

SdlWindow::SdlWindow(const Options& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        fail("cannot start SDL video");
        return;
    }
    // Remembered so that the destructor shuts down only what did start.
    videoStarted_ = true;
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    // Nearest-neighbour sampling would make stretched sprites blocky.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    const SurfaceAttributes& surface = options.surface;
    // GL attributes apply to windows created afterwards, so they must be set before open.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, surface.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, surface.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, surface.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, surface.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, surface.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, surface.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, surface.multisampling > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, surface.multisampling);
    if (open(options)) {
        return;
    }
    // A display that cannot give that surface still gets a window with what it has.
    SDL_GL_ResetAttributes();
    open(options);
}

bool SdlWindow::open(const Options& options) {
    // A first try may have left a window without a renderer; it is replaced, because its surface
    // was made with the old attributes.
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.resizable ? SDL_WINDOW_RESIZABLE : 0;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (window_ == nullptr) {
        return fail("cannot open the window");
    }
    // The index -1 takes the first driver that offers the flag. Render targets are required
    // because clipping draws into textures.
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_TARGETTEXTURE);
    if (renderer_ == nullptr) {
        return fail("cannot create a renderer with render targets");
    }
    // Drops the message of a failed first try once the second succeeds.
    error_.clear();
    return true;
}

SdlWindow::~SdlWindow() {
    // The renderer draws into the window, so it goes first, then the window, and the video
    // subsystem last.
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    if (videoStarted_) {
        IMG_Quit();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

// The result is false in every case, so open can record the reason and give up in one statement.
bool SdlWindow::fail(const char* what) {
    error_ = std::string(what) + ": " + SDL_GetError();
    return false;
}

std::string SdlWindow::rendererName() const {
    SDL_RendererInfo info{};
    if (renderer_ == nullptr || SDL_GetRendererInfo(renderer_, &info) != 0) {
        return "none";
    }
    return info.name;
}

void SdlWindow::outputSize(int& width, int& height) const {
    SDL_GetRendererOutputSize(renderer_, &width, &height);
}

void SdlWindow::windowSize(int& width, int& height) const {
    SDL_GetWindowSize(window_, &width, &height);
}

}  // namespace engine::sdl
