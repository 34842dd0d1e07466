/*
 * Parses the XML text of a property list into a tree of PlistValue and reads typed values back out
 * of it. parsePlist runs one PlistReader, whose single position moves forward through the text:
 * readValue picks by tag name, going through nested into readDict or readArray, which call it
 * again, or through readText into scalar. The first failure ends the parse and is reported with a
 * line number. Reading values is lenient: the as... methods convert between kinds, the keyed
 * lookups build on find, and both give the caller's fallback when nothing fits.
 */
#include "engine/content/Plist.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace engine {

PlistValue PlistValue::makeString(std::string text) {
    PlistValue v;
    v.kind_ = Kind::String;
    v.text_ = std::move(text);
    return v;
}

PlistValue PlistValue::makeInteger(std::int64_t value) {
    PlistValue v;
    v.kind_ = Kind::Integer;
    v.integer_ = value;
    // Kept as a double too, so asNumber and asBool treat both number kinds alike. Above 2^53 the
    // double may be rounded, which is why asInteger reads integer_ itself.
    v.number_ = static_cast<double>(value);
    return v;
}

PlistValue PlistValue::makeReal(double value) {
    PlistValue v;
    v.kind_ = Kind::Real;
    v.number_ = value;
    return v;
}

PlistValue PlistValue::makeBool(bool value) {
    PlistValue v;
    v.kind_ = Kind::Bool;
    v.bool_ = value;
    return v;
}

PlistValue PlistValue::makeArray(std::vector<PlistValue> items) {
    PlistValue v;
    v.kind_ = Kind::Array;
    v.items_ = std::move(items);
    return v;
}

PlistValue PlistValue::makeDict(std::vector<Member> members) {
    PlistValue v;
    v.kind_ = Kind::Dict;
    v.members_ = std::move(members);
    return v;
}

std::string PlistValue::asString(std::string fallback) const {
    switch (kind_) {
        case Kind::String:
            return text_;
        case Kind::Integer:
            return std::to_string(integer_);
        case Kind::Real:
            return std::to_string(number_);
        case Kind::Bool:
            return bool_ ? "true" : "false";
        default:
            return fallback;
    }
}

double PlistValue::asNumber(double fallback) const {
    switch (kind_) {
        case Kind::Integer:
        case Kind::Real:
            return number_;
        case Kind::Bool:
            return bool_ ? 1.0 : 0.0;
        case Kind::String: {
            char* end = nullptr;
            double value = std::strtod(text_.c_str(), &end);
            // A leading number is enough: "12px" gives 12, while "px" leaves end at the start and
            // gives the fallback.
            return end != text_.c_str() ? value : fallback;
        }
        default:
            return fallback;
    }
}

// Expects lowest <= highest, as std::clamp does. With bounds 0 and 10, 12.7 gives 10, 7.9 gives 7
// and -3 gives 0; the fallback is returned as passed, even outside the bounds.
std::int64_t PlistValue::asInteger(std::int64_t lowest, std::int64_t highest,
                                   std::int64_t fallback) const {
    if (kind_ == Kind::Integer) {
        return std::clamp(integer_, lowest, highest);
    }
    // NaN marks a value with no number in it, since any ordinary number could be a real value;
    // text that itself reads as "nan" ends at the fallback too.
    double value = asNumber(std::numeric_limits<double>::quiet_NaN());
    if (std::isnan(value)) {
        return fallback;
    }
    // Compared as doubles before the conversion: converting a double outside the target's
    // range is undefined, and the bounds themselves may not be exact doubles.
    if (value <= static_cast<double>(lowest)) {
        return lowest;
    }
    if (value >= static_cast<double>(highest)) {
        return highest;
    }
    return static_cast<std::int64_t>(value);
}

std::int64_t PlistValue::integer(std::string_view key, std::int64_t lowest, std::int64_t highest,
                                 std::int64_t fallback) const {
    const PlistValue* v = find(key);
    return v ? v->asInteger(lowest, highest, fallback) : fallback;
}

bool PlistValue::asBool(bool fallback) const {
    switch (kind_) {
        case Kind::Bool:
            return bool_;
        case Kind::Integer:
        case Kind::Real:
            return number_ != 0.0;
        case Kind::String:
            if (text_ == "true" || text_ == "YES" || text_ == "1") {
                return true;
            }
            if (text_ == "false" || text_ == "NO" || text_ == "0") {
                return false;
            }
            return fallback;
        default:
            return fallback;
    }
}

