#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

// The one place that decides whether something the player is given has been given already.
// Every grant — a bought gold pack, a video's life or five moves, five moves for gold, the
// rate reward, a reward dialog's gift, a booster purchase — is an entry here, applied exactly
// once whatever the dialogs are doing meanwhile.
//
// A grant is opened when it is offered or falls due (a dialog's buy button, a requested
// video, a confirmed pack's extras waiting for their reward dialog) and settled when it is
// applied. Settling is idempotent: the first settle applies the grant and every later one (a
// second tap in the same frame, a second report of the host, an owner going away after the
// player confirmed) finds it settled and does nothing. Whoever may be the last to hold a
// grant (the reward dialog, the shop, the lives dialog) settles it when it goes, so nothing
// due is lost; an offer that goes away unused is withdrawn and never applied.
//
// The host's reports arrive by key ("video 8"): a requested video opens one expected grant
// for its key, the first report settles it, and a report nobody waits for is dropped.
//
// Main thread only, like the progress it changes: the host's threads reach it through the
// work they post (Director::runOnMainThread).
class GrantLedger {
public:
    using Ticket = std::uint64_t;
    static constexpr Ticket kNoTicket = 0;

    static GrantLedger& getInstance();

    // A grant that `apply` performs when it is settled; `what` names it for the log.
    Ticket open(std::string what, std::function<void()> apply);
    // Applies the grant if it is still open and answers whether this call applied it. `pay`,
    // when given, runs first and may refuse (too little gold): then nothing is applied and
    // the grant stays open for a later try.
    bool settle(Ticket ticket, const std::function<bool()>& pay = {});
    // The offer went away unused: the grant will never be applied.
    void withdraw(Ticket ticket);
    bool isOpen(Ticket ticket) const;

    // The grant the next host report `report` settles. While one is already waiting for this
    // report (a second tap on the same video button), that one is answered and `apply` is
    // dropped: one report, one grant.
    Ticket expect(const std::string& report, std::string what, std::function<void()> apply);
    // The host reported `report`: settles the grant waiting for it. False when none waits (a
    // report repeated, or for an offer that went away).
    bool report(const std::string& report);

    std::size_t openCount() const { return open_.size(); }
    // The open grants' names, oldest first.
    std::string describeOpen() const;
    // Forgets every open grant without applying it: a new session (tests).
    void clear();

private:
    struct Grant {
        std::string what;
        std::function<void()> apply;
    };

    Ticket next_ = 1;
    std::map<Ticket, Grant> open_;
    std::map<std::string, Ticket> expected_;
};
