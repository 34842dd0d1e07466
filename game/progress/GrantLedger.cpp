/*
 * Holds pending grants as callbacks keyed by ticket until settle runs them or withdraw drops them.
 * Host reports go through a second map from key to ticket, so report only finds the ticket and
 * hands it to settle. Settling or withdrawing a ticket directly leaves its key in expected_, which
 * is why expect checks isOpen before reusing an entry.
 */
#include "game/progress/GrantLedger.h"

#include <utility>

GrantLedger& GrantLedger::getInstance() {
    static GrantLedger ledger;
    return ledger;
}

GrantLedger::Ticket GrantLedger::open(std::string what, std::function<void()> apply) {
    // Tickets count up from 1, so none equals kNoTicket and the map's order is the order of
    // opening.
    const Ticket ticket = next_++;
    open_.emplace(ticket, Grant{std::move(what), std::move(apply)});
    return ticket;
}

bool GrantLedger::settle(Ticket ticket, const std::function<bool()>& pay) {
    auto found = open_.find(ticket);
    if (found == open_.end()) {
        return false;  // settled or withdrawn before: once is all
    }
    if (pay && !pay()) {
        return false;
    }
    // Out of the ledger before it runs: applying may open, settle or expect other grants, and
    // a settle reached again from inside finds this one done.
    Grant grant = std::move(found->second);
    open_.erase(found);
    if (grant.apply) {
        grant.apply();
    }
    return true;
}

void GrantLedger::withdraw(Ticket ticket) {
    open_.erase(ticket);
}

bool GrantLedger::isOpen(Ticket ticket) const {
    return open_.contains(ticket);
}

GrantLedger::Ticket GrantLedger::expect(const std::string& report, std::string what,
                                        std::function<void()> apply) {
    if (auto waiting = expected_.find(report);
        waiting != expected_.end() && isOpen(waiting->second)) {
        return waiting->second;
    }
    const Ticket ticket = open(std::move(what), std::move(apply));
    // Also replaces a ticket left under this key by a grant that is no longer open.
    expected_[report] = ticket;
    return ticket;
}

bool GrantLedger::report(const std::string& report) {
    auto waiting = expected_.find(report);
    if (waiting == expected_.end()) {
        return false;
    }
    const Ticket ticket = waiting->second;
    // The key goes before the grant runs, so a callback that expects the same report again keeps
    // its new entry.
    expected_.erase(waiting);
    return settle(ticket);
}

std::string GrantLedger::describeOpen() const {
    std::string names;
    for (const auto& [ticket, grant] : open_) {
        names += (names.empty() ? "" : ", ") + grant.what;
    }
    return names;
}

void GrantLedger::clear() {
    open_.clear();
    expected_.clear();
}
