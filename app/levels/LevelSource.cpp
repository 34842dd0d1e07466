/*
 * Reads a level's text source into a LevelSource and writes a LevelSource back as text.
 * SourceReader goes through the text line by line: a line that starts with a keyword is handled by
 * that keyword's reader, and other lines are stored as rows of the open board. A board is parsed
 * when the next keyword or the end of the text closes it, and finish then looks for missing
 * keywords and fills in default weights. Problems are collected beside the result and reading goes
 * on, so one pass can report several. The reader and the writer share the name tables, so these
 * must suit both directions.
 */
#include "app/levels/LevelSource.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <sstream>

#include "game/board/CandyAndTargetID.h"

namespace {

// A letter's position is its bit in colourMask and its index in weights: r is 0 and b is 2.
constexpr std::string_view kColourLetters = "rybgpo";
// Set by the keyword "paw-sources" and compared again by writeLevelSource.
constexpr std::int32_t kPawSource = 61;

struct NamedTarget {
    const char* name;
    std::int32_t id;
};
constexpr NamedTarget kNamedTargets[] = {{"gold", idValue(CandyAndTargetID::TargetGold)},
                                         {"treasure", idValue(CandyAndTargetID::TargetTreasure)},
                                         {"building", idValue(CandyAndTargetID::TargetBuilding)},
                                         {"key", idValue(CandyAndTargetID::TargetKey)}};

struct Direction {
    const char* name;
    std::int32_t value;
};
// The entries must stay in the order of their values from 1 to 4, because writeBoard finds the
// name of value d at index d - 1.
constexpr Direction kDirections[] = {{"below", 1}, {"right", 2}, {"above", 3}, {"left", 4}};

// Splits at any whitespace and never yields an empty word, so a blank line gives an empty list. A
// carriage return at the end of a line counts as whitespace and does not stick to the last word.
std::vector<std::string> words(std::string_view line) {
    std::istringstream in{std::string(line)};
    std::vector<std::string> out;
    std::string word;
    while (in >> word) {
        out.push_back(word);
    }
    return out;
}

// Accepts the text only if all of it is one number that fits 32 bits: "12a", "+5", an empty text
// and an overflowing value all give nullopt. A minus sign is accepted, so callers that want no
// negative value test for it.
std::optional<std::int32_t> number(std::string_view text) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Reads the source line by line; each keyword has its own reader.
class SourceReader {
public:
    explicit SourceReader(const std::string& name) : name_(name) {}

    LevelSourceReading read(std::string_view text);

private:
    using Words = std::vector<std::string>;

    void readLine(const std::string& line);
    bool readKeyword(const Words& w);
    void finishBoard();
    void finish();
    // Uses the current line_, giving a prefix like "name:12: ". Problems that belong to no single
    // line go through fileProblem instead.
    void problem(const std::string& what) {
        result_.problems.push_back(name_ + ":" + std::to_string(line_) + ": " + what);
    }
    void fileProblem(const std::string& what) { result_.problems.push_back(name_ + ": " + what); }
    bool numbers(const Words& w, std::size_t count, std::int32_t* out);

    void readDifficulty(const Words& w);
    void readColours(const Words& w);
    void readTarget(const Words& w);
    void readBoard(const Words& w);

