/*
 * Measures a live scene's nodes and appends one line of text to the caller's `problems` for each
 * layout fault it finds; it changes no node and keeps no state between calls. The scene tree is
 * searched by type or name, the nodes found are turned into axis-aligned boxes in design units,
 * and the boxes are compared with each other, with the design area or with the node's own
 * proportions. Results describe the moment of the call, so a screen should have finished its
 * animations first. Shape checks alone also use the window's pixel size, because a box that is
 * even in design units can still be stretched on the way to the window.
 */
#include "app/gallery/ScreenChecks.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "engine/content/Button.h"
#include "engine/content/Label.h"
#include "engine/content/ScrollView.h"
#include "engine/content/Sprite.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "game/base/EffectNode.h"
#include "game/board/Board.h"
#include "game/flow/BoosterBar.h"
#include "game/flow/GamePlayScene.h"
#include "game/flow/SplashScene.h"
#include "game/flow/StartScene.h"
#include "game/flow/TargetBar.h"
#include "game/meta/BgSegment.h"
#include "game/meta/GameWinDialog.h"
#include "game/meta/LevelButton.h"
#include "game/meta/LevelSelectScene.h"
#include "game/meta/MapDialog.h"
#include "game/ui/Popup.h"
#include "game/ui/ScalingButton.h"

