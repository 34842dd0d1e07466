#pragma once

#include <iosfwd>
#include <map>
#include <string>

class Level;

// How many levels of a catalogue use each mechanic: the board features of levelMechanics
// and every kind of obstacle, active element and collectible, one by one (a level that
// holds block 94 counts for "Block 94"), so a designer sees what the catalogue teaches
// and what it leaves out.
class LevelUsage {
public:
    void add(const Level& level);
    // "mechanics: ..." with the count of each, then the kinds used by a single level and
    // the kinds no level uses.
    void print(std::ostream& out) const;

private:
    std::map<std::string, int> features_;
    // Piece kinds (the first id of a coloured family stands for the family) -> levels.
    std::map<int, int> kinds_;
};
