/*
 * Maps a browser key name to an engine key code in two steps: one-byte names are worked out by
 * character range, longer ones are looked up in a small table. The match is exact and
 * case-sensitive for the named keys.
 */
#include "engine/backends/web/WebKeyMap.h"

#include <array>
#include <utility>

namespace engine::web {

KeyCode keyCodeFor(std::string_view key) {
    if (key.size() == 1) {
        const char c = key.front();
        if (c >= '0' && c <= '9') {
            return digitKey(c - '0');
        }
        if (c >= 'a' && c <= 'z') {
            // Lower case is shifted to upper first, so 'c' and 'C' both reach letterKey as 'C'.
            return letterKey(static_cast<char>(c - 'a' + 'A'));
        }
        if (c >= 'A' && c <= 'Z') {
            return letterKey(c);
        }
        return c == ' ' ? KeyCode::Space : KeyCode::None;
    }
    static constexpr std::array<std::pair<std::string_view, KeyCode>, 10> kNamed{{
        {"Escape", KeyCode::Back},
        {"GoBack", KeyCode::Back},
        {"BrowserBack", KeyCode::Back},
        {"Backspace", KeyCode::Backspace},
        {"Tab", KeyCode::Tab},
        {"Enter", KeyCode::Enter},
        {"ArrowLeft", KeyCode::LeftArrow},
        {"ArrowRight", KeyCode::RightArrow},
        {"ArrowUp", KeyCode::UpArrow},
        {"ArrowDown", KeyCode::DownArrow},
    }};
    for (const auto& [name, code] : kNamed) {
        if (name == key) {
            return code;
        }
    }
    return KeyCode::None;
}

}  // namespace engine::web
