#include "engine/render/gl/GlRenderBackend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdlib>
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

// The same triangle on the far plane: drawn after the opaque meshes with the depth test, the
// sky shades only the pixels that nothing covers. The view ray through each corner (from the
// near plane to the far one) runs linearly across the screen, so every pixel gets its own by
// interpolation instead of two matrix products and divisions of its own.
constexpr const char* kFarScreenVs = R"(#version 330 core
out vec2 vNdc;
out vec3 vRay;
uniform mat4 uInvViewProj;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    vec4 a = uInvViewProj * vec4(p, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(p, 1.0, 1.0);
    vRay = b.xyz / b.w - a.xyz / a.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

constexpr const char* kSkyFs = R"(#version 330 core
in vec2 vNdc;
in vec3 vRay;
out vec4 outColor;
uniform int uHasCamera;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
void main() {
    // The height of the view ray through this pixel: the gradient follows the camera's pitch.
    float h = uHasCamera == 1 ? vRay.y * inversesqrt(dot(vRay, vRay)) : vNdc.y;
    outColor = vec4(mix(uHorizon, h >= 0.0 ? uTop : uBottom, sqrt(min(abs(h), 1.0))), 1.0);
}
)";

// The off-screen frame scaled into the window (filtered by the texture).
constexpr const char* kPresentFs = R"(#version 330 core
in vec2 vNdc;
out vec4 outColor;
uniform sampler2D uFrame;
void main() { outColor = vec4(texture(uFrame, vNdc * 0.5 + 0.5).rgb, 1.0); }
)";

// Edge smoothing after the scene is drawn (a lean pass in the manner of FXAA): the four
// neighbours across give the edge's slope, and the pixel is blended with them along it by up
// to two thirds of a pixel, as two filtered reads either side would. On a software renderer a
// filtered read at a moving point costs several plain ones, so the blend is worked out here
// from five plain reads; green stands for brightness.
constexpr const char* kSmoothFs = R"(#version 330 core
out vec4 outColor;
uniform sampler2D uScene;
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    ivec2 last = textureSize(uScene, 0) - 1;
    vec3 m = texelFetch(uScene, p, 0).rgb;
    vec3 n = texelFetch(uScene, min(p + ivec2(0, 1), last), 0).rgb;
    vec3 s = texelFetch(uScene, max(p - ivec2(0, 1), ivec2(0)), 0).rgb;
    vec3 e = texelFetch(uScene, min(p + ivec2(1, 0), last), 0).rgb;
    vec3 w = texelFetch(uScene, max(p - ivec2(1, 0), ivec2(0)), 0).rgb;
    // The reach on each axis: brightness changing up the screen means an edge running across it.
    vec2 d = 2.0 * abs(vec2(n.g - s.g, e.g - w.g));
    float reduce = max((n.g + s.g + e.g + w.g) * 0.03125, 1.0 / 128.0);
    // No reach along an axis without a real change across it: flat areas, gentle gradients and
    // edges straight up or across keep their pixels exactly.
    vec2 o = min(d / (min(d.x, d.y) + reduce) * (1.0 / 3.0), vec2(2.0 / 3.0)) * step(vec2(0.1), d);
    vec3 ew = 0.5 * (e + w);
    vec3 ns = 0.5 * (n + s);
    vec3 c = m * ((1.0 - o.x) * (1.0 - o.y)) + ew * (o.x * (1.0 - o.y)) + ns * ((1.0 - o.x) * o.y) +
             (0.5 * o.x * o.y) * (ew + ns);
    outColor = vec4(c, 1.0);
}
)";

// One flat colour, used both for the full-screen grading tint and for the outline hull.
constexpr const char* kTintFs = R"(#version 330 core
out vec4 outColor;
uniform vec4 uColor;
void main() { outColor = uColor; }
)";

