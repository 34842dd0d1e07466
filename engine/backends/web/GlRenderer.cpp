/*
 * Replays a frame's render commands as batched WebGL draws. Each quad command ends up in add,
 * which collects vertices until the texture, blend mode or alpha cut changes or the batch is full;
 * flush then uploads and draws them. Clip commands change the stencil state directly, so they
 * flush first, or quads already collected would be drawn under the wrong state. The stack of open
 * clips decides whether a quad is drawn, marks a stencil or is dropped. A current GL context is
 * needed from construction to destruction.
 */
#include "engine/backends/web/GlRenderer.h"

#include <cstddef>
#include <cstdio>

#include "engine/core/Texture.h"

namespace engine::web {

namespace {

// Quads per draw call; four vertices each keeps the indices within 16 bits.
constexpr std::size_t kBatchQuads = 16384;
// Clip::bit is a std::uint8_t, so it has room for exactly these eight levels.
constexpr int kStencilBits = 8;
constexpr Color4B kStencilMark{255, 255, 255, 255};
// A cut below every alpha: nothing is discarded.
constexpr float kNoCut = -1.0f;

constexpr const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_uv;
attribute vec4 a_color;
uniform vec2 u_scale;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    gl_Position = vec4(a_position * u_scale - 1.0, 0.0, 1.0);
    v_uv = a_uv;
    v_color = a_color;
}
)";

// The alpha cut serves stencil masks with a threshold: texels at or below it mark nothing.
constexpr const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
uniform float u_cut;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    vec4 texel = texture2D(u_texture, v_uv);
    if (texel.a <= u_cut) {
        discard;
    }
    gl_FragColor = texel * v_color;
}
)";

