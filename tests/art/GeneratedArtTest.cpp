// Checks the generated sprite sheets and images as the game will read them: every name the
// game looks up is there, each sheet's property list agrees with its texture, and each
// packed frame holds exactly the pixels of its drawing.

#include <cairo.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "SheetFile.h"
#include "tools/art/FrameTable.h"
#include "tools/art/Paint.h"

namespace fs = std::filesystem;
using arttest::Rect;
using arttest::SheetFile;
using arttest::SheetFrame;

namespace {

// The build passes this directory in as a macro. Sheets, standalone images and the font copy are
// all looked up below it.
const fs::path kAssets = VELLOMAR_GENERATED_ASSETS;

// Frames with text are drawn in the game font, as the build step draws them.
class GameFont : public ::testing::Environment {
public:
    // Runs once before the first test. The pixel comparison draws frames afresh, and text in any
    // other font would differ from the packed sheets.
    void SetUp() override { art::setGameFont(VELLOMAR_ART_FONT); }
};
// Registration has to happen before RUN_ALL_TESTS, which the initialiser of a global ensures.
// GoogleTest owns the environment from here on, so nothing deletes it; the pointer itself is not
// used again.
[[maybe_unused]] ::testing::Environment* const kGameFont =
    ::testing::AddGlobalTestEnvironment(new GameFont);

// The extension carries its own dot, as in ".plist" or ".png".
fs::path sheetPath(const std::string& sheet, const char* ext) {
    return kAssets / "image" / "plist" / (sheet + ext);
}

// Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty string,
// so callers see it as a wrong size or a difference in content.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Parses the sheets once for the whole suite and hands them to the tests read-only, so no test can
// change what the next one sees.
class GeneratedSheets : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        sheets_ = new std::map<std::string, SheetFile>;
        for (const std::string& name : art::FrameTable::sheetNames()) {
            std::string error;
            auto sheet = arttest::readSheetFile(sheetPath(name, ".plist"), error);
            // Stops at the first unreadable sheet, before the empty optional would be dereferenced
            // on the next line.
            ASSERT_TRUE(sheet) << name << ": " << error;
            (*sheets_)[name] = *sheet;
        }
    }
    static void TearDownTestSuite() {
        delete sheets_;
        // Cleared so that a repeated run of the suite starts from a new map and not from a
        // dangling pointer.
        sheets_ = nullptr;
    }
    static const std::map<std::string, SheetFile>& sheets() { return *sheets_; }

private:
    static std::map<std::string, SheetFile>* sheets_;
};

std::map<std::string, SheetFile>* GeneratedSheets::sheets_ = nullptr;

// The property list gives a turned frame's width and height as they were before the turn, so the
// space taken in the texture has them swapped: a turned frame {10, 20, 30, 50} takes 50 across and
// 30 down from (10, 20).
Rect storedBox(const SheetFrame& f) {
    return f.rotated ? Rect{f.frame.x, f.frame.y, f.frame.h, f.frame.w} : f.frame;
}

// Boxes that only touch do not overlap: with one at x 0 and width 10 and the next at x 10, the
// strict test 10 < 10 fails.
bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST_F(GeneratedSheets, EveryReferencedNameIsAFrameOrAFile) {
    std::set<std::string> frames;
    for (const auto& [sheet, file] : sheets()) {
        for (const auto& [name, f] : file.frames)
            frames.insert(name);
    }
    std::ifstream list(VELLOMAR_ART_NAMES);
    ASSERT_TRUE(list) << VELLOMAR_ART_NAMES;
    int checked = 0;
    for (std::string name; std::getline(list, name);) {
        if (name.empty() || name[0] == '#')
            continue;
        ++checked;
        // A name may be a frame in any sheet or a file path relative to the asset directory;
        // either one satisfies the lookup.
        EXPECT_TRUE(frames.count(name) || fs::is_regular_file(kAssets / name)) << name;
    }
    // Keeps an empty or cut-off list from passing merely because there was nothing to check.
    EXPECT_GT(checked, 200);
}

