/*
 * Keeps one counter per kind of work, and answers whether the turn is held or the board is idle by
 * scanning for counters above zero. Callers either pair begin with end themselves, or call start
 * and leave the matching decrement to the ticket. The counters sit behind a shared pointer that
 * each started ticket also holds.
 */
#include "game/board/BoardActivity.h"

namespace {

// Indexed by the value of Work, so the order must follow the enum; the assert below catches a
// wrong length but not two swapped names.
constexpr const char* kNames[] = {
    "Flight",   "PawFlight", "Strike", "BoardClear",  "Combination", "Cannon",
    "Rotation", "Conveyor",  "Fox",    "BonusTime",   "ExtraMove",   "SnakeJump",
    "Delivery", "Feed",      "Chain",  "BoosterWait", "Bounce"};
static_assert(std::size(kNames) == BoardActivity::kKinds);

std::size_t slot(Work work) {
    return static_cast<std::size_t>(work);
}

}  // namespace

const char* workName(Work work) {
    // Work::Count itself, 17, falls outside the table and gives "?".
    return slot(work) < BoardActivity::kKinds ? kNames[slot(work)] : "?";
}

// The counts outlive the board when a ticket does (a timer node still in a dying scene):
// the share keeps them alive and a late release lands there harmlessly.
struct BoardActivity::Ticket::Share {
    std::shared_ptr<Counts> counts;
    Work work;
    bool released = false;

    void release() {
        if (!released) {
            released = true;
            std::int32_t& n = (*counts)[slot(work)];
            // The count may already be zero here: start makes it 1, set(work, false) clears it,
            // and the ticket's release then leaves it at 0 instead of -1.
            n = n > 0 ? n - 1 : 0;
        }
    }
    ~Share() { release(); }
};

// The share is kept, so the ticket still tests true afterwards; a default-made ticket does
// nothing.
void BoardActivity::Ticket::done() {
    if (share_) {
        share_->release();
    }
}

BoardActivity::BoardActivity() : counts_(std::make_shared<Counts>()) {}

void BoardActivity::begin(Work work) {
    ++(*counts_)[slot(work)];
}

void BoardActivity::end(Work work) {
    std::int32_t& n = (*counts_)[slot(work)];
    n = n > 0 ? n - 1 : 0;
}

void BoardActivity::set(Work work, bool on) {
    (*counts_)[slot(work)] = on ? 1 : 0;
}

BoardActivity::Ticket BoardActivity::start(Work work) {
    begin(work);
    auto share = std::make_shared<Ticket::Share>();
    // Must be set before the share can die, since its destructor writes through this pointer.
    share->counts = counts_;
    share->work = work;
    return Ticket(std::move(share));
}

std::int32_t BoardActivity::count(Work work) const {
    return (*counts_)[slot(work)];
}

bool BoardActivity::holdsTurn() const {
    // The kinds before Delivery hold the turn (see Work).
    for (std::size_t i = 0; i < slot(Work::Delivery); ++i) {
        if ((*counts_)[i] > 0) {
            return true;
        }
    }
    return false;
}

// Stricter than holdsTurn: with only Feed at 1, neither this nor holdsTurn returns true.
bool BoardActivity::idle() const {
    for (const std::int32_t n : *counts_) {
        if (n > 0) {
            return false;
        }
    }
    return true;
}

std::string BoardActivity::describe() const {
    std::string text;
    for (std::size_t i = 0; i < kKinds; ++i) {
        if ((*counts_)[i] > 0) {
            text += (text.empty() ? "" : ", ") + std::string(kNames[i]) + " " +
                    std::to_string((*counts_)[i]);
        }
    }
    return text;
}