// Scans in stored order, so the first of two equal keys wins. Kinds other than Dict are made
// without members and give null. The pointer leads into this value and must not outlive it.
const PlistValue* PlistValue::find(std::string_view key) const {
    for (const Member& m : members_) {
        if (m.first == key) {
            return &m.second;
        }
    }
    return nullptr;
}

// An absent key and a value that cannot be converted both give the fallback; a caller that must
// tell them apart needs find.
double PlistValue::number(std::string_view key, double fallback) const {
    const PlistValue* v = find(key);
    return v ? v->asNumber(fallback) : fallback;
}

std::string PlistValue::string(std::string_view key, std::string fallback) const {
    const PlistValue* v = find(key);
    return v ? v->asString(fallback) : fallback;
}

bool PlistValue::boolean(std::string_view key, bool fallback) const {
    const PlistValue* v = find(key);
    return v ? v->asBool(fallback) : fallback;
}

namespace {

constexpr int kMaxPlistDepth = 64;

// A small pull parser over the subset of XML that property lists use: elements without
// attributes that matter, text with the five named entities and numeric references,
// comments, processing instructions, a doctype and CDATA sections.
class PlistReader {
public:
    // Holds a view, not a copy, so the text must stay alive while the reader runs.
    explicit PlistReader(std::string_view xml) : xml_(xml) {}

    std::optional<PlistValue> run(std::string* error) {
        std::optional<PlistValue> result = readDocument();
        // error may be null and is left alone on success. The line is where reading stopped, which
        // can be after the tag at fault.
        if (!result && error) {
            *error = "line " + std::to_string(line()) + ": " + error_;
        }
        return result;
    }

private:
    struct Tag {
        std::string name;
        bool closing = false;
        bool selfClosing = false;
    };

    // The plist wrapper is optional: a document whose root is a bare dict or array is read too.
    // Whatever follows the root element is not looked at.
    std::optional<PlistValue> readDocument() {
        std::optional<Tag> tag = nextTag();
        if (!tag) {
            return fail("no root element");
        }
        if (tag->name == "plist" && !tag->closing) {
            if (tag->selfClosing) {
                return fail("empty plist element");
            }
            std::optional<Tag> inner = nextTag();
            if (!inner) {
                return fail("plist element holds no value");
            }
            std::optional<PlistValue> value = readValue(*inner);
            if (!value || !expectClose("plist")) {
                return std::nullopt;
            }
            return value;
        }
        return readValue(*tag);
    }

    // Called with the opening tag already read, and on success leaves pos_ just past the end of
    // the element, closing tag included. readDict and readArray rely on this to find the next tag.
    std::optional<PlistValue> readValue(const Tag& tag) {
        if (tag.closing) {
            return fail("unexpected </" + tag.name + ">");
        }
        if (tag.name == "dict") {
            return tag.selfClosing ? PlistValue::makeDict({}) : nested(&PlistReader::readDict);
        }
        if (tag.name == "array") {
            return tag.selfClosing ? PlistValue::makeArray({}) : nested(&PlistReader::readArray);
        }
        if (tag.name == "true" || tag.name == "false") {
            if (!tag.selfClosing && !expectClose(tag.name)) {
                return std::nullopt;
            }
            return PlistValue::makeBool(tag.name == "true");
        }
        // A self-closing element counts as empty text: fine for string, but scalar rejects it for
        // integer and real.
        std::optional<std::string> text = tag.selfClosing ? std::string() : readText(tag.name);
        if (!text) {
            return std::nullopt;
        }
        return scalar(tag.name, *text);
    }

    // Containers recurse; the bound keeps a hostile file from overflowing the stack (real
    // sheets and particle files nest four levels at most).
    std::optional<PlistValue> nested(std::optional<PlistValue> (PlistReader::*read)()) {
        // The outermost container enters with depth_ 0, so 64 may be open at once and the 65th
        // fails.
        if (depth_ >= kMaxPlistDepth) {
            return fail("nested deeper than " + std::to_string(kMaxPlistDepth) + " levels");
        }
        ++depth_;
        std::optional<PlistValue> value = (this->*read)();
        --depth_;
        return value;
    }