TEST_F(GeneratedSheets, MetadataNamesTheTextureBesideItWithItsSize) {
    for (const auto& [name, sheet] : sheets()) {
        SCOPED_TRACE(name);
        EXPECT_EQ(sheet.format, 2);
        EXPECT_EQ(sheet.textureFileName, name + ".png");
        auto size = arttest::pngSize(sheetPath(name, ".png"));
        ASSERT_TRUE(size);
        EXPECT_EQ(size->first, sheet.width);
        EXPECT_EQ(size->second, sheet.height);
        EXPECT_FALSE(sheet.frames.empty());
    }
}

TEST_F(GeneratedSheets, FramesLieInsideTheTextureAndApart) {
    int rotated = 0;
    for (const auto& [sheetName, sheet] : sheets()) {
        // Boxes are collected per sheet, and each frame is compared with those before it, so every
        // pair is tested once.
        std::vector<std::pair<std::string, Rect>> boxes;
        for (const auto& [name, f] : sheet.frames) {
            SCOPED_TRACE(name);
            // The limits of the texture apply to the box as stored, while the trimmed size further
            // down is compared with the unturned frame.
            const Rect b = storedBox(f);
            EXPECT_GE(b.x, 0);
            EXPECT_GE(b.y, 0);
            EXPECT_LE(b.x + b.w, sheet.width);
            EXPECT_LE(b.y + b.h, sheet.height);
            // The trimmed box sits inside the original picture and its centre offset (y up)
            // matches where it was cut from.
            const Rect& s = f.sourceColorRect;
            EXPECT_EQ(s.w, f.frame.w);
            EXPECT_EQ(s.h, f.frame.h);
            EXPECT_GE(s.x, 0);
            EXPECT_GE(s.y, 0);
            EXPECT_LE(s.x + s.w, f.sourceWidth);
            EXPECT_LE(s.y + s.h, f.sourceHeight);
            // Both sides are doubled to avoid halves. A piece 40 wide cut at x 10 from a picture
            // 80 wide gives 20 + 40 - 80 = -20, so the offset is -10: its centre lies at 30, ten
            // left of 40. Offsets are whole numbers, so an odd right side fails as well.
            EXPECT_EQ(2 * f.offsetX, 2 * s.x + s.w - f.sourceWidth);
            // The sign flips because picture rows count downwards: 40 high cut at y 10 from 80
            // gives 80 - 20 - 40 = 20, an offset of 10 upwards.
            EXPECT_EQ(2 * f.offsetY, f.sourceHeight - 2 * s.y - s.h);
            rotated += f.rotated;
            for (const auto& [other, ob] : boxes) {
                EXPECT_FALSE(overlap(b, ob)) << "overlaps " << other;
            }
            boxes.emplace_back(name, b);
        }
    }
    // Some tall frames are stored turned, so readers of the sheets meet that case.
    EXPECT_GT(rotated, 0);
}

// Premultiplied pixels survive the PNG round trip up to rounding.
bool samePixel(uint32_t a, uint32_t b) {
    // Compares the four 8-bit channels one by one, each with a tolerance of 2: 0x80 matches 0x82
    // but not 0x83. Comparing the whole words would let a difference in a high channel swamp the
    // rest.
    for (int shift = 0; shift < 32; shift += 8) {
        int da = int((a >> shift) & 0xff) - int((b >> shift) & 0xff);
        if (da > 2 || da < -2)
            return false;
    }
    return true;
}

// Rows lie a stride apart, counted in bytes and possibly wider than the pixels, so the row is
// found before the cast to 32-bit pixels. There is no bounds check: x and y must lie inside the
// surface.
uint32_t pixel(cairo_surface_t* s, int x, int y) {
    const unsigned char* row =
        cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
    return reinterpret_cast<const uint32_t*>(row)[x];
}

