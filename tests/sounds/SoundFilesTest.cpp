/*
 * Checks the game's Ogg Vorbis sounds from two sides: the assets are decoded and measured, and the
 * generator is run as a child process and judged by its output, exit status and files. Two
 * hand-written name lists feed the tests through everySound, which adds the length limits. A name
 * is resolved to a path by locate, turned into float samples by decode, then reduced to length,
 * peak, loudness and edge values. The repeat-run test joins both sides by comparing fresh files
 * with the assets byte for byte.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/FileSystem.h"

namespace {

namespace fs = std::filesystem;

// The files the game's sound manager plays, by music kind (0..2) and effect number (1..64).
// Written out here on purpose rather than taken from the generator, so that a sound the
// generator forgets is caught.
const std::vector<std::string> kMusic{"mainmenu.ogg", "background.ogg",
                                      "mus_derad_valley_magic_time_mono.ogg"};
// The order means nothing to the tests, but a name entered twice fails them: the count of distinct
// sounds would fall short of the list's size.
const std::vector<std::string> kEffects{
    "al_go.ogg",
    "al_happy_vo1.ogg",
    "bonus_fly.ogg",
    "booster_additional_moves_use.ogg",
    "booster_gilded_butterfly.ogg",
    "booster_gilded_cross.ogg",
    "booster_gilded_rainbow.ogg",
    "button1.ogg",
    "cascade1.ogg",
    "cascade2.ogg",
    "cascade3.ogg",
    "cascade4.ogg",
    "chain_destroy.ogg",
    "conveyor_belt_move.ogg",
    "door_open.ogg",
    "fox_react.ogg",
    "goo_appear.ogg",
    "goo_bomb_change.ogg",
    "goo_bomb_destroy.ogg",
    "goo_bomb_transform.ogg",
    "goo_break.ogg",
    "hint_match.ogg",
    "hint_paw.ogg",
    "leaderboard_movement.ogg",
    "leaderboard_movement_complete.ogg",
    "level_close.ogg",
    "level_end.ogg",
    "level_end_star.ogg",
    "level_loss.ogg",
    "level_open.ogg",
    "magic_carpet_flyby_03.ogg",
    "magic_time_appear.ogg",
    "mainmenu_button_click.ogg",
    "mamulet_01.ogg",
    "mamulet_02.ogg",
    "mamulet_03.ogg",
    "mamulet_04.ogg",
    "mamulet_05.ogg",
    "mamulet_06.ogg",
    "mamulet_07.ogg",
    "mamulet_08.ogg",
    "mamulet_trigger.ogg",
    "mark_cleared.ogg",
    "match_3.ogg",
    "match_bomb.ogg",
    "match_bomb_and_bomb.ogg",
    "match_bomb_and_line.ogg",
    "match_butterfly.ogg",
    "match_key.ogg",
    "match_lamp.ogg",
    "match_lamp_and_lamp.ogg",
    "match_line.ogg",
    "mismatch.ogg",
    "no_more_matches.ogg",
    "relic_piece_fly.ogg",
    "sfx_blaster_disappear.ogg",
    "sfx_blaster_fire.ogg",
    "sfx_blaster_shake.ogg",
    "snake_jump.ogg",
    "snake_land.ogg",
    "soil_destroy.ogg",
    "star_achieved.ogg",
    "stg_genies_wheel_win_03.ogg",
    "stone_cracks.ogg",
};

struct Decoded {
    int channels = 0;
    long rate = 0;
    std::vector<std::vector<float>> samples;  // per channel

    // Measured on the first channel, since a read appends the same number of samples to each:
    // 66150 samples at 44100 Hz are 1.5 s. Without channels it answers 0 instead of indexing an
    // empty vector.
    double seconds() const {
        return samples.empty() ? 0.0 : static_cast<double>(samples[0].size()) / rate;
    }
};

// Reads the whole stream into memory. Answers nullopt if the file does not open as Vorbis or if a
// read reports an error, so a damaged stretch in the middle fails the sound instead of shortening
// it. Once the file is open, both ways out go through ov_clear, which also closes it.
std::optional<Decoded> decode(const std::string& path) {
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) {
        return std::nullopt;
    }
    const vorbis_info* info = ov_info(&file, -1);
    // Channel count and rate are copied because info belongs to the open file and must not be used
    // after ov_clear.
    Decoded d{info->channels, info->rate, std::vector<std::vector<float>>(info->channels)};
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        const long n = ov_read_float(&file, &pcm, 4096, &section);
        if (n < 0) {
            ov_clear(&file);
            return std::nullopt;
        }
        if (n == 0) {
            break;
        }
        // n counts samples per channel, not in total. The buffers behind pcm belong to libvorbis
        // and hold only until the next read, so they are copied at once.
        for (int c = 0; c < d.channels; ++c) {
            d.samples[c].insert(d.samples[c].end(), pcm[c], pcm[c] + n);
        }
    }
    ov_clear(&file);
    return d;
}

float peak(const Decoded& d) {
    float p = 0.0f;
    for (const auto& ch : d.samples) {
        for (float x : ch) {
            p = std::max(p, std::abs(x));
        }
    }
    return p;
}

// Pools the samples of all channels into one mean. The sum is kept in double because a music file
// adds up more than half a million squares.
double rms(const Decoded& d) {
    double sum = 0.0;
    std::size_t n = 0;
    for (const auto& ch : d.samples) {
        for (float x : ch) {
            sum += static_cast<double>(x) * x;
        }
        n += ch.size();
    }
    return n == 0 ? 0.0 : std::sqrt(sum / static_cast<double>(n));
}

// The file the game would open for this name, through the "music" folder of the assets.
std::string locate(const std::string& name) {
    return engine::FileSystem::instance().fullPathFor("music/" + name);
}

// Runs the generator and answers its standard output and exit status.
std::pair<std::string, int> runTool(const std::string& args) {
    // Only the program's path is quoted here; args reach the shell as they are, so callers quote
    // their own paths. Error output is folded into the same text.
    const std::string command = std::string("'") + VELLOMAR_SOUNDS_TOOL + "' " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return {"", -1};
    }
    std::string out;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        out += buffer;
    }
    const int status = pclose(pipe);
    // A program ended by a signal gives -1, as does a pipe that did not open, so neither can pass
    // for the 0 or 2 the tests expect.
    return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// A file that cannot be opened gives an empty string, not an error.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Expectation {
    std::string name;
    double minSeconds;
    double maxSeconds;
    bool music;
};

std::vector<Expectation> everySound() {
    std::vector<Expectation> all;
    for (const auto& m : kMusic) {
        all.push_back({m, 15.0, 30.0, true});
    }
    for (const auto& e : kEffects) {
        all.push_back({e, 0.1, 1.5, false});
    }
    return all;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Expectation; otherwise failing cases print as raw bytes.
void PrintTo(const Expectation& e, std::ostream* os) {
    *os << e.name;
}

class SoundFileTest : public ::testing::TestWithParam<Expectation> {};

TEST_P(SoundFileTest, DecodesToAnAudibleSoundOfTheExpectedShape) {
    const Expectation& e = GetParam();
    const std::string path = locate(e.name);
    ASSERT_FALSE(path.empty()) << e.name << " is not in the assets";
    const std::optional<Decoded> d = decode(path);
    ASSERT_TRUE(d.has_value()) << path << " does not decode";
    EXPECT_EQ(d->rate, 44100);
    if (e.music) {
        EXPECT_TRUE(d->channels == 1 || d->channels == 2) << d->channels;
    } else {
        EXPECT_EQ(d->channels, 1);
    }
    EXPECT_GE(d->seconds(), e.minSeconds);
    EXPECT_LE(d->seconds(), e.maxSeconds);
    // Normalised near -1 dBFS: clearly audible, never clipped.
    EXPECT_GT(peak(*d), 0.7f);
    EXPECT_LT(peak(*d), 1.0f);
    // Peak alone would pass a single click in silence: one sample of 0.8 in a second at 44100 Hz
    // has an rms of 0.8 / 210, about 0.004.
    EXPECT_GT(rms(*d), 0.03);
    for (const auto& ch : d->samples) {
        // Must stop the test here, as front() and back() are undefined on an empty vector.
        ASSERT_FALSE(ch.empty());
        if (e.music) {
            // A seamless loop: the end flows into the start without a jump.
            EXPECT_LT(std::abs(ch.back() - ch.front()), 0.05f) << e.name;
        } else {
            // Faded in and out, so starting or finishing the effect cannot click.
            EXPECT_LT(std::abs(ch.front()), 0.02f) << e.name;
            EXPECT_LT(std::abs(ch.back()), 0.02f) << e.name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllSounds, SoundFileTest, ::testing::ValuesIn(everySound()),
                         [](const auto& info) {
                             // Case names may hold only letters, digits and underscores, so ".ogg"
                             // is cut off: "cascade1.ogg" becomes "cascade1".
                             std::string n = info.param.name.substr(0, info.param.name.size() - 4);
                             std::replace(n.begin(), n.end(), '-', '_');
                             return n;
                         });

TEST(SoundGeneratorTest, EverySoundIsItsOwn) {
    // Numbered families (cascade1..4, mamulet_01..08) must differ, not repeat one recipe.
    std::set<std::string> distinct;
    for (const auto& e : everySound()) {
        const std::optional<Decoded> d = decode(locate(e.name));
        ASSERT_TRUE(d.has_value()) << e.name;
        const auto& pcm = d->samples.front();
        // The raw bytes of the first channel serve as the key, so only sample-for-sample copies
        // collapse into one entry.
        distinct.insert(
            std::string(reinterpret_cast<const char*>(pcm.data()), pcm.size() * sizeof(float)));
    }
    EXPECT_EQ(distinct.size(), everySound().size());
}

TEST(SoundGeneratorTest, ListNamesExactlyTheFilesOfTheSoundTable) {
    const auto [out, status] = runTool("--list");
    ASSERT_EQ(status, 0) << out;
    std::set<std::string> listed;
    std::size_t lines = 0;
    // Takes only lines closed by a newline. With error output folded in, a stray warning line
    // would count as a listed file and fail the comparison.
    for (std::size_t at = 0, end; (end = out.find('\n', at)) != std::string::npos; at = end + 1) {
        listed.insert(out.substr(at, end - at));
        ++lines;
    }
    std::set<std::string> expected;
    for (const auto& e : everySound()) {
        expected.insert("music/" + e.name);
    }
    EXPECT_EQ(listed, expected);
    // The set has already swallowed repeats, so the raw line count is what reveals them.
    EXPECT_EQ(lines, expected.size()) << "a file is listed twice";
}

TEST(SoundGeneratorTest, WritesTheSameBytesOnEveryRun) {
    // The process id keeps test runs at the same time out of each other's folder; clearing it
    // first keeps leftovers out of the file count below.
    const fs::path dir =
        fs::temp_directory_path() / ("vellomar-sounds-" + std::to_string(getpid()));
    fs::remove_all(dir);
    const auto [out, status] =
        runTool("--jobs 1 --out '" + dir.string() + "' button1.ogg match_bomb.ogg mainmenu.ogg");
    ASSERT_EQ(status, 0) << out;
    for (const char* name : {"button1.ogg", "match_bomb.ogg", "mainmenu.ogg"}) {
        const std::string again = readFile((dir / "music" / name).string());
        // Two unreadable files would compare equal as empty strings, hence this check first. The
        // comparison itself sits in EXPECT_TRUE so that a mismatch does not print whole binary
        // files.
        EXPECT_FALSE(again.empty()) << name;
        EXPECT_TRUE(again == readFile(locate(name))) << name << " differs between runs";
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "music"), fs::directory_iterator()), 3)
        << "only the files asked for are written";
    fs::remove_all(dir);
}

TEST(SoundGeneratorTest, RefusesWrongArgumentsWithUsage) {
    for (const char* args : {"", "--bogus", "--out", "--list --jobs 0", "--list nosuch.ogg"}) {
        const auto [out, status] = runTool(args);
        // The exact status matters: a crash or a failed start gives another value, so it is not
        // mistaken for a refusal.
        EXPECT_EQ(status, 2) << args;
        EXPECT_FALSE(out.empty()) << args;
    }
}

}  // namespace