    std::string name_;
    int line_ = 0;
    LevelSourceReading result_;
    // Counts the keywords that may stand only once; finish also uses it to find the required ones
    // that never came.
    std::map<std::string, int> seen_;
    // Stays false if the "weights" line was faulty, so that finish replaces whatever was read of
    // it.
    bool weightsGiven_ = false;
    // The rows of the board being read, and the line its keyword stood on.
    bool inBoard_ = false;
    std::string boardRows_;
    int boardLine_ = 0;
};

// The keyword itself is w[0], so count numbers need count + 1 words. Values are stored as they are
// read: if the third one is bad, the first two are already in out, and the caller learns of it
// only by the false result.
bool SourceReader::numbers(const Words& w, std::size_t count, std::int32_t* out) {
    if (w.size() != count + 1) {
        problem("\"" + w[0] + "\" takes " + std::to_string(count) +
                (count == 1 ? " number" : " numbers"));
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const std::optional<std::int32_t> value = number(w[i + 1]);
        if (!value || *value < 0) {
            problem("\"" + w[0] + "\": \"" + w[i + 1] + "\" is not a whole number of 0 or more");
            return false;
        }
        out[i] = *value;
    }
    return true;
}

void SourceReader::readDifficulty(const Words& w) {
    const std::string value = w.size() == 2 ? w[1] : "";
    if (value == "easy") {
        result_.level.difficulty = Difficulty::Easy;
    } else if (value == "medium") {
        result_.level.difficulty = Difficulty::Medium;
    } else if (value == "hard") {
        result_.level.difficulty = Difficulty::Hard;
    } else {
        problem("\"difficulty\" is one of easy, medium, hard");
    }
}

void SourceReader::readColours(const Words& w) {
    std::int32_t mask = 0;
    for (std::size_t i = 1; i < w.size(); ++i) {
        // A word longer than one letter is refused before the search, so the letters must be
        // separated by spaces. "colours r b" sets bits 0 and 2, which makes the mask 5.
        const std::size_t colour = w[i].size() == 1 ? kColourLetters.find(w[i][0]) : w[i].npos;
        if (colour == std::string_view::npos) {
            problem("\"colours\": \"" + w[i] + "\" is not one of r y b g p o");
            return;
        }
        mask |= 1 << colour;
    }
    // Stored only after all the words were good; a bad letter leaves the mask as it was.
    result_.level.colourMask = mask;
}

void SourceReader::readTarget(const Words& w) {
    if (w.size() != 3) {
        problem("\"target\" takes what to collect and how many, e.g. \"target r 20\"");
        return;
    }
    // Both words are converted first, then tested in turn, so a line adds at most one problem. A
    // target is stored only if its id and count are good and there is room for it.
    const std::optional<std::int32_t> id = targetId(w[1]);
    const std::optional<std::int32_t> count = number(w[2]);
    if (!id) {
        problem("\"target\": \"" + w[1] + "\" names nothing to collect");
    } else if (!count || *count < 0) {
        problem("\"target\": \"" + w[2] + "\" is not a whole number of 0 or more");
    } else if (result_.level.targets.size() == 2) {
        problem("a level has at most two targets");
    } else {
        result_.level.targets.push_back({*id, *count});
    }
}

void SourceReader::readBoard(const Words& w) {
    // The previous board must be closed before a new one is added, because finishBoard stores the
    // grid in the last board of the list.
    finishBoard();
    LevelSourceBoard board;
    if (w.size() == 2) {
        for (const Direction& d : kDirections) {
            if (w[1] == d.name) {
                board.direction = d.value;
            }
        }
        if (!board.direction) {
            // The four names are tried first, then a plain number, which lets a direction without
            // a name be read back in the form writeBoard gives it.
            board.direction = number(w[1]);
        }
        if (!board.direction) {
            problem("\"board\": \"" + w[1] + "\" is not below, right, above, left or a number");
        }
    } else if (w.size() > 2) {
        problem("\"board\" takes at most where the board lies (below, right, above, left)");
    }
    // The board is added even when its direction was faulty, so its rows have a place to go and
    // are not reported as stray lines.
    result_.level.boards.push_back(std::move(board));
    inBoard_ = true;
    boardRows_.clear();
    boardLine_ = line_;
}

bool SourceReader::readKeyword(const Words& w) {
    LevelSource& level = result_.level;
    const std::string& key = w[0];
    constexpr std::string_view kKeywords[] = {"title",       "difficulty", "moves",  "colours",
                                              "weights",     "stars",      "target", "paw-sources",
                                              "source-rows", "type",       "board"};
    // A false result tells readLine that the line may be a board row. Keywords are tested first,
    // so they win over a row that starts with the same word.
    if (std::find(std::begin(kKeywords), std::end(kKeywords), key) == std::end(kKeywords)) {
        return false;
    }
    const bool once = key != "target" && key != "board";
    // The first use finds a count of 0 and passes; a second one is reported and its values are
    // ignored. It still returns true, as the line is no board row.
    if (once && seen_[key]++ > 0) {
        problem("\"" + key + "\" is given twice");
        return true;
    }
    if (key == "title") {
        level.title = w.size() > 1 ? w[1] : "";
        // The words are joined again with single spaces, so runs of spaces in a title are not
        // kept.
        for (std::size_t i = 2; i < w.size(); ++i) {
            level.title += " " + w[i];
        }
    } else if (key == "difficulty") {
        readDifficulty(w);
    } else if (key == "moves") {
        numbers(w, 1, &level.moves);
    } else if (key == "colours") {
        readColours(w);
    } else if (key == "weights") {
        weightsGiven_ = numbers(w, 6, level.weights.data());
    } else if (key == "stars") {
        numbers(w, 3, level.stars.data());
    } else if (key == "target") {
        readTarget(w);
    } else if (key == "paw-sources") {
        level.candySource = kPawSource;
        if (w.size() != 1) {
            problem("\"paw-sources\" takes nothing");
        }
    } else if (key == "source-rows") {
        level.sourceRows = w.size() == 2 ? w[1] : "";
        if (w.size() != 2) {
            problem("\"source-rows\" takes one word of digits");
        }
    } else if (key == "type") {
        std::int32_t type = 0;
        if (numbers(w, 1, &type)) {
            level.type = type;
        }
    } else {
        // Only "board" is left here, thanks to the test against kKeywords. A keyword added to that
        // list without a branch of its own would be read as a board.
        readBoard(w);
    }
    return true;
}

void SourceReader::readLine(const std::string& line) {
    const Words w = words(line);
    // "//" starts a comment line ('#' is a hole of a board row).
    if (w.empty() || w[0].rfind("//", 0) == 0) {
        return;
    }
    if (readKeyword(w)) {
        // readBoard has closed the previous board itself. Calling finishBoard after it would close
        // the new board before any of its rows were read.
        if (w[0] != "board") {
            finishBoard();
        }
        return;
    }
    if (!inBoard_) {
        problem("\"" + w[0] + "\" is no keyword, and no board has begun");
        return;
    }
    // Rows are kept as raw text and parsed together once the board is closed. Blank lines and
    // comment lines return earlier, so they neither reach the grid nor end the board.
    boardRows_ += line + "\n";
}

// Does nothing when no board is open, so it can be called after each keyword and at the end of the
// text.
void SourceReader::finishBoard() {
    if (!inBoard_) {
        return;
    }
    inBoard_ = false;
    LevelSourceBoard& board = result_.level.boards.back();
    board.grid = gridnotation::parseGrid(boardRows_);
    if (!board.grid.ok()) {
        // By now line_ has moved past the board, so it is set back to the line of the "board"
        // keyword for this message and restored afterwards.
        const int saved = line_;
        line_ = boardLine_;
        problem("board " + std::to_string(result_.level.boards.size()) + ": " + board.grid.error);
        line_ = saved;
    }
}

void SourceReader::finish() {
    LevelSource& level = result_.level;
    // These four are looked up in seen_, so a keyword that was present but had a bad value is not
    // reported as missing too.
    for (const char* required : {"difficulty", "moves", "colours", "stars"}) {
        if (seen_[required] == 0) {
            fileProblem(std::string("\"") + required + "\" is missing");
        }
    }
    if (level.boards.empty()) {
        fileProblem("a level needs at least one \"board\"");
    }
    // Has to wait for the end of the text, since "colours" may follow other keywords. Each allowed
    // colour gets weight 1 and the others 0, so a mask of 5 gives 1 0 1 0 0 0.
    if (!weightsGiven_) {
        for (std::size_t c = 0; c < level.weights.size(); ++c) {
            level.weights[c] = (level.colourMask >> c) & 1;
        }
    }
}

// The last board has no keyword after it and is closed here, before finish. The result is moved
// out at the end, so a reader serves for one text only.
LevelSourceReading SourceReader::read(std::string_view text) {
    std::istringstream lines{std::string(text)};
    std::string line;
    while (std::getline(lines, line)) {
        ++line_;
        readLine(line);
    }
    finishBoard();
    finish();
    return std::move(result_);
}

std::string joined(const std::int32_t* values, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += (i ? " " : "") + std::to_string(values[i]);
    }
    return text;
}

