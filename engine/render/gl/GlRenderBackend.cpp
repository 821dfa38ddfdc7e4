#include "engine/render/gl/GlRenderBackend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <set>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/render/gl/GlFrameTarget.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlStreamBuffer.h"
#include "engine/render/gl/GlTextureCache.h"
#include "engine/render/gl/MeshDrawOrder.h"
#include "engine/render/gl/OverlayBatcher.h"
#include "engine/render/gl/SceneGeometry.h"

namespace engine {
namespace {

// --- shaders -----------------------------------------------------------------------

// A triangle that covers the screen, made from the vertex index alone.
constexpr const char* kFullScreenVs = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

constexpr const char* kSkyFs = R"(#version 330 core
in vec2 vNdc;
out vec4 outColor;
uniform mat4 uInvViewProj;
uniform int uHasCamera;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
void main() {
    float h;
    if (uHasCamera == 1) {
        // The height of the view ray through this pixel: the gradient follows the camera's pitch.
        vec4 a = uInvViewProj * vec4(vNdc, -1.0, 1.0);
        vec4 b = uInvViewProj * vec4(vNdc, 1.0, 1.0);
        h = normalize(b.xyz / b.w - a.xyz / a.w).y;
    } else {
        h = vNdc.y;
    }
    vec3 c = h >= 0.0 ? mix(uHorizon, uTop, pow(min(h, 1.0), 0.5))
                      : mix(uHorizon, uBottom, pow(min(-h, 1.0), 0.5));
    outColor = vec4(c, 1.0);
}
)";

constexpr const char* kTintFs = R"(#version 330 core
out vec4 outColor;
uniform vec4 uColor;
void main() { outColor = uColor; }
)";

constexpr const char* kMeshVs = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uView;
uniform mat4 uProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec2 vUv;
out float vDepth;
void main() {
    vec4 viewPosition = uView * (uModel * vec4(aPosition, 1.0));
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    vDepth = viewPosition.z;  // the camera looks down +z
    gl_Position = uProjection * viewPosition;
}
)";

constexpr const char* kMeshFs = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in float vDepth;
out vec4 outColor;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform int uUnlit;
uniform int uTextured;
uniform sampler2D uTexture;
uniform vec3 uLightDirection;  // the way the light travels
uniform vec3 uLightColor;      // colour times intensity
uniform int uTrilight;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;
uniform int uFog;
uniform vec3 uFogColor;
uniform float uFogStart;
uniform float uFogEnd;
void main() {
    vec4 albedo = uColor;
    if (uTextured == 1) albedo *= texture(uTexture, vUv);
    vec3 c = albedo.rgb;
    if (uUnlit == 0) {
        vec3 n = normalize(vNormal);
        vec3 ambient = uAmbientSky;
        if (uTrilight == 1)
            ambient = n.y >= 0.0 ? mix(uAmbientEquator, uAmbientSky, n.y) : mix(uAmbientEquator, uAmbientGround, -n.y);
        float lambert = max(dot(n, -uLightDirection), 0.0);
        c = albedo.rgb * (ambient + uLightColor * lambert);
    }
    c += uEmission;
    if (uFog == 1) {
        float f = clamp((uFogEnd - vDepth) / max(uFogEnd - uFogStart, 1e-4), 0.0, 1.0);
        c = mix(uFogColor, c, f);
    }
    outColor = vec4(c, albedo.a);
}
)";

// The outline hull: the mesh pushed out on screen along its outline normals.
constexpr const char* kOutlineVs = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec3 aOutlineNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec2 uTargetSize;
uniform float uWidth;  // pixels
void main() {
    vec4 clip = uViewProjection * (uModel * vec4(aPosition, 1.0));
    vec3 n = uNormalMatrix * aOutlineNormal;
    vec2 dir = (uViewProjection * vec4(n, 0.0)).xy;
    float len = length(dir);
    if (len > 1e-6 && uWidth > 0.0)
        clip.xy += dir / len * (2.0 * uWidth / uTargetSize) * clip.w;
    gl_Position = clip;
}
)";

constexpr const char* kColorVs = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uView;
uniform mat4 uProjection;
out vec4 vColor;
out vec2 vUv;
out float vDepth;
void main() {
    vec4 viewPosition = uView * vec4(aPosition, 1.0);
    vColor = aColor;
    vUv = aUv;
    vDepth = viewPosition.z;
    gl_Position = uProjection * viewPosition;
}
)";

