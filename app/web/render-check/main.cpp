// vellomar-render-check: a page that draws one cell of every kind of drawing the engine asks
// of a backend (solid and textured quads, texture orientation, opacity, additive blending,
// and stencil clipping: whole quads, inverted, nested, cut by alpha, translucent content),
// and answers where to look and what colour a correct backend shows there. The browser test
// holds the WebGL backend to it; http://127.0.0.1:8000/render-check.html shows it.
#include <emscripten/emscripten.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/backends/web/WebBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/RenderQueue.h"
#include "engine/core/Scene.h"
#include "engine/core/Texture.h"

namespace {

using engine::BlendMode;
using engine::Color4B;
using engine::Rect;
using engine::RenderQueue;
using engine::Transform;
using engine::Vec2;

// Dark grey and not black, so that a place where the background was drawn can be told from one
// that was merely cleared.
constexpr Color4B kBackground{40, 40, 40, 255};
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kYellow{255, 255, 0, 255};
constexpr Color4B kCyan{0, 255, 255, 255};
constexpr Color4B kMagenta{255, 0, 255, 255};
// The side of a cell in design units. Columns start 180 apart, which leaves strips of 20 between
// neighbours where the background shows.
constexpr float kCell = 160;
// White at half opacity over the background.
constexpr Color4B kHalfWhite{148, 148, 148, 255};

// One point to look at in design units, the colour expected there, and the words that name the
// check in the answer.
struct Probe {
    Vec2 at;
    Color4B expect;
    std::string what;
};

// A 4 x 4 texture of four 2 x 2 blocks (rows from the top), so that the centre of each
// quarter of a quad samples one colour exactly, whatever the filtering.
engine::Texture* quarters(Color4B topLeft, Color4B topRight, Color4B bottomLeft,
                          Color4B bottomRight) {
    // Filled row by row from the top, four bytes a texel, 64 in all. For example x = 3, y = 0
    // falls in the top right block, and x = 0, y = 2 in the bottom left one.
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const Color4B c =
                y < 2 ? (x < 2 ? topLeft : topRight) : (x < 2 ? bottomLeft : bottomRight);
            pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
        }
    }
    return engine::Texture::create("check:quarters", 4, 4, std::move(pixels));
}

// Draws the cells and, in the same methods, records what each should look like, so that the
// picture and the expectations are changed together. The probes exist only after a first draw.
class CheckNode : public engine::Node {
public:
    CheckNode()
        : orientation_(quarters(kRed, kGreen, kBlue, kWhite)),
          halfAlpha_(quarters({255, 255, 255, 0}, kWhite, {255, 255, 255, 0}, kWhite)) {}

    const std::vector<Probe>& probes() const { return probes_; }

    // The node's own transform and state are ignored: cells are placed straight in design units
    // with the identity transform, so a probe's point is also where the quad was put.
    void draw(RenderQueue& queue, const Transform& world, const engine::DrawState& state) override {
        (void)world;
        (void)state;
        // The cell methods append their probes, so without this the list would grow by a full set
        // each frame.
        probes_.clear();
        queue.addSolidQuad(Transform::identity(), {0, 0, 720, 1280}, kBackground);
        solid(queue, cell(0));
        orientation(queue, cell(1));
        opacity(queue, cell(2));
        additive(queue, cell(3));
        wholeQuadClip(queue, cell(4), false);
        wholeQuadClip(queue, cell(5), true);
        nestedClip(queue, cell(6));
        alphaClip(queue, cell(7));
        translucentClip(queue, cell(8));
        // Comes last because its clip stays open: a cell queued after it in the same frame would
        // be cut to the small corner.
        unclosedClip(queue);
    }

private:
    // Four cells to a row, rows going down from the top. Index 5 is column 1 of row 1, so its
    // lower left corner is at x = 20 + 180 = 200 and y = 1100 - 200 = 900.
    static Rect cell(int index) {
        return {20 + static_cast<float>(index % 4) * 180,
                1100 - static_cast<float>(index / 4) * 200, kCell, kCell};
    }
    // The fractions count from the lower left corner: 0.25 and 0.75 in the cell at (200, 1100)
    // give (240, 1220), the middle of its upper left quarter.
    static Vec2 at(Rect r, float fx, float fy) {
        return {r.origin.x + r.size.width * fx, r.origin.y + r.size.height * fy};
    }
    static Rect inset(Rect r, float by) {
        return {r.origin.x + by, r.origin.y + by, r.size.width - 2 * by, r.size.height - 2 * by};
    }
    void expect(Rect r, float fx, float fy, Color4B colour, const std::string& what) {
        probes_.push_back({at(r, fx, fy), colour, what});
    }

