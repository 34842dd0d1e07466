/*
 * Turns a played game into text and back, and ties a recording to the running engine.
 * recordingText joins the head, a line for each input and the facts of the end; parseRecording
 * takes the same words back and refuses text that breaks their order or ranges. InputRecorder
 * stamps what arrives with the director's frame count and sets the end frame when destroyed, so
 * the recording is complete only after that. InputReplayer compares the same count to hand the
 * records back in order. Both install callbacks that hold `this` and take them out in their
 * destructors.
 */
#include "app/play/InputRecording.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>
#include <utility>

#include "engine/core/Director.h"

namespace vellomar::app {
namespace {

// Version 2 added the soak games; a file of version 1 reads as it always did.
constexpr const char* kMagic = "vellomar-replay 2";
// Accepted when reading but not written: recordingHeadText puts kMagic on each file.
constexpr const char* kMagicVersion1 = "vellomar-replay 1";
// The order must match engine::TouchPhase, since recordLine indexes by the phase and parsePhase
// casts the index back.
constexpr const char* kPhases[] = {"began", "moved", "ended", "cancelled"};
// By BoosterType: none disarms the booster.
constexpr const char* kBoosters[] = {"none", "fly", "hv", "rubic", "bomb"};
constexpr const char* kModes[] = {"headless", "sandbox", "soak", "impatient"};
constexpr const char* kFailures[] = {"stuck", "invalid", "missed-win", "crash", "crash-unrepeated"};

// The index doubles as the stored value for boosters ("rubic" gives 3); -1 means the word is
// unknown, which the callers turn into a refused line.
template <std::size_t N>
int wordIndex(const char* const (&words)[N], const std::string& word) {
    for (std::size_t w = 0; w < N; ++w) {
        if (word == words[w]) {
            return static_cast<int>(w);
        }
    }
    return -1;
}

// A booster's value must be 0 to 4, as it indexes kBoosters directly: value 4 at frame 120 gives
// "booster 120 bomb".
std::string actionLine(const Recording::Input& in) {
    const std::string frame = std::to_string(in.frame);
    if (in.action.kind == Recording::Action::Kind::Booster) {
        return "booster " + frame + " " + kBoosters[in.action.value];
    }
    return "pause " + frame + (in.action.value ? " on" : " off");
}

// parseRecording has already taken the first word off `words`, so reading starts at the frame. An
// unknown booster or a pause word other than "on" and "off" is refused.
bool parseAction(std::istringstream& words, const std::string& kind, Recording::Input* out) {
    std::string word;
    words >> out->frame >> word;
    if (words.fail()) {
        return false;
    }
    if (kind == "booster") {
        out->action = {Recording::Action::Kind::Booster, wordIndex(kBoosters, word)};
        return out->action.value >= 0;
    }
    out->action = {Recording::Action::Kind::Pause, word == "on" ? 1 : 0};
    return word == "on" || word == "off";
}

// The rest of the line after its first word and one space.
std::string restOf(const std::string& line) {
    // Keeps the spaces inside a fixture's name, which reading word by word would cut: "fixture two
    // words" gives "two words". A line without a space gives an empty string.
    const std::size_t space = line.find(' ');
    return space == std::string::npos ? std::string() : line.substr(space + 1);
}

}  // namespace

std::string recordLine(const Recording::Input& in) {
    if (in.action.kind != Recording::Action::Kind::None) {
        return actionLine(in);
    }
    // The longest touch line fits: 20 digits of frame, 9 letters of phase, 11 characters of id and
    // 15 for each coordinate make 80 with the word and the spaces.
    char text[128];
    const engine::EventDispatcher::Input& i = in.input;
    if (i.isKey) {
        std::snprintf(text, sizeof text, "key %llu %d %s",
                      static_cast<unsigned long long>(in.frame), static_cast<int>(i.key),
                      i.pressed ? "down" : "up");
    } else {
        // Nine significant digits keep every float of a design point exactly.
        std::snprintf(text, sizeof text, "touch %llu %s %d %.9g %.9g",
                      static_cast<unsigned long long>(in.frame), kPhases[static_cast<int>(i.phase)],
                      i.touchId, static_cast<double>(i.point.x), static_cast<double>(i.point.y));
    }
    return text;
}

namespace {

bool parsePhase(const std::string& word, engine::TouchPhase* phase) {
    // The bound is the number of words in kPhases; `phase` stays as it was when none matches.
    for (int p = 0; p < 4; ++p) {
        if (word == kPhases[p]) {
            *phase = static_cast<engine::TouchPhase>(p);
            return true;
        }
    }
    return false;
}

// One check at the end is enough, since after a failed read the later ones do nothing. "key 300 6
// up" gives frame 300, key 6, not pressed.
bool parseInput(std::istringstream& words, const std::string& kind, Recording::Input* out) {
    engine::EventDispatcher::Input& i = out->input;
    if (kind == "touch") {
        std::string phase;
        float x = 0, y = 0;
        words >> out->frame >> phase >> i.touchId >> x >> y;
        i.point = {x, y};
        return !words.fail() && parsePhase(phase, &i.phase);
    }
    std::string state;
    int key = 0;
    words >> out->frame >> key >> state;
    i.isKey = true;
    i.key = static_cast<engine::KeyCode>(key);
    i.pressed = state == "down";
    return !words.fail() && (state == "down" || state == "up");
}

}  // namespace

std::string recordingHeadText(const Recording& r) {
    std::ostringstream out;
    out << kMagic << '\n';
    // A fixture takes the place of the level line, so a recording read back from such a file has
    // `level` at its default of 1.
    if (r.fixture.empty()) {
        out << "level " << r.level << '\n';
    } else {
        out << "fixture " << r.fixture << '\n';
    }
    out << "seed " << r.seed << "\nmode " << r.mode << '\n';
    if (r.soakGame()) {
        out << "board-index " << r.boardIndex << "\nmoves "
            << (r.endlessMoves ? "endless" : "level") << '\n';
    }
    return out.str();
}

std::string recordingText(const Recording& r) {
    std::ostringstream out;
    out << recordingHeadText(r);
    for (const Recording::Input& in : r.inputs) {
        out << recordLine(in) << '\n';
    }
    // The end must follow the inputs: parseRecording refuses an input that comes after it.
    out << "end " << r.endFrame << '\n';
    if (r.score) {
        out << "score " << *r.score << '\n';
    }
    if (r.movesLeft) {
        out << "moves-left " << *r.movesLeft << '\n';
    }
    if (!r.failure.empty()) {
        out << "failure " << r.failure << '\n';
    }
    // The board goes last because the parser takes everything after the word "board" as rows,
    // whatever it says.
    if (!r.board.empty()) {
        out << "board\n" << r.board;
    }
    return out.str();
}

// Reads line by line, choosing the field by the first word, and stops at the first line it cannot
// take. Rules that need several lines wait until the loop is over, since the head lines may come
// in any order. `error` may be null.
std::optional<Recording> parseRecording(const std::string& text, std::string* error) {
    std::istringstream lines(text);
    std::string line;
    Recording r;
    int number = 0;
    // Captures by reference, so the message names the line reached at the time of the call.
    const auto fail = [&](const std::string& what) {
        if (error) {
            *error = "line " + std::to_string(number) + ": " + what;
        }
        return std::nullopt;
    };
    // Empty text fails here too, as there is no first line to get.
    if (!std::getline(lines, line) || (line != kMagic && line != kMagicVersion1)) {
        ++number;
        return fail(std::string("not a recording (it must begin with \"") + kMagic + "\")");
    }
    ++number;
    bool ended = false;
    while (std::getline(lines, line)) {
        ++number;
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "board") {
            for (std::string row; std::getline(lines, row);) {
                r.board += row + "\n";
            }
            break;
        }
        bool ok = true;
        if (kind == "touch" || kind == "key" || kind == "booster" || kind == "pause") {
            // Frames may repeat but not go back: 120, 120, 121 is read, while 120, 119 is refused.
            // The replayer walks the inputs once from front to back and relies on this order.
            Recording::Input in;
            const bool read = kind == "touch" || kind == "key" ? parseInput(words, kind, &in)
                                                               : parseAction(words, kind, &in);
            ok = read && !ended && (r.inputs.empty() || in.frame >= r.inputs.back().frame);
            r.inputs.push_back(in);
        } else if (kind == "level" || kind == "seed" || kind == "end" || kind == "score" ||
                   kind == "moves-left" || kind == "board-index") {
            // Read wider than the fields, so that a seed of 4294967296 arrives whole and fails
            // against the largest, 4294967295. A number too big even for this type fails the
            // stream.
            long long value = 0;
            words >> value;
            // Each value must fit its field: a seed that wrapped would replay another game.
            const long long largest = kind == "seed"  ? std::numeric_limits<std::uint32_t>::max()
                                      : kind == "end" ? std::numeric_limits<long long>::max()
                                                      : std::numeric_limits<std::int32_t>::max();
            ok = !words.fail() && value >= 0 && value <= largest;
            if (kind == "level") {
                r.level = static_cast<int>(value);
                ok = ok && value >= 1;
            } else if (kind == "seed") {
                r.seed = static_cast<std::uint32_t>(value);
            } else if (kind == "board-index") {
                r.boardIndex = static_cast<int>(value);
                // Board indexes run from 0 to 999.
                ok = ok && value < 1000;
            } else if (kind == "end") {
                r.endFrame = static_cast<std::uint64_t>(value);
                ended = true;
            } else {
                (kind == "score" ? r.score : r.movesLeft) = static_cast<std::int32_t>(value);
            }
        } else if (kind == "mode") {
            words >> r.mode;
            ok = wordIndex(kModes, r.mode) >= 0;
        } else if (kind == "fixture") {
            r.fixture = restOf(line);
            ok = !r.fixture.empty();
        } else if (kind == "moves") {
            std::string moves;
            words >> moves;
            r.endlessMoves = moves == "endless";
            ok = moves == "endless" || moves == "level";
        } else if (kind == "failure") {
            words >> r.failure;
            ok = wordIndex(kFailures, r.failure) >= 0;
        } else {
            // A blank line is skipped; any other unknown word is an error.
            ok = kind.empty();
        }
        if (!ok) {
            return fail("cannot read \"" + line + "\"");
        }
    }
    if (!ended) {
        return fail("the recording has no \"end\" line");
    }
    // The frames do not go back, so the last input has the highest one. A frame equal to the end
    // frame is allowed, and done() feeds it.
    if (!r.inputs.empty() && r.inputs.back().frame > r.endFrame) {
        return fail("an input comes after the end frame");
    }
    // Checked only here because the mode line may come after the fixture line.
    if (!r.soakGame() && !r.fixture.empty()) {
        return fail("only a soak game plays a fixture level (its mode is " + r.mode + ")");
    }
    return r;
}

