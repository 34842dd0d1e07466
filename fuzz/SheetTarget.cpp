/*
 * Parses a property list into a sprite sheet, checks that the texture sides are not negative, and
 * builds a sprite frame, with no texture, from each entry.
 */
#include "engine/content/Plist.h"
#include "engine/content/SpriteFrame.h"
#include "engine/content/SpriteSheet.h"
#include "engine/core/Ref.h"
#include "fuzz/Text.h"

namespace fuzz {

void sheet(Input input) {
    std::string error;
    std::optional<engine::PlistValue> plist = engine::parsePlist(text(input), &error);
    if (!plist) {
        require(!error.empty(), "a refused property list says why");
        return;
    }
    std::optional<engine::SpriteSheet> sheet = engine::parseSpriteSheet(*plist, &error);
    if (!sheet) {
        return;
    }
    require(sheet->textureWidth >= 0 && sheet->textureHeight >= 0, "texture sides are >= 0");
    for (const engine::SheetFrame& frame : sheet->frames) {
        // Frames are what the renderer draws from: building one must hold for any numbers.
        engine::SpriteFrame::createFromSheet(nullptr, frame);
    }
    // Empties the pool now, so that objects autoreleased in this run do not pile up over later
    // ones.
    engine::AutoreleasePool::current().drain();
}

}  // namespace fuzz
