// Packages count down one step after every move and freeze their piece when they run out.
#include <vector>

#include "game/board/Board.h"
#include "game/candies/PackageCandySprite.h"

bool Board::processWithPackage() {
    if (packageStepDone) {
        return false;
    }
    packageStepDone = true;
    // The pieces first, then their packages: opening a package changes nothing in the list,
    // but row-major order keeps the effects and draws repeatable.
    std::vector<PackageCandySprite*> packages;
    for (std::int32_t r = 0; r < rows; ++r) {
        for (std::int32_t c = 0; c < cols; ++c) {
            CandySprite* piece = getCandy(r, c);
            if (piece && piece->row == r && piece->col == c && piece->wrapped > 0) {
                // Under a holder the package is not the outer cover; it counts down all the
                // same.
                if (auto* package = dynamic_cast<PackageCandySprite*>(
                        piece->findCover(CandyAndTargetID::Package))) {
                    packages.push_back(package);
                }
            }
        }
    }
    for (PackageCandySprite* package : packages) {
        package->decreaseDepth();
    }
    // A board without packages costs the player no frame of waiting.
    return !packages.empty();
}
