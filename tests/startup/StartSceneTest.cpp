// The start scene: the sound switches of its settings panel (shown by the settings check
// box, persisted in the store), the play button's way to the level map, and the character
// that appears only when its skeleton ships.
#include <fstream>
#include <set>
#include <vector>

#include "StartupFixture.h"
#include "engine/content/CheckBox.h"
#include "engine/content/ParticleSystem.h"
#include "engine/content/SkeletonAnimation.h"
#include "engine/content/Sprite.h"
#include "engine/core/FileSystem.h"
#include "game/flow/SplashScene.h"
#include "game/flow/StartScene.h"
#include "game/meta/LevelSelectScene.h"
#include "game/ui/ScalingButton.h"
#include "support/ScreenShape.h"

namespace {

using engine::AudioCall;
using engine::CheckBox;
using startup_test::running;
using startup_test::StartupTest;

// Shows the start scene in a headless app, taps its controls and checks the sound settings, the
// stored switches, the recorded audio calls and the running scene. SetUp loads the shared
// resources, so a test can show the scene at once; where it needs particular switches,
// storeSwitches has to come before showStart. A parameterised subclass repeats the shape checks in
// several window sizes. Two scope objects change the file search paths, one taking the character
// away and one supplying a small substitute, and must exist before the scene is shown; their
// destructors put the paths back.
class StartSceneTest : public StartupTest {
protected:
    // The base goes first because it creates the app and the store folder and fixes the seed that
    // the splash's loading would otherwise take from the clock.
    void SetUp() override {
        StartupTest::SetUp();
        // What the splash leaves behind: the sheets, the catalogue and the pools.
        SplashScene::loadSharedResources();
    }

    // When another scene is running, the new one takes over only with the next frame, hence the
    // step before the lookup. The result is null if no StartScene lies directly under the running
    // scene, so callers check it.
    StartScene* showStart() {
        app().runScene(StartScene::createScene());
        app().step();
        return running<StartScene>();
    }

    static CheckBox* check(StartScene& start, const char* name) {
        return start.findChildByName<CheckBox>(name);
    }

    // The order matters: the values are set, flushed to the file, and then read into
    // SoundManager's static switches, so the file and the running settings agree before a scene is
    // shown.
    void storeSwitches(bool music, bool effects) {
        store().setBool(SoundManager::kBgMusicOnKey, music);
        store().setBool(SoundManager::kEffectsOnKey, effects);
        store().flush();
        SoundManager::readSettings();
    }

    // What the store file holds now, as a new process would read it.
    bool storedSwitch(const char* key) {
        // Reloading first keeps a value that was changed only in memory from passing as a stored
        // one. A missing key reads as true, the default given here.
        store().reload();
        return store().getBool(key, true);
    }