    void solid(RenderQueue& q, Rect r) {
        q.addSolidQuad(Transform::identity(), r, kRed);
        expect(r, 0.5f, 0.5f, kRed, "solid quad");
        // A rectangle made only to place a point 10 units right of the quad. For cell 0 that is x
        // = 20 + 160 + 10 = 190, the middle of the strip before the next cell at 200.
        expect({r.origin.x + r.size.width + 10, r.origin.y, 1, 1}, 0, 0.5f, kBackground,
               "nothing beside the solid quad");
    }
    // Texture rows run from the top while y runs up, so the top colours are expected at the height
    // 0.75. A texture drawn upside down would swap red with blue and green with white.
    void orientation(RenderQueue& q, Rect r) {
        q.addTexturedQuad(orientation_.get(), Transform::identity(), r, {0, 0, 1, 1}, kWhite);
        expect(r, 0.25f, 0.75f, kRed, "texture's top left");
        expect(r, 0.75f, 0.75f, kGreen, "texture's top right");
        expect(r, 0.25f, 0.25f, kBlue, "texture's bottom left");
        expect(r, 0.75f, 0.25f, kWhite, "texture's bottom right");
    }
    void opacity(RenderQueue& q, Rect r) {
        // An alpha of 128 gives 128 from the white and 40 * 127 / 255, about 20, from the
        // background: 148 in each channel, which is kHalfWhite.
        q.addSolidQuad(Transform::identity(), r, {255, 255, 255, 128});
        expect(r, 0.5f, 0.5f, kHalfWhite, "half-transparent white");
    }
    void additive(RenderQueue& q, Rect r) {
        q.addSolidQuad(Transform::identity(), r, kBlue);
        // The coordinates up to 0.5 take in just the texture's red block. Added to the blue below,
        // it gives 255, 0, 255; ordinary blending would leave plain red.
        q.addTexturedQuad(orientation_.get(), Transform::identity(), r, {0, 0, 0.5f, 0.5f}, kWhite,
                          BlendMode::Additive);
        expect(r, 0.5f, 0.5f, kMagenta, "red added to blue");
    }
    // Quads between beginClip and clipContent shape the stencil, and those from there to endClip
    // are cut by it. The inset of 40 leaves an 80 x 80 square in the middle, so the centre is
    // inside it and the point at 0.1, 16 units from the edges, is outside.
    void wholeQuadClip(RenderQueue& q, Rect r, bool inverted) {
        q.beginClip(inverted, 1.0f);
        q.addSolidQuad(Transform::identity(), inset(r, 40), kWhite);
        q.clipContent();
        q.addSolidQuad(Transform::identity(), r, inverted ? kYellow : kGreen);
        q.endClip();
        expect(r, 0.5f, 0.5f, inverted ? kBackground : kGreen,
               inverted ? "inside an inverted clip" : "inside a clip");
        expect(r, 0.1f, 0.1f, inverted ? kYellow : kBackground,
               inverted ? "outside an inverted clip" : "outside a clip");
    }
    // The outer stencil is the left half and the inner one the upper half, so cyan may show only
    // in the upper left quarter. The two background probes tell which of the clips was lost if one
    // fails to apply.
    void nestedClip(RenderQueue& q, Rect r) {
        q.beginClip(false, 1.0f);
        q.addSolidQuad(Transform::identity(), {r.origin.x, r.origin.y, kCell / 2, kCell}, kWhite);
        q.clipContent();
        q.beginClip(false, 1.0f);
        q.addSolidQuad(Transform::identity(),
                       {r.origin.x, r.origin.y + kCell / 2, kCell, kCell / 2}, kWhite);
        q.clipContent();
        q.addSolidQuad(Transform::identity(), r, kCyan);
        q.endClip();
        q.endClip();
        expect(r, 0.25f, 0.75f, kCyan, "inside both nested clips");
        expect(r, 0.75f, 0.75f, kBackground, "inside the inner clip only");
        expect(r, 0.25f, 0.25f, kBackground, "inside the outer clip only");
    }
    void alphaClip(RenderQueue& q, Rect r) {
        // The stencil quad covers the whole cell, so only its alpha can shape the clip: the left
        // half has alpha 0 and falls below the threshold of 0.5, the right half has 255 and
        // passes.
        q.beginClip(false, 0.5f);
        q.addTexturedQuad(halfAlpha_.get(), Transform::identity(), r, {0, 0, 1, 1}, kWhite);
        q.clipContent();
        q.addSolidQuad(Transform::identity(), r, kMagenta);
        q.endClip();
        expect(r, 0.75f, 0.5f, kMagenta, "where the stencil's alpha is above the threshold");
        expect(r, 0.25f, 0.5f, kBackground, "where the stencil is transparent");
    }
    // The stencil is opaque white over the whole cell. Were it painted as well as used for
    // clipping, the centre would be 255 and not 148.
    void translucentClip(RenderQueue& q, Rect r) {
        q.beginClip(false, 1.0f);
        q.addSolidQuad(Transform::identity(), r, kWhite);
        q.clipContent();
        q.addSolidQuad(Transform::identity(), r, {255, 255, 255, 128});
        q.endClip();
        expect(r, 0.5f, 0.5f, kHalfWhite, "half-transparent white inside a clip");
    }