void writeBoard(const LevelSourceBoard& board, std::ostringstream& out) {
    out << "board";
    if (board.direction) {
        const std::int32_t d = *board.direction;
        // A value outside 1 to 4 is written as a number. The temporary string behind c_str() lives
        // until the end of the statement, so it is still there when it is printed.
        out << ' ' << (d >= 1 && d <= 4 ? kDirections[d - 1].name : std::to_string(d).c_str());
    }
    out << '\n';
    // Each column as wide as its widest token, so the rows line up like the board.
    std::vector<std::vector<std::string>> tokens;
    std::vector<std::size_t> widths;
    for (const auto& row : board.grid.cells) {
        tokens.emplace_back();
        for (const gridnotation::CellCodes& codes : row) {
            tokens.back().push_back(gridnotation::formatCodes(codes));
            const std::size_t col = tokens.back().size() - 1;
            // The width list grows with the longest row seen so far, so rows may differ in length.
            // A column with tokens of 1 and 3 characters ends up 3 wide.
            widths.resize(std::max(widths.size(), col + 1), 1);
            widths[col] = std::max(widths[col], tokens.back().back().size());
        }
    }
    for (const auto& row : tokens) {
        std::string line = " ";
        for (std::size_t col = 0; col < row.size(); ++col) {
            line += " " + row[col] + std::string(widths[col] - row[col].size(), ' ');
        }
        while (line.back() == ' ') {
            line.pop_back();
        }
        out << line << '\n';
    }
}

}  // namespace

