/*
 * Picks the font implementation at compile time, so callers need not name one.
 */
#include "engine/content/FontFace.h"

namespace engine {

std::unique_ptr<FontFace> FontFace::open(const std::string& path) {
#ifdef VELLOMAR_FONTS_STB
    return openWithStb(path);
#else
    return openWithFreeType(path);
#endif
}

}  // namespace engine
