#pragma once

#include <memory>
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

// The fixture level of this name, or null.
const FixtureLevel* findFixtureLevel(const std::string& name);

class Level;
// A level built from one level object of the level file; null when it does not parse.
std::unique_ptr<Level> fixtureLevel(const std::string& json);