    std::optional<PlistValue> scalar(const std::string& name, const std::string& text) {
        // Kept as readText gives it, blanks included, and the content of data is not decoded; only
        // numbers are trimmed.
        if (name == "string" || name == "data" || name == "date") {
            return PlistValue::makeString(text);
        }
        std::string trimmed = trim(text);
        if (name == "integer") {
            std::int64_t value = 0;
            auto [ptr, ec] =
                std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
            // The whole text must be a number that fits 64 bits: "12.5" stops at the point and
            // fails, and so does "12abc".
            if (ec != std::errc() || ptr != trimmed.data() + trimmed.size()) {
                return fail("bad integer \"" + trimmed + "\"");
            }
            return PlistValue::makeInteger(value);
        }
        if (name == "real") {
            char* end = nullptr;
            double value = std::strtod(trimmed.c_str(), &end);
            // Stricter than asNumber: end must reach the last character, so "1.5x" fails here.
            // Empty text needs its own test, because there the start is also the end and the
            // comparison alone would accept it as 0.
            if (trimmed.empty() || end != trimmed.c_str() + trimmed.size()) {
                return fail("bad real \"" + trimmed + "\"");
            }
            return PlistValue::makeReal(value);
        }
        return fail("unknown element <" + name + ">");
    }

    // Reads key and value pairs up to the closing dict tag. Equal keys are both kept, in file
    // order. A key followed directly by the closing tag fails in readValue, as a value cannot
    // start with a closing tag.
    std::optional<PlistValue> readDict() {
        std::vector<PlistValue::Member> members;
        for (;;) {
            std::optional<Tag> tag = nextTag();
            if (!tag) {
                return fail("unterminated dict");
            }
            if (tag->closing && tag->name == "dict") {
                return PlistValue::makeDict(std::move(members));
            }
            if (tag->name != "key" || tag->closing) {
                return fail("expected <key> in dict, found <" + tag->name + ">");
            }
            std::optional<std::string> key = tag->selfClosing ? std::string() : readText("key");
            if (!key) {
                return std::nullopt;
            }
            std::optional<Tag> valueTag = nextTag();
            if (!valueTag) {
                return fail("key \"" + *key + "\" has no value");
            }
            std::optional<PlistValue> value = readValue(*valueTag);
            if (!value) {
                return std::nullopt;
            }
            members.emplace_back(std::move(*key), std::move(*value));
        }
    }

    std::optional<PlistValue> readArray() {
        std::vector<PlistValue> items;
        for (;;) {
            std::optional<Tag> tag = nextTag();
            if (!tag) {
                return fail("unterminated array");
            }
            if (tag->closing && tag->name == "array") {
                return PlistValue::makeArray(std::move(items));
            }
            std::optional<PlistValue> value = readValue(*tag);
            if (!value) {
                return std::nullopt;
            }
            items.push_back(std::move(*value));
        }
    }

    // Text up to the closing tag of `name`, entities decoded.
    std::optional<std::string> readText(const std::string& name) {
        std::string out;
        while (pos_ < xml_.size()) {
            char c = xml_[pos_];
            if (c == '<') {
                // CDATA is copied as it is, without decoding entities; 9 is the length of its
                // opening marker and 3 that of its end.
                if (xml_.substr(pos_, 9) == "<![CDATA[") {
                    size_t end = xml_.find("]]>", pos_ + 9);
                    if (end == std::string_view::npos) {
                        return failText("unterminated CDATA");
                    }
                    out.append(xml_.substr(pos_ + 9, end - pos_ - 9));
                    pos_ = end + 3;
                    continue;
                }
                if (xml_.substr(pos_, 4) == "<!--") {
                    if (!skipPast("-->")) {
                        return failText("unterminated comment");
                    }
                    continue;
                }
                // Any other tag must be the closing one, so an element nested in text fails. pos_
                // still points at the opening bracket, which nextTag needs to read the tag.
                if (!expectClose(name)) {
                    return std::nullopt;
                }
                return out;
            }
            if (c == '&') {
                if (!readEntity(out)) {
                    return std::nullopt;
                }
                continue;
            }
            out.push_back(c);
            ++pos_;
        }
        return failText("unterminated <" + name + ">");
    }

