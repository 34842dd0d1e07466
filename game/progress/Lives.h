#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The rules of lives and of the unlimited-life period, apart from where they are stored:
// GameData keeps the fields and the store snapshot and applies these rules to them.
//
// Lives are full (count 5, no countdown) or regenerating (count 0..4, a countdown of
// 1..1200 s to the next life). The unlimited-life period counts down on its own and does not
// stop the life countdown.
struct LivesState {
    static constexpr std::int32_t kMaxLives = 5;
    static constexpr std::int64_t kRegenSeconds = 1200;
    static constexpr std::int64_t kSecondsPerHour = 3600;
    // "HeartTime" and "HeartInfTime" are stored as 32-bit integers.
    static constexpr std::int64_t kMaxStoredSeconds = INT32_MAX;
    static constexpr int kRefillCost = 55;
    static constexpr int kUnlimitedPurchaseHours = 5;
    static constexpr int kUnlimitedPurchaseCost = 199;

    std::int32_t count = kMaxLives;
    std::int64_t heartTime = 0;     // seconds until the next life; 0 while full
    std::int64_t infiniteTime = 0;  // remaining unlimited-life seconds

    bool full() const { return count >= kMaxLives; }
    bool unlimited() const { return infiniteTime >= 1; }
    // A level may be started with a life in hand or while lives are unlimited.
    bool canStartLevel() const { return infiniteTime > 0 || count >= 1; }

    // The state brought back within its ranges. The snapshot comes from a file that anyone
    // can edit or damage, so a count above the maximum or a negative time must not reach
    // the rules.
    LivesState sanitized() const;

    // The snapshot advanced by `elapsed` seconds spent away: the countdown reaching 0 brings
    // a life back and so does every further 1200 s, the countdown keeps the remainder, and
    // the unlimited period shrinks. A negative `elapsed` (the clock went back) counts as 0.
    LivesState recovered(std::int64_t elapsed) const;

    // One second of play. Answers true when the life countdown has run out, so the caller
    // grants the life (with the countdown restarted).
    bool tick();

    // One life back. With `restartTimer` the countdown starts again at 1200 s; without it
    // the running countdown goes on (a life given as a reward does not reset it).
    void gainLife(bool restartTimer);

    // One life lost. The first life lost from full starts the countdown; later ones leave
    // the running countdown alone.
    void loseLife();

    // Back to full at once (the refill purchase).
    void refill();

    // Adds `hours` of unlimited lives, kept within what the store can hold. Answers false,
    // changing nothing, for a count below 1.
    bool addUnlimitedHours(int hours);
};

// "HeartEntryTime" holds the time of the last save as a decimal string. Only a whole
// non-negative decimal number is a time; anything else (empty, trailing text, a sign, a
// number too large) answers nothing.
std::optional<std::int64_t> parseEntryTime(const std::string& text);
std::string formatEntryTime(std::int64_t seconds);
