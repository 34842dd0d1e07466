/*
 * Plays the part of the Android host on a desktop, answering the game's static method calls from
 * settings and keeping a record of them. callStaticMethod stores each call, then answer picks the
 * reply by method name and may call back into the game through the native callbacks for purchases
 * and videos. Held purchases wait until they are completed or cancelled as a batch. One mutex
 * covers the calls, held purchases, problems and log output, and it is released before any
 * callback runs.
 */
#include "game/host/DesktopHost.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <ostream>
#include <sstream>

#include "game/host/GGBridge.h"
#include "game/host/NativeCallbacks.h"

namespace {

// Holds views, not copies, so the text it points to has to live as long as the table.
struct MethodEntry {
    std::string_view className;
    std::string_view method;
    std::string_view signature;
};

// Every method the game calls, with the signature the host declares it with.
constexpr std::array<MethodEntry, 9> kMethods = {{
    {GGBridge::kActivityClass, "isUseIab", "()Z"},
    {GGBridge::kActivityClass, "buyProduct", "(Ljava/lang/String;)V"},
    {GGBridge::kActivityClass, "sendLevelLog", "(II)V"},
    {GGBridge::kActivityClass, "sendUmengPayInfo", "(FF)V"},
    {GGBridge::kAdsClass, "showRewardVideoAds", "(I)V"},
    {GGBridge::kAdsClass, "hasRewardVideoAds", "()Z"},
    {GGBridge::kAdsClass, "getBannerInScreenRate", "()F"},
    {GGBridge::kStoreClass, "rateApp", "()V"},
    {GGBridge::kStoreClass, "showPopWindow", "()V"},
}};

// The form in which removed methods are stored and looked up. The signature is not part of it, so
// a removal hides the method under every signature.
std::string key(std::string_view className, std::string_view method) {
    return std::string(className) + "." + std::string(method);
}

// Gives the fallback both when the argument is absent and when it holds another type. Nothing is
// converted: an int read as a float counts as absent.
template <class T>
T argumentAt(std::span<const HostArgument> arguments, std::size_t index, T fallback) {
    if (index < arguments.size()) {
        if (const T* value = std::get_if<T>(&arguments[index])) {
            return *value;
        }
    }
    return fallback;
}

}  // namespace

// The log stream is not owned and must outlive the host; null turns the output off while records
// are still kept.
DesktopHost::DesktopHost(Settings settings, std::ostream* log) : settings_(settings), log_(log) {}

bool DesktopHost::hasStaticMethod(std::string_view className, std::string_view method,
                                  std::string_view signature) {
    // Removals are tested before the table, so a removed method is reported as absent even though
    // it is listed there.
    if (removed_.contains(key(className, method))) {
        return false;
    }
    for (const MethodEntry& entry : kMethods) {
        if (entry.className == className && entry.method == method &&
            entry.signature == signature) {
            return true;
        }
    }
    return false;
}

HostValue DesktopHost::callStaticMethod(std::string_view className, std::string_view method,
                                        std::string_view signature,
                                        std::span<const HostArgument> arguments) {
    {
        // The lock ends with this block because answer can take the same mutex again, in logLine
        // or when it holds a purchase. The arguments are copied, as the span only views the
        // caller's data.
        std::lock_guard lock(mutex_);
        calls_.push_back({std::string(className),
                          std::string(method),
                          std::string(signature),
                          {arguments.begin(), arguments.end()}});
    }
    return answer(method, arguments);
}

// Looks only at the method name, not at the class or signature. Methods without a result, and
// names it doesn't know, return an empty value.
HostValue DesktopHost::answer(std::string_view method, std::span<const HostArgument> arguments) {
    if (method == "isUseIab") {
        return true;
    }
    if (method == "hasRewardVideoAds") {
        return settings_.videoAvailable;
    }
    if (method == "getBannerInScreenRate") {
        return settings_.bannerInScreenRate;
    }
    if (method == "buyProduct") {
        startPurchase(argumentAt<std::string>(arguments, 0, ""));
    } else if (method == "showRewardVideoAds") {
        playVideo(argumentAt<int>(arguments, 0, 0));
    } else if (method == "sendLevelLog") {
        logLine("analytics: level " + std::to_string(argumentAt<int>(arguments, 0, 0)) + " event " +
                std::to_string(argumentAt<int>(arguments, 1, 0)));
    } else if (method == "sendUmengPayInfo") {
        // A stream prints a price such as 4.99 as it stands, where std::to_string would give
        // 4.990000.
        std::ostringstream line;
        line << "analytics: purchase price " << argumentAt<float>(arguments, 0, 0) << " gold "
             << argumentAt<float>(arguments, 1, 0);
        logLine(line.str());
    }
    return std::monostate{};
}

