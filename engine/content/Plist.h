#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// One value of an XML property list, the format sprite packers and particle designers
// export. Only what those files use is kept: strings, numbers, booleans, arrays and
// dictionaries (data and date elements are kept as their text). Dictionaries keep the
// order of the file, so a sheet's frames are registered in the order the packer wrote them.
class PlistValue {
public:
    enum class Kind { None, String, Integer, Real, Bool, Array, Dict };
    using Member = std::pair<std::string, PlistValue>;

    PlistValue() = default;
    static PlistValue makeString(std::string text);
    static PlistValue makeInteger(std::int64_t value);
    static PlistValue makeReal(double value);
    static PlistValue makeBool(bool value);
    static PlistValue makeArray(std::vector<PlistValue> items);
    static PlistValue makeDict(std::vector<Member> members);

    Kind kind() const { return kind_; }
    bool isDict() const { return kind_ == Kind::Dict; }
    bool isArray() const { return kind_ == Kind::Array; }
    bool isNumber() const { return kind_ == Kind::Integer || kind_ == Kind::Real; }

    // Lenient readers: a number written as a string (some tools do) still reads as a
    // number, and a value of the wrong kind reads as the fallback.
    std::string asString(std::string fallback = {}) const;
    double asNumber(double fallback = 0.0) const;
    bool asBool(bool fallback = false) const;
    // An integer within [lowest, highest]: an <integer> is exact, a real is truncated, and
    // anything beyond the range reads as the nearer bound; not a number reads as fallback.
    std::int64_t asInteger(std::int64_t lowest, std::int64_t highest,
                           std::int64_t fallback = 0) const;

    const std::vector<PlistValue>& items() const { return items_; }
    const std::vector<Member>& members() const { return members_; }

    // The member of a dictionary, or null when absent or when this is no dictionary.
    const PlistValue* find(std::string_view key) const;
    double number(std::string_view key, double fallback = 0.0) const;
    std::string string(std::string_view key, std::string fallback = {}) const;
    bool boolean(std::string_view key, bool fallback = false) const;
    std::int64_t integer(std::string_view key, std::int64_t lowest, std::int64_t highest,
                         std::int64_t fallback = 0) const;

private:
    Kind kind_ = Kind::None;
    std::string text_;
    std::int64_t integer_ = 0;
    double number_ = 0.0;
    bool bool_ = false;
    std::vector<PlistValue> items_;
    std::vector<Member> members_;
};

// Parses the text of an XML property list and answers its top-level value, or nothing with
// a message in `error` (line number and what was wrong) when the text is not a well-formed
// property list.
std::optional<PlistValue> parsePlist(std::string_view xml, std::string* error = nullptr);

}  // namespace engine