    // A clip left open at the end of the frame must not clip the next frame: were it kept,
    // every other point would show the black the frame is cleared to.
    void unclosedClip(RenderQueue& q) {
        // Lies below the lowest row of cells, whose bottom edge is at y = 700, so it covers none
        // of their probes.
        const Rect corner{690, 10, 20, 20};
        q.beginClip(false, 1.0f);
        q.addSolidQuad(Transform::identity(), corner, kWhite);
        q.clipContent();
        q.addSolidQuad(Transform::identity(), corner, kRed);
        expect(corner, 0.5f, 0.5f, kRed, "inside a clip left open");
    }

    // The references keep both textures for as long as the node lives; the queue is handed plain
    // pointers to them each frame.
    engine::RefPtr<engine::Texture> orientation_;
    engine::RefPtr<engine::Texture> halfAlpha_;
    std::vector<Probe> probes_;
};

// Lets the exported function below reach the node. It stays null until the application has
// launched, and it does not own the node.
CheckNode* checks = nullptr;

class RenderCheck : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        engine::Director* director = engine::Director::getInstance();
        director->setDesignResolutionSize(720, 1280);
        // The view is 1:2 while the design is 9:16, so whoever reads the pixels must map the
        // probes from design units and cannot use them as pixel positions.
        if (!director->getBackend()->createView("Vellomar render check", 400, 800, 1.0f)) {
            return false;
        }
        engine::Scene* scene = engine::Scene::create();
        checks = engine::makeAutoreleased<CheckNode>();
        // The scene takes the node before the autorelease pool can drain and free it.
        scene->addChild(checks);
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

}  // namespace

// Where to look (design units, y up) and what a correct backend shows there, as JSON.
extern "C" EMSCRIPTEN_KEEPALIVE const char* vellomar_render_check_probes() {
    // Keeps the text alive after the return, until the next call replaces it.
    static std::string answer;
    std::ostringstream out;
    out << '[';
    // Before launch, and until the first frame is drawn, the answer is an empty array, so a reader
    // has to wait for probes to appear.
    if (checks != nullptr) {
        const char* separator = "";
        for (const Probe& p : checks->probes()) {
            // The channels are 8-bit, and a stream would print them as characters; the casts to
            // int make them numbers.
            out << separator << "{\"x\":" << p.at.x << ",\"y\":" << p.at.y << ",\"rgb\":["
                << int(p.expect.r) << ',' << int(p.expect.g) << ',' << int(p.expect.b)
                << "],\"what\":\"" << p.what << "\"}";
            separator = ",";
        }
    }
    out << ']';
    answer = out.str();
    return answer.c_str();
}

int main() {
    // Static because the frame loop goes on using both after main returns.
    static engine::web::WebBackend backend;
    static RenderCheck app;
    return backend.run(app);
}
