#pragma once

class GameData;

// Whether the level map asks the player to rate the game when it becomes the visible scene.
// A player is asked again a week after the last prompt, or two weeks after accepting it, and
// otherwise every 50 levels; never before level 11.
enum class RatePromptAction {
    None,        // nothing to show
    HostPopup,   // the host's own pop-up window instead
    RateDialog,  // the rate dialog; then call markRatePromptShown
};

RatePromptAction decideRatePrompt(GameData& data);

// Records that the rate dialog was opened now, at the current top level.
void markRatePromptShown(GameData& data);
