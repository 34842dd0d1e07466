// vellomar-fuzz-seeds SOURCE GENERATED CORPORA: writes the seed corpus of every harness
// into CORPORA/<name>/ from the shipped assets and test fixtures under SOURCE and the
// generated assets under GENERATED, plus a few made here (stores, nesting at the limit).
// Seeds are named by a hash of their bytes, so running it again adds nothing twice.
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/StoreCodec.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes exact, which matters because seeds are named by their content.
std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int written = 0;

// Folds each byte into a 64-bit hash by xor and multiply, relying on the wrap-around of unsigned
// arithmetic, and uses the 16 hex digits as the file name. Equal bytes give an equal name within a
// target's folder, so a name that exists is left alone and not counted.
void seed(const fs::path& corpora, const char* target, const std::string& bytes) {
    std::uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : bytes) {
        hash = (hash ^ c) * 1099511628211ull;
    }
    char name[32];
    std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(hash));
    const fs::path dir = corpora / target;
    fs::create_directories(dir);
    if (!fs::exists(dir / name)) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
        ++written;
    }
}

// Writes the value without white space between tokens, so levels that differ only in formatting
// become the same seed.
std::string compact(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return {buffer.GetString(), buffer.GetSize()};
}

// A catalogue seeds the levels harness whole (with its kinds file) and the board harness
// one level at a time.
void catalogue(const fs::path& corpora, const fs::path& file) {
    const std::string levels = readAll(file);
    const fs::path types = file.parent_path() / "levelsType.json";
    // The zero byte is where the levels harness splits its input. With no types file beside the
    // catalogue, the second part is the same "[0]" the harness falls back to.
    seed(corpora, "levels", levels + '\0' + (fs::exists(types) ? readAll(types) : "[0]"));
    rapidjson::Document document;
    document.Parse(levels.c_str(), levels.size());
    // The whole text is already seeded by now, so a catalogue of the wrong shape loses only its
    // per-level seeds.
    if (document.HasParseError() || !document.IsObject() || !document.HasMember("levels") ||
        !document["levels"].IsArray()) {
        return;
    }
    for (const rapidjson::Value& level : document["levels"].GetArray()) {
        seed(corpora, "board", compact(level));
    }
}

// Picks the harness by file name first, then by extension, and looks into the bytes where an
// extension alone does not decide. Files that match no branch give no seed.
void classify(const fs::path& corpora, const fs::path& file) {
    const std::string name = file.filename().string();
    const std::string ext = file.extension().string();
    if (name == "levels.json") {
        catalogue(corpora, file);
        return;
    }
    const std::string bytes = readAll(file);
    if (ext == ".csb") {
        seed(corpora, "layout", bytes);
    } else if (ext == ".plist" || ext == ".atlas") {
        const bool particles = bytes.find("maxParticles") != std::string::npos;
        seed(corpora, particles ? "particle" : "sheet", bytes);
    } else if (ext == ".json" && bytes.find("\"animations\"") != std::string::npos) {
        seed(corpora, "skeleton", bytes);
    }
}

// Walks the tree with error codes in place of exceptions, so a missing root or a failed step ends
// the walk quietly. An error on a single file only skips that file, because a successful increment
// clears the code before the loop tests it again.
void scan(const fs::path& corpora, const fs::path& root) {
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // The limit is 4 MiB. When file_size fails it returns the largest possible value, so that
        // file is skipped too.
        if (it->is_regular_file(ec) && it->file_size(ec) < (4u << 20)) {
            classify(corpora, it->path());
        }
    }
}

// Makes two stores: an empty one, and one that mixes integers, a flag, a string and raw bytes, so
// that mutations start from several kinds of entry.
void madeStores(const fs::path& corpora) {
    using engine::store::Value;
    seed(corpora, "store", [] {
        const auto bytes = engine::store::encode({});
        return std::string(bytes.begin(), bytes.end());
    }());
    engine::store::Values values;
    values["toplevel"] = Value(std::int64_t{12});
    // This is 2^32 + 3, so it does not fit in 32 bits.
    values["TotalGold"] = Value(std::int64_t{4294967299});
    values["rateok"] = Value(true);
    values["HeartEntryTime"] = Value(std::string("1800000000"));
    values["time_rate"] = Value(std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8});
    const auto bytes = engine::store::encode(values);
    seed(corpora, "store", std::string(bytes.begin(), bytes.end()));
}

// Nesting just inside and just past the readers' limit, so that mutations start at the edge.
void madeNesting(const fs::path& corpora) {
    // The wrapping adds to the depth: in the levels text, 63 brackets inside one object nest 64
    // deep.
    for (int depth : {63, 65}) {
        const std::string open(static_cast<std::size_t>(depth), '[');
        const std::string close(static_cast<std::size_t>(depth), ']');
        seed(corpora, "levels", "{\"levels\":" + open + close + "}");
        seed(corpora, "layout", "{\"root\":{\"children\":" + open + close + "}}");
        std::string plist = "<plist>";
        for (int i = 0; i < depth; ++i) {
            plist += "<array>";
        }
        for (int i = 0; i < depth; ++i) {
            plist += "</array>";
        }
        seed(corpora, "sheet", plist + "</plist>");
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: vellomar-fuzz-seeds SOURCE GENERATED CORPORA\n");
        return 2;
    }
    const fs::path source = argv[1];
    const fs::path corpora = argv[3];
    scan(corpora, source / "assets");
    scan(corpora, source / "tests" / "data");
    // The generated tree is scanned whole, while only two folders are taken from the source tree.
    scan(corpora, argv[2]);
    madeStores(corpora);
    madeNesting(corpora);
    std::printf("vellomar-fuzz-seeds: %d new seeds in %s\n", written, corpora.c_str());
    return 0;
}
