// The shared board notation: tokens to level numbers and back (GridNotation.h).

#include "game/board/GridNotation.h"

#include <cctype>
#include <charconv>
#include <sstream>

#include "game/board/CandyAndTargetID.h"
#include "game/board/Cell.h"
#include "game/board/CellCode.h"
#include "game/board/Level.h"

namespace gridnotation {
namespace {

// Position plus one is the colour digit: b at position 2 is colour 3. Parsing and formatting both
// rely on this order, so changing it would change what existing grids mean.
constexpr std::string_view kColourLetters = "rybgpo";
// Kind letters after a colour letter, with the first value of their family.
struct KindLetter {
    char letter;
    std::int32_t base;
};
// Shared by parsePiece and pieceLetters, which keeps both directions in step. These letters must
// differ from the suffix characters, because parsePiece leaves an unmatched character after the
// colour to parseSuffixes.
constexpr KindLetter kKindLetters[] = {{'H', 10}, {'V', 20}, {'T', 30}, {'L', 40},
                                       {'F', 50}, {'P', 60}, {'C', 70}, {'X', 80}};
// Only tells whether a character is a facing, so its order carries no meaning, unlike
// kFacingByDigit, which is indexed by the digit.
constexpr std::string_view kFacings = "><v^";
// The facing letter of each orientation digit: 0 right, 1 down, 2 left, 3 up.
constexpr std::string_view kFacingByDigit = ">v<^";

// Place values inside the two codes. The tutorial and way digits go into the cell code, the others
// into the piece code, so kTutorialDigit and kOrientationDigit can be equal without clashing.
constexpr std::int32_t kTutorialDigit = 10000000;
constexpr std::int32_t kOverlayDigit = 1000;
constexpr std::int32_t kJellyDigit = 100000;
constexpr std::int32_t kGardenDigit = 1000000;
constexpr std::int32_t kOrientationDigit = 10000000;
constexpr std::int32_t kWayDigit = 100000;

// The one-character pieces of the fox's tracks, with their ids.
struct TrackLetter {
    char letter;
    CandyAndTargetID id;
};
constexpr TrackLetter kTrackLetters[] = {
    {'F', CandyAndTargetID::Fox},          {'Q', CandyAndTargetID::Treasure},
    {'[', CandyAndTargetID::DesDoor},      {']', CandyAndTargetID::SrcDoor},
    {'{', CandyAndTargetID::LargeDesDoor}, {'}', CandyAndTargetID::LargeSrcDoor}};

// Cannon facings by orientation digit: 0 right, 1 down, 2 left, 3 up.
std::int32_t facingDigit(char c) {
    switch (c) {
        case 'v':
            return 1;
        case '<':
            return 2;
        case '^':
            return 3;
        default:
            return 0;
    }
}

bool parseNumber(std::string_view text, std::int32_t* out) {
    if (text.empty()) {
        return false;
    }
    // The whole text has to be used up, so 12x fails, as does a number too large for 32 bits.
    // from_chars accepts a minus sign, hence the test for a negative value, which by then is
    // already in `out`.
    const auto result = std::from_chars(text.data(), text.data() + text.size(), *out);
    return result.ec == std::errc() && result.ptr == text.data() + text.size() && *out >= 0;
}

bool parseRaw(std::string_view token, CellCodes* out) {
    const std::size_t colon = token.find(':');
    CellCodes codes;
    // parseToken comes here only for tokens with a colon. A second colon stays in the right half
    // and makes it fail: 1:2:3 leaves 2:3, which is not a number.
    if (!parseNumber(token.substr(0, colon), &codes.cellCode) ||
        !parseNumber(token.substr(colon + 1), &codes.pieceCode)) {
        return false;
    }
    *out = codes;
    return true;
}

// Reads the prefixes; answers false for a repeated or malformed one.
bool parsePrefixes(std::string_view& rest, std::int32_t* cellCode) {
    bool source = false, exit = false, tutorial = false, way = false;
    while (!rest.empty()) {
        const char c = rest.front();
        // S and E shut each other out because both add to the units digit: 5 and 4 together would
        // make 9, a different shape.
        if (c == 'S' && !source && !exit) {
            source = true;
            *cellCode += cellcode::Source;
        } else if (c == 'E' && !exit && !source) {
            exit = true;
            *cellCode += cellcode::DropExit;
        } else if (c == 'W' && !way && rest.size() >= 2 && rest[1] >= '1' &&
                   rest[1] - '0' <= cellcode::kLastWay) {
            way = true;
            *cellCode += (rest[1] - '0') * kWayDigit;
            // Drops the letter, so that the shared remove_prefix at the end of the loop drops the
            // digit.
            rest.remove_prefix(1);
        } else if (c == 'T' && !tutorial && rest.size() >= 2 && std::isdigit(rest[1])) {
            tutorial = true;
            *cellCode += (rest[1] - '0' + cellcode::kFirstTutorialValue) * kTutorialDigit;
            rest.remove_prefix(1);
        } else {
            // The first character that is not a usable prefix ends the scan and goes to
            // parsePiece. A second S, or an S after an E, ends up here too and is rejected there,
            // since no piece starts with S.
            return true;
        }
        rest.remove_prefix(1);
    }
    // A token made of prefixes alone gets this far and is turned down by parsePiece, which needs
    // at least one character.
    return true;
}

// Reads the piece part into `piece` (and a cannon facing into `orientation`).
bool parsePiece(std::string_view& rest, std::int32_t* piece, std::int32_t* orientation) {
    if (rest.empty()) {
        return false;
    }
    const char c = rest.front();
    rest.remove_prefix(1);
    if (c == '?') {
        *piece = 0;
        return true;
    }
    if (c == '-') {
        *piece = Cell::kEmptyPiece;
        return true;
    }
    if (c == '@') {
        *piece = idValue(CandyAndTargetID::Rubic);
        return true;
    }
    if (c == 'K') {
        *piece = idValue(CandyAndTargetID::Key);
        return true;
    }
    // A leading F is the fox; the F of a fly is looked for only after a colour letter, so F and rF
    // do not clash.
    for (const TrackLetter& track : kTrackLetters) {
        if (c == track.letter) {
            *piece = idValue(track.id);
            return true;
        }
    }
    if (c == 'D') {
        std::int32_t n = 1;
        // Another digit is left unread: D5 is taken as D with a 5 remaining, which parseSuffixes
        // rejects. D3 sets n to 3 and gives the id two after Drop.
        if (!rest.empty() && rest.front() >= '1' && rest.front() <= '4') {
            n = rest.front() - '0';
            rest.remove_prefix(1);
        }
        *piece = idValue(CandyAndTargetID::Drop) + n - 1;
        return true;
    }
    if (std::isdigit(static_cast<unsigned char>(c))) {
        // The first digit is already off `rest`, so it is put back in front of the remaining ones
        // before the number is parsed.
        std::size_t n = 0;
        while (n < rest.size() && std::isdigit(static_cast<unsigned char>(rest[n]))) {
            ++n;
        }
        const std::string number = std::string(1, c) + std::string(rest.substr(0, n));
        rest.remove_prefix(n);
        return parseNumber(number, piece) && *piece <= kLastPieceId;
    }
    const std::size_t colour = kColourLetters.find(c);
    if (colour == std::string_view::npos) {
        return false;
    }
    *piece = static_cast<std::int32_t>(colour) + 1;
    if (rest.empty()) {
        return true;
    }
    // bV starts as colour 3 and gains 20, which makes 23. Without a match, as in r*, the piece
    // stays plain and the character remains for the suffixes.
    for (const KindLetter& kind : kKindLetters) {
        if (rest.front() == kind.letter) {
            *piece += kind.base;
            rest.remove_prefix(1);
            // A cannon without a facing keeps the orientation 0 set by parseToken. After another
            // kind, a facing character stays unread and fails as a suffix.
            if (kind.letter == 'C' && !rest.empty() &&
                kFacings.find(rest.front()) != kFacings.npos) {
                *orientation = facingDigit(rest.front());
                rest.remove_prefix(1);
            }
            break;
        }
    }
    return true;
}

// Reads the suffixes into the overlay digits of the piece code.
bool parseSuffixes(std::string_view rest, std::int32_t* pieceCode) {
    // Collected first and added once, so a repeated suffix cannot count twice: ** equals *, and of
    // j and J the later one wins. Two facts share the jelly digit, 0-2 for the jelly plus 3 when
    // frozen, so J* gives 5. The garden digit does the same with the seed.
    std::int32_t overlayBits = 0, jelly = 0, garden = 0;
    bool frozen = false, seed = false, snake = false;
    for (const char c : rest) {
        switch (c) {
            case '*':
                frozen = true;
                break;
            case '&':
                overlayBits |= cellcode::kChainsBit;
                break;
            case '$':
                overlayBits |= cellcode::kPackageBit;
                break;
            case '%':
                overlayBits |= cellcode::kHolderBit;
                break;
            case '~':
                snake = true;
                break;
            case 'j':
                jelly = 1;
                break;
            case 'J':
                jelly = 2;
                break;
            case 's':
                seed = true;
                break;
            case 'w':
                garden = 1;
                break;
            case 'W':
                garden = 2;
                break;
            default:
                // Also catches whatever parsePiece left unread.
                return false;
        }
    }
    if (snake && overlayBits != 0) {
        return false;  // the level format keeps a snake and these covers apart
    }
    *pieceCode += (snake ? cellcode::kSnakeThreshold : overlayBits) * kOverlayDigit;
    *pieceCode += (jelly + (frozen ? 3 : 0)) * kJellyDigit;
    *pieceCode += (garden + (seed ? 3 : 0)) * kGardenDigit;
    return true;
}

// Needs an id whose last digit is 1-6, which pieceLetters checks before calling; a last digit of 0
// would turn into a huge index.
std::string colourLetter(std::int32_t id) {
    return std::string(1, kColourLetters[static_cast<std::size_t>(id % 10 - 1)]);
}

std::string cellPrefixes(std::int32_t cellCode) {
    std::string text;
    const std::int32_t shape = cellcode::shape(cellCode);
    text += shape == cellcode::Source ? "S" : shape == cellcode::DropExit ? "E" : "";
    const std::int32_t way = cellcode::way(cellCode);
    text += way > 0 ? "W" + std::to_string(way) : "";
    const std::int32_t tutorial = cellcode::tutorial(cellCode);
    text += tutorial >= cellcode::kFirstTutorialValue
                ? "T" + std::to_string(tutorial - cellcode::kFirstTutorialValue)
                : "";
    return text;
}

std::string pieceSuffixes(std::int32_t pieceCode) {
    std::string text;
    const std::int32_t overlays = cellcode::overlays(pieceCode);
    const std::int32_t jelly = cellcode::jellyDigit(pieceCode);
    const std::int32_t garden = cellcode::gardenDigit(pieceCode);
    text += jelly >= 3 ? "*" : "";
    // Snake and cover bits share one digit, so the snake is tested first and the bits are read
    // only below its threshold.
    if (overlays >= cellcode::kSnakeThreshold) {
        text += "~";
    } else {
        text += overlays & cellcode::kChainsBit ? "&" : "";
        text += overlays & cellcode::kPackageBit ? "$" : "";
        text += overlays & cellcode::kHolderBit ? "%" : "";
    }
    // The remainder by 3 undoes the packing: digit 5 gives * above and J here.
    text += jelly % 3 == 1 ? "j" : jelly % 3 == 2 ? "J" : "";
    text += garden >= 3 ? "s" : "";
    text += garden % 3 == 1 ? "w" : garden % 3 == 2 ? "W" : "";
    return text;
}

std::string rawToken(const CellCodes& codes) {
    return std::to_string(codes.cellCode) + ":" + std::to_string(codes.pieceCode);
}

}  // namespace

bool parseToken(std::string_view token, CellCodes* out) {
    if (token.empty()) {
        return false;
    }
    if (token.find(':') != std::string_view::npos) {
        return parseRaw(token, out);
    }
    if (token == "#" || token == ".") {
        *out = {token == "#" ? cellcode::HoleBlocking : cellcode::HolePassable, Cell::kEmptyPiece};
        return true;
    }
    CellCodes codes;
    std::string_view rest = token;
    std::int32_t orientation = 0;
    // The order matters: each step consumes the front of `rest`, and parsePiece assigns the piece
    // code that parseSuffixes then adds to.
    if (!parsePrefixes(rest, &codes.cellCode) ||
        !parsePiece(rest, &codes.pieceCode, &orientation) ||
        !parseSuffixes(rest, &codes.pieceCode)) {
        return false;
    }
    // For yCv* the piece is 72, the frozen suffix adds 300000 and facing 1 adds 10000000, giving
    // 10300072.
    codes.pieceCode += orientation * kOrientationDigit;
    *out = codes;
    return true;
}

ParsedGrid parseGrid(std::string_view text) {
    ParsedGrid grid;
    std::istringstream lines{std::string(text)};
    std::string line;
    std::int32_t row = 0;
    while (std::getline(lines, line)) {
        std::istringstream tokens(line);
        std::vector<CellCodes> cells;
        std::string token;
        while (tokens >> token) {
            CellCodes codes;
            if (!parseToken(token, &codes)) {
                // The number of cells read so far is the zero-based column of the bad token.
                grid.error = "row " + std::to_string(row) + ", column " +
                             std::to_string(cells.size()) + ": unknown token \"" + token + "\"";
                grid.cells.clear();
                return grid;
            }
            cells.push_back(codes);
        }
        if (cells.empty()) {
            // Blank lines do not advance `row`, so error messages count board rows, not lines of
            // text.
            continue;
        }
        if (!grid.cells.empty() && cells.size() != grid.cells[0].size()) {
            grid.error = "row " + std::to_string(row) + " has " + std::to_string(cells.size()) +
                         " cells, row 0 has " + std::to_string(grid.cells[0].size());
            grid.cells.clear();
            return grid;
        }
        grid.cells.push_back(std::move(cells));
        ++row;
    }
    if (grid.cells.empty()) {
        grid.error = "the grid has no cells";
    } else if (grid.rows() > Level::kGrid || grid.cols() > Level::kGrid) {
        // Checked after all tokens, so a bad token or an uneven row is reported first. The message
        // spells out the limit and has to change along with Level::kGrid.
        grid.error = "a board has at most 9 x 9 cells";
        grid.cells.clear();
    }
    return grid;
}

std::string pieceLetters(std::int32_t id, std::int32_t orientation) {
    const std::int32_t family = id / 10;
    const std::int32_t colour = id % 10;
    if (id == 0) {
        return "?";
    }
    if (id == Cell::kEmptyPiece) {
        return "-";
    }
    if (id >= 1 && id <= 6) {
        return colourLetter(id);
    }
    // For 23 the family is 2, which finds V, and colour 3 gives bV. An id such as 17 has no colour
    // letter and ends up as a plain number.
    if (id >= 11 && id <= 86 && colour >= 1 && colour <= 6) {
        for (const KindLetter& kind : kKindLetters) {
            if (kind.base == family * 10) {
                const std::string text = colourLetter(id) + kind.letter;
                // Facing 0 is left out because parsePiece assumes it. The range test also keeps
                // the index inside kFacingByDigit.
                const bool turned = kind.letter == 'C' && orientation >= 1 && orientation <= 3;
                return turned ? text + kFacingByDigit[static_cast<std::size_t>(orientation)] : text;
            }
        }
    }
    if (id == idValue(CandyAndTargetID::Rubic)) {
        return "@";
    }
    if (id == idValue(CandyAndTargetID::Key)) {
        return "K";
    }
    // 106 is written as D alone, 108 as D3.
    if (id >= 106 && id <= 109) {
        return id == 106 ? "D" : "D" + std::to_string(id - 105);
    }
    for (const TrackLetter& track : kTrackLetters) {
        if (id == idValue(track.id)) {
            return std::string(1, track.letter);
        }
    }
    return std::to_string(id);
}

std::string formatCodes(const CellCodes& codes) {
    const std::int32_t shape = cellcode::shape(codes.cellCode);
    if (codes.pieceCode == Cell::kEmptyPiece &&
        (codes.cellCode == cellcode::HoleBlocking || codes.cellCode == cellcode::HolePassable)) {
        return codes.cellCode == cellcode::HoleBlocking ? "#" : ".";
    }
    // Anything the prefixes cannot say (portals, conveyors, marks, other shapes) and any
    // short form that would not read back as the same numbers is written raw.
    const bool shortShape =
        shape == cellcode::Ordinary || shape == cellcode::Source || shape == cellcode::DropExit;
    if (!shortShape || codes.cellCode < 0 || codes.pieceCode < 0) {
        return rawToken(codes);
    }
    const std::int32_t piece = cellcode::piece(codes.pieceCode);
    const std::string token = cellPrefixes(codes.cellCode) +
                              pieceLetters(piece, cellcode::orientation(codes.pieceCode)) +
                              pieceSuffixes(codes.pieceCode);
    CellCodes back;
    // Reading the token back is the final test. A jelly digit of 7 would be written as *j, which
    // reads back as 4, so the raw form is used.
    return parseToken(token, &back) && back == codes ? token : rawToken(codes);
}

}  // namespace gridnotation
