/*
 * Turns a list of packed frames into the XML property list text that describes a texture sheet.
 * Frames are ordered by name and written one dictionary each, followed by a metadata block with
 * the texture's name and size. The result is returned as a string; nothing is written to disk
 * here.
 */
#include "tools/art/PlistWriter.h"

#include <algorithm>
#include <sstream>

namespace art {

namespace {

// Works byte by byte, so UTF-8 text passes through unchanged. Text that is already escaped is
// escaped again. Quotes are left alone, which is fine in element text but not in attributes.
std::string xmlEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string point(int x, int y) {
    return "{" + std::to_string(x) + "," + std::to_string(y) + "}";
}

// rect(2, 3, 40, 50) gives "{{2,3},{40,50}}".
std::string rect(int x, int y, int w, int h) {
    return "{" + point(x, y) + "," + point(w, h) + "}";
}

// Only the value is escaped; the key is written as is, so it must be valid XML text already.
void keyString(std::ostringstream& out, const char* indent, const std::string& key,
               const std::string& value) {
    out << indent << "<key>" << key << "</key>\n"
        << indent << "<string>" << xmlEscape(value) << "</string>\n";
}

void writeFrame(std::ostringstream& out, const PackedFrame& f) {
    const char* in = "                ";
    out << "            <key>" << xmlEscape(f.name) << "</key>\n            <dict>\n";
    // Width and height are written as stored, with no swap for rotated frames, and are reused for
    // sourceColorRect.
    keyString(out, in, "frame", rect(f.x, f.y, f.width, f.height));
    keyString(out, in, "offset", point(f.offsetX, f.offsetY));
    out << in << "<key>rotated</key>\n" << in << (f.rotated ? "<true/>" : "<false/>") << "\n";
    keyString(out, in, "sourceColorRect", rect(f.trimX, f.trimY, f.width, f.height));
    keyString(out, in, "sourceSize", point(f.sourceWidth, f.sourceHeight));
    out << "            </dict>\n";
}

}  // namespace

std::string sheetPlist(const std::vector<PackedFrame>& frames, const std::string& textureFile,
                       int textureWidth, int textureHeight) {
    std::vector<const PackedFrame*> sorted;
    for (const PackedFrame& f : frames) {
        sorted.push_back(&f);
    }
    // Sorting pointers leaves the caller's vector in its own order and copies no frames. With
    // unique names the output doesn't depend on input order. The comparison is by character, so
    // "fig10" comes before "fig2".
    std::sort(sorted.begin(), sorted.end(),
              [](const PackedFrame* a, const PackedFrame* b) { return a->name < b->name; });

    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        << "<plist version=\"1.0\">\n    <dict>\n        <key>frames</key>\n        <dict>\n";
    for (const PackedFrame* f : sorted) {
        writeFrame(out, *f);
    }
    const char* in = "            ";
    out << "        </dict>\n        <key>metadata</key>\n        <dict>\n"
        << in << "<key>format</key>\n"
        << in << "<integer>2</integer>\n";
    keyString(out, in, "realTextureFileName", textureFile);
    keyString(out, in, "size", point(textureWidth, textureHeight));
    keyString(out, in, "textureFileName", textureFile);
    out << "        </dict>\n    </dict>\n</plist>\n";
    return out.str();
}

}  // namespace art