    // Counts over the whole recorded log, not since the last call, so a test either clears the log
    // first or compares with an earlier count.
    std::size_t clicks() const {
        std::size_t n = 0;
        for (const std::string& file : app_->audio().files(AudioCall::Op::PlayEffect)) {
            n += file == "button1.ogg";
        }
        return n;
    }
};

TEST_F(StartSceneTest, TheSwitchesShowTheStoredSettingsAndEachTapFlipsAndStoresOne) {
    struct Case {
        bool music, effects;
    };
    for (const Case c :
         {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
        SCOPED_TRACE(std::string("music ") + (c.music ? "on" : "off") + ", effects " +
                     (c.effects ? "on" : "off"));
        storeSwitches(c.music, c.effects);
        StartScene* start = showStart();
        ASSERT_NE(start, nullptr);
        CheckBox* music = check(*start, StartScene::kMusicCheckName);
        CheckBox* effects = check(*start, StartScene::kEffectsCheckName);
        CheckBox* settings = check(*start, StartScene::kSettingsCheckName);
        ASSERT_TRUE(music && effects && settings);
        EXPECT_EQ(music->isSelected(), c.music);
        EXPECT_EQ(effects->isSelected(), c.effects);

        // The panel has to be open before its switches are tapped, since a closed one takes no
        // taps.
        app().tap(*settings);
        ASSERT_TRUE(start->getSettingsPanel()->isVisible());
        app().tap(*music);
        EXPECT_EQ(SoundManager::_bgMusicOn, !c.music);
        EXPECT_EQ(music->isSelected(), !c.music);
        EXPECT_EQ(storedSwitch(SoundManager::kBgMusicOnKey), !c.music);
        EXPECT_EQ(storedSwitch(SoundManager::kEffectsOnKey), c.effects) << "only one switch moves";

        // Taken after the music tap, so that only the effects tap counts. With effects on at the
        // start, the tap turns them off and adds 0 clicks; with effects off, it turns them on and
        // adds 1.
        const std::size_t before = clicks();
        app().tap(*effects);
        EXPECT_EQ(SoundManager::_effectsOn, !c.effects);
        EXPECT_EQ(storedSwitch(SoundManager::kEffectsOnKey), !c.effects);
        // The click comes after the toggle: heard when effects were just switched on.
        EXPECT_EQ(clicks() - before, c.effects ? 0u : 1u);
    }
}

TEST_F(StartSceneTest, TheSettingsBoxOpensAndClosesThePanelAndAClosedPanelTakesNoTap) {
    StartScene* start = showStart();
    ASSERT_NE(start, nullptr);
    engine::Node* panel = start->getSettingsPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isVisible());
    CheckBox* music = check(*start, StartScene::kMusicCheckName);
    ASSERT_NE(music, nullptr);
    // Aims at the place of the switch while its panel is hidden; a tap that got through would flip
    // the music setting, which is on at this point.
    app().tap(*music);
    EXPECT_TRUE(SoundManager::_bgMusicOn) << "a switch of the hidden panel was tapped";

    CheckBox* settings = check(*start, StartScene::kSettingsCheckName);
    app().tap(*settings);
    EXPECT_TRUE(panel->isVisible());
    app().tap(*settings);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(SoundManager::_bgMusicOn);
}

TEST_F(StartSceneTest, ItClicksOnceAndStartsTheMenuMusicPausedWhenMusicIsOff) {
    for (const bool musicOn : {true, false}) {
        SCOPED_TRACE(musicOn ? "music on" : "music off");
        storeSwitches(musicOn, true);
        // Clearing drops the calls of the loading and of the previous round, so the exact counts
        // below belong to this one scene.
        app().audio().clear();
        ASSERT_NE(showStart(), nullptr);
        // Effects are stored as on in both rounds, so the click is expected whatever the music
        // setting is.
        EXPECT_EQ(clicks(), 1u);
        const auto music = app().audio().files(AudioCall::Op::PlayMusic);
        ASSERT_FALSE(music.empty());
        EXPECT_EQ(music.back(), "mainmenu.ogg");
        // With music off the track is still requested, as the check above demands, and then paused
        // once.
        EXPECT_EQ(app().audio().count(AudioCall::Op::PauseMusic), musicOn ? 0u : 1u);
    }
}

TEST_F(StartSceneTest, PlayFadesToTheLevelMapOnceWhateverTheTapsDuringTheFade) {
    StartScene* start = showStart();
    ASSERT_NE(start, nullptr);
    ScalingButton* play = start->getPlayButton();
    ASSERT_NE(play, nullptr);
    // The scene itself clicks when it is shown, so the baseline is taken after that and not
    // assumed to be 0.
    const std::size_t before = clicks();
    app().tap(engine::HeadlessApp::centreOf(*play->getSprite()));
    EXPECT_EQ(clicks(), before + 1);
    app().step();
    auto* fade =
        dynamic_cast<engine::TransitionFade*>(engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), StartScene::kFadeSeconds);
    EXPECT_FALSE(play->isTouchEnabled());
    // A second tap in the middle of the fade: the count stays at before + 1 because the button no
    // longer takes touches.
    app().tap(engine::HeadlessApp::centreOf(*play->getSprite()));
    EXPECT_EQ(clicks(), before + 1);

    // running gives null while a transition runs, so this waits until the fade is over and the map
    // stands alone.
    ASSERT_TRUE(app().stepUntil([] { return running<LevelSelectScene>() != nullptr; }, 1.2f));
    LevelSelectScene* map = running<LevelSelectScene>();
    // Leaves time for a second scene change to show itself. The same pointer afterwards means the
    // map was not built again, and a stack of 1 means it replaced the start scene instead of being
    // pushed on top.
    app().advance(1.5f);
    EXPECT_EQ(running<LevelSelectScene>(), map) << "a second map replaced the first";
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackSize(), 1u);
}

// The start screen in windows of the shapes players have: the background is stretched with
// the window, the title, the character and the play button keep their shape, and a tap where
// the play button is drawn opens the map.
class StartSceneShapeTest : public StartSceneTest,
                            public ::testing::WithParamInterface<engine::Size> {
protected:
    // The size is set in the constructor because SetUp builds the app from frameSize_; a later
    // change would not reach the window.
    StartSceneShapeTest() { frameSize_ = GetParam(); }

    static float squeeze(const engine::Node& node) {
        return testsupport::squeeze(node, GetParam());
    }
};

