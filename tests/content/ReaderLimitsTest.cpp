// Numbers and sizes the content readers cannot hold: each is refused with a message naming
// the file and the value, or read as the nearest value that can be held. The sanitizers
// catch the undefined conversions these once made.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "ContentFixture.h"
#include "engine/content/Label.h"
#include "engine/content/LayoutPrototype.h"
#include "engine/content/ParticleConfig.h"
#include "engine/content/ParticleSystem.h"
#include "engine/content/Plist.h"
#include "engine/content/SpriteSheet.h"
#include "engine/content/TimelineData.h"

namespace {

using content_test::ContentTest;

// Parses text that must be refused and hands back the message for the caller to match. The path
// only names the layout in that message, since the text itself is passed in. The checks are the
// EXPECT kind, so a failure here still returns whatever message there is.
std::string layoutError(const std::string& json) {
    std::string error;
    EXPECT_EQ(engine::parseLayout(json, "dialog/Limits.csb", &error), nullptr) << json;
    EXPECT_NE(error.find("dialog/Limits.csb"), std::string::npos) << error;
    return error;
}

TEST(ReaderLimitsTest, LayoutNumbersFramesAndOutlinesOutOfRangeAreRefused) {
    struct Case {
        const char* json;
        const char* message;
    };
    // 1e39 fits a double but is beyond the largest float, about 3.4e38, so those values parse as
    // JSON and must be caught before they are narrowed. The two extreme frames are each out of
    // range, and they also lie further apart than an int can express.
    const Case cases[] = {
        {R"({"root":{"rotation":1e39}})", "\"rotation\" must be a number within float range"},
        {R"({"root":{"position":[1e39,0]}})", "\"position\" must be [x, y]"},
        {R"({"root":{"scale":-1e300}})", "\"scale\" must be [x, y]"},
        {R"({"root":{"type":"text","outlineWidth":30000}})",
         "\"outlineWidth\" must be from 0 to 64 (found 30000)"},
        {R"({"root":{"type":"text","outlineWidth":-1}})", "\"outlineWidth\" must be from 0 to 64"},
        {R"({"root":{"timeline":[{"property":"opacity","keys":[{"frame":2147483647,"value":1},
            {"frame":-2147483648,"value":0}]}]}})",
         "\"frame\" must be a frame from 0 to 5184000 (found"},
        {R"({"root":{},"timeline":{"duration":2147483647}})",
         "\"duration\" must be a frame from 0 to 5184000 (found 2147483647)"},
        {R"({"root":{"timeline":[{"property":"rotation","keys":[{"frame":0,"value":1e39}]}]}})",
         "within float range"},
    };
    for (const Case& c : cases) {
        const std::string error = layoutError(c.json);
        EXPECT_NE(error.find(c.message), std::string::npos) << c.json << "\n" << error;
    }
}

// A prototype built by a tool may hold values JSON has no words for; the writer still
// writes text that reads back (it once wrote "[ , 0.0 ]").
TEST(ReaderLimitsTest, WrittenLayoutsAlwaysParseBack) {
    engine::LayoutPrototype proto;
    proto.path = "dialog/Written.csb";
    proto.root.x = std::numeric_limits<float>::infinity();
    proto.root.y = -std::numeric_limits<float>::infinity();
    proto.root.rotation = std::numeric_limits<float>::quiet_NaN();
    const std::string text = engine::writeLayout(proto);
    ASSERT_FALSE(text.empty());
    std::string error;
    auto again = engine::parseLayout(text, proto.path, &error);
    ASSERT_TRUE(again) << error << "\n" << text;
    // Each infinity comes back as the largest finite float of its sign, and NaN, which has no
    // nearest number, as 0. The comparison is exact, so the writer must print enough digits to
    // restore that float, without rounding up to a value the parser would refuse as out of range.
    EXPECT_EQ(again->root.x, std::numeric_limits<float>::max());
    EXPECT_EQ(again->root.y, -std::numeric_limits<float>::max());
    EXPECT_EQ(again->root.rotation, 0.0f);
}

