#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// One entry per reader of outside input. Each takes any bytes and must neither crash, leak,
// hang nor do anything undefined with them; what the reader answers is checked where a
// cheap invariant exists (a value written and read back is the same value). libFuzzer
// drives them through fuzz/FuzzMain.cpp; the regression suite replays the inputs that once
// broke them (tests/data/fuzz/<name>/).
namespace fuzz {

using Input = std::span<const std::uint8_t>;

// levels.json text, optionally followed by a zero byte and levelsType.json text.
void levels(Input input);
// One level object (or a whole catalogue, whose first level is played), built into a
// headless board and played for a few moves by touches.
void board(Input input);
// The bytes of a key-value store file.
void store(Input input);
// A sprite-sheet property list.
void sheet(Input input);
// A layout file, parsed, written back, parsed again and built into nodes.
void layout(Input input);
// A particle property list, parsed and emitted for a few frames.
void particle(Input input);
// A skeleton file.
void skeleton(Input input);

struct Target {
    std::string_view name;
    void (*run)(Input);
};

// Every target, by the name used for its corpus, dictionary and regression folder.
std::span<const Target> targets();

}  // namespace fuzz