// Values the recording lacks are not compared. A recorded score of 2140 against 2100 now gives "
// score 2100 instead of 2140;", with the leading space that lets the phrases join.
std::string endDifferences(const Recording& recorded, std::int32_t score, std::int32_t movesLeft,
                           const std::string& board) {
    std::string text;
    if (recorded.score && *recorded.score != score) {
        text += " score " + std::to_string(score) + " instead of " +
                std::to_string(*recorded.score) + ";";
    }
    if (recorded.movesLeft && *recorded.movesLeft != movesLeft) {
        text += " moves left " + std::to_string(movesLeft) + " instead of " +
                std::to_string(*recorded.movesLeft) + ";";
    }
    if (!recorded.board.empty() && recorded.board != board) {
        text += " another board;";
    }
    return text;
}

bool writeRecording(const Recording& recording, const std::string& path, std::string* error) {
    // The text goes to a neighbouring file first and takes the real name only when whole, so a
    // write that fails midway leaves a recording already at `path` as it was.
    const std::string temporary = path + ".new";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << recordingText(recording);
        // Pushes the buffered text out before the check, or a full disk could go unnoticed until
        // the file closes.
        file.flush();
        if (!file) {
            if (error) {
                *error = path + ": cannot be written";
            }
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        if (error) {
            *error = path + ": cannot be written";
        }
        return false;
    }
    return true;
}