// The fog's ramp is linear in depth, so it is worked out at the corners and only clamped
// per pixel; light stays per pixel (interpolated light rounds differently across targets).
constexpr const char* kMeshVs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uView;
uniform mat4 uProjection;
uniform mat3 uNormalMatrix;
uniform float uFogStart;
uniform float uFogEnd;
out vec2 vUv;
out vec3 vNormal;
out float vFog;
void main() {
    vec4 viewPosition = uView * (uModel * vec4(aPosition, 1.0));
#ifdef TEXTURED
    vUv = aUv;
#endif
#ifdef LIT
    vNormal = uNormalMatrix * aNormal;
#endif
#ifdef FOG
    // The camera looks down +z.
    vFog = (uFogEnd - viewPosition.z) / max(uFogEnd - uFogStart, 1e-4);
#endif
    gl_Position = uProjection * viewPosition;
}
)";

// Compiled once per combination of what a material uses (texture, light) and what the frame
// uses (fog, three-colour ambient), so no pixel pays for a branch or fetch it does not need.
constexpr const char* kMeshFs = R"(
in vec2 vUv;
in vec3 vNormal;
in float vFog;
out vec4 outColor;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform sampler2D uTexture;
uniform vec3 uLightDirection;  // the way the light travels
uniform vec3 uLightColor;      // colour times intensity
uniform vec3 uAmbientSky;
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;
uniform vec3 uFogColor;
void main() {
    vec4 albedo = uColor;
#ifdef TEXTURED
    albedo *= texture(uTexture, vUv);
#endif
    vec3 c = albedo.rgb;
#ifdef LIT
    vec3 n = normalize(vNormal);
#ifdef TRILIGHT
    vec3 ambient = n.y >= 0.0 ? mix(uAmbientEquator, uAmbientSky, n.y) : mix(uAmbientEquator, uAmbientGround, -n.y);
#else
    vec3 ambient = uAmbientSky;
#endif
    c *= ambient + uLightColor * max(dot(n, -uLightDirection), 0.0);
#endif
    c += uEmission;
#ifdef FOG
    c = mix(uFogColor, c, clamp(vFog, 0.0, 1.0));
#endif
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

// There is no model matrix here: line and particle vertices arrive in world space.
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

// Positions are target pixels with the origin at the bottom left: x = 480 on a target 1920 wide
// gives 0.25 * 2 - 1 = -0.5.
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

// The vertex colour multiplies the texel, alpha included, so it can both tint and fade a quad.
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
    // A model stretched by 2 along x halves the normal's x, which keeps it perpendicular to the
    // surface. The result is written column by column, as glUniformMatrix3fv reads it without
    // transposing, and is not of unit length, so the shaders normalise.
    const Matrix4x4 n = model.inverse().transpose();
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) out[c * 3 + r] = n(r, c);
}

// The sign tells whether the model mirrors: a scale of (-1, 1, 1) gives -1, while a mirror on two
// axes gives 1 and keeps the winding.
float Determinant3(const Matrix4x4& m) {
    return m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) - m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0)) +
           m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
}

// Colour stays straight alpha; the target's alpha stays opaque.
void BlendStraightAlpha() {
    // The separate alpha factors do that: a source alpha of 0.25 over a target alpha of 1 gives
    // 0.25 + 1 * 0.75 = 1.
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// One compiled variant of the mesh shader and the locations it sets per draw.
struct MeshVariant {
    enum Feature { kTextured = 1, kLit = 2, kFog = 4, kTrilight = 8, kCount = 16 };

    explicit MeshVariant(int features)
        : program(Name(features), Source(features, kMeshVs).c_str(), Source(features, kMeshFs).c_str()) {
        model = program.Uniform("uModel");
        normalMatrix = program.Uniform("uNormalMatrix");
        color = program.Uniform("uColor");
        emission = program.Uniform("uEmission");
    }
    static std::string Name(int features) { return "mesh " + std::to_string(features); }
    static std::string Source(int features, const char* body) {
        std::string s = "#version 330 core\n";
        if (features & kTextured) s += "#define TEXTURED\n";
        if (features & kLit) s += "#define LIT\n";
        if (features & kFog) s += "#define FOG\n";
        if (features & kTrilight) s += "#define TRILIGHT\n";
        return s + body;
    }

    GlProgram program;
    GLint model = -1, normalMatrix = -1, color = -1, emission = -1;
    long long frameSet = -1;  // the frame whose camera and environment it holds
};

// A program built the first time a frame needs it: the software renderer's compiler keeps
// memory for every program it has built, and some (the present pass, outlines, grading) a
// window may never use.
class LazyProgram {
public:
    LazyProgram(const char* name, const char* vertexSource, const char* fragmentSource)
        : name_(name), vertexSource_(vertexSource), fragmentSource_(fragmentSource) {}
    GlProgram& operator*() {
        if (!program_) program_ = std::make_unique<GlProgram>(name_, vertexSource_, fragmentSource_);
        return *program_;
    }
    GlProgram* operator->() { return &**this; }

private:
    const char* name_;
    const char* vertexSource_;
    const char* fragmentSource_;
    std::unique_ptr<GlProgram> program_;
};

}  // namespace

