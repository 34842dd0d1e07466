/*
 * Pays a confirmed pack in two steps: the gold goes into the balance and is flushed at once, while
 * boosters and unlimited hours wait in the ledger until the returned ticket is settled.
 */
#include "game/progress/PackGrant.h"

#include <string>

#include "engine/core/KeyValueStore.h"
#include "game/progress/GameData.h"
#include "game/progress/GoldPackTable.h"

GrantLedger::Ticket grantGoldPack(int row) {
    const GoldPack* pack = GoldPackTable::pack(row);
    if (!pack) {
        return GrantLedger::kNoTicket;
    }
    GameData* data = GameData::getInstance();
    data->setTotalGold(data->getTotalGold() + pack->gold);
    engine::KeyValueStore::getInstance()->flush();
    if (!GoldPackTable::hasExtras(row)) {
        return GrantLedger::kNoTicket;
    }
    const int gifts = pack->giftCount;
    const int hours = pack->unlimitedLifeHours;
    return GrantLedger::getInstance().open(
        std::string("extras of ") + pack->productId, [gifts, hours] {
            // Fetched again here because the instance may have been replaced between opening and
            // settling.
            GameData* progress = GameData::getInstance();
            for (BoosterType type :
                 {BoosterType::Fly, BoosterType::HV, BoosterType::Rubic, BoosterType::Bomb}) {
                if (gifts > 0) {
                    progress->addBooster(type, gifts);
                }
            }
            if (hours > 0) {
                // Only exactly 5 hours costs gold there; the table's packs carry 0 or 2, so this
                // time is added without charge.
                progress->buyInfiniteHeart(hours);
            }
            engine::KeyValueStore::getInstance()->flush();
        });
}