namespace vellomar::gallery {

namespace {

// Boxes are compared with a rectangle from 0,0 to these values, so positions have to be in world
// units with the origin at the lower left corner.
constexpr float kDesignWidth = 720;
constexpr float kDesignHeight = 1280;
// Texts and pictures closer than this touch, to the eye.
constexpr float kTouching = 2;
// A picture drawn this much wider or taller than its own shape looks squeezed.
constexpr float kShapeTolerance = 0.02f;

// Shown all the way up and not faded out.
bool seen(const engine::Node& node) {
    for (const engine::Node* n = &node; n; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    // Opacity is asked of the node alone, while the loop above asks each ancestor for its visible
    // flag.
    return node.getDisplayedOpacity() > 0;
}

// The walk starts at the parent, so an EffectNode does not count as being under itself; its
// descendants do, however deep they are.
bool underEffect(const engine::Node& node) {
    for (const engine::Node* n = node.getParent(); n; n = n->getParent()) {
        if (dynamic_cast<const EffectNode*>(n)) {
            return true;
        }
    }
    return false;
}

// Strict: a node is not its own ancestor.
bool isAncestor(const engine::Node& maybe, const engine::Node& of) {
    for (const engine::Node* n = of.getParent(); n; n = n->getParent()) {
        if (n == &maybe) {
            return true;
        }
    }
    return false;
}

// Walks the tree parent first and appends each T it meets, the start node included. A hidden node
// ends its whole branch, but a faded one does not, so callers that care about opacity filter with
// seen() afterwards. Nodes under an EffectNode are left out, even when that effect lies above the
// start node. The walk goes on below a hit, so nested Ts are found as well.
template <class T>
void collect(engine::Node& node, std::vector<T*>& out) {
    if (!node.isVisible()) {
        return;
    }
    if (auto* hit = dynamic_cast<T*>(&node); hit && !underEffect(node)) {
        out.push_back(hit);
    }
    for (engine::Node* child : node.getChildren()) {
        collect(*child, out);
    }
}

// A label's text is added because names alone may not tell labels apart: an unnamed label reading
// OK becomes (unnamed) "OK".
std::string nameOf(const engine::Node& node) {
    std::string name = node.getName().empty() ? "(unnamed)" : node.getName();
    if (const auto* label = dynamic_cast<const engine::Label*>(&node)) {
        name += " \"" + label->getString() + "\"";
    }
    return name;
}

// The order the nodes under `root` are drawn in (children below zero first, then the node,
// then the other children, by z-order and then by arrival), as Node::visit draws them.
void drawOrder(const engine::Node& node, std::map<const engine::Node*, int>& order) {
    // Sorts a copy, so the scene's own child list keeps its order. The stable sort is what keeps
    // siblings of equal z-order in order of arrival.
    std::vector<const engine::Node*> kids(node.getChildren().begin(), node.getChildren().end());
    std::stable_sort(kids.begin(), kids.end(), [](const engine::Node* a, const engine::Node* b) {
        return a->getLocalZOrder() < b->getLocalZOrder();
    });
    auto it = kids.begin();
    for (; it != kids.end() && (*it)->getLocalZOrder() < 0; ++it) {
        drawOrder(**it, order);
    }
    // The number is the count of nodes already entered, so a higher number is drawn later. With
    // children at z 2, -1 and 0 and no grandchildren, the child at -1 gets 0, the node 1, the
    // child at 0 gets 2 and the child at 2 gets 3.
    order[&node] = static_cast<int>(order.size());
    for (; it != kids.end(); ++it) {
        drawOrder(**it, order);
    }
}

// What is seen of a node inside scroll views: their visible window, or nothing.
bool insideItsScrollViews(const engine::Node& node, const Box& box) {
    // Every scroll view above the node has to overlap the box, so nested ones each get a say.
    // Partly scrolled out still counts as inside, and a node with no scroll view above it always
    // passes.
    for (const engine::Node* n = node.getParent(); n; n = n->getParent()) {
        if (dynamic_cast<const engine::ScrollView*>(n) && !drawnBox(*n).overlaps(box)) {
            return false;
        }
    }
    return true;
}

// Count badges stand on the corner of their own icon by design.
bool isBadge(const engine::Label& label) {
    // The exemption hangs on these exact names: a badge label under another name is checked like
    // ordinary text.
    const std::string& name = label.getName();
    return name == "lbl_count" || name == "txtreward" || name == "txtNum";
}

// Whether the sprite belongs to the same small widget as the text (their parents meet
// within a few levels up): a badge and its own icon.
bool sharesWidget(const engine::Node& label, const engine::Node& sprite) {
    // Compares up to three ancestors of the one with up to three of the other. The dialog itself
    // and its "ui" node are refused as meeting points, since otherwise a badge directly in the
    // layout would count as one widget with any picture lying near the top of the same dialog.
    constexpr int kLevels = 3;
    const engine::Node* a = label.getParent();
    for (int i = 0; a && i < kLevels; ++i, a = a->getParent()) {
        const engine::Node* b = sprite.getParent();
        for (int j = 0; b && j < kLevels; ++j, b = b->getParent()) {
            if (a == b && !dynamic_cast<const Popup*>(a) && a->getName() != "ui") {
                return true;
            }
        }
    }
    return false;
}

void checkOneDialog(Popup& dialog, std::vector<std::string>& problems) {
    std::vector<engine::Label*> labels;
    collect(dialog, labels);
    std::vector<engine::Sprite*> sprites;
    collect(dialog, sprites);
    // Drops what cannot disturb the eye before anything is compared: unseen labels, empty texts
    // and whatever is scrolled out of its view. The sprites go through the same filter below, so a
    // hidden picture can never be chosen as a text's backing.
    labels.erase(std::remove_if(labels.begin(), labels.end(),
                                [](engine::Label* l) {
                                    return !seen(*l) || l->getString().empty() ||
                                           !insideItsScrollViews(*l, drawnBox(*l));
                                }),
                 labels.end());
    sprites.erase(std::remove_if(sprites.begin(), sprites.end(),
                                 [](engine::Sprite* s) {
                                     return !seen(*s) || !insideItsScrollViews(*s, drawnBox(*s));
                                 }),
                  sprites.end());
    // Numbers the whole dialog, hidden nodes included, so each collected sprite has an entry and
    // the lookups below do not insert a false zero.
    std::map<const engine::Node*, int> order;
    drawOrder(dialog, order);
    // A dialog without "ui" or without a direct child "bg" in it gets no panel check; the other
    // checks still run.
    const engine::Node* ui = dialog.findChildByName("ui");
    const engine::Node* panel = ui ? ui->getChildByName("bg") : nullptr;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const engine::Label& label = *labels[i];
        const Box a = drawnBox(label);
        // Starting at i + 1 reports each pair once and never compares a text with itself.
        for (std::size_t j = i + 1; j < labels.size(); ++j) {
            if (a.overlaps(drawnBox(*labels[j]))) {
                problems.push_back("text " + nameOf(label) + " overlaps text " +
                                   nameOf(*labels[j]));
            }
        }
        // What the text stands on: the smallest picture around it.
        const engine::Sprite* backing = nullptr;
        // Holds a meaningful value only once `backing` is set, which is why the comparison below
        // tests `backing` first. For a text inside both a 600 x 800 panel and a 300 x 100 button,
        // the areas are 480000 and 30000, so the button is the backing. On equal areas the first
        // one found stays.
        float backingArea = 0;
        for (const engine::Sprite* sprite : sprites) {
            const Box s = drawnBox(*sprite);
            const float area = (s.right - s.left) * (s.top - s.bottom);
            if (s.contains(a) && (!backing || area < backingArea)) {
                backing = sprite;
                backingArea = area;
            }
        }
        for (const engine::Sprite* sprite : sprites) {
            const Box s = drawnBox(*sprite);
            // Leaves only pictures that cross the text's edge or come within two units of it. A
            // picture that holds the whole text is background, one wholly inside the text's box is
            // let through, and a sprite the label hangs under belongs to it.
            if (sprite == backing || isAncestor(*sprite, label) || !s.overlaps(a, kTouching) ||
                s.contains(a) || a.contains(s)) {
                continue;
            }
            // Hidden under the text's own backing where the text is.
            if (backing && order[sprite] < order[backing]) {
                // A lower number means drawn earlier, so the backing, which holds the whole text,
                // lies over this picture there.
                continue;
            }
            // Both conditions are needed: a badge may touch its own icon, but a badge touching a
            // picture of another widget is still reported.
            if (isBadge(label) && sharesWidget(label, *sprite)) {
                continue;
            }
            problems.push_back("text " + nameOf(label) + " touches picture " + nameOf(*sprite) +
                               " (" + a.describe() + " / " + s.describe() + ")");
        }
        // A text may leave the panel when it stands on a smaller picture that itself overlaps the
        // panel, such as a ribbon or button hanging over the edge. The panel does not count as
        // such a picture.
        if (panel && seen(*panel)) {
            const Box p = drawnBox(*panel);
            const bool onPanel =
                p.contains(a) || (backing && drawnBox(*backing).overlaps(p) && backing != panel);
            if (!onPanel) {
                problems.push_back("text " + nameOf(label) + " leaves the panel (" + a.describe() +
                                   ")");
            }
        }
    }
}

}  // namespace

// Strict comparison: with no margin, boxes that merely share an edge do not overlap. A margin
// widens the reach, so at margin 2 a gap of 1.5 units counts as overlap and a gap of exactly 2
// does not.
bool Box::overlaps(const Box& o, float margin) const {
    return left < o.right + margin && o.left < right + margin && bottom < o.top + margin &&
           o.bottom < top + margin;
}

// Inclusive: a box contains itself. The margin lets the inner box stick out by that much on each
// side.
bool Box::contains(const Box& o, float margin) const {
    return o.left >= left - margin && o.right <= right + margin && o.bottom >= bottom - margin &&
           o.top <= top + margin;
}

std::string Box::describe() const {
    std::ostringstream out;
    // Rounded for reading, while the checks compare the exact values. A box from 9.6, 20.2 to
    // 110.5, 60 prints as "10,20 to 111,60", so a fault of a fraction of a unit may not show in
    // the numbers.
    out << std::lround(left) << "," << std::lround(bottom) << " to " << std::lround(right) << ","
        << std::lround(top);
    return out.str();
}

Box drawnBox(const engine::Node& node) {
    // Measures the content rectangle and not the inked pixels, so an empty border inside it counts
    // as part of the picture.
    const engine::Size size = node.getContentSize();
    return areaBox(node, {0, 0, size.width, size.height});
}

Box areaBox(const engine::Node& node, const engine::Rect& area) {
    // All four corners are converted because a rotation or a negative scale can make any of them
    // the outermost. The result is the upright box around them: a square of side 100 turned by 45
    // degrees gives a box about 141 wide.
    const engine::Vec2 corners[] = {node.convertToWorldSpace({area.minX(), area.minY()}),
                                    node.convertToWorldSpace({area.maxX(), area.minY()}),
                                    node.convertToWorldSpace({area.minX(), area.maxY()}),
                                    node.convertToWorldSpace({area.maxX(), area.maxY()})};
    Box box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const engine::Vec2& c : corners) {
        box.left = std::min(box.left, c.x);
        box.right = std::max(box.right, c.x);
        box.bottom = std::min(box.bottom, c.y);
        box.top = std::max(box.top, c.y);
    }
    return box;
}