std::optional<Recording> readRecording(const std::string& path, std::string* error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        if (error) {
            *error = path + ": cannot be read";
        }
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    std::string why;
    std::optional<Recording> recording = parseRecording(text.str(), &why);
    if (!recording && error) {
        *error = path + ": " + why;
    }
    return recording;
}

// `into` is held by reference and must outlive the recorder, whose destructor still writes to it.
InputRecorder::InputRecorder(Recording& into, OnRecord onRecord)
    : into_(into), onRecord_(std::move(onRecord)) {
    engine::Director* director = engine::Director::getInstance();
    director->getEventDispatcher()->setInputObserver(
        [this, director](const engine::EventDispatcher::Input& input) {
            // The frame is read when the input arrives, not when the observer is set; the empty
            // action marks the record as an engine input.
            keep({director->getTotalFrames(), input, {}});
        });
}

// The action's kind must not be None, or recordLine and feed() would take the record for an engine
// input.
void InputRecorder::act(const Recording::Action& action) {
    Recording::Input record;
    record.frame = engine::Director::getInstance()->getTotalFrames();
    record.action = action;
    keep(record);
}

void InputRecorder::keep(const Recording::Input& record) {
    // Appended before the callback runs, so a listener that looks at the recording finds the
    // record already there.
    into_.inputs.push_back(record);
    if (onRecord_) {
        onRecord_(record);
    }
}

