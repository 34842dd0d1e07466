/*
 * Renders a board as fixed-width text. boardText walks the rows, cellToken settles holes and empty
 * cells, and pieceToken turns a piece id into a letter with a mark, a symbol or a plain number.
 * The same token function is open to callers that have only an id.
 */
#include "app/play/BoardText.h"

#include "game/board/Board.h"
#include "game/board/CandyAndTargetID.h"
#include "game/candies/CandySprite.h"

namespace vellomar::app {

namespace {

// Indexed by colour minus 1, so colour 1 is "r" and colour 6 is "o". The order must follow the
// colour numbers, and kColorCount must not exceed the six letters.
constexpr const char* kColourLetters = "rybgpo";
constexpr std::size_t kFieldWidth = 4;

// The mark a coloured family adds to its colour letter.
const char* familyMark(CandyAndTargetID family) {
    switch (family) {
        case CandyAndTargetID::Color:
            return "";
        case CandyAndTargetID::HLine:
            return "-";
        case CandyAndTargetID::VLine:
            return "|";
        case CandyAndTargetID::TBomb:
            return "T";
        case CandyAndTargetID::LBomb:
            return "L";
        case CandyAndTargetID::Fly:
            return "F";
        case CandyAndTargetID::Paw:
            return "P";
        case CandyAndTargetID::Cannon:
            return "C";
        case CandyAndTargetID::Flux:
            return "X";
        default:
            // Null means the family has no letter form, unlike the empty mark of a plain candy;
            // pieceToken then falls back to the number.
            return nullptr;
    }
}

std::string cellToken(const Board& board, std::int32_t row, std::int32_t col) {
    const Cell* cell = board.getCell(row, col);
    if (cell == nullptr || cell->isHole) {
        return "#";
    }
    const CandySprite* piece = board.getCandy(row, col);
    return piece ? pieceToken(idValue(piece->getType())) : ".";
}

}  // namespace

// The three special ids are settled before the colour is looked at. The range test on the colour
// also guards the index into kColourLetters.
std::string pieceToken(std::int32_t id) {
    if (id == idValue(CandyAndTargetID::None)) {
        return ".";
    }
    if (id == idValue(CandyAndTargetID::Rubic)) {
        return "*";
    }
    if (id == idValue(CandyAndTargetID::Key)) {
        return "K";
    }
    const std::int32_t colour = candyColor(id);
    const char* mark = familyMark(candyFamily(id));
    if (colour >= 1 && colour <= kColorCount && mark != nullptr) {
        return std::string(1, kColourLetters[colour - 1]) + mark;
    }
    return std::to_string(id);
}

std::string boardText(const Board& board) {
    std::string text;
    for (std::int32_t row = 0; row < board.rows; ++row) {
        std::string line;
        for (std::int32_t col = 0; col < board.cols; ++col) {
            const std::string token = cellToken(board, row, col);
            // Pads on the left: "r" gets three spaces, "r-" two and "118" one. Capping the size at
            // 3 keeps the unsigned subtraction from wrapping and leaves at least one space before
            // a longer token.
            line += std::string(kFieldWidth - std::min(token.size(), kFieldWidth - 1), ' ');
            line += token;
        }
        text += line + "\n";
    }
    return text;
}

// Repeats by hand the letters and marks used above, so a change to kColourLetters, familyMark or
// pieceToken has to be made here too.
const char* boardTextLegend() {
    return "legend: r y b g p o candies by colour; with - | line, T L bomb, F flying, "
           "P paw, C cannon, X flux; * colour bomb, K key, . empty, # hole, numbers other "
           "pieces\n";
}

}  // namespace vellomar::app
