#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The programs' numeric flags: a whole decimal number within [low, high]; no sign, no
// spaces, no trailing text, so a typo is refused rather than read as something else.
namespace vellomar::app {

inline std::optional<std::int64_t> parseNumber(std::string_view text, std::int64_t low,
                                               std::int64_t high) {
    if (text.empty() || text.size() > 18) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (const char ch : text) {
        if (ch < '0' || ch > '9') {
            return std::nullopt;
        }
        value = value * 10 + (ch - '0');
    }
    if (value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

}  // namespace vellomar::app