// Draws the whole, untrimmed picture on a transparent surface. The caller owns the result and must
// destroy it.
cairo_surface_t* drawFrame(const art::FrameRecipe& spec) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, spec.width, spec.height);
    cairo_t* cr = cairo_create(s);
    spec.draw(cr, spec.width, spec.height);
    cairo_destroy(cr);
    // Cairo asks for a flush before the pixel data is read directly, as pixel() does.
    cairo_surface_flush(s);
    return s;
}

// Counts the pixels of the packed frame that differ from a fresh drawing, undoing the
// clockwise turn of rotated frames: picture pixel (u, v) is stored at (x + h - 1 - v, y + u).
int differingPixels(cairo_surface_t* texture, const SheetFrame& f, cairo_surface_t* drawn) {
    int bad = 0;
    for (int v = 0; v < f.frame.h; ++v) {
        for (int u = 0; u < f.frame.w; ++u) {
            // For a turned frame at (10, 20), 30 wide and 50 high, the picture's top-left pixel
            // sits at x 10 + 50 - 1 = 59, y 20, and its bottom row ends up in column 10.
            const int tx = f.rotated ? f.frame.x + f.frame.h - 1 - v : f.frame.x + u;
            const int ty = f.rotated ? f.frame.y + u : f.frame.y + v;
            // The fresh drawing is untrimmed, so its side of the comparison starts at the trimmed
            // box's corner.
            const uint32_t want = pixel(drawn, f.sourceColorRect.x + u, f.sourceColorRect.y + v);
            bad += !samePixel(pixel(texture, tx, ty), want);
        }
    }
    return bad;
}

TEST_F(GeneratedSheets, PackedPixelsMatchTheirDrawingsAndNothingIsCutOff) {
    const art::FrameTable table = art::buildArtTable();
    // Each texture is loaded once, since many frames share it, and is kept until all recipes have
    // been compared.
    std::map<std::string, cairo_surface_t*> textures;
    for (const auto& [name, sheet] : sheets()) {
        textures[name] = cairo_image_surface_create_from_png(sheetPath(name, ".png").c_str());
        ASSERT_EQ(cairo_surface_status(textures[name]), CAIRO_STATUS_SUCCESS) << name;
    }
    // The recipes drive the loop, not the sheets, so a drawing that never reached its sheet fails
    // too.
    for (const art::FrameRecipe& spec : table.frames()) {
        SCOPED_TRACE(spec.name);
        const auto& frames = sheets().at(spec.sheet).frames;
        auto it = frames.find(spec.name);
        ASSERT_NE(it, frames.end());
        EXPECT_EQ(it->second.sourceWidth, spec.width);
        EXPECT_EQ(it->second.sourceHeight, spec.height);
        cairo_surface_t* drawn = drawFrame(spec);
        EXPECT_EQ(differingPixels(textures[spec.sheet], it->second, drawn), 0);
        // Trimming drops only fully transparent pixels.
        long outside = 0;
        const Rect& r = it->second.sourceColorRect;
        for (int y = 0; y < spec.height; ++y) {
            for (int x = 0; x < spec.width; ++x) {
                bool in = x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
                // The top byte of an ARGB pixel is its alpha; any value but zero outside the box
                // means a visible pixel was cut off.
                outside += !in && (pixel(drawn, x, y) >> 24) != 0;
            }
        }
        EXPECT_EQ(outside, 0);
        cairo_surface_destroy(drawn);
    }
    for (auto& [name, s] : textures)
        cairo_surface_destroy(s);
}