constexpr const char* kColorFs = R"(#version 330 core
in vec4 vColor;
in vec2 vUv;
in float vDepth;
out vec4 outColor;
uniform int uRound;
uniform int uFog;
uniform vec3 uFogColor;
uniform float uFogStart;
uniform float uFogEnd;
void main() {
    vec4 c = vColor;
    if (uRound == 1) {
        // Particles: a disc with a soft rim.
        float r = length(vUv);
        if (r > 1.0) discard;
        c.a *= 1.0 - smoothstep(0.75, 1.0, r);
    }
    if (uFog == 1) {
        float f = clamp((uFogEnd - vDepth) / max(uFogEnd - uFogStart, 1e-4), 0.0, 1.0);
        c.rgb = mix(uFogColor, c.rgb, f);
    }
    outColor = c;
}
)";

constexpr const char* kOverlayVs = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uTargetSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uTargetSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kOverlayFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 outColor;
uniform sampler2D uTexture;
void main() { outColor = texture(uTexture, vUv) * vColor; }
)";

// --- helpers -------------------------------------------------------------------------

// The inverse transpose of the model's upper 3x3, for normals under non-uniform scale.
void NormalMatrix(const Matrix4x4& model, float out[9]) {
    const Matrix4x4 n = model.inverse().transpose();
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) out[c * 3 + r] = n(r, c);
}

float Determinant3(const Matrix4x4& m) {
    return m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) - m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0)) +
           m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
}

