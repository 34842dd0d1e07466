/*
 * Holds typed values in memory and moves them to and from one file. The getters, setters and
 * flush() all go through ensureLoaded(), so the file is read on the first use after construction
 * or reload(). A missing file starts an empty store, one that does not decode is handed to
 * setAside(), and one that cannot be read sets unreadable_, which makes flush() refuse to write.
 * Setters change memory only; flush() encodes the whole map and replaces the file through a
 * temporary one.
 */
#include "engine/core/KeyValueStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <limits>

namespace engine {

namespace fs = std::filesystem;

namespace {

// A variable that is set but empty counts as unset, so the search for a directory goes on to the
// next one.
std::string envOr(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : fallback;
}

void complain(const std::string& path, const std::string& what) {
    std::fprintf(stderr, "vellomar: key-value store %s: %s\n", path.c_str(), what.c_str());
}

// Writes `bytes` to `path` through a temporary file: open, write, fsync, rename, then fsync
// the directory so the rename itself is durable. `fault` fails one step on purpose.
bool writeAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes,
                     KeyValueStore::FlushStep fault, std::string& error) {
    using Step = KeyValueStore::FlushStep;
    // The temporary file sits in the same folder because rename() cannot replace a file across
    // file systems.
    const std::string tmp = path + ".tmp";
    // O_TRUNC clears what an interrupted flush may have left behind; mode 0600 lets only the owner
    // read and write a newly created file.
    const int fd =
        fault == Step::Open ? -1 : ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) {
        error = "cannot create " + tmp + ": " +
                (fault == Step::Open ? "simulated failure" : std::strerror(errno));
        return false;
    }
    // For failures while fd is still open. The message, errno included, is built before this runs,
    // so close() and unlink() cannot change the reason reported.
    auto fail = [&](const std::string& what) {
        error = what;
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    };
    std::size_t done = 0;
    // A simulated write failure stops half-way, as a full disk would.
    const std::size_t limit = fault == Step::Write ? bytes.size() / 2 : bytes.size();
    // write() may take fewer bytes than asked, so the loop carries on from `done`. An interrupted
    // call is repeated, and a result of 0 counts as a failure so that the loop cannot spin.
    while (done < limit) {
        const ssize_t n = ::write(fd, bytes.data() + done, limit - done);
        if (n <= 0) {
            if (n < 0 && errno == EINTR) {
                continue;
            }
            return fail("cannot write " + tmp + ": " + std::strerror(errno));
        }
        done += static_cast<std::size_t>(n);
    }
    if (fault == Step::Write) {
        return fail("cannot write " + tmp + ": simulated failure");
    }
    // The contents must reach the disk before the rename. Otherwise a crash could leave the real
    // name on a file whose data was never written.
    if (fault == Step::Sync || ::fsync(fd) != 0) {
        return fail("cannot sync " + tmp + ": " +
                    (fault == Step::Sync ? "simulated failure" : std::strerror(errno)));
    }
    // close() can still report a delayed write error. It is handled without fail(), which would
    // close the descriptor a second time.
    if (::close(fd) != 0) {
        error = "cannot close " + tmp + ": " + std::strerror(errno);
        ::unlink(tmp.c_str());
        return false;
    }
    // Until this succeeds the previous file is untouched, so a failure costs only the temporary
    // one.
    if (fault == Step::Rename || ::rename(tmp.c_str(), path.c_str()) != 0) {
        error = "cannot replace " + path + ": " +
                (fault == Step::Rename ? "simulated failure" : std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    // A bare file name has no parent path, hence ".". The new file is already in place here, so a
    // failure to open or sync the folder does not change the result.
    const std::string dir = fs::path(path).parent_path().string();
    const int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

// Missing is kept apart from Unreadable because a flush may create a missing file but must not
// replace an unreadable one.
enum class ReadOutcome { Read, Missing, Unreadable };

// Reads the whole file at `path`. Missing: no file (a first run). Unreadable: it exists but
// is no regular file, may not be read, fails to read or is far too large; `error` says why.
ReadOutcome readFile(const std::string& path, int fault, std::vector<std::uint8_t>& bytes,
                     std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A missing folder on the way gives ENOENT too, so a first run without a data directory
        // counts as Missing.
        if (errno == ENOENT) {
            return ReadOutcome::Missing;
        }
        error = std::strerror(errno);
        return ReadOutcome::Unreadable;
    }
    struct stat info {};
    // A directory can be opened for reading, so a successful open() does not prove a regular file.
    // `info` starts zeroed, which keeps the S_ISDIR test defined when fstat() itself fails.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = S_ISDIR(info.st_mode) ? "a directory is in its place" : "not a regular file";
        ::close(fd);
        return ReadOutcome::Unreadable;
    }
    if (static_cast<std::uint64_t>(info.st_size) > KeyValueStore::kMaxFileBytes) {
        error = "larger than any store (" + std::to_string(info.st_size) + " bytes)";
        ::close(fd);
        return ReadOutcome::Unreadable;
    }
    std::uint8_t chunk[8192];
    for (;;) {
        const ssize_t n = fault ? -1 : ::read(fd, chunk, sizeof chunk);
        if (n == 0) {
            break;
        }
        if (n < 0) {
            // A simulated fault is not retried even when it is EINTR, since it would come back on
            // every round and the loop would not end.
            if (!fault && errno == EINTR) {
                continue;
            }
            error = std::strerror(fault ? fault : errno);
            ::close(fd);
            return ReadOutcome::Unreadable;
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
        // The size from fstat() is only a snapshot, so the limit is checked again after each
        // chunk; `bytes` can pass it by one chunk at most.
        if (bytes.size() > KeyValueStore::kMaxFileBytes) {
            error = "grew beyond the size of any store while being read";
            ::close(fd);
            return ReadOutcome::Unreadable;
        }
    }
    ::close(fd);
    return ReadOutcome::Read;
}

}  // namespace

KeyValueStore* KeyValueStore::getInstance() {
    // Allocated once and not deleted, so the store stays usable while other static objects are
    // destroyed at exit. Nothing flushes it then; unsaved values are lost unless flush() was
    // called.
    static KeyValueStore* store = new KeyValueStore();
    return store;
}

// ----- location

std::string KeyValueStore::defaultDirectory() {
    // This directory is taken as it stands, while the two below get a folder of their own added.
    // With none of the variables set, the current directory is used.
    const std::string dataDir = envOr("VELLOMAR_DATA_DIR", "");
    if (!dataDir.empty()) {
        return dataDir;
    }
    const std::string xdg = envOr("XDG_DATA_HOME", "");
    if (!xdg.empty()) {
        return (fs::path(xdg) / "vellomar").string();
    }
    const std::string home = envOr("HOME", "");
    if (!home.empty()) {
        return (fs::path(home) / ".local" / "share" / "vellomar").string();
    }
    return ".";
}

// The default is worked out on each call, so a changed environment variable moves the file for the
// next load or flush without a reload().
std::string KeyValueStore::directory() const {
    return directory_.empty() ? defaultDirectory() : directory_;
}

std::string KeyValueStore::filePath() const {
    return (fs::path(directory()) / kFileName).string();
}

// Values are dropped even when the directory is the same as before, so call flush() first to keep
// them. An empty string goes back to the default.
void KeyValueStore::setDirectory(std::string dir) {
    directory_ = std::move(dir);
    reload();
}

// Clearing both flags lets flush() write again and lets a new failure be reported. The simulated
// faults and the listener stay as set.
void KeyValueStore::reload() {
    values_.clear();
    loaded_ = false;
    unreadable_ = false;
    refusalReported_ = false;
}

bool KeyValueStore::isUnreadable() {
    // The flag is set only by load(), so the answer needs a load first.
    ensureLoaded();
    return unreadable_;
}

// ----- loading

void KeyValueStore::ensureLoaded() {
    if (!loaded_) {
        // Set before the attempt, so a file that fails to load is tried and reported once, not
        // again on every get.
        loaded_ = true;
        load();
    }
}

void KeyValueStore::load() {
    const std::string path = filePath();
    try {
        std::vector<std::uint8_t> bytes;
        std::string error;
        switch (readFile(path, readFault_, bytes, error)) {
            case ReadOutcome::Missing:
                return;  // a first run: nothing stored yet
            case ReadOutcome::Unreadable:
                unreadable_ = true;
                complain(path, "cannot be read (" + error +
                                   "); playing with defaults, the file is left as it is and "
                                   "nothing is saved over it");
                return;
            case ReadOutcome::Read:
                break;
        }
        if (auto values = store::decode(bytes, error)) {
            values_ = std::move(*values);
        } else {
            // The file was read but makes no sense as a store. Unlike the unreadable case,
            // unreadable_ stays false and later flushes may write.
            setAside(error);
        }
    } catch (const std::exception& e) {
        // Out of memory on the way: the file stays, and is not written over.
        values_.clear();
        unreadable_ = true;
        complain(path,
                 std::string("cannot be loaded (") + e.what() + "); nothing is saved over it");
    }
}

void KeyValueStore::setAside(const std::string& reason) {
    const std::string path = filePath();
    std::string aside = path + ".corrupt";
    std::error_code ec;
    // Looks for a free name: with ".corrupt" and ".corrupt.1" taken, the result is ".corrupt.2".
    // The search goes no further than ".corrupt.999".
    for (int i = 1; fs::exists(aside, ec) && i < 1000; ++i) {
        aside = path + ".corrupt." + std::to_string(i);
    }
    // This overload reports through `ec` instead of throwing, and clears it on success, so the
    // message below reflects the rename and not the earlier exists() calls.
    fs::rename(path, aside, ec);
    complain(path, "is damaged (" + reason + "); starting empty, the damaged file is kept as " +
                       (ec ? path + " (could not move it: " + ec.message() + ")" : aside));
    values_.clear();
}

// ----- values

int KeyValueStore::getInt(const std::string& key, int defaultValue) {
    ensureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) {
        return defaultValue;
    }
    // get_if answers null for another type, so a key written by setBool() gives the default here,
    // not 0 or 1.
    const auto* v = std::get_if<std::int64_t>(&it->second);
    if (!v) {
        return defaultValue;
    }
    // A 64-bit value from another build or a hand-edited file: the nearest int, so a huge
    // gold balance stays huge rather than wrapping to a small or negative one.
    return static_cast<int>(std::clamp<std::int64_t>(*v, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

bool KeyValueStore::getBool(const std::string& key, bool defaultValue) {
    ensureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) {
        return defaultValue;
    }
    const auto* v = std::get_if<bool>(&it->second);
    return v ? *v : defaultValue;
}

std::string KeyValueStore::getString(const std::string& key, const std::string& defaultValue) {
    ensureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) {
        return defaultValue;
    }
    const auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
}

std::vector<std::uint8_t> KeyValueStore::getBytes(const std::string& key,
                                                  const std::vector<std::uint8_t>& defaultValue) {
    ensureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) {
        return defaultValue;
    }
    const auto* v = std::get_if<std::vector<std::uint8_t>>(&it->second);
    return v ? *v : defaultValue;
}

