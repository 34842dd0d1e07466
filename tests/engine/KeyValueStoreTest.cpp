/*
 * Checks that the key-value store keeps its values through flushes, reloads, failed writes, and
 * damaged or unreadable files. Setters change memory only, flush() writes the file, and reload()
 * drops the memory so that the next getter reads the file again. The fixture's tests share one
 * store object, pointed at a separate directory for each test, and inject faults through
 * failFlushAt and failReadWith. The last two tests need no fixture: they cover the default
 * directory and the codec with its checksum.
 */
#include "engine/core/KeyValueStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include <unistd.h>

#include "engine/core/StoreCodec.h"

namespace {

namespace fs = std::filesystem;
using engine::KeyValueStore;
using Step = KeyValueStore::FlushStep;

// Gives each test its own directory, named after the test, and resets the shared store's
// directory, listener and injected faults afterwards, since the store outlives every fixture
// object.
class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* base = std::getenv("VELLOMAR_DATA_DIR");
        dir_ = fs::path(base ? base : fs::temp_directory_path().string()) /
               ("store-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Files left by an earlier run would otherwise be loaded as this test's starting values.
        fs::remove_all(dir_);
        store_.setDirectory(dir_.string());
        store_.failFlushAt(Step::None);
    }
    void TearDown() override {
        // A listener may capture a test's local variables by reference; left in place, it would be
        // called with dangling references by a later test's flush.
        store_.setFlushListener({});
        store_.failFlushAt(Step::None);
        store_.failReadWith(0);
        store_.setDirectory({});
        fs::remove_all(dir_);
    }
    std::string path() const { return store_.filePath(); }
    // A file that is missing or cannot be opened gives an empty vector, not an error, so a
    // comparison means something only after a flush that succeeded.
    std::vector<char> fileBytes() const {
        std::ifstream in(path(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Replaces the whole file, and closes it at the end of the statement so the store can read it
    // at once. The stream does not create folders: the directory must exist already.
    void writeFile(const std::vector<char>& bytes) {
        std::ofstream(path(), std::ios::binary)
            .write(bytes.data(), static_cast<long>(bytes.size()));
    }

    fs::path dir_;
    KeyValueStore& store_ = *KeyValueStore::getInstance();
};

TEST_F(KeyValueStoreTest, EveryTypeSurvivesAFlushAndAReload) {
    // The zero bytes at the start and the end would be lost if the value were handled as a C
    // string.
    const std::vector<std::uint8_t> raw = {0, 1, 2, 255, 0};
    store_.setInt("toplevel", 37);
    store_.setInt("negative", -5);
    store_.setBool("music", false);
    store_.setString("HeartEntryTime", "1700000000");
    store_.setString("empty", "");
    store_.setBytes("time_rate", raw);
    ASSERT_TRUE(store_.flush());
    EXPECT_TRUE(fs::exists(path()));
    // The new content is written beside the real file and then renamed over it, so a finished
    // flush leaves no .tmp.
    EXPECT_FALSE(fs::exists(path() + ".tmp"));

    store_.reload();
    EXPECT_EQ(store_.getInt("toplevel"), 37);
    EXPECT_EQ(store_.getInt("negative"), -5);
    // The default is the opposite of the stored value, so a lost key cannot pass for a stored
    // false.
    EXPECT_FALSE(store_.getBool("music", true));
    EXPECT_EQ(store_.getString("HeartEntryTime"), "1700000000");
    EXPECT_TRUE(store_.has("empty"));
    EXPECT_EQ(store_.getBytes("time_rate"), raw);
}

TEST_F(KeyValueStoreTest, MissingOrMistypedKeysAnswerTheDefault) {
    store_.setString("TotalGold", "lots");
    // A value of another type counts as missing: the string is not parsed, and the caller's 25
    // comes back.
    EXPECT_EQ(store_.getInt("TotalGold", 25), 25);
    EXPECT_EQ(store_.getInt("absent", 3), 3);
    EXPECT_TRUE(store_.getBool("absent", true));
    EXPECT_EQ(store_.getString("absent", "x"), "x");
    EXPECT_TRUE(store_.getBytes("absent").empty());
    store_.remove("TotalGold");
    EXPECT_FALSE(store_.has("TotalGold"));
}

TEST_F(KeyValueStoreTest, UnflushedValuesAreNotOnDisk) {
    store_.setInt("a", 1);
    ASSERT_TRUE(store_.flush());
    store_.setInt("a", 2);
    // Drops the 2 that was only in memory; the next read takes the 1 from the file.
    store_.reload();
    EXPECT_EQ(store_.getInt("a"), 1);
}

// The browser copies the store's folder to lasting storage when it hears of a flush: it must
// hear of every flush that put a whole new file on disk, and of no other.
TEST_F(KeyValueStoreTest, TheFlushListenerHearsOfFlushesThatReachedTheDiskOnly) {
    std::vector<std::string> heard;
    std::vector<std::int64_t> levelOnDisk;
    store_.setFlushListener([&](const std::string& file) {
        heard.push_back(file);
        // Reading from inside the callback shows exactly what a copy made at that moment would
        // contain.
        const std::vector<char> bytes = fileBytes();
        std::string error;
        const auto values =
            engine::store::decode(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), error);
        // -1 stands for a file that does not decode, so a half-written file shows up as a mismatch
        // with the expected 4.
        levelOnDisk.push_back(values ? std::get<std::int64_t>(values->at("level")) : -1);
    });
    store_.setInt("level", 4);
    ASSERT_TRUE(store_.flush());
    ASSERT_EQ(heard, std::vector<std::string>{path()});
    EXPECT_EQ(levelOnDisk, std::vector<std::int64_t>{4})
        << "the new file was whole when the listener ran";
    for (Step step : {Step::Open, Step::Write, Step::Sync, Step::Rename}) {
        store_.setInt("level", 5);
        store_.failFlushAt(step);
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(store_.flush());
        ::testing::internal::GetCapturedStderr();
    }
    EXPECT_EQ(heard.size(), 1u) << "a failed flush is no news";
    store_.failFlushAt(Step::None);
    // The 5 is still in memory after the four failures, so this flush can put it on disk and be
    // announced.
    ASSERT_TRUE(store_.flush());
    EXPECT_EQ(heard.size(), 2u);
}

// A flush that dies at any step leaves the previous file intact and keeps the new values in
// memory for the next try.
TEST_F(KeyValueStoreTest, AFailedFlushKeepsTheOldStateAtEveryStep) {
    for (Step step : {Step::Open, Step::Write, Step::Sync, Step::Rename}) {
        store_.setInt("level", 1);
        store_.setString("name", "old");
        ASSERT_TRUE(store_.flush());
        // Taken after a good flush, this is the state that each failed flush must leave byte for
        // byte.
        const auto before = fileBytes();

        store_.setInt("level", 2);
        store_.setString("name", "new");
        store_.failFlushAt(step);
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(store_.flush());
        const std::string message = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(message.find(path()), std::string::npos) << message;
        EXPECT_EQ(fileBytes(), before) << static_cast<int>(step);
        // The temporary file must be gone too, even when the failure came as late as the rename.
        EXPECT_FALSE(fs::exists(path() + ".tmp"));
        EXPECT_EQ(store_.getInt("level"), 2);  // memory still holds the new state

        store_.failFlushAt(Step::None);
        // Gives up the unsaved 2 and "new", to prove that the old file still loads and does not
        // merely have the same bytes.
        store_.reload();
        EXPECT_EQ(store_.getInt("level"), 1);
        EXPECT_EQ(store_.getString("name"), "old");
    }
}

TEST_F(KeyValueStoreTest, ADamagedFileIsReportedReadsEmptyAndIsKept) {
    store_.setInt("toplevel", 9);
    store_.setString("s", "some text");
    ASSERT_TRUE(store_.flush());
    const auto good = fileBytes();

    struct Damage {
        const char* what;
        std::vector<char> bytes;
    };
    std::vector<char> flipped = good;
    // Flips a single bit and leaves the length unchanged, so only a check of the content can
    // notice it.
    flipped[flipped.size() / 2] ^= 0x40;
    const Damage cases[] = {
        {"truncated", std::vector<char>(good.begin(), good.begin() + good.size() - 3)},
        {"one bit flipped", flipped},
        {"empty", {}},
        {"someone else's file",
         {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!', '!', '!', '!', '!'}},
    };
    for (const auto& c : cases) {
        // Removes the .corrupt copy of the previous case; otherwise this case's copy would be
        // given a numbered name and the check below would read the old one.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        writeFile(c.bytes);
        store_.reload();
        ::testing::internal::CaptureStderr();
        // The first read loads the file and reports the damage; the second must stay silent, which
        // the count of one line below confirms.
        EXPECT_EQ(store_.getInt("toplevel", -1), -1) << c.what;
        EXPECT_EQ(store_.getInt("toplevel", -1), -1) << c.what;
        const std::string message = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(message.find(path()), std::string::npos) << c.what;
        EXPECT_NE(message.find("damaged"), std::string::npos) << c.what;
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << "reported once";
        // The damaged bytes are kept beside, and a new flush does not touch them.
        store_.setInt("toplevel", 1);
        ASSERT_TRUE(store_.flush());
        std::ifstream aside(path() + ".corrupt", std::ios::binary);
        const std::vector<char> kept{std::istreambuf_iterator<char>(aside),
                                     std::istreambuf_iterator<char>()};
        EXPECT_EQ(kept, c.bytes) << c.what;
    }
}

TEST_F(KeyValueStoreTest, ASecondDamagedFileDoesNotOverwriteTheFirstCopy) {
    fs::create_directories(dir_);
    writeFile({'b', 'a', 'd', '1'});
    store_.reload();
    ::testing::internal::CaptureStderr();
    // This read makes the store load the first bad file and move it aside. Without it, the next
    // writeFile would overwrite bad1 before the store had seen it.
    store_.getInt("x");
    writeFile({'b', 'a', 'd', '2'});
    store_.reload();
    store_.getInt("x");
    ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(fs::exists(path() + ".corrupt"));
    // The name .corrupt is taken by then, so the second copy gets a number.
    EXPECT_TRUE(fs::exists(path() + ".corrupt.1"));
}

// A store that exists but cannot be read is still the player's progress: reported, played
// with defaults, never renamed or written over; once it reads again everything is there.
TEST_F(KeyValueStoreTest, AnUnreadableFileIsReportedAndNeverWrittenOver) {
    struct Case {
        const char* what;
        int readError;      // simulated read failure, 0 for none
        bool directory;     // a directory in the file's place
        bool noPermission;  // a real chmod 000 (only meaningful when not root)
    };
    const Case cases[] = {
        {"a directory in its place", 0, true, false},
        {"an I/O error", EIO, false, false},
        {"no permission (simulated)", EACCES, false, false},
        {"no permission (mode 000)", 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.noPermission && ::geteuid() == 0) {
            continue;  // root reads any file; the simulated case above covers it
        }
        fs::remove_all(dir_);
        // Makes the store forget the previous case, including its unreadable state, so that the
        // flush below starts from an absent file and may write.
        store_.reload();
        store_.setInt("toplevel", 9);
        ASSERT_TRUE(store_.flush());
        const auto before = fileBytes();
        if (c.directory) {
            fs::remove(path());
            // The inner folder is there to be found again at the end, as proof that nothing
            // replaced or emptied the directory.
            fs::create_directories(fs::path(path()) / "inside");
        }
        if (c.noPermission) {
            fs::permissions(path(), fs::perms::none);
        }
        // Set before the reload, so that the load started by the next getter runs into the
        // failure.
        store_.failReadWith(c.readError);
        store_.reload();
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(store_.getInt("toplevel", 1), 1);  // the game plays on with defaults
        EXPECT_TRUE(store_.isUnreadable());
        store_.setInt("toplevel", 2);
        // Writing now would replace the stored 9 with the 2 set on top of defaults, so flush()
        // refuses, and keeps refusing on a second try.
        EXPECT_FALSE(store_.flush());
        EXPECT_FALSE(store_.flush());
        const std::string message = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(message.find(path() + ": cannot be read"), std::string::npos) << message;
        // Two lines in all for one failed load and two refused flushes: repeated refusals do not
        // fill the log.
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 2) << message;
        // Unlike a damaged file, an unreadable one must stay under its own name, or its content
        // would not be found once it can be read again.
        EXPECT_FALSE(fs::exists(path() + ".corrupt"));
        EXPECT_FALSE(fs::exists(path() + ".tmp"));
        store_.failReadWith(0);
        if (c.directory) {
            EXPECT_TRUE(fs::is_directory(fs::path(path()) / "inside"));
            // The original file was deleted to make room for the directory, so there are no old
            // bytes to compare.
            continue;
        }
        // Must come before fileBytes(), which would see a file of mode 000 as empty.
        fs::permissions(path(), fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(fileBytes(), before);
        store_.reload();
        EXPECT_EQ(store_.getInt("toplevel", 1), 9);  // the player's progress, whole
    }
}

// Values written by a build with wider integers, or by hand: the nearest int, not the low
// 32 bits (4294967299 is not 3, INT64_MAX gold is not 0).
TEST_F(KeyValueStoreTest, OutOfRangeIntegersReadAsTheNearestInt) {
    engine::store::Values values;
    values["top"] = std::int64_t{4294967299};
    values["gold"] = std::numeric_limits<std::int64_t>::max();
    values["debt"] = std::numeric_limits<std::int64_t>::min();
    // This is -(2^32 + 3), whose low 32 bits would read as -3; the nearest int is the minimum.
    values["low"] = std::int64_t{-4294967299};
    values["fine"] = std::int64_t{-7};
    fs::create_directories(dir_);
    // Encoding directly, past the store's setters, puts 64-bit values into an otherwise valid
    // file.
    const auto bytes = engine::store::encode(values);
    writeFile({bytes.begin(), bytes.end()});
    store_.reload();
    EXPECT_EQ(store_.getInt("top"), std::numeric_limits<int>::max());
    EXPECT_EQ(store_.getInt("gold"), std::numeric_limits<int>::max());
    EXPECT_EQ(store_.getInt("debt"), std::numeric_limits<int>::min());
    EXPECT_EQ(store_.getInt("low"), std::numeric_limits<int>::min());
    EXPECT_EQ(store_.getInt("fine"), -7);
}

TEST(StoreLocation, DataDirectoryVariableWins) {
    // The test runner sets VELLOMAR_DATA_DIR for every suite.
    const char* dir = std::getenv("VELLOMAR_DATA_DIR");
    // Without the variable there is nothing to compare the default directory with.
    if (!dir) {
        GTEST_SKIP() << "VELLOMAR_DATA_DIR not set";
    }
    EXPECT_EQ(KeyValueStore::defaultDirectory(), dir);
}

TEST(StoreCodec, EncodeDecodeIsExactAndChecksummed) {
    engine::store::Values values;
    values["i"] = std::int64_t{-123456789};
    values["b"] = true;
    // The explicit length keeps the zero byte inside the string; without it the literal would end
    // after "a".
    values["s"] = std::string("a\0b", 3);
    values["raw"] = std::vector<std::uint8_t>{9, 8, 7};
    const auto bytes = engine::store::encode(values);
    std::string error;
    const auto back = engine::store::decode(bytes, error);
    ASSERT_TRUE(back.has_value()) << error;
    // Compares the types as well as the values, so a bool that came back as an integer would fail.
    EXPECT_EQ(*back, values);
    // Known CRC-32 check value.
    const char* check = "123456789";
    // The length 9 leaves out the terminating zero. A change to the checksum's algorithm fails
    // here, before it makes existing files read as damaged.
    EXPECT_EQ(engine::store::crc32(reinterpret_cast<const std::uint8_t*>(check), 9), 0xCBF43926u);
}

}  // namespace