TEST(ReaderLimitsTest, KeyframesAtTheEndsOfIntBlendWithoutOverflow) {
    engine::TimelineTrack track;
    track.property = engine::TimelineProperty::Opacity;
    engine::Keyframe first;
    first.frame = std::numeric_limits<int>::min();
    first.value[0] = 0;
    // Copying the first key leaves the two differing only in frame and value.
    engine::Keyframe last = first;
    last.frame = std::numeric_limits<int>::max();
    last.value[0] = 200;
    track.keys = {first, last};
    // The keys are 4294967295 frames apart, which overflows if subtracted as int. Frame 0 lies
    // 2147483648 / 4294967295 of the way along, about one half, so the blend of 0 and 200 gives
    // about 100.
    const engine::TrackSample middle = engine::sampleTrack(track, 0.0f);
    EXPECT_NEAR(middle.value[0], 100.0f, 1.0f);
}

// Counts the node itself and everything below it, so a leaf gives 1. The pointer is followed at
// once and must not be null.
int countNodes(const engine::Node* node) {
    int n = 1;
    for (const engine::Node* child : node->getChildren()) {
        n += countNodes(child);
    }
    return n;
}

// A layout that includes itself three times: the nesting limit alone would let it grow as
// 3^16 nodes. The tree stops at the node budget and the file is named once.
TEST_F(ContentTest, SelfIncludingLayoutsStopAtTheNodeBudget) {
    const std::string self = R"({"root":{"children":[
        {"name":"a","type":"layout","file":"layout/self.csb"},
        {"name":"b","type":"layout","file":"layout/self.csb"},
        {"name":"c","type":"layout","file":"layout/self.csb"}]}})";
    // Registering the text under the same path its children name is what closes the loop, with no
    // file needed.
    ASSERT_TRUE(engine::LayoutLoader::instance().addLayoutText("layout/self.csb", self));
    ::testing::internal::CaptureStderr();
    engine::Node* root = engine::loadLayout("layout/self.csb");
    const std::string message = ::testing::internal::GetCapturedStderr();
    // A refused layout still returns the part of the tree already built, so the root can be walked
    // here.
    const int nodes = countNodes(root);
    EXPECT_LE(nodes, 10010);
    EXPECT_GT(nodes, 1000);  // it still builds what fits
    EXPECT_NE(message.find("layout layout/self.csb: its nested layouts would build more than"),
              std::string::npos)
        << message;
    // Many nested includes run into the budget, yet one newline in the captured text shows that
    // the message was written a single time.
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
}

TEST_F(ContentTest, AnAbsurdOutlineIsDrawnAtTheWidest) {
    auto* huge = engine::Label::createWithTTF("W", "dejavu/DejaVuSans.ttf", 24);
    // An outline widens a label on both sides, so doubling this width in int would overflow unless
    // it is limited first. At 64 it adds 128 to the width, which together with one 24-point letter
    // stays under the 300 checked below.
    huge->enableOutline({0, 0, 0, 255}, std::numeric_limits<int>::max());
    auto* widest = engine::Label::createWithTTF("W", "dejavu/DejaVuSans.ttf", 24);
    widest->enableOutline({0, 0, 0, 255}, 64);
    EXPECT_EQ(huge->getContentSize(), widest->getContentSize());
    EXPECT_LT(huge->getContentSize().width, 300);
}

// The argument follows the maxParticles key directly, so it must begin with that key's value.
// Further key and value pairs may come after it.
std::string particleList(const std::string& extra) {
    return "<plist><dict><key>maxParticles</key>" + extra + "</dict></plist>";
}

TEST(ReaderLimitsTest, ParticleListsKeepTheirNumbersInRange) {
    struct Refused {
        const char* list;
        const char* message;
    };
    // The last two are brought into int range before the limit is tested, so the message reports
    // 2147483647 and not the number as written.
    const Refused refused[] = {
        {"<integer>2000000000</integer>",
         "\"maxParticles\" must be at most 10000 (found 2000000000)"},
        {"<integer>9223372036854775807</integer>", "(found 2147483647)"},
        {"<real>1e300</real>", "(found 2147483647)"},
    };
    for (const Refused& r : refused) {
        std::string error;
        auto plist = engine::parsePlist(particleList(r.list));
        // The list is well formed as a plist, so the refusal has to come from the particle reader
        // and not from the parser.
        ASSERT_TRUE(plist);
        EXPECT_FALSE(engine::parseParticleConfig(*plist, &error));
        EXPECT_NE(error.find(r.message), std::string::npos) << error;
    }
    // Not a number, or beyond float range: the value's default.
    auto plist = engine::parsePlist(particleList(
        "<integer>20</integer><key>startColorRed</key><real>nan</real>"
        "<key>angle</key><real>1e300</real><key>emitterType</key><real>-1e300</real>"));
    ASSERT_TRUE(plist);
    auto config = engine::parseParticleConfig(*plist);
    ASSERT_TRUE(config);
    // Each unusable value falls back on its own: the count of 20 beside them is kept, and the
    // config as a whole is accepted.
    EXPECT_EQ(config->maxParticles, 20);
    EXPECT_EQ(config->startColour.r, 1.0f);
    EXPECT_EQ(config->angle, 0.0f);
    EXPECT_EQ(config->mode, engine::ParticleConfig::Mode::Gravity);
}

