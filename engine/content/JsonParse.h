#pragma once

#include <rapidjson/document.h>

#include <string>
#include <string_view>

namespace engine {

// Nesting no file we ship or accept comes near: the deepest layout is 16 levels, the level
// catalogue 7. Readers walk documents recursively, so a bound here bounds their stacks too.
inline constexpr int kMaxJsonDepth = 64;

// Parses `text` into `document` without recursion (a hostile file cannot overflow the
// stack) and refuses arrays and objects nested deeper than `maxDepth`. On failure the
// document is null and `error` says what is wrong and at which byte offset.
bool parseJson(std::string_view text, rapidjson::Document& document, std::string& error,
               int maxDepth = kMaxJsonDepth);

}  // namespace engine