// The words must be the ones readDifficulty accepts, or a written level could not be read back.
const char* difficultyName(Difficulty difficulty) {
    switch (difficulty) {
        case Difficulty::Easy:
            return "easy";
        case Difficulty::Hard:
            return "hard";
        default:
            return "medium";
    }
}

// Targets with a count below 1 are passed over, and if several targets name a kind, the last one
// decides: gold followed by key gives 3. Targets that match no branch leave the kind as it is, and
// 0 remains when none matches.
std::int32_t LevelSource::kindFromTargets() const {
    std::int32_t kind = 0;
    for (const LevelSourceTarget& target : targets) {
        if (target.count < 1) {
            continue;
        }
        if (target.id == idValue(CandyAndTargetID::TargetGold)) {
            kind = 1;
        } else if (target.id == idValue(CandyAndTargetID::TargetTreasure)) {
            kind = 2;
        } else if (target.id == idValue(CandyAndTargetID::TargetKey)) {
            kind = 3;
        } else if (target.id >= 106 && target.id <= 109) {
            kind = 4;
        }
    }
    return kind;
}

// Differs from kindFromTargets only for levels of kind 0, where a building target that has to be
// collected gives type 2.
std::int32_t LevelSource::defaultType() const {
    const std::int32_t kind = kindFromTargets();
    if (kind != 0) {
        return kind;
    }
    for (const LevelSourceTarget& target : targets) {
        if (target.count >= 1 && target.id == idValue(CandyAndTargetID::TargetBuilding)) {
            return 2;
        }
    }
    return 0;
}

// The inverse of targetId: a name from the table first, then the letters of a piece, and a plain
// number for any other id.
std::string targetName(std::int32_t id) {
    for (const NamedTarget& named : kNamedTargets) {
        if (named.id == id) {
            return named.name;
        }
    }
    return id >= 1 && id <= kLastPieceId ? gridnotation::pieceLetters(id) : std::to_string(id);
}

// Tries the names, then a number, then the grid's piece notation. A word that is a number ends the
// search, so a negative one is refused outright. A grid token counts only if it holds a piece and
// no cell code.
std::optional<std::int32_t> targetId(std::string_view word) {
    for (const NamedTarget& named : kNamedTargets) {
        if (word == named.name) {
            return named.id;
        }
    }
    if (const std::optional<std::int32_t> value = number(word)) {
        return *value >= 0 ? value : std::nullopt;
    }
    gridnotation::CellCodes codes;
    if (gridnotation::parseToken(word, &codes) && codes.cellCode == 0 && codes.pieceCode >= 1 &&
        codes.pieceCode <= kLastPieceId) {
        return codes.pieceCode;
    }
    return std::nullopt;
}

LevelSourceReading readLevelSource(std::string_view text, const std::string& name) {
    return SourceReader(name).read(text);
}

// Writes keywords in a fixed order and leaves out what the reader restores by itself, so equal
// levels give equal text.
std::string writeLevelSource(const LevelSource& level) {
    std::ostringstream out;
    if (!level.title.empty()) {
        out << "title " << level.title << '\n';
    }
    out << "difficulty " << difficultyName(level.difficulty) << '\n';
    out << "moves " << level.moves << '\n';
    out << "colours";
    bool defaultWeights = true;
    for (std::size_t c = 0; c < level.weights.size(); ++c) {
        const bool allowed = (level.colourMask >> c) & 1;
        out << (allowed ? std::string(" ") + kColourLetters[c] : "");
        // The weights are left out only if all of them equal what finish would fill in: 1 for an
        // allowed colour, 0 for the others.
        defaultWeights = defaultWeights && level.weights[c] == (allowed ? 1 : 0);
    }
    out << '\n';
    if (!defaultWeights) {
        out << "weights " << joined(level.weights.data(), level.weights.size()) << '\n';
    }
    out << "stars " << joined(level.stars.data(), level.stars.size()) << '\n';
    for (const LevelSourceTarget& target : level.targets) {
        out << "target " << targetName(target.id) << ' ' << target.count << '\n';
    }
    if (level.candySource == kPawSource) {
        out << "paw-sources\n";
    }
    if (level.sourceRows != "0") {
        out << "source-rows " << level.sourceRows << '\n';
    }
    // The type is written only if it differs from the one the targets imply, so a level with a
    // gold target and type 1 gets no "type" line.
    if (level.type && *level.type != level.defaultType()) {
        out << "type " << *level.type << '\n';
    }
    for (const LevelSourceBoard& board : level.boards) {
        out << '\n';
        writeBoard(board, out);
    }
    return out.str();
}
