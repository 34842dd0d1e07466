/*
 * Looks gold packs up in the fixed kPacks array; a row from findRow, -1 included, can go straight
 * into pack or hasExtras, which check the range.
 */
#include "game/progress/GoldPackTable.h"

int GoldPackTable::findRow(std::string_view productId) {
    for (int row = 0; row < rowCount(); ++row) {
        if (productId == kPacks[row].productId) {
            return row;
        }
    }
    return -1;
}

const GoldPack* GoldPackTable::pack(int row) {
    if (row < 0 || row >= rowCount()) {
        return nullptr;
    }
    return &kPacks[row];
}

bool GoldPackTable::hasExtras(int row) {
    const GoldPack* p = pack(row);
    return p && (showsGifts(row) || p->unlimitedLifeHours > 0);
}
