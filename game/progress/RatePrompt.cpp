/*
 * Picks the prompt from the top level, the days since the last prompt and whether the player
 * accepted; markRatePromptShown restarts both the day and the level count.
 */
#include "game/progress/RatePrompt.h"

#include "game/progress/GameData.h"

namespace {

constexpr int kDaysBeforeAskingAgain = 7;
constexpr int kDaysAfterAccepting = 14;
constexpr int kFirstPromptLevel = 11;
constexpr int kLevelsBetweenPrompts = 50;
constexpr int kFirstHostPopupLevel = 6;

bool promptDue(GameData& data) {
    const int days = data.getLastRateAbsDays();
    if (days < kDaysBeforeAskingAgain) {
        return false;
    }
    return !data.isRateClickOk() || days >= kDaysAfterAccepting;
}

}  // namespace

RatePromptAction decideRatePrompt(GameData& data) {
    const int top = data.topLevel;
    const bool due = promptDue(data);
    if (top < kFirstPromptLevel ||
        (!due && top - data.getLastRateLevelId() < kLevelsBetweenPrompts)) {
        return top >= kFirstHostPopupLevel ? RatePromptAction::HostPopup : RatePromptAction::None;
    }
    return RatePromptAction::RateDialog;
}

void markRatePromptShown(GameData& data) {
    data.setRateAbsDays();
    data.setRateLevelId(data.topLevel);
}