TEST_P(StartSceneShapeTest, TheTitleCharacterAndPlayButtonKeepTheirShapeAndPlayOpensTheMap) {
    StartScene* start = showStart();
    ASSERT_NE(start, nullptr);
    ScalingButton* play = start->getPlayButton();
    ASSERT_NE(play, nullptr);
    const engine::Node* title = start->findChildByName(StartScene::kTitleName);
    ASSERT_NE(title, nullptr);
    // Relies on the skeleton being among the assets; without it the scene has no character to
    // measure.
    ASSERT_NE(start->getSkeleton(), nullptr);
    const std::string where =
        std::to_string(int(GetParam().width)) + " x " + std::to_string(int(GetParam().height));
    EXPECT_NEAR(squeeze(*title), 1, 0.01f) << "the title in " << where;
    EXPECT_NEAR(squeeze(*start->getSkeleton()), 1, 0.01f) << "the character in " << where;
    EXPECT_NEAR(squeeze(*play->getSprite()), 1, 0.01f) << "the play button in " << where;
    // The point comes from where the sprite is drawn in this window, so the test fails if drawing
    // and touch handling disagree about the place.
    app().tap(engine::HeadlessApp::centreOf(*play->getSprite()));
    EXPECT_TRUE(app().stepUntil([] { return running<LevelSelectScene>() != nullptr; }, 1.2f))
        << where;
}

INSTANTIATE_TEST_SUITE_P(Windows, StartSceneShapeTest,
                         ::testing::Values(engine::Size{720, 1280}, engine::Size{720, 1600},
                                           engine::Size{1080, 2340}, engine::Size{768, 1024},
                                           engine::Size{1536, 2048}));

// The search paths without the shipped character: the folder that holds it is replaced by
// one with only the start layout, for as long as the object lives.
class WithoutCharacter {
public:
    // saved_ is a copy made before anything changes; the loop reads it and builds a new list,
    // which replaces the old one in a single call at the end.
    explicit WithoutCharacter(const std::filesystem::path& scratch)
        : saved_(engine::FileSystem::instance().searchPaths()) {
        std::vector<std::string> paths;
        for (const std::string& path : saved_) {
            const std::filesystem::path root(path);
            // A path without the skeleton keeps its place, and one that holds it is swapped for
            // the scratch folder at the same position, so the search order stays the same.
            if (!std::filesystem::exists(root / StartScene::kSkeletonFile)) {
                paths.push_back(path);
                continue;
            }
            // copy_file creates no folders, so the layout's folder has to exist first. Overwriting
            // is allowed because a test may build this object twice on the same scratch folder,
            // and the second copy would otherwise throw.
            std::filesystem::create_directories(scratch / "dialog");
            std::filesystem::copy_file(root / StartScene::kLayoutFile,
                                       scratch / StartScene::kLayoutFile,
                                       std::filesystem::copy_options::overwrite_existing);
            paths.push_back(scratch.string());
        }
        engine::FileSystem::instance().setSearchPaths(paths);
    }
    ~WithoutCharacter() { engine::FileSystem::instance().setSearchPaths(saved_); }
    // A copy would restore the paths a second time when it ended, possibly undoing a change made
    // since, so copying is ruled out.
    WithoutCharacter(const WithoutCharacter&) = delete;
    WithoutCharacter& operator=(const WithoutCharacter&) = delete;

private:
    std::vector<std::string> saved_;
};

TEST_F(StartSceneTest, TheShippedCharacterHopsBetweenTheTitleAndThePlayButton) {
    StartScene* start = showStart();
    ASSERT_NE(start, nullptr);
    engine::SkeletonAnimation* skeleton = start->getSkeleton();
    ASSERT_NE(skeleton, nullptr) << "no ani/skeleton.json among the assets";
    EXPECT_EQ(skeleton->getCurrentAnimation(0), StartScene::kSkeletonAnimation);
    // Sixteen samples 0.1 s apart cover 1.6 s, which is two rounds of eight frames at 10 per
    // second. The set drops repeats, so it ends with 8 entries only if every frame was seen.
    const std::size_t frames = 8;
    std::set<int> shown;
    for (std::size_t i = 0; i < 2 * frames; ++i) {
        shown.insert(skeleton->getCurrentFrameIndex(0));
        app().advance(0.1f);
    }
    EXPECT_EQ(shown.size(), frames) << "the hop does not go through its frames";
}

