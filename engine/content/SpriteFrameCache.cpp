/*
 * Resolves names to shared frame objects, kept in one map for sheet frames and another for whole
 * images. Adding a sheet runs from the property list through its parsed form to one texture, which
 * every frame cut from that sheet shares. Lookups try the sheet frames first, then images wrapped
 * earlier, and only then ask the texture cache. A separate set of sheet paths stops a file from
 * being parsed twice.
 */
#include "engine/content/SpriteFrameCache.h"

#include <cstdio>

#include "engine/content/Plist.h"
#include "engine/content/SpriteSheet.h"
#include "engine/content/TextureCache.h"
#include "engine/core/FileSystem.h"

namespace engine {

namespace {

// Keeps the trailing slash so a file name can be appended directly; a path without a slash gives
// an empty folder.
std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string withPngExtension(const std::string& path) {
    size_t dot = path.find_last_of('.');
    size_t slash = path.find_last_of('/');
    // A dot before the last slash belongs to a folder name: "a.b/c" becomes "a.b/c.png", while
    // "a/c.plist" becomes "a/c.png".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return path + ".png";
    }
    return path.substr(0, dot) + ".png";
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::instance() {
    static SpriteFrameCache cache;
    return cache;
}

bool SpriteFrameCache::hasSheet(std::string_view plistPath) const {
    return sheets_.contains(plistPath);
}

std::size_t SpriteFrameCache::addSpriteFramesWithFile(std::string_view plistPath) {
    std::string path(plistPath);
    if (sheets_.count(path)) {
        return 0;
    }
    std::string full = FileSystem::instance().fullPathFor(path);
    // The path is not recorded here, so a later call looks for the file again.
    if (full.empty()) {
        return 0;  // a sheet that is not there is skipped quietly
    }
    std::optional<std::string> text = FileSystem::readTextAbsolute(full);
    if (!text) {
        return 0;
    }
    std::string error;
    // Both parsing stages write to the same error string, so the message below comes from
    // whichever one failed.
    std::optional<PlistValue> plist = parsePlist(*text, &error);
    std::optional<SpriteSheet> sheet;
    if (plist) {
        sheet = parseSpriteSheet(*plist, &error);
    }
    if (!sheet) {
        std::fprintf(stderr, "sprite sheet %s: %s\n", full.c_str(), error.c_str());
        // Recording the broken sheet as well keeps later calls from parsing it and printing the
        // message again. It also means that hasSheet answers true for it.
        sheets_.insert(path);
        return 0;
    }
    // The image is looked for beside the list only: a name that climbs out of the folder
    // ("../x.png", an absolute path) is not followed, the list's own .png is used instead.
    std::string image = FileSystem::isSafeLogicalPath(sheet->textureFile)
                            ? folderOf(full) + sheet->textureFile
                            : withPngExtension(full);
    sheets_.insert(path);
    Texture* texture = TextureCache::instance().getTextureForFullPath(image, sheet->textureWidth,
                                                                      sheet->textureHeight);
    std::size_t added = 0;
    for (const SheetFrame& f : sheet->frames) {
        addSpriteFrame(SpriteFrame::createFromSheet(texture, f), f.name);
        ++added;
    }
    return added;
}

// Leaves the set of loaded sheets alone, so hasSheet does not know about this text, and passing it
// again parses it again and replaces the frames of the same names.
std::size_t SpriteFrameCache::addSpriteFramesFromText(const std::string& plistText,
                                                      const std::string& imageFullPath,
                                                      const std::string& sourceName) {
    std::string error;
    std::optional<PlistValue> plist = parsePlist(plistText, &error);
    std::optional<SpriteSheet> sheet;
    if (plist) {
        sheet = parseSpriteSheet(*plist, &error);
    }
    if (!sheet) {
        std::fprintf(stderr, "sprite sheet %s: %s\n", sourceName.c_str(), error.c_str());
        return 0;
    }
    Texture* texture = TextureCache::instance().getTextureForFullPath(
        imageFullPath, sheet->textureWidth, sheet->textureHeight);
    for (const SheetFrame& f : sheet->frames) {
        addSpriteFrame(SpriteFrame::createFromSheet(texture, f), f.name);
    }
    return sheet->frames.size();
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame && !name.empty()) {
        // A later frame of the same name takes the entry over. Sprites already showing the earlier
        // one hold their own reference and keep it until they are given a frame again.
        frames_[name] = frame;
    }
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(std::string_view name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second.get();
}

SpriteFrame* SpriteFrameCache::findFrameOrImage(std::string_view name) {
    if (SpriteFrame* frame = getSpriteFrameByName(name)) {
        return frame;
    }
    if (auto it = images_.find(name); it != images_.end()) {
        return it->second.get();
    }
    Texture* texture = TextureCache::instance().getTexture(name);
    // A miss is not remembered in this class, so each further request for the name asks the
    // texture cache again.
    if (!texture) {
        return nullptr;
    }
    SpriteFrame* frame = SpriteFrame::createWithTexture(texture);
    // The map's reference keeps the autoreleased frame alive, and later lookups of this name get
    // the same object.
    images_.emplace(std::string(name), frame);
    return frame;
}

void SpriteFrameCache::forEachFrame(
    const std::function<void(const std::string& name, const SpriteFrame& frame)>& visit) const {
    for (const auto& [name, frame] : frames_) {
        visit(name, *frame);
    }
}

void SpriteFrameCache::removeSpriteFrames() {
    // Frames still held by sprites outlive this call. The sheet paths have to go together with the
    // frames, or adding a sheet again would return early and its names would stay unresolved.
    frames_.clear();
    images_.clear();
    sheets_.clear();
}

}  // namespace engine