namespace {

Box cellBox(const Board& board, std::int32_t r, std::int32_t c) {
    // Half the width serves both axes, so a cell is taken as square in the board's own units. Two
    // opposite corners are enough as long as the board is not rotated, and the min and max below
    // keep left under right if it is mirrored.
    const float half = board.cellSize.width / 2;
    const engine::Vec2 centre = board.getCellCenter(r, c);
    const engine::Vec2 low = board.content->convertToWorldSpace(centre - engine::Vec2{half, half});
    const engine::Vec2 high = board.content->convertToWorldSpace(centre + engine::Vec2{half, half});
    return {std::min(low.x, high.x), std::min(low.y, high.y), std::max(low.x, high.x),
            std::max(low.y, high.y)};
}

// A board that is not in play takes no touch, so while the boards stand still none of its
// cells may show: they would pass for part of the board in play.
void checkIdleBoardsHidden(GamePlayScene& play, const Box& design,
                           std::vector<std::string>& problems) {
    // This pass has to finish before the next one: it gives up on a missing board or a moving one,
    // so the second loop can use each pointer without testing it. The movement is looked for on
    // the board's parent, not on the board.
    for (int i = 0; i < play.boardCount; ++i) {
        const Board* board = play.getBoard(i);
        if (!board || board->getParent()->getNumberOfRunningActions() > 0) {
            return;  // sliding: every board may show
        }
    }
    for (int i = 0; i < play.boardCount; ++i) {
        const Board* board = play.getBoard(i);
        if (i == play.currentBoard || !seen(*board)) {
            continue;
        }
        // Cells are counted so that a stray board gives one line, not one for each cell. A cell
        // that only shares an edge with the design area is not counted.
        int shown = 0;
        for (std::int32_t r = 0; r < board->rows; ++r) {
            for (std::int32_t c = 0; c < board->cols; ++c) {
                shown += design.overlaps(cellBox(*board, r, c)) ? 1 : 0;
            }
        }
        if (shown > 0) {
            problems.push_back("board " + std::to_string(i) + " is not in play but shows " +
                               std::to_string(shown) + " cells on the screen");
        }
    }
}

}  // namespace