TEST_F(StartSceneTest, WithoutTheSkeletonThereIsNoCharacterAndThePlayButtonKeepsItsOrder) {
    // Created before the scene, which looks for the skeleton while it is built, and kept until the
    // test body ends. The scratch folder lies in the store folder, so TearDown removes it too.
    const WithoutCharacter hidden(storeDir_ / "assets");
    StartScene* start = showStart();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->getSkeleton(), nullptr);
    EXPECT_EQ(app().find<engine::SkeletonAnimation>(""), nullptr);
    ASSERT_NE(start->getPlayButton(), nullptr);
    // With the skeleton present the button is moved to kSkeletonZOrder + 1 instead; the test
    // further down checks that case.
    EXPECT_EQ(start->getPlayButton()->getLocalZOrder(), 5) << "the layout's z-order";
    for (engine::Node* child : start->getChildren()) {
        EXPECT_EQ(dynamic_cast<engine::ParticleSystem*>(child), nullptr);
    }
}

// A folder searched before the assets while the object lives, holding the start
// character's files.
class CharacterFiles {
public:
    // saved_ holds the paths as they are now, including any change by a WithoutCharacter made
    // earlier, so the two objects have to end in reverse order of creation.
    CharacterFiles(const std::filesystem::path& root, bool particles)
        : root_(root), saved_(engine::FileSystem::instance().searchPaths()) {
        std::filesystem::create_directories(root_ / "ani");
        // Skeletons are cached by path, so this one plays like the shipped one (eight
        // frames at 10 per second) whichever of the two a test process loads first.
        std::ofstream(root_ / "ani/skeleton.json")
            << R"({"animations": {"start": {"fps": 10, "frames": ["a.png", "b.png", "c.png",
                   "d.png", "e.png", "f.png", "g.png", "h.png"]}, "idle": {"frames": ["i.png"]}}})";
        if (particles) {
            std::ofstream(root_ / "ani/pp.plist")
                << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                   "<key>maxParticles</key><integer>12</integer>"
                   "<key>particleLifespan</key><real>1</real></dict></plist>\n";
        }
        // Each ofstream is a temporary that closes at the end of its statement, so the files are
        // complete before the folder can be searched.
        engine::FileSystem::instance().addSearchPath(root_.string(), true);
    }
    ~CharacterFiles() { engine::FileSystem::instance().setSearchPaths(saved_); }
    CharacterFiles(const CharacterFiles&) = delete;
    CharacterFiles& operator=(const CharacterFiles&) = delete;

private:
    std::filesystem::path root_;
    std::vector<std::string> saved_;
};

TEST_F(StartSceneTest, TheShippedSkeletonStandsInTheMiddleUnderThePlayButtonWithItsParticles) {
    for (const bool particles : {true, false}) {
        SCOPED_TRACE(particles ? "with particles" : "without particles");
        // Declared before files and therefore destroyed after it: files puts back the reduced
        // list, then this one puts back the full list, ready for the next round.
        const WithoutCharacter shipped(storeDir_ / "assets");
        // Each round gets its own folder; in a shared one, the particle file written in the first
        // round would still be found in the second.
        const CharacterFiles files(storeDir_ / (particles ? "with" : "without"), particles);
        StartScene* start = showStart();
        ASSERT_NE(start, nullptr);
        engine::SkeletonAnimation* skeleton = start->getSkeleton();
        ASSERT_NE(skeleton, nullptr);
        EXPECT_TRUE(skeleton->isLoaded());
        EXPECT_EQ(skeleton->getCurrentAnimation(0), "start");
        EXPECT_EQ(skeleton->getLocalZOrder(), StartScene::kSkeletonZOrder);
        // This is the middle of the fixture's default 720 x 1280 window.
        EXPECT_EQ(skeleton->getPosition(), engine::Vec2(360, 640));
        ASSERT_NE(start->getPlayButton(), nullptr);
        // The z-orders compared below only tell which node is in front if both have the same
        // parent.
        EXPECT_EQ(start->getPlayButton()->getParent(), skeleton->getParent());
        EXPECT_EQ(start->getPlayButton()->getLocalZOrder(), StartScene::kSkeletonZOrder + 1);
        int emitters = 0;
        for (engine::Node* child : start->getChildren()) {
            // The comparison adds 1 for a child that is a particle system and 0 for any other.
            emitters += dynamic_cast<engine::ParticleSystem*>(child) != nullptr;
        }
        EXPECT_EQ(emitters, particles ? 1 : 0);
    }
}

}  // namespace
