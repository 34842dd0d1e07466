/*
 * Tallies, over the levels handed to add, how many use each board feature and each kind of piece.
 * A level's cells are first reduced to a set of kind numbers, and only then are the running totals
 * raised, so the totals count levels and not cells. The print method reads the totals without
 * changing them and sets them against the full list of placeable kinds to find the rare and the
 * unused ones.
 */
#include "app/levels/LevelUsage.h"

#include <ostream>
#include <set>
#include <vector>

#include "app/levels/LevelMechanics.h"
#include "game/board/CandyAndTargetID.h"
#include "game/board/Cell.h"
#include "game/board/Level.h"

namespace {

// Coloured families count as one kind each, under their first id.
constexpr int kPawFamily = 61;
constexpr int kCannonFamily = 71;
constexpr int kFluxFamily = 81;
constexpr int kFirstSingleKind = 92;
constexpr int kLastSingleKind = 143;
constexpr int kFirstMark = 118;
// The base is the holder itself; a jelly value is added to it, so jelly 2 counts as kind 140.
constexpr int kJellyBase = 138;
// Added to a garden value above 0, so garden 1 counts as kind 134.
constexpr int kGardenBase = 133;

// Folds the six ids of a coloured family into the first, so 74 gives 71, and leaves a single kind
// such as 94 as it is. Everything else, plain candies included, gives 0, meaning "not counted".
int kindOf(std::int32_t piece) {
    for (const int family : {kPawFamily, kCannonFamily, kFluxFamily}) {
        if (piece >= family && piece <= family + 5) {
            return family;
        }
    }
    return piece >= kFirstSingleKind && piece <= kLastSingleKind ? piece : 0;
}

// The kinds a cell brings: its start piece and the overlays and marks it carries.
void cellKinds(const Cell& cell, std::set<int>& kinds) {
    // Only the last three digits select the kind: a code of 2094 counts as 94.
    if (const int kind = kindOf(cell.pieceCode % 1000)) {
        kinds.insert(kind);
    }
    // The entries are independent of each other and of the start piece, so one cell can bring
    // several kinds.
    const std::pair<bool, int> overlays[] = {
        {cell.isFrozen, idValue(CandyAndTargetID::Frozen)},
        {cell.hasWire, idValue(CandyAndTargetID::Wired)},
        {cell.hasSnake, idValue(CandyAndTargetID::Snake)},
        {cell.inPackage, idValue(CandyAndTargetID::Package)},
        {cell.inHolder, kJellyBase},
        {cell.hasSeed, idValue(CandyAndTargetID::Seed)},
        {cell.jelly > 0, kJellyBase + cell.jelly},
        {cell.garden > 0, kGardenBase + cell.garden},
        {cell.markType > 0, kFirstMark + cell.markType},
    };
    for (const auto& [present, kind] : overlays) {
        if (present) {
            kinds.insert(kind);
        }
    }
}

// A family goes by its name alone because its number stands for six ids; a single kind adds its
// id, which tells apart kinds that share a family name.
std::string kindName(int kind) {
    const std::string family(candyFamilyName(kind));
    if (kind == kPawFamily || kind == kCannonFamily || kind == kFluxFamily) {
        return family;
    }
    return family + " " + std::to_string(kind);
}

// The kinds a level can hold: the coloured families and every single kind the level
// format can place (a holder always starts at its full depth, 138).
std::vector<int> placeableKinds() {
    std::vector<int> kinds = {kPawFamily, kCannonFamily, kFluxFamily};
    for (int kind = kFirstSingleKind; kind <= kLastSingleKind; ++kind) {
        if (kind != 136 && kind != 137) {
            kinds.push_back(kind);
        }
    }
    return kinds;
}

}  // namespace

void LevelUsage::add(const Level& level) {
    for (const std::string& feature : levelMechanics(level)) {
        ++features_[feature];
    }
    // One set serves all boards of the level: ten cells with block 94, spread over two boards,
    // still raise its total by one.
    std::set<int> kinds;
    for (int b = 0; b < level.boardCount; ++b) {
        for (int row = 0; row < level.height[b]; ++row) {
            for (int col = 0; col < level.width[b]; ++col) {
                const Cell* cell = level.cell(row, col, b);
                if (cell && !cell->isHole) {
                    cellKinds(*cell, kinds);
                }
            }
        }
    }
    for (const int kind : kinds) {
        ++kinds_[kind];
    }
}

void LevelUsage::print(std::ostream& out) const {
    out << "mechanics (levels using each):";
    bool first = true;
    for (const auto& [feature, count] : features_) {
        out << (first ? " " : ", ") << feature << ' ' << count;
        first = false;
    }
    out << '\n';
    out << "pieces (levels using each):";
    first = true;
    for (const auto& [kind, count] : kinds_) {
        out << (first ? " " : ", ") << kindName(kind) << ' ' << count;
        first = false;
    }
    out << '\n';
    std::string once, never;
    // Walks the placeable kinds and not the totals, since a kind that was never counted has no
    // entry in kinds_.
    for (const int kind : placeableKinds()) {
        const auto it = kinds_.find(kind);
        // The reference has to bind to some list even for a kind used by two or more levels; it
        // then names never, but the test below keeps anything from being added.
        std::string& list = it == kinds_.end() ? never : it->second == 1 ? once : never;
        if (it == kinds_.end() || it->second == 1) {
            list += (list.empty() ? "" : ", ") + kindName(kind);
        }
    }
    out << "pieces used by one level only: " << (once.empty() ? "none" : once) << '\n';
    out << "pieces no level uses: " << (never.empty() ? "none" : never) << '\n';
}
