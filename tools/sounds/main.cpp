// vellomar-sounds: synthesizes the game's music and sound effects as Ogg Vorbis files
// under a generated-assets folder. Run by the build; see docs/sounds.md.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tools/sounds/SoundTable.h"
#include "tools/sounds/VorbisWriter.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage =
    "usage: vellomar-sounds --list\n"
    "       vellomar-sounds --out DIR [--jobs N] [FILE...]\n"
    "  --list     print the logical path of every file it writes, one a line\n"
    "  --out DIR  write the files under DIR (the generated-assets folder)\n"
    "  --jobs N   synthesize on N threads (default: up to 4)\n"
    "  FILE       only these files (logical path or bare name, e.g. button1.ogg)\n";

struct Options {
    bool list = false;
    std::string out;
    // 0 means not given, and writeAll then picks the number of threads.
    unsigned jobs = 0;
    std::vector<std::string> only;
};

// Accepts 1 to 999. The limit of three digits, checked before the conversion, keeps stoul from
// throwing on text or on a number too large; "0" and "000" are refused as well.
std::optional<unsigned> parseJobs(const std::string& text) {
    if (text.empty() || text.size() > 3 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    const unsigned n = static_cast<unsigned>(std::stoul(text));
    return n == 0 ? std::nullopt : std::optional<unsigned>(n);
}

std::optional<Options> parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that lacks its value fails its own branch, falls through to the last one
        // because it starts with a dash, and ends in the usage text.
        const bool hasValue = i + 1 < argc;
        if (arg == "--list") {
            o.list = true;
        } else if (arg == "--out" && hasValue) {
            o.out = argv[++i];
        } else if (arg == "--jobs" && hasValue) {
            const auto jobs = parseJobs(argv[++i]);
            if (!jobs) {
                return std::nullopt;
            }
            o.jobs = *jobs;
        } else if (!arg.empty() && arg[0] != '-') {
            o.only.push_back(arg);
        } else {
            return std::nullopt;
        }
    }
    if (!o.list && o.out.empty()) {
        return std::nullopt;
    }
    return o;
}

// An empty list selects everything. A bare name matches in any folder, so it can select more than
// one file.
bool selected(const sounds::SoundFile& file, const std::vector<std::string>& only) {
    if (only.empty()) {
        return true;
    }
    const std::string name = fs::path(file.path).filename().string();
    return std::find(only.begin(), only.end(), file.path) != only.end() ||
           std::find(only.begin(), only.end(), name) != only.end();
}

// The names asked for that the table does not know, so a typo is reported, not ignored.
std::vector<std::string> unknownNames(const std::vector<std::string>& only) {
    std::vector<std::string> unknown;
    for (const std::string& want : only) {
        const auto& table = sounds::soundTable();
        // Asking selected() with a one-name list keeps this check in step with the matching used
        // for writing and listing.
        const bool known = std::any_of(table.begin(), table.end(),
                                       [&](const auto& f) { return selected(f, {want}); });
        if (!known) {
            unknown.push_back(want);
        }
    }
    return unknown;
}

// FNV-1a of the path: a stable Ogg serial number per file.
std::uint32_t serialFor(const std::string& path) {
    std::uint32_t h = 2166136261u;
    // Reading the bytes as unsigned keeps those above 127 from being sign-extended, which would
    // make the hash depend on the platform's char. The multiplication wraps modulo 2^32 by design
    // of the hash.
    for (unsigned char c : path) {
        h = (h ^ c) * 16777619u;
    }
    return h;
}

// Writes next to the target and renames, so an interrupted build never leaves a truncated
// file that looks finished.
bool writeOne(const sounds::SoundFile& file, const fs::path& root, std::string& error) {
    const fs::path target = root / file.path;
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    if (ec) {
        error = "cannot create " + target.parent_path().string() + ": " + ec.message();
        return false;
    }
    // The temporary file sits in the target's own folder, so the rename stays within one file
    // system: music/button1.ogg is first written as music/button1.ogg.part.
    const fs::path temp = target.string() + ".part";
    if (!sounds::writeOggVorbis(file.make(), temp.string(), serialFor(file.path), error)) {
        // The result of the removal is ignored so that error keeps the encoder's message.
        fs::remove(temp, ec);
        return false;
    }
    // writeOggVorbis has closed the file by now, and the rename replaces a target left by an
    // earlier run.
    fs::rename(temp, target, ec);
    if (ec) {
        error = "cannot rename " + temp.string() + ": " + ec.message();
        return false;
    }
    return true;
}

int writeAll(const Options& o) {
    // These point into the sound table, so its entries must stay in place until the threads are
    // joined.
    std::vector<const sounds::SoundFile*> work;
    for (const sounds::SoundFile& f : sounds::soundTable()) {
        if (selected(f, o.only)) {
            work.push_back(&f);
        }
    }
    // The longest jobs (music) first, so the threads finish together.
    std::stable_partition(work.begin(), work.end(),
                          [](const auto* f) { return f->kind == sounds::SoundKind::Music; });
    // hardware_concurrency may answer 0 when the count is unknown, which the clamp turns into 1;
    // 16 cores give 4. A number from --jobs is not capped at 4.
    const unsigned jobs =
        o.jobs != 0 ? o.jobs : std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex report;
    auto worker = [&] {
        // The atomic increment hands each index to one worker, so no file is written twice. A
        // worker stops at its first index past the end, and after a failed file it carries on with
        // the next.
        for (std::size_t i = next++; i < work.size(); i = next++) {
            std::string error;
            if (!writeOne(*work[i], o.out, error)) {
                // The lock keeps messages from several threads from overlapping on stderr.
                const std::lock_guard<std::mutex> lock(report);
                std::fprintf(stderr, "vellomar-sounds: %s\n", error.c_str());
                failed = true;
            }
        }
    };
    std::vector<std::thread> threads;
    // Three files with four jobs start three threads; with no work none start and the result is 0.
    for (unsigned t = 0; t < std::min<std::size_t>(jobs, work.size()); ++t) {
        threads.emplace_back(worker);
    }
    // The workers use this function's locals by reference, so all must finish before it returns.
    for (std::thread& t : threads) {
        t.join();
    }
    return failed ? 1 : 0;
}

}  // namespace

// Exits with 2 for a bad command line or unknown name, before anything is written, with 1 if a
// file failed, and otherwise with 0.
int main(int argc, char** argv) {
    const std::optional<Options> options = parse(argc, argv);
    if (!options) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // Checked ahead of --list too, so a misspelt name fails there instead of printing an empty
    // list. The first unknown name is the one reported.
    const std::vector<std::string> unknown = unknownNames(options->only);
    if (!unknown.empty()) {
        std::fprintf(stderr, "vellomar-sounds: no such sound: %s\n", unknown.front().c_str());
        return 2;
    }
    // --list wins when --out is given as well: the names are printed and no file is made.
    if (options->list) {
        for (const sounds::SoundFile& f : sounds::soundTable()) {
            if (selected(f, options->only)) {
                std::printf("%s\n", f.path.c_str());
            }
        }
        return 0;
    }
    return writeAll(*options);
}
