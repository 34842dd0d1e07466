#pragma once

#include <iosfwd>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "game/host/HostRuntime.h"

// The host application of the desktop build and of the tests: it has every method the game
// calls, answers purchases and rewarded videos by its settings (deterministically, through
// the same callbacks a phone's host uses, so the answers reach the game on the next frame),
// writes analytics and refusals as lines to a log and records every call.
class DesktopHost : public HostRuntime {
public:
    enum class PurchaseAnswer {
        Approve,  // every purchase is confirmed at once
        Decline,  // the player cancels: every purchase is cancelled at once
        Hold,     // kept pending until completePendingPurchases or cancelPendingPurchases
    };

    struct Settings {
        PurchaseAnswer purchases = PurchaseAnswer::Approve;
        bool videoAvailable = true;
        // Whether a started video is watched to its end (and its reward reported).
        bool videoRewarded = true;
        float bannerInScreenRate = 0.0f;
    };

    struct Call {
        std::string className;
        std::string method;
        std::string signature;
        std::vector<HostArgument> arguments;
    };

    DesktopHost() = default;
    explicit DesktopHost(Settings settings, std::ostream* log = nullptr);

    bool hasStaticMethod(std::string_view className, std::string_view method,
                         std::string_view signature) override;
    HostValue callStaticMethod(std::string_view className, std::string_view method,
                               std::string_view signature,
                               std::span<const HostArgument> arguments) override;
    void reportProblem(std::string_view message) override;

    Settings& settings() { return settings_; }
    // The host no longer has `className`.`method` (as an older host application would).
    void removeMethod(std::string_view className, std::string_view method);

    // Confirms the held purchases, in the order they were asked for, through the host's
    // purchase callback. Answers how many.
    int completePendingPurchases();
    // Cancels the held purchases through the host's cancellation callback. Answers how many.
    int cancelPendingPurchases();
    std::vector<std::string> pendingPurchases() const;

    std::vector<Call> calls() const;
    // The calls of one method, in order.
    std::vector<Call> callsOf(std::string_view method) const;
    std::vector<std::string> problems() const;
    void clearRecords();

    // The host of a build that runs without a host application (the desktop game), made and
    // installed once, with its settings from the environment: VELLOMAR_HOST_PURCHASES
    // ("approve", the default, "decline" or "hold") and VELLOMAR_HOST_LOG (any value: log
    // analytics and refusals to standard error). A bad value is named on standard error and
    // the default is kept.
    static DesktopHost& installDefault();

    // Parses "approve", "decline" or "hold"; false for anything else.
    static bool parsePurchaseAnswer(std::string_view text, PurchaseAnswer& answer);

private:
    HostValue answer(std::string_view method, std::span<const HostArgument> arguments);
    void startPurchase(const std::string& productId);
    void playVideo(int rewardId);
    // Hands every held purchase to `answer` (a host callback), in the order asked for.
    int answerPendingPurchases(void (*answer)(const char* productId));
    void logLine(const std::string& line);

    Settings settings_;
    std::ostream* log_ = nullptr;
    std::set<std::string> removed_;  // "class.method"
    mutable std::mutex mutex_;       // problems may be reported from any thread
    std::vector<Call> calls_;
    std::vector<std::string> problems_;
    std::vector<std::string> pending_;
};
