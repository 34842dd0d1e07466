#pragma once

#include <string>
#include <vector>

// Small levels the impatient soak plays besides the shipped catalogue, so that every
// mechanic meets a finger at any moment: portals, conveyors carrying a 2 x 2 piece,
// cannons, flies and colour bombs. Each is one level object of the level file.
struct FixtureLevel {
    std::string name;
    std::string json;
    int boards = 1;
};

const std::vector<FixtureLevel>& fixtureLevels();
