/*
 * Reads a sprite sheet's property list back line by line, without an XML parser, and takes a PNG's
 * size from its header. readSheetFile trims the lines and walks them with one index, which the
 * helpers share by reference and move past what they have consumed. It finds the frames
 * dictionary, lets readFrame fill one entry after another, and then reads the metadata, which must
 * follow the frames. Frames are read strictly, so an unknown field ends the reading with an error,
 * while unknown metadata keys are passed over.
 */
#include "SheetFile.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

namespace arttest {

namespace {

// A line of blanks gives an empty string. The carriage return is in the set so that files with
// Windows line ends match too.
std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    size_t b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// The tag must span the whole line: "<key>frame</key>" has 16 characters, less 5 and 6 for the
// tags, which leaves the 5 of "frame". The size test comes before the compare, whose start
// position would otherwise wrap below zero on a short line.
std::optional<std::string> tagText(const std::string& line, const std::string& tag) {
    const std::string open = "<" + tag + ">", close = "</" + tag + ">";
    if (line.rfind(open, 0) != 0 || line.size() < open.size() + close.size() ||
        line.compare(line.size() - close.size(), close.size(), close) != 0) {
        return std::nullopt;
    }
    return line.substr(open.size(), line.size() - open.size() - close.size());
}

// Whole-string matches of "{a,b}" and "{{a,b},{c,d}}"; %n checks nothing trails.
bool parsePoint(const std::string& s, int& a, int& b) {
    // Stays -1 when the text ends early: "{3,4" yields both numbers but never reaches %n, so the
    // length test fails, whereas "{3,4}" sets it to 5.
    int used = -1;
    return std::sscanf(s.c_str(), "{%d,%d}%n", &a, &b, &used) == 2 && used == int(s.size());
}

bool parseRect(const std::string& s, Rect& r) {
    int used = -1;
    // %n is not counted among the conversions, so a full match answers 4.
    return std::sscanf(s.c_str(), "{{%d,%d},{%d,%d}}%n", &r.x, &r.y, &r.w, &r.h, &used) == 4 &&
           used == int(s.size());
}

// Reads "<key>K</key>" then the value line; answers the key and the raw value line.
bool nextPair(const std::vector<std::string>& lines, size_t& i, std::string& key,
              std::string& value) {
    // A key needs a value line after it. On either failure the index stays where it was.
    if (i + 1 >= lines.size())
        return false;
    auto k = tagText(lines[i], "key");
    if (!k)
        return false;
    key = *k;
    value = lines[i + 1];
    i += 2;
    return true;
}

// Takes the fields in any order up to the closing tag. An unknown key leaves ok false and fails
// the frame, as does a value of the wrong form.
bool readFrame(const std::vector<std::string>& lines, size_t& i, SheetFrame& f) {
    std::string key, value;
    int seen = 0;
    while (i < lines.size() && lines[i] != "</dict>") {
        if (!nextPair(lines, i, key, value))
            return false;
        auto text = tagText(value, "string");
        bool ok = false;
        if (key == "frame") {
            ok = text && parseRect(*text, f.frame);
        } else if (key == "offset") {
            ok = text && parsePoint(*text, f.offsetX, f.offsetY);
        } else if (key == "rotated") {
            // A boolean is an empty element with no text, so the raw line is compared instead.
            ok = value == "<true/>" || value == "<false/>";
            f.rotated = value == "<true/>";
        } else if (key == "sourceColorRect") {
            ok = text && parseRect(*text, f.sourceColorRect);
        } else if (key == "sourceSize") {
            ok = text && parsePoint(*text, f.sourceWidth, f.sourceHeight);
        }
        if (!ok)
            return false;
        ++seen;
    }
    ++i;  // </dict>
    return seen == 5;
}

}  // namespace

std::optional<SheetFile> readSheetFile(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot open " + path;
        return std::nullopt;
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(trim(line));
    SheetFile sheet;
    size_t i = 0;
    // Skips the document header, whatever its length, up to the frames key.
    while (i < lines.size() && lines[i] != "<key>frames</key>")
        ++i;
    if (i + 1 >= lines.size() || lines[i + 1] != "<dict>") {
        error = "no frames dictionary";
        return std::nullopt;
    }
    i += 2;
    while (i < lines.size() && lines[i] != "</dict>") {
        auto name = tagText(lines[i], "key");
        if (!name || i + 1 >= lines.size() || lines[i + 1] != "<dict>") {
            error = "bad frame entry at line " + std::to_string(i + 1);
            return std::nullopt;
        }
        i += 2;
        SheetFrame f;
        if (!readFrame(lines, i, f)) {
            error = "bad fields in frame " + *name;
            return std::nullopt;
        }
        // A name that occurs twice keeps its last entry.
        sheet.frames[*name] = f;
    }
    ++i;
    if (i >= lines.size() || lines[i] != "<key>metadata</key>") {
        error = "no metadata after the frames";
        return std::nullopt;
    }
    // Steps over the metadata key and the line that opens its dictionary.
    i += 2;
    std::string key, value;
    // Ends at the closing tag or at the first line that is no key. Fields not found keep their
    // defaults of zero or empty, and no error is set.
    while (i < lines.size() && lines[i] != "</dict>" && nextPair(lines, i, key, value)) {
        auto text = tagText(value, "string");
        if (key == "format")
            sheet.format = std::stoi(tagText(value, "integer").value_or("0"));
        if (key == "textureFileName" && text)
            sheet.textureFileName = *text;
        if (key == "size" && text)
            parsePoint(*text, sheet.width, sheet.height);
    }
    return sheet;
}

std::optional<std::pair<int, int>> pngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char h[24] = {};
    // Fewer than 24 bytes make the read fail, so a short file answers nothing, just like one
    // without the PNG letters.
    if (!in.read(reinterpret_cast<char*>(h), sizeof h) || h[1] != 'P' || h[2] != 'N' ||
        h[3] != 'G') {
        return std::nullopt;
    }
    // PNG stores numbers with the high byte first: 00 00 08 00 is 2048. The width starts at byte
    // 16, after the 8-byte signature and the header chunk's length and name, and the height
    // follows at byte 20.
    auto be = [&](int at) {
        return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3];
    };
    return std::make_pair(be(16), be(20));
}

}  // namespace arttest