// True for a value of whatever type, so a getter of another type may still answer its default.
bool KeyValueStore::has(const std::string& key) {
    ensureLoaded();
    return values_.count(key) != 0;
}

void KeyValueStore::setInt(const std::string& key, int value) {
    ensureLoaded();
    // The cast picks the one integer type getInt() looks for. Assigning also replaces a value of
    // another type under the same key.
    values_[key] = static_cast<std::int64_t>(value);
}

void KeyValueStore::setBool(const std::string& key, bool value) {
    ensureLoaded();
    values_[key] = value;
}

void KeyValueStore::setString(const std::string& key, const std::string& value) {
    ensureLoaded();
    values_[key] = value;
}

void KeyValueStore::setBytes(const std::string& key, const std::vector<std::uint8_t>& value) {
    ensureLoaded();
    values_[key] = value;
}

// A key that is not there is no error. The file keeps a removed key until the next flush().
void KeyValueStore::remove(const std::string& key) {
    ensureLoaded();
    values_.erase(key);
}

// ----- flush

bool KeyValueStore::flush() {
    // Path building and encoding can throw, for example when memory runs out; that becomes a false
    // result here, with the values in memory unchanged.
    try {
        return flushLoaded();
    } catch (const std::exception& e) {
        complain(filePath(), std::string("not saved: ") + e.what());
        return false;
    }
}

bool KeyValueStore::flushLoaded() {
    // Loading first matters: a flush before the first get or set would otherwise write an empty
    // store over the saved one.
    ensureLoaded();
    const std::string path = filePath();
    if (unreadable_) {
        // The refusal is reported once until reload(), but each call still answers false.
        if (!refusalReported_) {
            refusalReported_ = true;
            complain(path, "not saved: the file could not be read and is kept as it is");
        }
        return false;
    }
    std::error_code ec;
    // A failure here needs no check of its own: without the folder, writeAtomically() cannot
    // create its temporary file and reports that.
    fs::create_directories(directory(), ec);
    std::string error;
    if (!writeAtomically(path, store::encode(values_), fault_, error)) {
        complain(path, "not saved: " + error);
        return false;
    }
    // Called after the rename, so a listener that reads the file finds the new contents.
    if (flushListener_) {
        flushListener_(path);
    }
    return true;
}

}  // namespace engine
