/*
 * Implements the life rules as plain arithmetic on one LivesState, with no clock or store of its
 * own. Time reaches it either as a whole absence through recovered, which cleans the snapshot
 * first, or one second at a time through tick, whose true answer the caller must follow with
 * gainLife.
 */
#include "game/progress/Lives.h"

#include <algorithm>
#include <charconv>

LivesState LivesState::sanitized() const {
    LivesState s = *this;
    s.count = std::clamp(count, 0, kMaxLives);
    s.heartTime = std::clamp<std::int64_t>(heartTime, 0, kRegenSeconds);
    s.infiniteTime = std::clamp<std::int64_t>(infiniteTime, 0, kMaxStoredSeconds);
    if (s.full()) {
        s.heartTime = 0;
    }
    return s;
}

LivesState LivesState::recovered(std::int64_t elapsed) const {
    elapsed = std::max<std::int64_t>(elapsed, 0);
    LivesState s = sanitized();
    s.heartTime -= elapsed;
    if (!s.full() && s.heartTime <= 0) {
        // A countdown that reached 0 has paid its life (as the tick does), and every further
        // 1200 s overdue pays one more; the next countdown keeps what is left, 1..1200 s.
        const std::int64_t overdue = -s.heartTime;
        // With 1 life, 100 s left and 1500 s away, overdue is 1400 and gained is 2: the count
        // becomes 3 and the countdown 2 * 1200 - 1400 = 1000 s.
        const std::int64_t gained = overdue / kRegenSeconds + 1;
        // Once the lives are full the count is capped anyway; capping the gain first keeps
        // the sum within 32 bits after years away.
        s.count = static_cast<std::int32_t>(
            std::min<std::int64_t>(s.count + std::min<std::int64_t>(gained, kMaxLives), kMaxLives));
        s.heartTime = gained * kRegenSeconds - overdue;
    }
    if (s.full()) {
        s.count = kMaxLives;
        s.heartTime = 0;
    }
    s.infiniteTime = std::max<std::int64_t>(s.infiniteTime - elapsed, 0);
    return s;
}

bool LivesState::tick() {
    // Comes before the full check, so unlimited time runs down even at five lives.
    infiniteTime = std::max<std::int64_t>(infiniteTime - 1, 0);
    if (full()) {
        return false;
    }
    heartTime -= 1;
    return heartTime <= 0;
}

void LivesState::gainLife(bool restartTimer) {
    count = std::min(count + 1, kMaxLives);
    if (full()) {
        heartTime = 0;
    } else if (restartTimer) {
        heartTime = kRegenSeconds;
    }
}

void LivesState::loseLife() {
    count = std::max(count - 1, 0);
    // True only for the step from 5 to 4; at 0 lives the count stays 0 and the countdown goes on.
    if (count == kMaxLives - 1) {
        heartTime = kRegenSeconds;
    }
}

void LivesState::refill() {
    count = kMaxLives;
    heartTime = 0;
}

bool LivesState::addUnlimitedHours(int hours) {
    if (hours < 1) {
        return false;
    }
    const std::int64_t added = static_cast<std::int64_t>(hours) * kSecondsPerHour;
    infiniteTime = std::min(std::max<std::int64_t>(infiniteTime, 0) + added, kMaxStoredSeconds);
    return true;
}

std::optional<std::int64_t> parseEntryTime(const std::string& text) {
    std::int64_t value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    // std::from_chars accepts a leading minus, so the first character must be checked here to
    // refuse "-5".
    if (text.empty() || !(text[0] >= '0' && text[0] <= '9')) {
        return std::nullopt;
    }
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    // The ptr check refuses trailing text such as "12x", which from_chars would read as 12.
    if (ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

std::string formatEntryTime(std::int64_t seconds) {
    return std::to_string(seconds);
}