void checkBoardOnScreen(GamePlayScene& play, std::vector<std::string>& problems) {
    const Box design{0, 0, kDesignWidth, kDesignHeight};
    // Runs before the test for a current board, so the other boards are examined even when none is
    // in play.
    checkIdleBoardsHidden(play, design, problems);
    const Board* board = play.getCurrentBoard();
    if (!board) {
        return;
    }
    for (std::int32_t r = 0; r < board->rows; ++r) {
        for (std::int32_t c = 0; c < board->cols; ++c) {
            const Box cell = cellBox(*board, r, c);
            // Half a unit of overrun is accepted: a cell whose left edge is at -0.4 passes, one at
            // -0.6 is reported.
            if (!design.contains(cell, 0.5f)) {
                problems.push_back("cell (" + std::to_string(r) + ", " + std::to_string(c) +
                                   ") of the board lies outside the design area (" +
                                   cell.describe() + ")");
            }
        }
    }
}

void checkDialogTexts(engine::Node& scene, std::vector<std::string>& problems) {
    std::vector<Popup*> dialogs;
    collect(scene, dialogs);
    for (Popup* dialog : dialogs) {
        // A dialog on its way out is skipped, since its nodes may be moving or fading.
        if (!dialog->isClosing()) {
            checkOneDialog(*dialog, problems);
        }
    }
}

