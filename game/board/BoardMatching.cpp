// Match detection: the kernel of every cell and the group search from kernel cells.

#include <cstring>

#include "game/board/Board.h"
#include "game/board/MatchKernels.h"
#include "game/candies/CandySprite.h"

namespace {

// Same-colour cells counted from (row, col) outwards in one direction, not counting it.
std::int32_t runLength(const Board& board, std::int32_t row, std::int32_t col, std::int32_t dr,
                       std::int32_t dc, std::int32_t colour) {
    std::int32_t n = 0;
    for (std::int32_t r = row + dr, c = col + dc;
         board.isInside(r, c) && board.getMatchableColor(r, c) == colour; r += dr, c += dc) {
        ++n;
    }
    return n;
}

// The kernel flags of one cell, in the order a group takes its shape from them.
ConvertTo kernelConversion(std::int32_t row, std::int32_t col) {
    if (isRubicKernel[row][col]) {
        return ConvertTo::ToRubic;
    }
    if (isTBombKernel[row][col]) {
        return ConvertTo::ToLBomb;
    }
    if (isXBombKernel[row][col]) {
        return ConvertTo::ToTBomb;
    }
    if (isHLineKernel[row][col]) {
        return ConvertTo::ToHLine;
    }
    if (isVLineKernel[row][col]) {
        return ConvertTo::ToVLine;
    }
    if (isFlyKernel[row][col]) {
        return ConvertTo::ToFly;
    }
    return ConvertTo::ToNone;
}

}  // namespace

std::int32_t Board::getMatchableColor(std::int32_t row, std::int32_t col) const {
    const CandySprite* piece = getCandy(row, col);
    const Cell* cell = getCell(row, col);
    if (!piece || !cell) {
        return 0;
    }
    const std::int32_t id = idValue(piece->getType());
    // A locked piece keeps only the key's own rule: keys open doors whatever holds them.
    if (piece->isCovered() || cell->isFrozen) {
        return id == idValue(CandyAndTargetID::Key) ? kKeyMatchColor : 0;
    }
    return matchColor(id);
}

bool Board::isKernelMatching(std::int32_t row, std::int32_t col, bool& rubic, bool& tbomb,
                             bool& xbomb, bool& hline, bool& vline, bool& fly, bool& normal) {
    const std::int32_t colour = getMatchableColor(row, col);
    if (colour == 0) {
        return false;
    }
    const std::int32_t u = runLength(*this, row, col, -1, 0, colour);
    const std::int32_t d = runLength(*this, row, col, 1, 0, colour);
    const std::int32_t l = runLength(*this, row, col, 0, -1, colour);
    const std::int32_t r = runLength(*this, row, col, 0, 1, colour);
    const std::int32_t h = l + r;
    const std::int32_t v = u + d;
    if (colour == kKeyMatchColor) {
        normal = normal || h >= 2 || v >= 2;
        return normal;
    }
    rubic = rubic || (l >= 2 && r >= 2) || (u >= 2 && d >= 2);
    if (h >= 2) {
        if (v >= 2) {
            const bool shortArm = l == 1 || r == 1 || u == 1 || d == 1;
            xbomb = xbomb || shortArm;
            tbomb = tbomb || !shortArm;
        }
        vline = vline || h >= 3;
        hline = hline || v >= 3;
        normal = true;
    } else if (v >= 3) {
        hline = true;
        normal = true;
    } else if (v == 2) {
        normal = true;
    }
    const auto diagonal = [&](std::int32_t dr, std::int32_t dc) {
        return isInside(row + dr, col + dc) && getMatchableColor(row + dr, col + dc) == colour;
    };
    fly = fly || (u >= 1 && l >= 1 && diagonal(-1, -1)) || (u >= 1 && r >= 1 && diagonal(-1, 1)) ||
          (d >= 1 && l >= 1 && diagonal(1, -1)) || (d >= 1 && r >= 1 && diagonal(1, 1));
    return rubic || tbomb || xbomb || hline || vline || fly || normal;
}

void Board::composeMatchingKernel() {
    for (std::int32_t row = 0; row < rows; ++row) {
        for (std::int32_t col = 0; col < cols; ++col) {
            clearKernelCell(row, col);
            isKernelMatching(row, col, isRubicKernel[row][col], isTBombKernel[row][col],
                             isXBombKernel[row][col], isHLineKernel[row][col],
                             isVLineKernel[row][col], isFlyKernel[row][col],
                             isNormalKernel[row][col]);
        }
    }
}

void Board::resetCheckPath() {
    std::memset(CheckPath, 0, sizeof(CheckPath));
}

void Board::findSamePath(std::int32_t row, std::int32_t col, CandyList* list) {
    const std::int32_t colour = getMatchableColor(row, col);
    if (colour == 0) {
        return;
    }
    // Only resting pieces join: one that is still falling or exploding belongs elsewhere.
    const auto joins = [&](std::int32_t r, std::int32_t c) {
        const CandySprite* piece = getCandy(r, c);
        return isInside(r, c) && !CheckPath[r][c] && piece && piece->state == CandyState::Idle &&
               getMatchableColor(r, c) == colour;
    };
    // Walking right in a loop keeps the recursion as deep as the group is tall, not wide.
    for (std::int32_t c = col; c < cols; ++c) {
        CandySprite* piece = getCandy(row, c);
        if (CheckPath[row][c] || !piece || (c != col && !joins(row, c))) {
            return;
        }
        list->add(piece);
        CheckPath[row][c] = true;
        if (joins(row - 1, c)) {
            findSamePath(row - 1, c, list);
        }
        if (joins(row + 1, c)) {
            findSamePath(row + 1, c, list);
        }
        if (joins(row, c - 1)) {
            findSamePath(row, c - 1, list);
        }
    }
}

void Board::removeUnnessaryItems(CandyList* list) {
    List<CandySprite*>& members = list->candies;
    for (std::int32_t i = members.count() - 1; i >= 1; --i) {
        const CandySprite* piece = members[i];
        if (!hasAnyKernel(piece->row, piece->col)) {
            members.removeAt(i);
        }
    }
}

void Board::resetKernelMatching(CandyList* list) {
    for (const CandySprite* piece : list->candies) {
        if (isInside(piece->row, piece->col)) {
            clearKernelCell(piece->row, piece->col);
        }
    }
}

std::int32_t Board::canBeBroken(IntVec2 pos, CandyList* list, bool, std::int32_t*) {
    if (!list || !isInside(pos.row, pos.col) || !getCandy(pos.row, pos.col)) {
        return 0;
    }
    const std::int32_t colour = getMatchableColor(pos.row, pos.col);
    if (colour == 0 || !hasAnyKernel(pos.row, pos.col)) {
        return 0;
    }
    resetCheckPath();
    findSamePath(pos.row, pos.col, list);
    removeUnnessaryItems(list);
    if (colour == kKeyMatchColor) {
        list->convertTo = ConvertTo::ToNone;
        list->reason = ExplosionReason::ByDefault;
        if (!isNormalKernel[pos.row][pos.col]) {
            list->candies.clear();  // keys only ever form plain runs
        }
        return list->candies.count();
    }
    list->convertTo = kernelConversion(pos.row, pos.col);
    if (list->convertTo != ConvertTo::ToNone) {
        list->reason = ExplosionReason::ByMatch;
    }
    return list->candies.count();
}
