#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

// The work in flight on one board: everything that will still change the board later,
// counted by whoever starts it and released where it ends. The turn loop, the end check,
// the hints, the booster bar and touch acceptance all ask this account (through
// Board::isAtRest) instead of guessing from turn states or piece states.
//
// Some work holds the turn: nothing falls, explodes or matches while it runs (a fly in
// the air, a colour bomb striking, a conveyor moving). The rest only keeps the board from
// being at rest: the loop goes on resolving, but nobody may swap and the level does not
// end (blast explosions on their way to their cells, candies flying into a cannon, a chain
// of specials, a landing bounce).
enum class Work : std::uint8_t {
    // ----- holding the turn
    Flight,       // a fly or a base's fly
    PawFlight,    // a paw's image flying to the fox
    Strike,       // a colour bomb, from going off until its last strike has landed
    BoardClear,   // two colour bombs: until the farthest cell has exploded
    Combination,  // the widening waves of a line swapped with an LBomb
    Cannon,       // a cannon from firing until its shot leaves
    Rotation,     // a rotating bomb's blast
    Conveyor,     // belts moving their pieces one cell on
    Fox,          // the fox walking its track or going through a door
    BonusTime,    // the bonus-time effect and its shots
    ExtraMove,    // the target bar adding moves one by one
    SnakeJump,    // a hit snake jumping to its next cell
    // ----- keeping the board from rest only
    Delivery,     // a blast's explosion waiting for its delay
    Feed,         // a candy's copy flying into a cannon of its colour
    Chain,        // specials set off one after another
    BoosterWait,  // the cross booster building up over its cell
    Bounce,       // a landed piece bouncing
    Count
};

const char* workName(Work work);

class BoardActivity {
public:
    static constexpr std::size_t kKinds = static_cast<std::size_t>(Work::Count);
    using Counts = std::array<std::int32_t, kKinds>;

    // One piece of started work, released by done() or, when it never got there (its
    // action was stopped, its node went), by the last copy going away. Copies share one
    // release.
    class Ticket {
    public:
        Ticket() = default;
        void done();
        explicit operator bool() const { return share_ != nullptr; }

    private:
        friend class BoardActivity;
        struct Share;
        explicit Ticket(std::shared_ptr<Share> share) : share_(std::move(share)) {}
        std::shared_ptr<Share> share_;
    };

    BoardActivity();

    void begin(Work work);
    // Never below zero: a release without its start is ignored.
    void end(Work work);
    // Work that is either running or not (one owner): on sets it to one, off to zero.
    void set(Work work, bool on);
    Ticket start(Work work);

    std::int32_t count(Work work) const;
    bool holdsTurn() const;
    bool idle() const;
    // "Flight 2, Delivery 5" for what is in flight, empty when idle.
    std::string describe() const;

private:
    std::shared_ptr<Counts> counts_;
};