struct GlRenderBackend::Impl {
    Impl(PresentSize present, const GlRenderOptions& opts)
        : presentSize(std::move(present)),
          options(opts),
          sky("sky", kFarScreenVs, kSkyFs),
          tint("tint", kFullScreenVs, kTintFs),
          present("present", kFullScreenVs, kPresentFs),
          smooth("smooth", kFullScreenVs, kSmoothFs),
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
        GLint maxSamples = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        samples = options.samples > 1 ? std::clamp(options.samples, 1, std::max(1, static_cast<int>(maxSamples))) : 0;
        if (samples == 1) samples = 0;
        if (presentSize) ReadWindowFormat();
        // The first variants every frame needs, built now rather than in the first frame.
        Variant(MeshVariant::kLit);
        Variant(0);
    }
    ~Impl() { glDeleteVertexArrays(1, &emptyVao); }

    void ReadWindowFormat();
    MeshVariant& Variant(int features);
    MeshVariant& UseVariant(const MeshDraw& d, const FrameDrawList& f);
    void DrawSky(const FrameDrawList& f);
    void SetEnvironment(GlProgram& p, const EnvironmentDraw& env, bool lighting);
    void DrawMesh(const MeshDraw& d, const FrameDrawList& f);
    void DrawOutlines(const FrameDrawList& f, const std::vector<std::size_t>& outlined);
    void DrawLinesAndParticles(const FrameDrawList& f);
    void DrawGrading(const EnvironmentDraw& env);
    void DrawOverlay(const FrameDrawList& f);
    void FullScreen() {
        glBindVertexArray(emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++drawCalls;
    }
    void PresentOffScreen(int windowWidth, int windowHeight);
    void SmoothEdges(GLuint sceneTexture);
    void CheckErrors();

    PresentSize presentSize;
    GlRenderOptions options;
    LazyProgram sky, tint, present, smooth, outline, color, overlay;
    std::array<std::unique_ptr<MeshVariant>, MeshVariant::kCount> variants;
    MeshVariant* current = nullptr;
    GlStreamBuffer colorBuffer, overlayBuffer;
    GlMeshCache meshes;
    GlTextureCache textures;
    GlFrameTarget target;  // the finished frame, when it is not drawn in the window
    GlFrameTarget scene;   // the 3D part before its edges are smoothed
    GLuint emptyVao = 0;
    int maxTargetSize = 4096;
    int samples = 0;
    int windowSamples = 0;
    // The window's own buffers: a frame of its size is drawn straight into it when it has a
    // depth and stencil buffer and smooths edges as well as the off-screen target would.
    bool windowDrawable = false;
    bool direct = false;  // the last frame went straight into the window
    bool smoothed = false;
    int lastSamples = 0;
    int drawWidth = 0, drawHeight = 0;
    int drawCalls = 0;
    std::size_t culled = 0;
    long long frames = 0;
    // Error codes already logged, so a fault that repeats every frame does not flood the log.
    std::set<GLenum> reportedErrors;
    std::vector<ColorVertex> colorVertices;
    std::vector<OverlayVertex> overlayVertices;
    std::vector<OverlayBatch> overlayBatches;
};

