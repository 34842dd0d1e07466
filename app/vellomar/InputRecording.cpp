/*
 * Turns played input into text and back, and connects recordings to the running engine. The
 * recorder observes the dispatcher and stamps each input with the current frame count; the
 * replayer hooks the start of a frame and dispatches the inputs that are due. Writer and parser
 * share the same words and line order, so a change to one needs the same change in the other.
 * Parsing also checks that frames never go backwards, which replay relies on.
 */
#include "app/vellomar/InputRecording.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/Director.h"

namespace vellomar::app {
namespace {

constexpr const char* kMagic = "vellomar-replay 1";
// The position is the numeric value of the touch phase: both the writer and the parser cast
// between the two, so the order must match the enum.
constexpr const char* kPhases[] = {"began", "moved", "ended", "cancelled"};

std::string inputLine(const Recording::Input& in) {
    // Large enough for the longest line: a touch with a 20-digit frame, "cancelled", an
    // 11-character id and two 15-character numbers takes 80 characters.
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

bool parsePhase(const std::string& word, engine::TouchPhase* phase) {
    for (int p = 0; p < 4; ++p) {
        if (word == kPhases[p]) {
            *phase = static_cast<engine::TouchPhase>(p);
            return true;
        }
    }
    return false;
}

// Reads the words after the kind, which the caller has already checked to be "touch" or "key". A
// missing or malformed field sets the stream's fail bit, so one test at the end covers all of
// them.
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

// The end line follows the inputs because the parser refuses an input after it. Score and moves
// left are tested for presence, not value, so a score of 0 is still written.
std::string recordingText(const Recording& r) {
    std::ostringstream out;
    out << kMagic << "\nlevel " << r.level << "\nseed " << r.seed << "\nmode " << r.mode << '\n';
    for (const Recording::Input& in : r.inputs) {
        out << inputLine(in) << '\n';
    }
    out << "end " << r.endFrame << '\n';
    if (r.score) {
        out << "score " << *r.score << '\n';
    }
    if (r.movesLeft) {
        out << "moves-left " << *r.movesLeft << '\n';
    }
    if (!r.board.empty()) {
        // The board has to be last: the parser takes everything after this word as board rows.
        out << "board\n" << r.board;
    }
    return out.str();
}

// Reads line by line and stops at the first bad one. Nothing of a partly read recording reaches
// the caller, and the message is skipped when no error string is given.
std::optional<Recording> parseRecording(const std::string& text, std::string* error) {
    std::istringstream lines(text);
    std::string line;
    Recording r;
    int number = 0;
    const auto fail = [&](const std::string& what) {
        if (error) {
            *error = "line " + std::to_string(number) + ": " + what;
        }
        return std::nullopt;
    };
    if (!std::getline(lines, line) || line != kMagic) {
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
        if (kind == "touch" || kind == "key") {
            Recording::Input in;
            // Equal frames are allowed, smaller ones are not: after 120, another 120 passes and
            // 119 fails. The check must come before the append, or the input would be compared
            // with itself.
            ok = parseInput(words, kind, &in) && !ended &&
                 (r.inputs.empty() || in.frame >= r.inputs.back().frame);
            r.inputs.push_back(in);
        } else if (kind == "level" || kind == "seed" || kind == "end" || kind == "score" ||
                   kind == "moves-left") {
            // Read wider than the fields, since a seed can go up to 4294967295, which does not fit
            // a 32-bit signed int.
            long long value = 0;
            words >> value;
            ok = !words.fail() && value >= 0;
            if (kind == "level") {
                r.level = static_cast<int>(value);
                ok = ok && value >= 1;
            } else if (kind == "seed") {
                r.seed = static_cast<std::uint32_t>(value);
            } else if (kind == "end") {
                r.endFrame = static_cast<std::uint64_t>(value);
                ended = true;
            } else {
                (kind == "score" ? r.score : r.movesLeft) = static_cast<std::int32_t>(value);
            }
        } else if (kind == "mode") {
            words >> r.mode;
            ok = r.mode == "headless" || r.mode == "sandbox";
        } else {
            // Blank lines are skipped; any other unknown word is an error.
            ok = kind.empty();
        }
        if (!ok) {
            return fail("cannot read \"" + line + "\"");
        }
    }
    if (!ended) {
        return fail("the recording has no \"end\" line");
    }
    // Frames are in order, so checking the last input covers all. An input on the end frame itself
    // is accepted.
    if (!r.inputs.empty() && r.inputs.back().frame > r.endFrame) {
        return fail("an input comes after the end frame");
    }
    return r;
}

// Writes to a neighbouring name and renames it into place, so a failed write does not damage a
// recording already at the path.
bool writeRecording(const Recording& recording, const std::string& path, std::string* error) {
    const std::string temporary = path + ".new";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << recordingText(recording);
        // Pushes buffered text out now, so that a failed write shows in the test below. The
        // enclosing block then closes the file before the rename.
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

// Keeps a reference, so the recording must outlive the recorder. Frames are read at the moment of
// each input, not when the recorder was made.
InputRecorder::InputRecorder(Recording& into) : into_(into) {
    engine::Director* director = engine::Director::getInstance();
    director->getEventDispatcher()->setInputObserver(
        [this, director](const engine::EventDispatcher::Input& input) {
            into_.inputs.push_back({director->getTotalFrames(), input});
        });
}

// The observer holds this object's address and must be removed before it goes. The end frame is
// set only here, so the recorder has to be destroyed before the recording is saved.
InputRecorder::~InputRecorder() {
    engine::Director* director = engine::Director::getInstance();
    director->getEventDispatcher()->setInputObserver(nullptr);
    into_.endFrame = director->getTotalFrames();
}

// The recording is not copied: it must outlive the replayer and keep its inputs unchanged
// meanwhile.
InputReplayer::InputReplayer(const Recording& recording) : recording_(recording) {
    engine::Director::getInstance()->setFrameStartHook([this] { feed(); });
}

InputReplayer::~InputReplayer() {
    engine::Director::getInstance()->setFrameStartHook(nullptr);
}

void InputReplayer::feed() {
    engine::Director* director = engine::Director::getInstance();
    engine::EventDispatcher* dispatcher = director->getEventDispatcher();
    const std::uint64_t frame = director->getTotalFrames();
    // Sends everything due by now in recorded order. With inputs at 120, 120 and 125, frame 120
    // sends the first two and the third waits; an input whose frame has already passed is sent at
    // the next chance.
    while (next_ < recording_.inputs.size() && recording_.inputs[next_].frame <= frame) {
        const engine::EventDispatcher::Input& in = recording_.inputs[next_++].input;
        if (in.isKey) {
            dispatcher->dispatchKey(in.key, in.pressed);
        } else {
            dispatcher->dispatchTouch(in.phase, in.touchId, in.point);
        }
    }
}

// Both conditions matter: the game usually runs on after its last input, and those frames belong
// to the recording too.
bool InputReplayer::done() const {
    return next_ >= recording_.inputs.size() &&
           engine::Director::getInstance()->getTotalFrames() >= recording_.endFrame;
}

}  // namespace vellomar::app