void checkEarnedStars(GameWinDialog& dialog, std::vector<std::string>& problems) {
    if (!dialog._ui) {
        return;
    }
    // Stars are matched to slots by their order among the children: the first effect holding a
    // "star" goes with "slot_1", the second with "slot_2". Effects without a star use up no
    // number, but a star whose slot is missing does.
    int slot = 0;
    for (engine::Node* child : dialog._ui->getChildren()) {
        const auto* effect = dynamic_cast<EffectNode*>(child);
        const engine::Node* star = effect ? effect->findChildByName("star") : nullptr;
        if (!star) {
            continue;
        }
        ++slot;
        const engine::Node* empty = dialog._ui->getChildByName("slot_" + std::to_string(slot));
        if (!empty) {
            continue;
        }
        const Box s = drawnBox(*star);
        const Box e = drawnBox(*empty);
        const float sw = s.right - s.left;
        const float ew = e.right - e.left;
        // Size and place are tested apart, since a star that is too small would still lie inside
        // its slot. For a slot from 0 to 100, a star from -1 to 100 passes, being one unit wider
        // and one unit out, while a centred star 98 wide fails on size.
        if (std::abs(sw - ew) > 1 || !e.contains(s, 1)) {
            problems.push_back("earned star " + std::to_string(slot) + " is " +
                               std::to_string(std::lround(sw)) + " units wide at " + s.describe() +
                               ", its slot " + std::to_string(std::lround(ew)) + " at " +
                               e.describe());
        }
    }
}

void checkMapLock(LevelSelectScene& map, std::vector<std::string>& problems) {
    const engine::Node* lock = map.getMapLock();
    if (!lock || !lock->isVisible()) {
        return;
    }
    const Box lockBox = drawnBox(*lock);
    for (const BgSegment* segment : map.getSegments()) {
        for (int i = 0; i < segment->levelCount(); ++i) {
            const LevelButton* button = segment->button(i);
            // The button's image is measured, not the button node, so a level without a visible
            // image cannot be reported as covered.
            if (!button || !button->getImage() || !seen(*button->getImage())) {
                continue;
            }
            if (drawnBox(*button->getImage()).overlaps(lockBox)) {
                problems.push_back("the lock covers level " + button->getLabel()->getString());
            }
        }
    }
}

namespace {

// A bar's panel: the picture its layout is drawn on.
const engine::Node* panelOf(const engine::Node* bar, const char* name) {
    // Accepts a null bar, so the result of findIn can be passed straight in; null comes back both
    // for no bar and for no such panel.
    return bar ? bar->findChildByName(name) : nullptr;
}

// Gives the first match in collect's parent-first order, so a hidden T, or one inside an effect,
// is treated as absent.
template <class T>
T* findIn(engine::Node& root) {
    std::vector<T*> found;
    collect(root, found);
    return found.empty() ? nullptr : found.front();
}

// The window's pixels for one design unit, along each axis.
engine::Size pixelsPerUnit() {
    // The two axes are kept apart because they may differ: a 720 x 1600 frame over a 720 x 1280
    // design resolution gives 1 and 1.25.
    const engine::Director* director = engine::Director::getInstance();
    const engine::Size frame = director->getFrameSize();
    const engine::Size design = director->getDesignResolutionSize();
    return {frame.width / design.width, frame.height / design.height};
}

// Drawn width over height in window pixels, against the same of the box's own shape.
float squeeze(const Box& drawn, float ownWidth, float ownHeight) {
    const engine::Size px = pixelsPerUnit();
    const float w = (drawn.right - drawn.left) * px.width;
    const float h = (drawn.top - drawn.bottom) * px.height;
    // An empty box has no shape to compare, so it counts as undistorted; this also keeps the
    // division below away from zero.
    if (w <= 0 || h <= 0 || ownWidth <= 0 || ownHeight <= 0) {
        return 1;
    }
    // 1 means the shape is kept, above 1 too wide, below 1 too tall. At 1 by 1.25 pixels per unit,
    // a 100 x 100 picture covers 100 x 125 pixels and gives 0.8.
    return (w / h) / (ownWidth / ownHeight);
}

// Expects a ratio of at least 1 for a positive figure, so callers turn smaller ones over first:
// 0.8 is passed as 1 / 0.8 = 1.25 and prints "25%".
std::string percent(float ratio) {
    return std::to_string(std::lround((ratio - 1) * 100)) + "%";
}

}  // namespace