void GlRenderBackend::Impl::ReadWindowFormat() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint depth = 0, stencil = 0, sampleCount = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depth);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &stencil);
    glGetIntegerv(GL_SAMPLES, &sampleCount);
    // A query the context does not answer leaves an error behind; it only means "no".
    while (glGetError() != GL_NO_ERROR) {
    }
    windowSamples = sampleCount;
    windowDrawable = depth >= 24 && stencil >= 8 && windowSamples >= samples && !options.keepFrame;
}

MeshVariant& GlRenderBackend::Impl::Variant(int features) {
    auto& v = variants[static_cast<std::size_t>(features)];
    if (!v) v = std::make_unique<MeshVariant>(features);
    return *v;
}

MeshVariant& GlRenderBackend::Impl::UseVariant(const MeshDraw& d, const FrameDrawList& f) {
    const EnvironmentDraw& env = f.environment;
    int features = 0;
    if (d.texture) features |= MeshVariant::kTextured;
    if (!d.unlit) features |= MeshVariant::kLit;
    if (env.fog) features |= MeshVariant::kFog;
    if (!d.unlit && env.ambientTrilight) features |= MeshVariant::kTrilight;
    MeshVariant& v = Variant(features);
    if (&v != current) {
        v.program.Use();
        current = &v;
    }
    if (v.frameSet != frames) {
        v.frameSet = frames;
        v.program.SetMatrix4("uView", f.camera.view.m);
        v.program.SetMatrix4("uProjection", f.camera.projection.m);
        SetEnvironment(v.program, env, true);
    }
    return v;
}

void GlRenderBackend::Impl::DrawSky(const FrameDrawList& f) {
    const EnvironmentDraw& env = f.environment;
    // Behind everything drawn so far: only pixels still at the far plane take the sky.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    sky->Use();
    current = nullptr;
    const Matrix4x4 inv = (f.camera.projection * f.camera.view).inverse();
    sky->SetMatrix4("uInvViewProj", inv.m);
    sky->Set("uHasCamera", f.hasCamera ? 1 : 0);
    sky->SetRgb("uTop", env.skyTop);
    sky->SetRgb("uHorizon", env.skyHorizon);
    sky->SetRgb("uBottom", env.skyBottom);
    FullScreen();
    glDepthMask(GL_TRUE);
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
    p.SetRgb("uAmbientSky", env.ambientSky);
    p.SetRgb("uAmbientEquator", env.ambientEquator);
    p.SetRgb("uAmbientGround", env.ambientGround);
    p.Set("uTexture", 0);
}

void GlRenderBackend::Impl::DrawMesh(const MeshDraw& d, const FrameDrawList& f) {
    const GlMeshCache::Buffers* b = meshes.Get(d.mesh);
    if (!b) return;
    MeshVariant& v = UseVariant(d, f);
    // A mirrored model turns its triangles' winding around.
    glFrontFace(Determinant3(d.model) < 0.0f ? GL_CCW : GL_CW);
    glUniformMatrix4fv(v.model, 1, GL_FALSE, d.model.m);
    if (!d.unlit) {
        float normal[9];
        NormalMatrix(d.model, normal);
        glUniformMatrix3fv(v.normalMatrix, 1, GL_FALSE, normal);
    }
    glUniform4f(v.color, d.color.r, d.color.g, d.color.b, d.color.a);
    glUniform3f(v.emission, d.emission.r, d.emission.g, d.emission.b);
    if (d.texture) textures.Bind(d.texture);
    glBindVertexArray(b->vao);
    glDrawElements(GL_TRIANGLES, b->indexCount, GL_UNSIGNED_INT, nullptr);
    ++drawCalls;
}