InputRecorder::~InputRecorder() {
    engine::Director* director = engine::Director::getInstance();
    director->getEventDispatcher()->setInputObserver(nullptr);
    into_.endFrame = director->getTotalFrames();
}

// Keeps a reference to the recording, which must outlive the replayer; `act` and `fed` are moved
// in.
InputReplayer::InputReplayer(const Recording& recording, ActionHandler act,
                             std::function<void()> fed)
    : recording_(recording), act_(std::move(act)), fed_(std::move(fed)) {
    engine::Director::getInstance()->setFrameStartHook([this] { feed(); });
}

InputReplayer::~InputReplayer() {
    engine::Director::getInstance()->setFrameStartHook(nullptr);
}

void InputReplayer::feed() {
    engine::Director* director = engine::Director::getInstance();
    engine::EventDispatcher* dispatcher = director->getEventDispatcher();
    const std::uint64_t frame = director->getTotalFrames();
    // Takes records of earlier frames as well as this one, so a record is late rather than lost if
    // its frame has already gone by.
    while (next_ < recording_.inputs.size() && recording_.inputs[next_].frame <= frame) {
        // The index moves on before the record is handed out, so a callback that leads back into
        // feed() does not get the same record twice.
        const Recording::Input& record = recording_.inputs[next_++];
        if (record.action.kind != Recording::Action::Kind::None) {
            // Without a handler an action is passed over, yet `fed` still hears of it.
            if (act_) {
                act_(record.action);
            }
        } else {
            dispatcher->dispatch(record.input);
        }
        if (fed_) {
            fed_();
        }
    }
}

// Can be asked again after the end: `next_` remembers what was fed, so no record goes out twice.
bool InputReplayer::done() {
    if (engine::Director::getInstance()->getTotalFrames() < recording_.endFrame) {
        return false;
    }
    // Inputs of the end frame came after the last frame and before the recording stopped:
    // they are fed without another frame.
    feed();
    return true;
}

}  // namespace vellomar::app