// Meant for upright nodes: the drawn box of a 100 x 50 picture turned by a quarter is 50 x 100,
// which would read as squeezed.
void checkKeepsShape(const engine::Node& node, std::vector<std::string>& problems) {
    if (!seen(node)) {
        return;
    }
    // Against its content's shape: the design draws every such picture at an even scale.
    const engine::Size own = node.getContentSize();
    const float ratio = squeeze(drawnBox(node), own.width, own.height);
    if (std::abs(ratio - 1) > kShapeTolerance) {
        problems.push_back(nameOf(node) + " is drawn " + (ratio > 1 ? "wider" : "taller") +
                           " than its shape by " + percent(ratio > 1 ? ratio : 1 / ratio));
    }
}

void checkInWindow(const engine::Node& node, std::vector<std::string>& problems) {
    if (!seen(node)) {
        return;
    }
    const Box window{0, 0, kDesignWidth, kDesignHeight};
    const Box box = drawnBox(node);
    if (!window.contains(box, 0.5f)) {
        problems.push_back(nameOf(node) + " reaches outside the window (" + box.describe() + ")");
    }
}

void checkButton(const ScalingButton& button, std::vector<std::string>& problems) {
    const engine::Sprite* picture = button.getSprite();
    if (!picture || !seen(*picture)) {
        return;
    }
    checkKeepsShape(*picture, problems);
    checkInWindow(*picture, problems);
    const Box window{0, 0, kDesignWidth, kDesignHeight};
    // hitArea() is taken in the button's own units, so it goes through the button's transform,
    // while the picture goes through its own. Only in world units can the two be compared.
    const Box touch = areaBox(button, button.hitArea());
    const Box drawn = drawnBox(*picture);
    const float middleX = (drawn.left + drawn.right) / 2;
    const float middleY = (drawn.bottom + drawn.top) / 2;
    // A box of no size stands for the picture's centre, so contains() can serve as a point test.
    const Box middle{middleX, middleY, middleX, middleY};
    // The touch area may be larger or smaller than the picture but has to cover its centre. The
    // window test comes second, so a misplaced area gives one line and not two.
    if (!touch.contains(middle) || !drawn.overlaps(touch)) {
        problems.push_back("the touch area of " + nameOf(*picture) + " (" + touch.describe() +
                           ") is not where it is drawn (" + drawn.describe() + ")");
    } else if (!window.contains(touch, 0.5f)) {
        problems.push_back("the touch area of " + nameOf(*picture) +
                           " reaches outside the window (" + touch.describe() + ")");
    }
}

void checkPlayBars(GamePlayScene& play, std::vector<std::string>& problems) {
    // Gathers whichever bar panels are present; a missing bar or panel is passed over without a
    // report, and the loops below work with what is left.
    std::vector<const engine::Node*> panels;
    if (const engine::Node* bar = panelOf(findIn<TargetBar>(play), "bar_bg")) {
        panels.push_back(bar);
    }
    if (BoosterBar* booster = findIn<BoosterBar>(play)) {
        if (const engine::Node* bar = panelOf(booster, "Node_1")) {
            panels.push_back(bar);
        }
        std::vector<ScalingButton*> buttons;
        collect(*booster, buttons);
        for (const ScalingButton* button : buttons) {
            checkButton(*button, problems);
        }
    }
    for (const engine::Node* panel : panels) {
        checkKeepsShape(*panel, problems);
        checkInWindow(*panel, problems);
        const Box box = drawnBox(*panel);
        // Compares centres with 360, allowing one unit: a panel from 10 to 712 has its centre at
        // 361 and passes, one from 12 to 712 has it at 362 and is reported.
        if (seen(*panel) && std::abs((box.left + box.right) / 2 - kDesignWidth / 2) > 1) {
            problems.push_back(nameOf(*panel) + " is not in the middle of the window (" +
                               box.describe() + ")");
        }
    }
    // Comes after the bar checks, so the bars are examined even without a board in play.
    const Board* board = play.getCurrentBoard();
    if (!board) {
        return;
    }
    // Lets the stretched-cell message appear once for the board, while cells under a bar are each
    // reported.
    bool squeezed = false;
    for (std::int32_t r = 0; r < board->rows; ++r) {
        for (std::int32_t c = 0; c < board->cols; ++c) {
            const Box cell = cellBox(*board, r, c);
            for (const engine::Node* panel : panels) {
                if (seen(*panel) && cell.overlaps(drawnBox(*panel))) {
                    problems.push_back("cell (" + std::to_string(r) + ", " + std::to_string(c) +
                                       ") of the board lies under " + nameOf(*panel));
                }
            }
            // An own shape of 1 by 1 makes the ratio the cell's plain width over height in window
            // pixels.
            const float ratio = squeeze(cell, 1, 1);
            if (!squeezed && std::abs(ratio - 1) > kShapeTolerance) {
                squeezed = true;
                problems.push_back("the board's cells are drawn " +
                                   std::string(ratio > 1 ? "wider" : "taller") + " than square");
            }
        }
    }
}