// Colour stays straight alpha; the target's alpha stays opaque.
void BlendStraightAlpha() {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace

struct GlRenderBackend::Impl {
    explicit Impl(PresentSize present)
        : presentSize(std::move(present)),
          sky("sky", kFullScreenVs, kSkyFs),
          tint("tint", kFullScreenVs, kTintFs),
          mesh("mesh", kMeshVs, kMeshFs),
          outline("outline", kOutlineVs, kTintFs),
          color("colour", kColorVs, kColorFs),
          overlay("overlay", kOverlayVs, kOverlayFs),
          colorBuffer(
              sizeof(ColorVertex),
              {{0, 3, offsetof(ColorVertex, x)}, {1, 4, offsetof(ColorVertex, r)}, {2, 2, offsetof(ColorVertex, u)}}),
          overlayBuffer(sizeof(OverlayVertex), {{0, 2, offsetof(OverlayVertex, x)},
                                                {1, 2, offsetof(OverlayVertex, u)},
                                                {2, 4, offsetof(OverlayVertex, r)}}) {
        glGenVertexArrays(1, &emptyVao);
        GLint maxSize = 4096;
        glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
        maxTargetSize = std::max(1, maxSize);
    }
    ~Impl() { glDeleteVertexArrays(1, &emptyVao); }

    void DrawSky(const FrameDrawList& f);
    void SetEnvironment(GlProgram& p, const EnvironmentDraw& env, bool lighting);
    void DrawMesh(const MeshDraw& d);
    void DrawOutlines(const FrameDrawList& f, const std::vector<std::size_t>& outlined);
    void DrawLinesAndParticles(const FrameDrawList& f);
    void DrawGrading(const EnvironmentDraw& env);
    void DrawOverlay(const FrameDrawList& f);
    void FullScreen() {
        glBindVertexArray(emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++drawCalls;
    }
    void CheckErrors();

    PresentSize presentSize;
    GlProgram sky, tint, mesh, outline, color, overlay;
    GlStreamBuffer colorBuffer, overlayBuffer;
    GlMeshCache meshes;
    GlTextureCache textures;
    GlFrameTarget target;
    GLuint emptyVao = 0;
    int maxTargetSize = 4096;
    int drawCalls = 0;
    long long frames = 0;
    std::set<GLenum> reportedErrors;
    std::vector<ColorVertex> colorVertices;
    std::vector<OverlayVertex> overlayVertices;
    std::vector<OverlayBatch> overlayBatches;
};

void GlRenderBackend::Impl::DrawSky(const FrameDrawList& f) {
    const EnvironmentDraw& env = f.environment;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    sky.Use();
    const Matrix4x4 inv = (f.camera.projection * f.camera.view).inverse();
    sky.SetMatrix4("uInvViewProj", inv.m);
    sky.Set("uHasCamera", f.hasCamera ? 1 : 0);
    sky.SetRgb("uTop", env.skyTop);
    sky.SetRgb("uHorizon", env.skyHorizon);
    sky.SetRgb("uBottom", env.skyBottom);
    FullScreen();
}

void GlRenderBackend::Impl::SetEnvironment(GlProgram& p, const EnvironmentDraw& env, bool lighting) {
    p.Set("uFog", env.fog ? 1 : 0);
    p.SetRgb("uFogColor", env.fogColor);
    p.Set("uFogStart", env.fogStart);
    p.Set("uFogEnd", env.fogEnd);
    if (!lighting) return;
    const Vector3 dir = env.lightDirection.normalized();
    p.Set("uLightDirection", dir.x, dir.y, dir.z);
    p.SetRgb("uLightColor", env.lightColor * env.lightIntensity);
    p.Set("uTrilight", env.ambientTrilight ? 1 : 0);
    p.SetRgb("uAmbientSky", env.ambientSky);
    p.SetRgb("uAmbientEquator", env.ambientEquator);
    p.SetRgb("uAmbientGround", env.ambientGround);
    p.Set("uTexture", 0);
}

void GlRenderBackend::Impl::DrawMesh(const MeshDraw& d) {
    const GlMeshCache::Buffers* b = meshes.Get(d.mesh);
    if (!b) return;
    float normal[9];
    NormalMatrix(d.model, normal);
    // A mirrored model turns its triangles' winding around.
    glFrontFace(Determinant3(d.model) < 0.0f ? GL_CCW : GL_CW);
    mesh.SetMatrix4("uModel", d.model.m);
    mesh.SetMatrix3("uNormalMatrix", normal);
    mesh.SetRgba("uColor", d.color);
    mesh.SetRgb("uEmission", d.emission);
    mesh.Set("uUnlit", d.unlit ? 1 : 0);
    mesh.Set("uTextured", d.texture ? 1 : 0);
    if (d.texture) textures.Bind(d.texture);
    glBindVertexArray(b->vao);
    glDrawElements(GL_TRIANGLES, b->indexCount, GL_UNSIGNED_INT, nullptr);
    ++drawCalls;
}

void GlRenderBackend::Impl::DrawOutlines(const FrameDrawList& f, const std::vector<std::size_t>& outlined) {
    // The silhouettes go into the stencil first (through anything in front, so a hidden
    // object still gets a ring, not a filled shape); the hull then draws only outside them.
    const Matrix4x4 viewProjection = f.camera.projection * f.camera.view;
    outline.Use();
    outline.SetMatrix4("uViewProjection", viewProjection.m);
    outline.Set("uTargetSize", static_cast<float>(target.width()), static_cast<float>(target.height()));
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0xFF);

    auto draw = [&](const MeshDraw& d, float width) {
        const GlMeshCache::Buffers* b = meshes.Get(d.mesh);
        if (!b) return;
        float normal[9];
        NormalMatrix(d.model, normal);
        outline.SetMatrix4("uModel", d.model.m);
        outline.SetMatrix3("uNormalMatrix", normal);
        outline.Set("uWidth", width);
        outline.SetRgba("uColor", d.outlineColor);
        glBindVertexArray(b->vao);
        glDrawElements(GL_TRIANGLES, b->indexCount, GL_UNSIGNED_INT, nullptr);
        ++drawCalls;
    };

    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glDisable(GL_BLEND);
    for (std::size_t i : outlined) draw(f.meshes[i], 0.0f);

    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    BlendStraightAlpha();
    for (std::size_t i : outlined) draw(f.meshes[i], std::max(0.0f, f.meshes[i].outlineWidth));

    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
}

void GlRenderBackend::Impl::DrawLinesAndParticles(const FrameDrawList& f) {
    if (f.lines.empty() && f.particles.empty()) return;
    Vector3 right, up;
    SceneGeometry::CameraAxes(f.camera.view, right, up);
    colorVertices.clear();
    for (const LineDraw& l : f.lines) SceneGeometry::AppendLine(l, f.camera.position, up, colorVertices);
    const std::size_t lineVertices = colorVertices.size();

    // Far particles first, so nearer ones blend over them.
    std::vector<std::pair<float, std::size_t>> byDepth;
    byDepth.reserve(f.particles.size());
    for (std::size_t i = 0; i < f.particles.size(); ++i)
        byDepth.emplace_back(f.camera.view.MultiplyPoint3x4(f.particles[i].position).z, i);
    std::stable_sort(byDepth.begin(), byDepth.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [depth, i] : byDepth) SceneGeometry::AppendParticle(f.particles[i], right, up, colorVertices);
    if (colorVertices.empty()) return;

    color.Use();
    color.SetMatrix4("uView", f.camera.view.m);
    color.SetMatrix4("uProjection", f.camera.projection.m);
    SetEnvironment(color, f.environment, false);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    BlendStraightAlpha();
    colorBuffer.Upload(colorVertices.data(), colorVertices.size());
    color.Set("uRound", 0);
    if (lineVertices) {
        colorBuffer.Draw(GL_TRIANGLES, 0, lineVertices);
        ++drawCalls;
    }
    if (colorVertices.size() > lineVertices) {
        color.Set("uRound", 1);
        colorBuffer.Draw(GL_TRIANGLES, lineVertices, colorVertices.size() - lineVertices);
        ++drawCalls;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlRenderBackend::Impl::DrawGrading(const EnvironmentDraw& env) {
    if (!env.grading) return;
    // A multiply over the whole scene: result = scene * tint.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE);
    tint.Use();
    tint.SetRgba("uColor", env.gradingTint);
    FullScreen();
    glDisable(GL_BLEND);
}

void GlRenderBackend::Impl::DrawOverlay(const FrameDrawList& f) {
    OverlayBatcher::Build(f.overlay, overlayVertices, overlayBatches);
    if (overlayBatches.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    BlendStraightAlpha();
    overlay.Use();
    overlay.Set("uTargetSize", static_cast<float>(target.width()), static_cast<float>(target.height()));
    overlay.Set("uTexture", 0);
    overlayBuffer.Upload(overlayVertices.data(), overlayVertices.size());
    for (const OverlayBatch& b : overlayBatches) {
        if (b.clip) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(b.scissor[0], b.scissor[1], b.scissor[2], b.scissor[3]);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        textures.Bind(f.overlay[b.quad].texture);
        overlayBuffer.Draw(GL_TRIANGLES, b.firstVertex, b.vertexCount);
        ++drawCalls;
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
}

void GlRenderBackend::Impl::CheckErrors() {
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError())
        if (reportedErrors.insert(e).second) Log::Error("OpenGL error " + std::to_string(e) + " while drawing a frame");
}

GlRenderBackend::GlRenderBackend(PresentSize presentSize) {
    if (!epoxy_is_desktop_gl() || epoxy_gl_version() < 33)
        throw std::runtime_error("OpenGL 3.3 or newer is needed; this context offers " + DescribeContext());
    impl_ = std::make_unique<Impl>(std::move(presentSize));
}

GlRenderBackend::~GlRenderBackend() = default;

std::string GlRenderBackend::DescribeContext() {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return std::string(renderer ? renderer : "unknown renderer") + ", " + (version ? version : "unknown version");
}

void GlRenderBackend::Render(const FrameDrawList& frame) {
    Impl& g = *impl_;
    g.drawCalls = 0;
    const int w = std::clamp(frame.width, 1, g.maxTargetSize);
    const int h = std::clamp(frame.height, 1, g.maxTargetSize);
    g.target.Bind(w, h);
    glViewport(0, 0, w, h);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(0, 0, 0, 1);
    glClearDepth(1.0);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    g.DrawSky(frame);
    if (frame.hasCamera) {
        const MeshDrawOrder::Order order = MeshDrawOrder::Sort(frame);
        g.mesh.Use();
        g.mesh.SetMatrix4("uView", frame.camera.view.m);
        g.mesh.SetMatrix4("uProjection", frame.camera.projection.m);
        g.SetEnvironment(g.mesh, frame.environment, true);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glDisable(GL_BLEND);
        for (std::size_t i : order.opaque) g.DrawMesh(frame.meshes[i]);

        if (!order.transparent.empty()) {
            glDepthMask(GL_FALSE);
            BlendStraightAlpha();
            for (std::size_t i : order.transparent) g.DrawMesh(frame.meshes[i]);
            glDepthMask(GL_TRUE);
            glDisable(GL_BLEND);
        }
        if (!order.outlined.empty()) g.DrawOutlines(frame, order.outlined);
        glFrontFace(GL_CW);
        g.DrawLinesAndParticles(frame);
    }
    g.DrawGrading(frame.environment);
    g.DrawOverlay(frame);

    if (g.presentSize) {
        int pw = 0, ph = 0;
        g.presentSize(pw, ph);
        g.target.BlitToWindow(pw, ph);
    }
    glBindVertexArray(0);
    g.meshes.Sweep();
    g.textures.Sweep();
    g.CheckErrors();
    ++g.frames;
}

bool GlRenderBackend::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    if (impl_->frames == 0) return false;
    impl_->target.Read(rgba);
    width = impl_->target.width();
    height = impl_->target.height();
    return true;
}

void GlRenderBackend::Finish() { glFinish(); }

GlRenderStats GlRenderBackend::stats() const {
    GlRenderStats s;
    s.frames = impl_->frames;
    s.drawCalls = impl_->drawCalls;
    s.meshesCached = impl_->meshes.size();
    s.texturesCached = impl_->textures.size();
    s.meshUploads = impl_->meshes.uploads();
    s.textureUploads = impl_->textures.uploads();
    return s;
}

}  // namespace engine