// Approve and Decline call back into the game before this returns, so the game gets its answer
// while still inside its own buyProduct call. Hold only queues the product.
void DesktopHost::startPurchase(const std::string& productId) {
    switch (settings_.purchases) {
        case PurchaseAnswer::Approve:
            host::onNativePayFinish(productId.c_str());
            break;
        case PurchaseAnswer::Decline:
            logLine("purchase of \"" + productId + "\" cancelled");
            host::onNativePayCancel(productId.c_str());
            break;
        case PurchaseAnswer::Hold: {
            std::lock_guard lock(mutex_);
            pending_.push_back(productId);
            break;
        }
    }
}

void DesktopHost::playVideo(int rewardId) {
    // Needs both settings. If either is off, no callback is made and the game hears nothing about
    // the video.
    if (settings_.videoAvailable && settings_.videoRewarded) {
        host::rewardedVideoOnRedward(rewardId);
    }
}

void DesktopHost::reportProblem(std::string_view message) {
    std::lock_guard lock(mutex_);
    problems_.emplace_back(message);
    if (log_) {
        *log_ << "vellomar: host: " << message << '\n';
    }
}

void DesktopHost::logLine(const std::string& line) {
    std::lock_guard lock(mutex_);
    if (log_) {
        *log_ << "host: " << line << '\n';
    }
}

void DesktopHost::removeMethod(std::string_view className, std::string_view method) {
    removed_.insert(key(className, method));
}

// Answers the held purchases in the order they were made and returns how many there were.
int DesktopHost::answerPendingPurchases(void (*answer)(const char* productId)) {
    std::vector<std::string> pending;
    {
        std::lock_guard lock(mutex_);
        // The swap empties the queue in one step. A purchase held while the answers run lands in
        // the new queue and waits for the next batch.
        pending.swap(pending_);
    }
    // Outside the lock: the answer may reach the game, which may ask this host again.
    for (const std::string& productId : pending) {
        answer(productId.c_str());
    }
    return static_cast<int>(pending.size());
}

int DesktopHost::completePendingPurchases() {
    return answerPendingPurchases(&host::onNativePayFinish);
}

int DesktopHost::cancelPendingPurchases() {
    return answerPendingPurchases(&host::onNativePayCancel);
}

std::vector<std::string> DesktopHost::pendingPurchases() const {
    std::lock_guard lock(mutex_);
    return pending_;
}

std::vector<DesktopHost::Call> DesktopHost::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<DesktopHost::Call> DesktopHost::callsOf(std::string_view method) const {
    std::vector<Call> found;
    // Works on the copy that calls() returns, so the lock is not held during the search.
    for (const Call& call : calls()) {
        if (call.method == method) {
            found.push_back(call);
        }
    }
    return found;
}

std::vector<std::string> DesktopHost::problems() const {
    std::lock_guard lock(mutex_);
    return problems_;
}

// Held purchases are not records and stay in the queue.
void DesktopHost::clearRecords() {
    std::lock_guard lock(mutex_);
    calls_.clear();
    problems_.clear();
}

DesktopHost& DesktopHost::installDefault() {
    // The environment is read once, on the first call. Later calls return the same host and make
    // it the current one again.
    static DesktopHost host = [] {
        Settings settings;
        if (const char* answer = std::getenv("VELLOMAR_HOST_PURCHASES")) {
            // Text that is not recognised leaves the default setting in place and only prints a
            // warning.
            if (!parsePurchaseAnswer(answer, settings.purchases)) {
                std::fprintf(stderr,
                             "vellomar: VELLOMAR_HOST_PURCHASES=%s is not approve, decline or "
                             "hold; purchases are approved\n",
                             answer);
            }
        }
        // The log is on whenever the variable exists, even with an empty value. The host is
        // returned as a temporary so that it is built in place, since an object with a mutex
        // member can't be moved by default.
        return DesktopHost(settings, std::getenv("VELLOMAR_HOST_LOG") ? &std::cerr : nullptr);
    }();
    HostRuntime::set(&host);
    return host;
}

// Matches whole lower-case words only, so "Approve" is refused. On false, `answer` keeps the value
// it had.
bool DesktopHost::parsePurchaseAnswer(std::string_view text, PurchaseAnswer& answer) {
    if (text == "approve") {
        answer = PurchaseAnswer::Approve;
    } else if (text == "decline") {
        answer = PurchaseAnswer::Decline;
    } else if (text == "hold") {
        answer = PurchaseAnswer::Hold;
    } else {
        return false;
    }
    return true;
}