void checkChapterOverview(engine::Node& scene, std::vector<std::string>& problems) {
    MapDialog* overview = findIn<MapDialog>(scene);
    if (!overview) {
        return;
    }
    std::vector<engine::Button*> chapters;
    collect(*overview, chapters);
    for (const engine::Button* chapter : chapters) {
        // A chapter button cut by the edge of its scroll view is still measured correctly, because
        // drawnBox takes the full content rectangle and not the visible part.
        if (insideItsScrollViews(*chapter, drawnBox(*chapter))) {
            checkKeepsShape(*chapter, problems);
        }
    }
    if (overview->_closeButton) {
        checkButton(*overview->_closeButton, problems);
    }
}

void checkSplashScreen(engine::Node& scene, std::vector<std::string>& problems) {
    for (const char* name : {SplashScene::kTitleName, SplashScene::kBarBackName,
                             SplashScene::kLoadingBarName, SplashScene::kLoadingTextName}) {
        // A name that is not found is skipped without a report, so this check does not prove that
        // the splash has all its parts.
        if (const engine::Node* node = scene.findChildByName(name)) {
            checkKeepsShape(*node, problems);
        }
    }
}

void checkStartScreen(engine::Node& scene, std::vector<std::string>& problems) {
    if (const engine::Node* title = scene.findChildByName(StartScene::kTitleName)) {
        checkKeepsShape(*title, problems);
    }
    std::vector<ScalingButton*> buttons;
    collect(scene, buttons);
    // Covers each visible ScalingButton on the scene outside effects, so a button added to the
    // screen later is checked without a change here.
    for (const ScalingButton* button : buttons) {
        checkButton(*button, problems);
    }
}

void checkMapShapes(LevelSelectScene& map, std::vector<std::string>& problems) {
    // The header's buttons get the full check, window and touch area included. The pictures in the
    // segments below are tested for shape alone, since scrolled content may rightly reach past the
    // window.
    for (const ScalingButton* button :
         {map.getSettingButton(), map.getHeartButton(), map.getMapButton(), map.getCoinButton()}) {
        if (button) {
            checkButton(*button, problems);
        }
    }
    for (const BgSegment* segment : map.getSegments()) {
        if (const engine::Node* picture = segment->node->getChildByName("bg");
            picture && insideItsScrollViews(*picture, drawnBox(*picture))) {
            checkKeepsShape(*picture, problems);
        }
        // Level buttons can be null or lack an image, so both are tested before anything is
        // measured; checkKeepsShape then passes over images that are not seen.
        for (int i = 0; i < segment->levelCount(); ++i) {
            const LevelButton* button = segment->button(i);
            if (button && button->getImage() &&
                insideItsScrollViews(*button->getImage(), drawnBox(*button->getImage()))) {
                checkKeepsShape(*button->getImage(), problems);
            }
        }
    }
}

}  // namespace vellomar::gallery
