#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "game/board/Board.h"
#include "game/board/Cell.h"
#include "game/candies/CandySprite.h"
#include "turn/TurnTestSupport.h"

namespace conveyortest {

// Seconds from the start of a belt step until every piece has arrived.
constexpr float kStepSeconds = 0.5f;

// Board tests around the belts: the belts as cell addresses and one belt step driven by
// frames.
class ConveyorTest : public turntest::TurnTest {
protected:
    // Belt `index` of the board as (row, col) pairs in travel order.
    std::vector<IntVec2> beltCells(std::int32_t index) const {
        std::vector<IntVec2> out;
        if (const List<Cell*>* belt = board()->conveyors.get(index)) {
            for (const Cell* c : *belt) {
                out.push_back({c->row, c->col});
            }
        }
        return out;
    }

    // Every belt as text, "(r,c) (r,c) | (r,c)": easy to read when a case fails.
    std::string beltsText() const {
        std::ostringstream out;
        for (std::int32_t i = 0; i < board()->conveyors.count(); ++i) {
            out << (i ? " | " : "");
            for (const IntVec2& at : beltCells(i)) {
                out << "(" << at.row << "," << at.col << ")";
            }
        }
        return out.str();
    }

    // The board's pieces as whitespace-separated tokens in row-major order, so a grid
    // written with any spacing compares with the printed board.
    static std::vector<std::string> tokens(const std::string& grid) {
        std::istringstream in(grid);
        std::vector<std::string> out;
        for (std::string token; in >> token;) {
            out.push_back(token);
        }
        return out;
    }
    std::vector<std::string> boardTokens() const { return tokens(print()); }

    // The step as the turn loop runs it, then the frames of its motion.
    void runBeltStep() {
        board()->resetCicleFlags();
        ASSERT_TRUE(board()->processWithConveyor());
        advance(kStepSeconds + 0.05f);
    }
};

}  // namespace conveyortest
