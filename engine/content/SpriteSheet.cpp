/*
 * Converts a parsed property list into a flat list of frames, hiding the differences between the
 * sheet formats. The metadata is read first, because its format number picks the reader for each
 * entry; without metadata, the keys of each entry decide. The readers fill the same frame
 * structure with upright sizes, and aliases become extra frames of their own. Entries that cannot
 * be used are skipped, so one bad frame does not cost the whole sheet.
 */
#include "engine/content/SpriteSheet.h"

#include <cstdlib>

#include "engine/content/Plist.h"

namespace engine {

// Reads the numbers in order and treats braces, commas and blanks purely as separators, so
// "{{2,3},{40,50}}" gives 2, 3, 40, 50. Nesting is not checked; only the count has to match, and
// any other text makes the result empty.
std::optional<std::vector<float>> parseBraceNumbers(std::string_view text, size_t expected) {
    std::vector<float> values;
    // strtof needs a terminating zero, which a string view does not promise.
    std::string buffer(text);
    const char* p = buffer.c_str();
    while (*p) {
        if (*p == '{' || *p == '}' || *p == ',' || *p == ' ' || *p == '\t') {
            ++p;
            continue;
        }
        char* end = nullptr;
        float v = std::strtof(p, &end);
        // Nothing was consumed, so the text here is not a number; going on would loop forever at
        // this spot.
        if (end == p) {
            return std::nullopt;
        }
        values.push_back(v);
        p = end;
    }
    if (values.size() != expected) {
        return std::nullopt;
    }
    return values;
}

namespace {

// Writes x and y only on success. Callers rely on this by setting defaults first and ignoring the
// answer for optional keys.
bool readPoint(const PlistValue& dict, std::string_view key, float& x, float& y) {
    const PlistValue* v = dict.find(key);
    if (!v) {
        return false;
    }
    auto numbers = parseBraceNumbers(v->asString(), 2);
    if (!numbers) {
        return false;
    }
    x = (*numbers)[0];
    y = (*numbers)[1];
    return true;
}

bool readRect(const PlistValue& dict, std::string_view key, float out[4]) {
    const PlistValue* v = dict.find(key);
    if (!v) {
        return false;
    }
    auto numbers = parseBraceNumbers(v->asString(), 4);
    if (!numbers) {
        return false;
    }
    for (int i = 0; i < 4; ++i) {
        out[i] = (*numbers)[size_t(i)];
    }
    return true;
}

// Every value has its own plain number key here, and there is no rotation flag, so the frame keeps
// its default. Without original sizes, the frame's own size stands in.
std::optional<SheetFrame> readFormat0(const PlistValue& d) {
    SheetFrame f;
    f.x = float(d.number("x"));
    f.y = float(d.number("y"));
    f.width = float(d.number("width"));
    f.height = float(d.number("height"));
    f.offsetX = float(d.number("offsetX"));
    f.offsetY = float(d.number("offsetY"));
    f.sourceWidth = float(d.number("originalWidth", f.width));
    f.sourceHeight = float(d.number("originalHeight", f.height));
    return f;
}

std::optional<SheetFrame> readFormat12(const PlistValue& d) {
    SheetFrame f;
    float rect[4];
    // The rectangle is the one required key; without it the entry is dropped.
    if (!readRect(d, "frame", rect)) {
        return std::nullopt;
    }
    f.x = rect[0];
    f.y = rect[1];
    f.width = rect[2];
    f.height = rect[3];
    f.rotated = d.boolean("rotated");
    readPoint(d, "offset", f.offsetX, f.offsetY);
    // These have to be set before the read below, which leaves them alone when the key is missing
    // or malformed.
    f.sourceWidth = f.width;
    f.sourceHeight = f.height;
    readPoint(d, "sourceSize", f.sourceWidth, f.sourceHeight);
    return f;
}

std::optional<SheetFrame> readFormat3(const PlistValue& d) {
    SheetFrame f;
    float rect[4];
    if (!readRect(d, "textureRect", rect)) {
        return std::nullopt;
    }
    f.x = rect[0];
    f.y = rect[1];
    f.width = rect[2];
    f.height = rect[3];
    // Format 3 keeps the upright size in spriteSize; the rectangle is upright too.
    readPoint(d, "spriteSize", f.width, f.height);
    f.rotated = d.boolean("textureRotated");
    readPoint(d, "spriteOffset", f.offsetX, f.offsetY);
    f.sourceWidth = f.width;
    f.sourceHeight = f.height;
    readPoint(d, "spriteSourceSize", f.sourceWidth, f.sourceHeight);
    return f;
}

// A texture side as written by a packer: whole pixels, never negative; a number that no
// texture can have (NaN, beyond int) reads as 0, as if the size were not given.
int textureSide(float value) {
    constexpr float kLargest = 1 << 24;
    // NaN fails the first comparison, and the upper bound keeps the conversion within int. 2048.9
    // gives 2048, and -1 gives 0.
    return value >= 0 && value <= kLargest ? int(value) : 0;
}

void readMetadata(const PlistValue& plist, SpriteSheet& sheet, int& format) {
    const PlistValue* meta = plist.find("metadata");
    if (!meta) {
        return;
    }
    format = int(meta->integer("format", 0, 99, 0));
    // The image name is taken from the first of three places that has one: this key, the real
    // texture name, then the nested target dictionary.
    sheet.textureFile = meta->string("textureFileName");
    if (sheet.textureFile.empty()) {
        sheet.textureFile = meta->string("realTextureFileName");
    }
    if (const PlistValue* tex = meta->find("target"); tex && sheet.textureFile.empty()) {
        sheet.textureFile = tex->string("textureFileName");
    }
    float w = 0, h = 0;
    if (readPoint(*meta, "size", w, h)) {
        sheet.textureWidth = textureSide(w);
        sheet.textureHeight = textureSide(h);
    }
}

}  // namespace

// Only a missing or mistyped frames dictionary is a failure. A sheet whose entries were all
// skipped is still returned, with an empty frame list.
std::optional<SpriteSheet> parseSpriteSheet(const PlistValue& plist, std::string* error) {
    const PlistValue* frames = plist.find("frames");
    if (!frames || !frames->isDict()) {
        if (error) {
            *error = "no \"frames\" dictionary";
        }
        return std::nullopt;
    }
    SpriteSheet sheet;
    // Stays negative only when there is no metadata, which is what turns on the guess by keys
    // below.
    int format = -1;
    readMetadata(plist, sheet, format);
    for (const auto& [name, d] : frames->members()) {
        if (!d.isDict()) {
            continue;
        }
        int f = format;
        if (f < 0) {  // no metadata: tell the format by its keys
            f = d.find("textureRect") ? 3 : d.find("frame") ? 2 : 0;
        }
        // Any number other than 0 and 3 goes to the reader for formats 1 and 2.
        std::optional<SheetFrame> frame = f == 0   ? readFormat0(d)
                                          : f == 3 ? readFormat3(d)
                                                   : readFormat12(d);
        // Skipping here drops the entry's aliases too, as they would only repeat its rectangle.
        if (!frame || frame->width <= 0 || frame->height <= 0) {
            continue;
        }
        frame->name = name;
        sheet.frames.push_back(*frame);
        if (const PlistValue* aliases = d.find("aliases"); aliases && aliases->isArray()) {
            for (const PlistValue& alias : aliases->items()) {
                // An alias is a full copy under another name, so lookups need no extra step to
                // find it.
                SheetFrame copy = *frame;
                copy.name = alias.asString();
                if (!copy.name.empty()) {
                    sheet.frames.push_back(std::move(copy));
                }
            }
        }
    }
    return sheet;
}

}  // namespace engine
