#pragma once

#include "game/ui/Popup.h"

namespace engine {
class Node;
class ScrollView;
}  // namespace engine

// The chapter overview opened from the level map: one row per chapter of 15 levels along a
// road, each with its landmark button, its last level and the stars won of the chapter's
// stars. Tapping an open chapter scrolls the map to its first level. The dialog slides in
// from the right; a tap left of its panel closes it and still reaches the map.
//
// A single instance, made on first use and kept; its rows are rebuilt each time it is shown
// so a chapter opened since the last look shows as open.
class MapDialog : public Popup {
public:
    static constexpr const char* kLayoutFile = "dialog/MapDlgNew.csb";
    static constexpr const char* kChapterLayout = "dialog/MapNavNode.csb";
    static constexpr const char* kFont = "Font/BPreplay.ttf";
    static constexpr int kLevelsPerChapter = 15;
    // A chapter's row at its least; the rows grow to fill the view when there are few.
    static constexpr float kRowHeight = 220;
    static constexpr float kViewHeight = 1280;
    static constexpr float kContentWidth = 450;
    static constexpr float kSlideSeconds = 0.15f;
    // The pass-through strip left of the panel.
    static constexpr engine::Rect kPassRect{0, 0, 270, 1280};

    // The kept instance, made on first call.
    static MapDialog* getInstance();
    // Drops the kept instance (the map goes away; tests).
    static void destroyInstance();
    static MapDialog* _instance;

    bool init() override;
    // Rebuilds the chapter rows from the catalogue and the player's progress, and scrolls to
    // the chapter of the top level.
    void refreshChapters();

    void onBeforeShow() override;
    engine::FiniteTimeAction* getDefaultShowAction() override;
    engine::FiniteTimeAction* getDefaultCloseAction() override;

    ScalingButton* _closeButton = nullptr;
    engine::ScrollView* _scroll = nullptr;
    engine::Node* _container = nullptr;  // the rows, inside the scroll view
    float rowHeight_ = kRowHeight;
    float viewHeight_ = kViewHeight;  // the scroll view's, in its own units
    // The landmark button of each chapter, bottom first.
    std::vector<engine::Node*> _chapterButtons;

protected:
    friend class Popup;
    MapDialog();
    ~MapDialog() override;

private:
    // Undoes the window's stretch on the chapters and the close button.
    void keepShape();
    void addBackground(float height);
    void addChapter(int chapter, int levelCount, int topLevel);
    void openChapter(engine::Node* button, int firstLevel);
};
