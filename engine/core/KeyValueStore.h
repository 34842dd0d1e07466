#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/StoreCodec.h"

namespace engine {

// The persistent key-value store: string keys with int, bool, string or raw-byte values, kept
// in memory and written to one file by flush(). The format is in docs/store-format.md.
//
// Location: the directory given to setDirectory(), else $VELLOMAR_DATA_DIR, else
// $XDG_DATA_HOME/vellomar, else ~/.local/share/vellomar; the file is "vellomar.store" in it.
//
// Safety: flush writes a temporary file beside the real one, syncs it to disk and renames it
// over the old file, so a crash or a failure at any point leaves either the previous or the new
// state on disk, never a mix. A file that cannot be read back (truncated, corrupted, not ours)
// is reported once on stderr with its path, reads as empty, and is moved aside to
// "<file>.corrupt" (or ".corrupt.1", ...) so that the next flush does not destroy it.
//
// A file that exists but cannot be read at all (a directory in its place, no permission, an
// I/O error, far larger than any store) is the player's progress all the same: it is
// reported, left exactly as it is, and never written over. The game plays on with the
// defaults in memory and flush() answers false until the store is pointed elsewhere or
// reloaded from a file that reads.
//
// Reads never fail: a missing key, or a key holding another type, answers the caller's
// default; an integer stored beyond the range of int reads as the nearest int. No exception
// leaves the store. The file is loaded on first use.
class KeyValueStore {
public:
    static KeyValueStore* getInstance();
    static constexpr const char* kFileName = "vellomar.store";

    int getInt(const std::string& key, int defaultValue = 0);
    bool getBool(const std::string& key, bool defaultValue = false);
    std::string getString(const std::string& key, const std::string& defaultValue = {});
    std::vector<std::uint8_t> getBytes(const std::string& key,
                                       const std::vector<std::uint8_t>& defaultValue = {});
    bool has(const std::string& key);

    void setInt(const std::string& key, int value);
    void setBool(const std::string& key, bool value);
    void setString(const std::string& key, const std::string& value);
    void setBytes(const std::string& key, const std::vector<std::uint8_t>& value);
    void remove(const std::string& key);

    // Writes every value to disk. Answers false (and says why on stderr) when the file could
    // not be written; the values stay in memory and the next flush tries again.
    bool flush();

    // Told with the file's path after every flush that put the file on disk. A platform whose
    // files live in memory (the browser) copies them to lasting storage from here.
    using FlushListener = std::function<void(const std::string& path)>;
    void setFlushListener(FlushListener listener) { flushListener_ = std::move(listener); }

    // Where the file lives. Changing the directory drops what is in memory (unflushed values
    // included) and loads the file found there on next use.
    void setDirectory(std::string directory);
    std::string directory() const;
    std::string filePath() const;
    static std::string defaultDirectory();

    // Forgets the memory copy; the file is read again on next use.
    void reload();
    // Whether the file exists but could not be read; nothing is written to it meanwhile.
    bool isUnreadable();

    // Files beyond this size are not ours; they are left alone like unreadable ones.
    static constexpr std::size_t kMaxFileBytes = 16u << 20;

    // For tests: make the next flushes fail at one step, as a full disk or a crash would.
    enum class FlushStep { None, Open, Write, Sync, Rename };
    void failFlushAt(FlushStep step) { fault_ = step; }
    // For tests: make the next loads fail to read with `error` (an errno value, 0 for none),
    // as a disk error or a file the player may not read would.
    void failReadWith(int error) { readFault_ = error; }

private:
    KeyValueStore() = default;
    void ensureLoaded();
    void load();
    bool flushLoaded();
    void setAside(const std::string& reason);

    store::Values values_;
    std::string directory_;  // empty: the default
    bool loaded_ = false;
    bool unreadable_ = false;
    bool refusalReported_ = false;
    FlushStep fault_ = FlushStep::None;
    FlushListener flushListener_;
    int readFault_ = 0;
};

}  // namespace engine