// The six colours must stay apart by shape alone: no two silhouettes may cover nearly the
// same pixels.
TEST(CandyArt, SixColoursHaveSixSilhouettes) {
    const art::FrameTable table = art::buildArtTable();
    std::vector<cairo_surface_t*> masks;
    for (const char* fig : {"fig4", "fig3", "fig1", "fig2", "fig5", "fig9"}) {
        const std::string name = std::string("image/plist/figures/") + fig + ".png";
        for (const art::FrameRecipe& spec : table.frames()) {
            if (spec.name == name)
                masks.push_back(drawFrame(spec));
        }
    }
    // A figure name without a recipe would leave fewer than six masks, and its colour would go
    // uncompared.
    ASSERT_EQ(masks.size(), 6u);
    for (size_t a = 0; a < masks.size(); ++a) {
        for (size_t b = a + 1; b < masks.size(); ++b) {
            int differ = 0, covered = 0;
            // The fixed 80 x 80 walk relies on all six frames being at least that large, because
            // pixel() checks no bounds.
            for (int y = 0; y < 80; ++y) {
                for (int x = 0; x < 80; ++x) {
                    // Half opacity is the threshold, so soft shadows and smoothed edges do not
                    // count as part of the shape.
                    bool ia = (pixel(masks[a], x, y) >> 24) > 128;
                    bool ib = (pixel(masks[b], x, y) >> 24) > 128;
                    differ += ia != ib;
                    covered += ia || ib;
                }
            }
            // More than a tenth of the pixels covered by either shape must belong to just one of
            // them: with 4000 covered, over 400 must differ.
            EXPECT_GT(differ * 100, covered * 10) << "colours " << a + 1 << " and " << b + 1;
        }
    }
    for (auto* m : masks)
        cairo_surface_destroy(m);
}

TEST(StandaloneArt, BackgroundIsAJpegOfTheDesignSize) {
    const std::string jpg = readAll(kAssets / "image/background/gamebg.jpg");
    ASSERT_GT(jpg.size(), 4u);
    EXPECT_EQ(jpg.substr(0, 2), "\xFF\xD8");
    // Walk the markers to the frame header, which holds height then width.
    size_t i = 2;
    int width = 0, height = 0;
    // Reads below reach i + 8, which this bound keeps inside the data. The casts matter because a
    // plain char may be signed, and 0xFF would then compare as -1.
    while (i + 9 < jpg.size() && uint8_t(jpg[i]) == 0xFF) {
        const uint8_t marker = jpg[i + 1];
        // The segment length is big-endian and counts its own two bytes but not the two of the
        // marker, hence the step of 2 + len at the bottom.
        const size_t len = (uint8_t(jpg[i + 2]) << 8) | uint8_t(jpg[i + 3]);
        // These two markers head baseline and progressive frames. After marker, length and one
        // precision byte come height and width: bytes 02 D0 give 720 and 05 00 give 1280. If
        // neither marker turns up, both stay 0 and the checks fail.
        if (marker == 0xC0 || marker == 0xC2) {
            height = (uint8_t(jpg[i + 5]) << 8) | uint8_t(jpg[i + 6]);
            width = (uint8_t(jpg[i + 7]) << 8) | uint8_t(jpg[i + 8]);
            break;
        }
        i += 2 + len;
    }
    EXPECT_EQ(width, 720);
    EXPECT_EQ(height, 1280);
}

TEST(StandaloneArt, FontIsTheInstalledTrueTypeFile) {
    const std::string font = readAll(kAssets / "Font/BPreplay.ttf");
    ASSERT_GE(font.size(), 4u);
    // The explicit length is needed because the text begins with a zero byte; without it the
    // string would be empty.
    EXPECT_EQ(font.substr(0, 4), std::string("\x00\x01\x00\x00", 4));
    EXPECT_EQ(font, readAll(VELLOMAR_ART_FONT));
}

