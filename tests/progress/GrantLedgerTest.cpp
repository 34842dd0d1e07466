#include <gtest/gtest.h>

#include <string>

#include "game/progress/GrantLedger.h"

namespace {

class GrantLedgerTest : public ::testing::Test {
protected:
    void TearDown() override { ledger.clear(); }
    GrantLedger& ledger = GrantLedger::getInstance();
    int applied = 0;
};

TEST_F(GrantLedgerTest, AGrantIsAppliedByTheFirstSettleOnly) {
    const GrantLedger::Ticket ticket = ledger.open("gift", [this] { ++applied; });
    EXPECT_TRUE(ledger.isOpen(ticket));
    EXPECT_TRUE(ledger.settle(ticket));
    EXPECT_FALSE(ledger.settle(ticket));  // the second tap, the owner going away
    EXPECT_FALSE(ledger.isOpen(ticket));
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(ledger.openCount(), 0u);
}

TEST_F(GrantLedgerTest, ARefusedPaymentLeavesTheGrantOpenForALaterTry) {
    int gold = 100;
    const auto pay = [&gold] {
        if (gold < 300) {
            return false;
        }
        gold -= 300;
        return true;
    };
    const GrantLedger::Ticket ticket = ledger.open("bomb x3", [this] { ++applied; });
    EXPECT_FALSE(ledger.settle(ticket, pay));
    EXPECT_TRUE(ledger.isOpen(ticket));
    gold = 400;
    EXPECT_TRUE(ledger.settle(ticket, pay));
    EXPECT_FALSE(ledger.settle(ticket, pay));
    EXPECT_EQ(gold, 100);
    EXPECT_EQ(applied, 1);
}

TEST_F(GrantLedgerTest, AWithdrawnOfferIsNeverApplied) {
    const GrantLedger::Ticket ticket = ledger.open("five moves", [this] { ++applied; });
    ledger.withdraw(ticket);
    EXPECT_FALSE(ledger.settle(ticket));
    EXPECT_EQ(applied, 0);
}

// Applying may reach the ledger again: a video's grant settles the offer of its dialog, and a
// settle of the running grant from inside finds it done.
TEST_F(GrantLedgerTest, AGrantApplyingItselfAgainOrAnotherIsStillOnce) {
    GrantLedger::Ticket self = GrantLedger::kNoTicket;
    const GrantLedger::Ticket offer = ledger.open("five moves", [this] { ++applied; });
    self = ledger.open("video 2", [&] {
        EXPECT_FALSE(ledger.settle(self));
        ledger.settle(offer);
    });
    EXPECT_TRUE(ledger.settle(self));
    EXPECT_FALSE(ledger.settle(offer));
    EXPECT_EQ(applied, 1);
}

TEST_F(GrantLedgerTest, EachExpectedReportSettlesOneGrantAndRepeatsAreDropped) {
    ledger.expect("video 8", "one life", [this] { ++applied; });
    // A second tap on the video button while the first video is due: still one grant.
    ledger.expect("video 8", "one life", [this] { applied += 100; });
    EXPECT_TRUE(ledger.report("video 8"));
    EXPECT_FALSE(ledger.report("video 8"));  // the host reports twice
    EXPECT_FALSE(ledger.report("video 2"));  // nobody asked for it
    EXPECT_EQ(applied, 1);

    // A new video after the first was paid: a new grant.
    ledger.expect("video 8", "one life", [this] { ++applied; });
    EXPECT_TRUE(ledger.report("video 8"));
    EXPECT_EQ(applied, 2);
}

TEST_F(GrantLedgerTest, AReportForAWithdrawnExpectationIsDropped) {
    const GrantLedger::Ticket ticket =
        ledger.expect("video 2", "five moves", [this] { ++applied; });
    ledger.withdraw(ticket);  // the out-of-moves dialog closed
    EXPECT_FALSE(ledger.report("video 2"));
    const GrantLedger::Ticket next = ledger.expect("video 2", "five moves", [this] { ++applied; });
    EXPECT_NE(next, ticket);
    EXPECT_TRUE(ledger.report("video 2"));
    EXPECT_EQ(applied, 1);
}

}  // namespace