    bool readEntity(std::string& out) {
        size_t end = xml_.find(';', pos_);
        // The distance limit allows a name of up to 11 characters and stops a lone ampersand from
        // taking a semicolon far away as its end.
        if (end == std::string_view::npos || end - pos_ > 12) {
            error_ = "bad entity";
            return false;
        }
        std::string_view name = xml_.substr(pos_ + 1, end - pos_ - 1);
        pos_ = end + 1;
        static const std::pair<std::string_view, char> named[] = {
            {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
        for (const auto& [entity, ch] : named) {
            if (name == entity) {
                out.push_back(ch);
                return true;
            }
        }
        if (name.size() > 1 && name[0] == '#') {
            // Decimal or hexadecimal: #65 and #x41 both give the letter A.
            bool hex = name[1] == 'x' || name[1] == 'X';
            std::string digits(name.substr(hex ? 2 : 1));
            unsigned long code = std::strtoul(digits.c_str(), nullptr, hex ? 16 : 10);
            appendUtf8(out, static_cast<std::uint32_t>(code));
            return true;
        }
        error_ = "unknown entity &" + std::string(name) + ";";
        return false;
    }

    // Writes one code point as one to four bytes; each byte after the first carries 6 bits. 0xE9
    // is above 0x7F, so it takes two: 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
    static void appendUtf8(std::string& out, std::uint32_t cp) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }

    // The next element tag, skipping text between tags, comments, declarations and
    // processing instructions.
    std::optional<Tag> nextTag() {
        for (;;) {
            size_t lt = xml_.find('<', pos_);
            if (lt == std::string_view::npos) {
                // Moving to the end makes an error name the end of the text. error_ is left unset,
                // so the caller's own message, such as "unterminated dict", is used.
                pos_ = xml_.size();
                return std::nullopt;
            }
            pos_ = lt;
            // Tested before the general case below, since a comment starts with the same two
            // characters and may hold a closing bracket that is not its end.
            if (xml_.substr(pos_, 4) == "<!--") {
                if (!skipPast("-->")) {
                    return std::nullopt;
                }
                continue;
            }
            if (xml_.substr(pos_, 2) == "<?" || xml_.substr(pos_, 2) == "<!") {
                if (!skipPast(">")) {
                    return std::nullopt;
                }
                continue;
            }
            return readTag();
        }
    }

    std::optional<Tag> readTag() {
        size_t gt = xml_.find('>', pos_);
        if (gt == std::string_view::npos) {
            error_ = "unterminated tag";
            return std::nullopt;
        }
        std::string_view body = xml_.substr(pos_ + 1, gt - pos_ - 1);
        pos_ = gt + 1;
        Tag tag;
        if (!body.empty() && body.front() == '/') {
            tag.closing = true;
            body.remove_prefix(1);
        }
        // The slash is removed before the name is cut, so both "dict/" and "dict /" give the name
        // dict.
        if (!body.empty() && body.back() == '/') {
            tag.selfClosing = true;
            body.remove_suffix(1);
        }
        size_t nameEnd = body.find_first_of(" \t\r\n");
        tag.name = std::string(body.substr(0, nameEnd));
        return tag;
    }

    bool expectClose(const std::string& name) {
        std::optional<Tag> tag = nextTag();
        if (!tag || !tag->closing || tag->name != name) {
            error_ = "expected </" + name + ">";
            return false;
        }
        return true;
    }

    bool skipPast(std::string_view marker) {
        size_t end = xml_.find(marker, pos_);
        if (end == std::string_view::npos) {
            error_ = "unterminated markup";
            pos_ = xml_.size();
            return false;
        }
        pos_ = end + marker.size();
        return true;
    }

    static std::string trim(const std::string& s) {
        size_t b = s.find_first_not_of(" \t\r\n");
        size_t e = s.find_last_not_of(" \t\r\n");
        return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
    }

    // Counted from the start when asked; run calls it only for a failure, so a good parse pays
    // nothing for it.
    int line() const {
        size_t upto = std::min(pos_, xml_.size());
        return 1 + static_cast<int>(std::count(xml_.begin(), xml_.begin() + upto, '\n'));
    }

    // Keeps the first message, which is nearest the cause: after an unterminated comment sets
    // "unterminated markup", readDict's "unterminated dict" does not replace it. nullopt_t
    // converts to any optional, so one helper serves functions with different result types.
    std::nullopt_t fail(std::string message) {
        if (error_.empty()) {
            error_ = std::move(message);
        }
        return std::nullopt;
    }
    std::nullopt_t failText(std::string message) { return fail(std::move(message)); }

    std::string_view xml_;
    size_t pos_ = 0;
    int depth_ = 0;
    std::string error_;
};

}  // namespace

// The reader lives for this call only, and the returned tree holds its own strings, so xml may go
// away afterwards.
std::optional<PlistValue> parsePlist(std::string_view xml, std::string* error) {
    return PlistReader(xml).run(error);
}

}  // namespace engine