// Returns 0 on failure, after printing the log and deleting the shader; link treats 0 as a reason
// to give up.
GLuint compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint done = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &done);
    if (!done) {
        char log[512] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        std::fprintf(stderr, "vellomar: the WebGL shader does not compile: %s\n", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint link() {
    const GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (vertex == 0 || fragment == 0) {
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Locations take effect only at linking, so they are bound before it. Drawing relies on the
    // fixed numbers 0, 1 and 2 and does not look them up.
    glBindAttribLocation(program, 0, "a_position");
    glBindAttribLocation(program, 1, "a_uv");
    glBindAttribLocation(program, 2, "a_color");
    glLinkProgram(program);
    // The linked program keeps its attached shaders alive; they go away with it.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint done = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &done);
    if (!done) {
        std::fprintf(stderr, "vellomar: the WebGL program does not link\n");
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// Two triangles a quad, sharing the diagonal from corner 0 to corner 2: quad 1 gets 4, 5, 6, 4, 6,
// 7. The last of the 16384 quads ends at index 65535, the highest a GLushort holds. The pattern
// never changes, so one static buffer serves every batch.
std::vector<GLushort> quadIndices() {
    std::vector<GLushort> indices;
    indices.reserve(kBatchQuads * 6);
    for (std::size_t q = 0; q < kBatchQuads; ++q) {
        const auto base = static_cast<GLushort>(q * 4);
        for (const int corner : {0, 1, 2, 0, 2, 3}) {
            indices.push_back(static_cast<GLushort>(base + corner));
        }
    }
    return indices;
}

// Alpha has factors of its own to keep the canvas opaque. Over the cleared alpha of 1, a source
// alpha of 0.5 gives 0.5 + 1 × 0.5 = 1, and additive drawing leaves the stored alpha as it is.
void setBlend(BlendMode blend) {
    if (blend == BlendMode::Additive) {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    } else {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

}  // namespace

// Without a program no buffers are made; draw and the destructor test the same program_ and then
// do nothing.
GlRenderer::GlRenderer() : program_(link()) {
    if (program_ == 0) {
        return;
    }
    scaleUniform_ = glGetUniformLocation(program_, "u_scale");
    cutUniform_ = glGetUniformLocation(program_, "u_cut");
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    const std::vector<GLushort> indices = quadIndices();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 2),
                 indices.data(), GL_STATIC_DRAW);
    vertices_.reserve(1024);
}

GlRenderer::~GlRenderer() {
    if (program_ != 0) {
        glDeleteBuffers(1, &vertexBuffer_);
        glDeleteBuffers(1, &indexBuffer_);
        glDeleteProgram(program_);
    }
}

void GlRenderer::draw(const RenderQueue& queue, int pixelWidth, int pixelHeight, Size design) {
    if (program_ == 0) {
        return;
    }
    glViewport(0, 0, pixelWidth, pixelHeight);
    glDisable(GL_STENCIL_TEST);
    // glClear obeys the colour and stencil write masks, and the frame before may have left either
    // switched off, so both are opened before clearing.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(0, 0, 0, 1);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glEnable(GL_BLEND);
    glUseProgram(program_);
    // With the shader's "- 1.0" this maps 0 to -1 and the full design size to 1: at a width of
    // 800, x = 400 lands on 0. Neither design side may be zero.
    glUniform2f(scaleUniform_, 2.0f / design.width, 2.0f / design.height);
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    for (const RenderCommand& command : queue.commands()) {
        run(command);
    }
    // The last batch has to go out before the stencil test is switched off below.
    flush();
    // A node that opened a clip without closing it must not keep the next frame clipped.
    clips_.clear();
    glDisable(GL_STENCIL_TEST);
}

void GlRenderer::run(const RenderCommand& command) {
    switch (command.kind) {
        case RenderKind::TexturedQuad:
        case RenderKind::SolidQuad:
            // Only quads are dropped here. Clip commands are still followed, so that the stack
            // stays in step with the nesting.
            if (discarding()) {
                return;
            }
            if (!clips_.empty() && clips_.back().marking) {
                markStencil(command);
            } else {
                quad(command);
            }
            return;
        case RenderKind::ClipBegin:
            beginClip(command);
            return;
        case RenderKind::ClipContent:
            beginContent();
            return;
        case RenderKind::ClipEnd:
            endClip();
            return;
    }
}

// One level without a bit hides everything inside it, so the whole stack is searched and not just
// its top.
bool GlRenderer::discarding() const {
    for (const Clip& clip : clips_) {
        if (clip.bit == 0) {
            return true;
        }
    }
    return false;
}

void GlRenderer::quad(const RenderCommand& command) {
    if (command.kind == RenderKind::SolidQuad) {
        add(textures_.white(), command.blend, kNoCut, command, command.color);
        return;
    }
    if (command.texture == nullptr) {
        return;
    }
    if (const GLuint texture = textures_.textureFor(*command.texture)) {
        add(texture, command.blend, kNoCut, command, command.color);
    }
}

// Colour writes are off while a stencil is marked, so the colour passed on does not show. The
// shader tests the texel's own alpha, before the vertex colour: at a threshold of 0.5 an alpha of
// 128/255 marks and 127/255 does not.
void GlRenderer::markStencil(const RenderCommand& command) {
    // With a threshold of 1 a quad marks its whole rectangle whatever its pixels hold; below
    // that only its texels with more alpha than the threshold.
    const float threshold = clips_.back().threshold;
    if (command.kind == RenderKind::SolidQuad || threshold >= 1.0f) {
        add(textures_.white(), BlendMode::Alpha, kNoCut, command, kStencilMark);
        return;
    }
    if (command.texture == nullptr) {
        return;
    }
    if (const GLuint texture = textures_.textureFor(*command.texture)) {
        add(texture, BlendMode::Alpha, threshold, command, kStencilMark);
    }
}

void GlRenderer::add(GLuint texture, BlendMode blend, float cut, const RenderCommand& command,
                     Color4B color) {
    // The old batch must be flushed before its settings are overwritten, because flush draws with
    // them. Testing the size before adding keeps a batch within the index buffer.
    if (texture != batchTexture_ || blend != batchBlend_ || cut != batchCut_ ||
        vertices_.size() >= kBatchQuads * 4) {
        flush();
        batchTexture_ = texture;
        batchBlend_ = blend;
        batchCut_ = cut;
    }
    const Rect& uv = command.uv;
    // Corners run bottom left, bottom right, top right, top left of the image, and v grows
    // downwards from the image's top row.
    const float u[4] = {uv.minX(), uv.maxX(), uv.maxX(), uv.minX()};
    const float v[4] = {uv.maxY(), uv.maxY(), uv.minY(), uv.minY()};
    for (int i = 0; i < 4; ++i) {
        vertices_.push_back({command.corners[i].x, command.corners[i].y, u[i], v[i], color.r,
                             color.g, color.b, color.a});
    }
}

void GlRenderer::flush() {
    if (vertices_.empty()) {
        return;
    }
    // The texture is bound only now, so bindings made while the batch was being collected do not
    // matter.
    glBindTexture(GL_TEXTURE_2D, batchTexture_);
    setBlend(batchBlend_);
    glUniform1f(cutUniform_, batchCut_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, r)));
    // Six indices for every four vertices: 3 quads are 12 vertices and 18 indices. The null
    // pointer is an offset of zero into the bound index buffer.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(vertices_.size() / 4 * 6), GL_UNSIGNED_SHORT,
                   nullptr);
    vertices_.clear();
}

// Pushes a level even when it gets no bit, so that its ClipContent and ClipEnd find their own
// entry. Bits follow the depth: the outermost level gets 1, the third 4, the ninth 0. A level
// inside one without a bit gets none either.
void GlRenderer::beginClip(const RenderCommand& command) {
    flush();
    Clip clip;
    clip.inverted = command.inverted;
    clip.threshold = command.alphaThreshold;
    const std::size_t depth = clips_.size();
    const bool fits = depth < kStencilBits && !discarding();
    clip.bit = fits ? static_cast<std::uint8_t>(1u << depth) : 0;
    clips_.push_back(clip);
    if (!fits) {
        return;
    }
    // Only this level's bit is cleared: the levels around it keep their masks.
    glEnable(GL_STENCIL_TEST);
    glStencilMask(clip.bit);
    glClear(GL_STENCIL_BUFFER_BIT);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // Every fragment that reaches the test writes this level's bit. Texels discarded by the shader
    // never get there and leave the bit clear.
    glStencilFunc(GL_ALWAYS, clip.bit, clip.bit);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
}

void GlRenderer::beginContent() {
    if (clips_.empty() || !clips_.back().marking) {
        return;
    }
    // The mask quads still waiting must be drawn before the state changes from marking to testing.
    flush();
    clips_.back().marking = false;
    if (!discarding()) {
        applyStencil();
    }
}

// Draws what is left of the level under its own state, then restores the state of the level around
// it. A ClipEnd without an open clip is ignored.
void GlRenderer::endClip() {
    if (clips_.empty()) {
        return;
    }
    flush();
    clips_.pop_back();
    if (clips_.empty()) {
        glDisable(GL_STENCIL_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        return;
    }
    if (discarding()) {
        return;
    }
    if (clips_.back().marking) {
        // A clip inside a stencil: the enclosing level goes on marking its bit.
        const std::uint8_t bit = clips_.back().bit;
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glStencilMask(bit);
        glStencilFunc(GL_ALWAYS, bit, bit);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        return;
    }
    applyStencil();
}

// Builds one comparison covering several levels. With a normal outer level (bit 1) and an inverted
// inner one (bit 2), both with finished stencils, the mask is 3 and the reference 1: a pixel shows
// where the outer bit is set and the inner one clear.
void GlRenderer::applyStencil() {
    GLint reference = 0;
    GLuint mask = 0;
    for (const Clip& clip : clips_) {
        if (clip.marking) {
            break;
        }
        mask |= clip.bit;
        reference |= clip.inverted ? 0 : clip.bit;
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Content only tests the stencil; with no bits writable it cannot disturb the masks.
    glStencilMask(0);
    glStencilFunc(GL_EQUAL, reference, mask);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

}  // namespace engine::web
