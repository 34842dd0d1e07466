/*
 * Lists the sound files to be made, pairing a path and a kind with the function that synthesises
 * the audio. The list is built on the first call of soundTable() and shared from then on. Building
 * it only stores the functions, so no sound is rendered until someone calls an entry's maker.
 */
#include "tools/sounds/SoundTable.h"

#include "tools/sounds/Effects.h"
#include "tools/sounds/Music.h"

namespace sounds {

namespace {

// A plain function pointer is enough here, since the music makers take no arguments and capture
// nothing.
SoundFile music(const std::string& name, Audio (*make)()) {
    return {"music/" + name, SoundKind::Music, make};
}

// Takes a std::function because some makers are lambdas that carry a number. Effects get the same
// "music/" prefix as the tracks, so the path does not tell them apart; the kind does.
SoundFile effect(const std::string& name, std::function<Audio()> make) {
    return {"music/" + name, SoundKind::Effect, std::move(make)};
}

// Music comes first, then the effects sorted by file name. The list is assembled in pieces because
// the numbered families are generated by loops at their place in that order.
std::vector<SoundFile> buildTable() {
    std::vector<SoundFile> t{
        music("mainmenu.ogg", mainMenuMusic),
        music("background.ogg", playMusic),
        music("mus_derad_valley_magic_time_mono.ogg", fewMovesMusic),
        effect("al_go.ogg", alGo),
        effect("al_happy_vo1.ogg", alHappyVoice),
        effect("bonus_fly.ogg", bonusFly),
        effect("booster_additional_moves_use.ogg", boosterAdditionalMoves),
        effect("booster_gilded_butterfly.ogg", boosterGildedButterfly),
        effect("booster_gilded_cross.ogg", boosterGildedCross),
        effect("booster_gilded_rainbow.ogg", boosterGildedRainbow),
        effect("button1.ogg", button1),
    };
    for (int step = 1; step <= 4; ++step) {
        // The step is captured by value because the lambda runs long after this loop has ended; a
        // reference would dangle. The names run from cascade1.ogg to cascade4.ogg, and each maker
        // passes its own number to cascade().
        t.push_back(
            effect(("cascade" + std::to_string(step) + ".ogg"), [step] { return cascade(step); }));
    }
    const std::vector<SoundFile> middle{
        effect("chain_destroy.ogg", chainDestroy),
        effect("conveyor_belt_move.ogg", conveyorBeltMove),
        effect("door_open.ogg", doorOpen),
        effect("fox_react.ogg", foxReact),
        effect("goo_appear.ogg", gooAppear),
        effect("goo_bomb_change.ogg", gooBombChange),
        effect("goo_bomb_destroy.ogg", gooBombDestroy),
        effect("goo_bomb_transform.ogg", gooBombTransform),
        effect("goo_break.ogg", gooBreak),
        effect("hint_match.ogg", hintMatch),
        effect("hint_paw.ogg", hintPaw),
        effect("leaderboard_movement.ogg", leaderboardMovement),
        effect("leaderboard_movement_complete.ogg", leaderboardMovementComplete),
        effect("level_close.ogg", levelClose),
        effect("level_end.ogg", levelEnd),
        effect("level_end_star.ogg", levelEndStar),
        effect("level_loss.ogg", levelLoss),
        effect("level_open.ogg", levelOpen),
        effect("magic_carpet_flyby_03.ogg", magicCarpetFlyby),
        effect("magic_time_appear.ogg", magicTimeAppear),
        effect("mainmenu_button_click.ogg", mainmenuButtonClick),
    };
    // Appending here, between the two loops, keeps the order by name. The entries are copied,
    // since `middle` is const.
    t.insert(t.end(), middle.begin(), middle.end());
    for (int charge = 1; charge <= 8; ++charge) {
        // The zero is part of the fixed text, so the two-digit numbering holds only up to charge
        // 9; a charge of 10 would give mamulet_010.ogg.
        t.push_back(effect(("mamulet_0" + std::to_string(charge) + ".ogg"),
                           [charge] { return mamuletCharge(charge); }));
    }
    const std::vector<SoundFile> rest{
        effect("mamulet_trigger.ogg", mamuletTrigger),
        effect("mark_cleared.ogg", markCleared),
        effect("match_3.ogg", match3),
        effect("match_bomb.ogg", matchBomb),
        effect("match_bomb_and_bomb.ogg", matchBombAndBomb),
        effect("match_bomb_and_line.ogg", matchBombAndLine),
        effect("match_butterfly.ogg", matchButterfly),
        effect("match_key.ogg", matchKey),
        effect("match_lamp.ogg", matchLamp),
        effect("match_lamp_and_lamp.ogg", matchLampAndLamp),
        effect("match_line.ogg", matchLine),
        effect("mismatch.ogg", mismatch),
        effect("no_more_matches.ogg", noMoreMatches),
        effect("relic_piece_fly.ogg", relicPieceFly),
        effect("sfx_blaster_disappear.ogg", blasterDisappear),
        effect("sfx_blaster_fire.ogg", blasterFire),
        effect("sfx_blaster_shake.ogg", blasterShake),
        effect("snake_jump.ogg", snakeJump),
        effect("snake_land.ogg", snakeLand),
        effect("soil_destroy.ogg", soilDestroy),
        effect("star_achieved.ogg", starAchieved),
        effect("stg_genies_wheel_win_03.ogg", wheelWin),
        effect("stone_cracks.ogg", stoneCracks),
    };
    t.insert(t.end(), rest.begin(), rest.end());
    return t;
}

}  // namespace

// The static local is initialised once, even when several threads make the first call together.
// The returned reference stays valid until static objects are destroyed at program exit, so
// callers need not copy the table.
const std::vector<SoundFile>& soundTable() {
    static const std::vector<SoundFile> table = buildTable();
    return table;
}

}  // namespace sounds