TEST_F(ContentTest, AParticleSystemBoundsItsCountAndItsColours) {
    engine::ParticleConfig config;
    config.maxParticles = std::numeric_limits<int>::max();
    config.emissionRate = 1000;
    config.life = 1;
    config.startSize = 4;
    // One component is not a number, one is above 1 and one is below 0, so each way of missing the
    // range of a colour byte reaches the drawing code.
    config.startColour = {std::nanf(""), 2.0f, -1.0f, 1.0f};
    auto* system = engine::ParticleSystem::createWithConfig(config, "");
    // This config was filled in by hand and did not pass through parseParticleConfig, so the
    // system has to apply the limit itself. The reader refuses a count that is too high, whereas
    // the system lowers it.
    EXPECT_EQ(system->getConfig().maxParticles, engine::ParticleConfig::kMaxParticles);
    scene()->addChild(system);
    app().advance(0.1f);
    // At 1000 particles a second, 0.1 s leaves some alive. Without any, the render below would
    // pass no colour through the conversion under test.
    ASSERT_GT(system->getParticleCount(), 0u);
    EXPECT_GT(render(system).size(), 0u);  // drawn without converting NaN to a byte
}

TEST(ReaderLimitsTest, PlistIntegersAreExactAndConvertToTheNearest) {
    auto plist = engine::parsePlist(
        "<dict><key>big</key><integer>9223372036854775807</integer>"
        "<key>small</key><integer>-9223372036854775808</integer>"
        "<key>real</key><real>1e300</real><key>nan</key><real>nan</real></dict>");
    ASSERT_TRUE(plist);
    // A double has 53 bits of precision and would turn this into 9223372036854775808, so matching
    // every digit shows that the integer did not pass through one.
    EXPECT_EQ(plist->string("big"), "9223372036854775807");
    // The two numbers after the key are the lowest and highest results allowed, and a value
    // outside them becomes the nearer one.
    EXPECT_EQ(plist->integer("big", 0, 100), 100);
    EXPECT_EQ(plist->integer("small", -5, 5), -5);
    EXPECT_EQ(plist->integer("real", 0, 7), 7);
    // NaN has no nearest integer, so the fourth argument, the fallback of 3, is returned.
    EXPECT_EQ(plist->integer("nan", 0, 7, 3), 3);
    // With the full 64-bit range allowed, the largest value must come through unchanged.
    EXPECT_EQ(plist->find("big")->asInteger(std::numeric_limits<std::int64_t>::min(),
                                            std::numeric_limits<std::int64_t>::max()),
              std::numeric_limits<std::int64_t>::max());
}

TEST(ReaderLimitsTest, SheetSizesAndFormatsOutOfRangeReadAsAbsent) {
    auto plist = engine::parsePlist(
        "<dict><key>frames</key><dict/><key>metadata</key><dict>"
        "<key>format</key><integer>9223372036854775807</integer>"
        "<key>size</key><string>{1e30,-1e30}</string></dict></dict>");
    ASSERT_TRUE(plist);
    std::string error;
    auto sheet = engine::parseSpriteSheet(*plist, &error);
    // Metadata that cannot be held does not spoil the sheet: it still parses, with a texture size
    // of 0 by 0.
    ASSERT_TRUE(sheet) << error;
    EXPECT_EQ(sheet->textureWidth, 0);
    EXPECT_EQ(sheet->textureHeight, 0);
}

}  // namespace