void GlRenderBackend::Impl::DrawOutlines(const FrameDrawList& f, const std::vector<std::size_t>& outlined) {
    // The silhouettes go into the stencil first (through anything in front, so a hidden
    // object still gets a ring, not a filled shape); the hull then draws only outside them.
    const Matrix4x4 viewProjection = f.camera.projection * f.camera.view;
    outline->Use();
    outline->SetMatrix4("uViewProjection", viewProjection.m);
    outline->Set("uTargetSize", static_cast<float>(drawWidth), static_cast<float>(drawHeight));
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
        outline->SetMatrix4("uModel", d.model.m);
        outline->SetMatrix3("uNormalMatrix", normal);
        outline->Set("uWidth", width);
        outline->SetRgba("uColor", d.outlineColor);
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

    color->Use();
    color->SetMatrix4("uView", f.camera.view.m);
    color->SetMatrix4("uProjection", f.camera.projection.m);
    SetEnvironment(*color, f.environment, false);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    BlendStraightAlpha();
    colorBuffer.Upload(colorVertices.data(), colorVertices.size());
    color->Set("uRound", 0);
    if (lineVertices) {
        colorBuffer.Draw(GL_TRIANGLES, 0, lineVertices);
        ++drawCalls;
    }
    if (colorVertices.size() > lineVertices) {
        color->Set("uRound", 1);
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
    tint->Use();
    tint->SetRgba("uColor", env.gradingTint);
    FullScreen();
    glDisable(GL_BLEND);
}

void GlRenderBackend::Impl::DrawOverlay(const FrameDrawList& f) {
    OverlayBatcher::Build(f.overlay, overlayVertices, overlayBatches, drawWidth, drawHeight);
    if (overlayBatches.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    BlendStraightAlpha();
    overlay->Use();
    overlay->Set("uTargetSize", static_cast<float>(drawWidth), static_cast<float>(drawHeight));
    overlay->Set("uTexture", 0);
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

void GlRenderBackend::Impl::PresentOffScreen(int windowWidth, int windowHeight) {
    if (windowWidth <= 0 || windowHeight <= 0) return;
    if (windowSamples == 0) {
        target.BlitToWindow(windowWidth, windowHeight);
        return;
    }
    // A copy cannot go into a multisampled window: the frame is drawn there as a texture.
    const GLuint frame = target.ResolvedTexture();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowWidth, windowHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    present->Use();
    present->Set("uFrame", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, frame);
    FullScreen();
    glBindTexture(GL_TEXTURE_2D, 0);
}

void GlRenderBackend::Impl::SmoothEdges(GLuint sceneTexture) {
    // Writes the scene into whatever framebuffer is bound, pixel for pixel.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    smooth->Use();
    smooth->Set("uScene", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sceneTexture);
    FullScreen();
    glBindTexture(GL_TEXTURE_2D, 0);
}

// GL can hold several error flags and returns one per call, so it is asked until none is left;
// otherwise an old error would turn up in a later check.
void GlRenderBackend::Impl::CheckErrors() {
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError())
        if (reportedErrors.insert(e).second) Log::Error("OpenGL error " + std::to_string(e) + " while drawing a frame");
}

GlRenderBackend::GlRenderBackend(PresentSize presentSize, GlRenderOptions options) {
    if (!epoxy_is_desktop_gl() || epoxy_gl_version() < 33)
        throw std::runtime_error("OpenGL 3.3 or newer is needed; this context offers " + DescribeContext());
    impl_ = std::make_unique<Impl>(std::move(presentSize), options);
}

// Defaulted here, where Impl is a complete type that can be destroyed.
GlRenderBackend::~GlRenderBackend() = default;

// glGetString may return null, for instance without a current context, hence the fallback words.
std::string GlRenderBackend::DescribeContext() {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return std::string(renderer ? renderer : "unknown renderer") + ", " + (version ? version : "unknown version");
}

void GlRenderBackend::Render(const FrameDrawList& frame) {
    Impl& g = *impl_;
    g.drawCalls = 0;
    g.culled = 0;
    g.current = nullptr;
    const int w = std::clamp(frame.width, 1, g.maxTargetSize);
    const int h = std::clamp(frame.height, 1, g.maxTargetSize);
    int pw = 0, ph = 0;
    if (g.presentSize) g.presentSize(pw, ph);
    const bool windowSized = g.presentSize && pw == w && ph == h && !g.options.keepFrame;
    // Smoothed edges: the scene goes off screen first and the smoothing pass writes it on,
    // into the window itself when the sizes match; the overlay is drawn after, sharp.
    const bool smoothing = g.options.smoothEdges && g.samples == 0;
    g.direct = windowSized && (smoothing || g.windowDrawable);
    g.smoothed = smoothing;
    g.lastSamples = smoothing ? 0 : g.direct ? g.windowSamples : (g.samples > 1 ? g.samples : 0);
    g.drawWidth = w;
    g.drawHeight = h;
    if (smoothing)
        g.scene.Bind(w, h, 0);
    else if (g.direct)
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    else
        g.target.Bind(w, h, g.samples);
    glViewport(0, 0, w, h);
    // A multisampled window smooths edges only when asked to.
    if (g.samples > 0)
        glEnable(GL_MULTISAMPLE);
    else
        glDisable(GL_MULTISAMPLE);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(0, 0, 0, 1);
    glClearDepth(1.0);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    if (frame.hasCamera) {
        const MeshDrawOrder::Order order = MeshDrawOrder::Sort(frame);
        g.culled = order.culled;
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glDisable(GL_BLEND);
        // Nearest first, so hidden pixels fail the depth test before they are shaded.
        for (std::size_t i : order.opaque) g.DrawMesh(frame.meshes[i], frame);
        glFrontFace(GL_CW);
        g.DrawSky(frame);

        if (!order.transparent.empty()) {
            glEnable(GL_CULL_FACE);
            glDepthMask(GL_FALSE);
            BlendStraightAlpha();
            for (std::size_t i : order.transparent) g.DrawMesh(frame.meshes[i], frame);
            glDepthMask(GL_TRUE);
            glDisable(GL_BLEND);
        }
        if (!order.outlined.empty()) g.DrawOutlines(frame, order.outlined);
        glFrontFace(GL_CW);
        g.DrawLinesAndParticles(frame);
    } else {
        g.DrawSky(frame);
    }
    g.DrawGrading(frame.environment);
    if (smoothing) {
        // Taken before the destination is bound: getting it binds the scene's framebuffer.
        const GLuint sceneTexture = g.scene.ResolvedTexture();
        if (g.direct)
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        else
            g.target.Bind(w, h, 0);
        g.SmoothEdges(sceneTexture);
    }
    g.DrawOverlay(frame);

    if (!g.direct && g.presentSize) g.PresentOffScreen(pw, ph);
    glBindVertexArray(0);
    g.meshes.Sweep();
    g.textures.Sweep();
    g.CheckErrors();
    ++g.frames;
}

bool GlRenderBackend::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    Impl& g = *impl_;
    if (g.frames == 0) return false;
    if (g.direct) {
        // The frame is in the window's back buffer: a plain copy of it is read (the window
        // may be multisampled, which cannot be read directly).
        g.target.Bind(g.drawWidth, g.drawHeight, 0);
        g.target.CopyFromWindow();
    }
    g.target.Read(rgba);
    width = g.target.width();
    height = g.target.height();
    return true;
}

// Blocks until the GPU has carried out the commands issued so far.
void GlRenderBackend::Finish() { glFinish(); }

GlRenderStats GlRenderBackend::stats() const {
    GlRenderStats s;
    s.frames = impl_->frames;
    s.drawCalls = impl_->drawCalls;
    s.meshesCached = impl_->meshes.size();
    s.texturesCached = impl_->textures.size();
    s.meshUploads = impl_->meshes.uploads();
    s.textureUploads = impl_->textures.uploads();
    s.culled = impl_->culled;
    s.samples = impl_->lastSamples;
    s.smoothed = impl_->smoothed;
    s.direct = impl_->direct;
    return s;
}

}  // namespace engine
