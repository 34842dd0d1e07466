#pragma once

#include <functional>

class Board;
class CandySprite;
class Cell;

// One flight of a fly: its image leaves the fly's position on the board's curved path
// and reaches the centre of `target` after 1 s (plus a last 0.2 s settling move when
// `settle`). The board waits meanwhile (a flight in its account of work), and the
// fly's sound plays. `arrive` runs on arrival; the image goes `linger` seconds later.
struct FlyFlight {
    Cell* target = nullptr;
    bool settle = false;
    float linger = 0;
    std::function<void()> arrive;
};

void launchFlyFlight(const CandySprite& fly, FlyFlight flight);
