/*
 * Turns the page address's seed parameter into an optional number and applies it as the game is
 * prepared. The address is parsed first, the number waits in seed_, and prepareGame hands it on
 * before the base class's own preparation.
 */
#include "app/web/WebGame.h"

#include <emscripten/emscripten.h>

#include <charconv>
#include <string>

#include "app/play/GameSeed.h"

namespace vellomar::web {

namespace {

// The value of the address's "seed" parameter, empty when there is none.
EM_JS(char*, vellomar_page_seed, (), {
    var value = new URLSearchParams(window.location.search).get("seed") || "";
    var size = lengthBytesUTF8(value) + 1;
    var text = _malloc(size);
    stringToUTF8(value, text, size);
    return text;
});

}  // namespace

std::optional<std::uint32_t> seedFromPageAddress() {
    char* text = vellomar_page_seed();
    const std::string value = text != nullptr ? text : "";
    std::free(text);
    std::uint32_t seed = 0;
    // The number must take up the whole text: 42 is accepted, while 42x, -1 and 4294967296 (one
    // past the largest 32-bit value) give nothing.
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seed);
    if (value.empty() || error != std::errc() || end != value.data() + value.size()) {
        return std::nullopt;
    }
    return seed;
}

WebGame::WebGame(std::optional<std::uint32_t> seed) : seed_(seed) {}

void WebGame::prepareGame() {
    vellomar::app::seedGameStart(seed_);
    AppDelegate::prepareGame();
}

}  // namespace vellomar::web
