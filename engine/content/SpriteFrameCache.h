#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "engine/content/SpriteFrame.h"
#include "engine/core/Ref.h"
#include "engine/core/StringMap.h"

namespace engine {

// Every sprite frame the game can name: the frames of the sheets added so far, looked up
// by their full names ("image/plist/figures/fig4.png"), and, for a name that no sheet
// holds, the image file of that logical path if one exists. A missing sheet or frame is
// not an error: lookups answer null and the sprite that asked draws nothing.
class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();

    // Adds the frames of a property-list sheet (logical path of the .plist; its image is
    // the one the list names, in the list's folder, or the .png of the same name). Answers
    // the number of frames added; a sheet added before is not read again. A sheet that
    // cannot be read is reported once on stderr and adds nothing.
    std::size_t addSpriteFramesWithFile(std::string_view plistPath);
    // The same from text already in memory; `imageFullPath` is the sheet's image file.
    std::size_t addSpriteFramesFromText(const std::string& plistText,
                                        const std::string& imageFullPath,
                                        const std::string& sourceName);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    // The frame of this name, or null.
    SpriteFrame* getSpriteFrameByName(std::string_view name) const;
    // A frame of a sheet, else the whole image at that logical path, else null.
    SpriteFrame* findFrameOrImage(std::string_view name);
    bool hasSheet(std::string_view plistPath) const;

    // Every frame of the sheets, in no particular order (tools and checks).
    void forEachFrame(
        const std::function<void(const std::string& name, const SpriteFrame& frame)>& visit) const;

    void removeSpriteFrames();
    std::size_t size() const { return frames_.size(); }

private:
    SpriteFrameCache() = default;
    StringMap<RefPtr<SpriteFrame>> frames_;
    StringMap<RefPtr<SpriteFrame>> images_;  // whole image files
    StringSet sheets_;
};

}  // namespace engine