// Runs the generator; answers its exit status and what it printed.
int runTool(const std::string& args, std::string& out) {
    // ctest runs the cases of this file in parallel processes: keep their files apart.
    static int calls = 0;
    // The process id separates parallel processes, and the counter separates calls within one.
    const fs::path log = fs::temp_directory_path() / ("vellomar-art-" + std::to_string(getpid()) +
                                                      "-" + std::to_string(++calls) + ".log");
    // The tool and log paths are quoted here, but args goes to the shell as it is, so callers
    // quote their own paths. Errors join the log because 2>&1 comes after the redirection.
    const std::string cmd =
        std::string("\"") + VELLOMAR_ART_TOOL + "\" " + args + " >\"" + log.string() + "\" 2>&1";
    const int status = std::system(cmd.c_str());
    out = readAll(log);
    fs::remove(log);
    // Anything but a normal exit answers -1, which matches none of the statuses the tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ArtTool, TwoRunsWriteTheSameBytes) {
    const fs::path base =
        fs::temp_directory_path() / ("vellomar-art-determinism-" + std::to_string(getpid()));
    // A process id can come round again, so leftovers of an earlier run are cleared first; they
    // would upset the file count.
    fs::remove_all(base);
    std::string out;
    for (const char* run : {"a", "b"}) {
        ASSERT_EQ(
            runTool("--out \"" + (base / run).string() + "\" --font \"" + VELLOMAR_ART_FONT + "\"",
                    out),
            0)
            << out;
    }
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(base / "a")) {
        if (!entry.is_regular_file())
            continue;
        const fs::path rel = fs::relative(entry.path(), base / "a");
        // A file the second run did not write reads as empty here and so differs from any file
        // with content.
        EXPECT_EQ(readAll(entry.path()), readAll(base / "b" / rel)) << rel;
        ++files;
    }
    // Each sheet with its texture, and every standalone image (backgrounds, particle
    // pieces, the start screen's pictures ...).
    // Each skeleton atlas is a property list beside its texture.
    const std::size_t images = art::buildArtTable().images().size();
    const std::size_t atlases = art::buildArtTable().atlases().size();
    // The number of sheets is written out, a property list and a texture for each of 17, while the
    // other counts follow the table. A change in the number of sheets must be made here too.
    EXPECT_EQ(static_cast<std::size_t>(files), 2 * 17 + images + 2 * atlases);
    fs::remove_all(base);
}

TEST(ArtTool, ListNamesEveryFrameAndImage) {
    std::string out;
    ASSERT_EQ(runTool("--list", out), 0);
    std::set<std::string> listed;
    std::istringstream lines(out);
    for (std::string l; std::getline(lines, l);)
        listed.insert(l);
    const art::FrameTable table = art::buildArtTable();
    // The set drops repeated lines, so the sizes agree only if no name is listed twice and nothing
    // else is printed.
    EXPECT_EQ(listed.size(),
              table.frames().size() + table.images().size() + table.atlases().size());
    EXPECT_TRUE(listed.count("image/plist/figures/fig4.png"));
    EXPECT_TRUE(listed.count("image/background/gamebg.jpg"));
}

TEST(ArtTool, RejectsBadArgumentsAndReportsMissingNames) {
    std::string out;
    // Status 2 stands for a bad command line, here an unknown option and then an option without
    // its value; status 1 further down stands for a failed check.
    EXPECT_EQ(runTool("--frobnicate", out), 2);
    EXPECT_NE(out.find("--frobnicate"), std::string::npos) << out;
    EXPECT_EQ(runTool("--out", out), 2);

    const fs::path names =
        fs::temp_directory_path() / ("vellomar-art-names-" + std::to_string(getpid()) + ".txt");
    // The temporary stream closes at the end of this statement, so the names are on disk before
    // the tool opens the file.
    std::ofstream(names)
        << "# wanted\nimage/plist/figures/fig4.png\nimage/plist/figures/nope.png\n";
    EXPECT_EQ(runTool("--check \"" + names.string() + "\"", out), 1);
    EXPECT_NE(out.find("nope.png"), std::string::npos) << out;
    // Only missing names may be printed; one that was found must not appear.
    EXPECT_EQ(out.find("fig4.png"), std::string::npos) << out;
    fs::remove(names);
    EXPECT_EQ(runTool("--check /nonexistent/names.txt", out), 1);
}

}  // namespace
