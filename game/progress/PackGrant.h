#pragma once

#include "game/progress/GrantLedger.h"

// A confirmed purchase of the gold pack in `row`, granted once per confirmation of the host:
// the gold is the player's at once (flushed, so paid gold survives a crash), and the pack's
// extras (boosters, unlimited-life hours) become one grant of the ledger, which the shop's
// reward dialog hands out or the caller settles at once when no dialog will. Answers the
// extras' ticket; kNoTicket for a pack without extras or a row of no pack.
GrantLedger::Ticket grantGoldPack(int row);
