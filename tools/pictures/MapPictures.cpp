// Pictures of the maps for the people who lay them out, not a check: with
// HIDEHUNT_MAP_SHOTS set to a folder and a display (xvfb-run), it draws every map
// from the hunter's perch by day and by night, and the scope's view of every hiding
// spot, as PNG files there. Without the variable it is skipped.
//
//   HIDEHUNT_MAP_SHOTS=/tmp/shots xvfb-run -s "-screen 0 1024x1024x24"
//       build/<dir>/tools/pictures/hidehunt_pictures --gtest_filter='HuntMapsShots.*'
// (one command line).
// HIDEHUNT_MAP_SHOTS_MAP=Farm limits it to one map.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/platform/stb/PngFile.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "game/core/GameLayer.h"
#include "game/data/GameContent.h"
#include "game/hunt/Character.h"
#include "game/hunt/EnvironmentLightingController.h"
#include "game/hunt/Map.h"
#include "game/hunt/MapTemplates.h"
#include "game/hunt/NightMap.h"

namespace {

// Draws maps into contact sheets. For each map and each light, a new MapShooter builds a scene of
// its own in the shared window; its frames come back as Picture values, are reduced by Shrink and
// are tiled into one PNG by WriteSheet. Load has to come before Shoot, because it puts the map in
// the scene and gives the viewpoint. The window is opened once and must outlive every shooter.
const std::filesystem::path kContent = std::filesystem::path(HIDEHUNT_SOURCE_DIR) / "content";

// Rows are packed without padding, four bytes a pixel, so `rgba` holds width * height * 4 bytes
// and pixel (x, y) starts at (y * width + x) * 4.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

// Shrunk by a whole factor (box filter), so that several shots fit one sheet.
Picture Shrink(const Picture& in, int factor) {
    // Whole division drops the edge pixels that don't fill a block: a width of 1022 with factor 4
    // gives 255, and the last two columns are left out. The factor must be at least 1.
    Picture out{in.width / factor, in.height / factor, {}};
    out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            for (int c = 0; c < 4; ++c) {
                // Each channel, alpha included, is averaged over its own block. With factor 2,
                // output pixel (1, 0) sums input columns 2 and 3 of rows 0 and 1.
                int sum = 0;
                for (int dy = 0; dy < factor; ++dy)
                    for (int dx = 0; dx < factor; ++dx)
                        sum += in.rgba[(static_cast<std::size_t>(y * factor + dy) * static_cast<std::size_t>(in.width) +
                                        static_cast<std::size_t>(x * factor + dx)) *
                                           4 +
                                       static_cast<std::size_t>(c)];
                out.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) +
                          static_cast<std::size_t>(x)) *
                             4 +
                         static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(sum / (factor * factor));
            }
    return out;
}

// Pictures of one size in rows of `columns`.
void WriteSheet(const std::vector<Picture>& pictures, int columns, const std::string& file) {
    // A map without characters ends here with no scope sheet; the lines below need a first
    // picture.
    if (pictures.empty()) return;
    // The first picture sets the cell size and the row stride for all, so the others must match
    // it.
    const int w = pictures[0].width, h = pictures[0].height;
    // Rounds up so a part-filled row gets its place: 9 pictures in 8 columns give (9 + 7) / 8 = 2
    // rows, and 8 give 1.
    const int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
    Picture sheet{w * columns, h * rows, {}};
    // The value 40 goes into all four channels, so cells left without a picture are dark grey with
    // an alpha of 40.
    sheet.rgba.assign(static_cast<std::size_t>(sheet.width) * static_cast<std::size_t>(sheet.height) * 4, 40);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        // Cells fill from left to right, then down: in 8 columns, picture 9 starts at x = w, y =
        // h.
        const int ox = static_cast<int>(i) % columns * w, oy = static_cast<int>(i) / columns * h;
        // Copied row by row, since a sheet row is `columns` times as long as a picture row.
        for (int y = 0; y < h; ++y)
            std::copy_n(pictures[i].rgba.begin() + static_cast<std::ptrdiff_t>(y) * w * 4, w * 4,
                        sheet.rgba.begin() + (static_cast<std::ptrdiff_t>(oy + y) * sheet.width + ox) * 4);
    }
    std::string error;
    ASSERT_TRUE(engine::PngFile::Write(file, sheet.rgba, sheet.width, sheet.height, error)) << error;
}

// Owns one engine and its scene. Load adds a map without removing an earlier one, so each instance
// is meant for a single map and light.
class MapShooter {
public:
    explicit MapShooter(engine::Window& window) {
        engine::RenderSystem& render = engine_.Subsystem<engine::RenderSystem>();
        // The callback keeps referring to the caller's window after the constructor returns, hence
        // the window must live longer than this object.
        render.SetBackend(std::make_unique<engine::GlRenderBackend>([&window](int& w, int& h) {
            const engine::PixelSize s = window.drawableSize();
            w = s.width;
            h = s.height;
        }));
        game::GameLayer::Register(engine_);
        engine_.CreateGameObject("EnvironmentLightingController").AddComponent<game::EnvironmentLightingController>();
        engine::GameObject& cam = engine_.CreateGameObject("Main Camera");
        cam.set_tag("MainCamera");
        camera_ = &cam.AddComponent<engine::Camera>();
        camera_->set_farClipPlane(400.0f);
    }
    // Drops the backend before the engine is destroyed and while the window still exists; the next
    // shooter then sets its own on the same window.
    ~MapShooter() { engine_.Subsystem<engine::RenderSystem>().SetBackend(nullptr); }

    // The returned map belongs to this shooter's engine, so the reference is good for as long as
    // the shooter lives.
    game::Map& Load(const game::GameContent& content, const std::string& name, bool night) {
        engine::GameObject* root = game::MapTemplates::Get(content, name).Instantiate(engine_);
        game::Map& map = *root->GetComponent<game::Map>();
        map.SetupEnvironment(night);
        if (night) {
            // What a night level does with the map's NightMap.
            engine::Transform* holder = root->transform().Find(game::MapTemplates::kNightMapName);
            holder->gameObject().SetActive(true);
            game::NightMap* nm = holder->gameObject().GetComponent<game::NightMap>();
            nm->mapLight->set_intensity(nm->lightIntensity);
        }
        return map;
    }

    // Both steps run with the camera already in place, and the pixels come from the second. The
    // check is an EXPECT because an ASSERT can't be used in a function that returns a value.
    Picture Shoot(const engine::Vector3& at, const engine::Quaternion& rotation, float fov) {
        camera_->transform().SetPositionAndRotation(at, rotation);
        camera_->set_fieldOfView(fov);
        engine_.Step(1.0f / 60.0f);
        engine_.Step(1.0f / 60.0f);
        Picture p;
        EXPECT_TRUE(engine_.Subsystem<engine::RenderSystem>().backend().ReadPixels(p.rgba, p.width, p.height));
        return p;
    }

    engine::Engine& engine() { return engine_; }

private:
    engine::Engine engine_;
    engine::Camera* camera_ = nullptr;
};

TEST(HuntMapsShots, DrawsEveryMapFromThePerchAndEverySpotThroughTheScope) {
    const char* out = std::getenv("HIDEHUNT_MAP_SHOTS");
    if (!out || !*out) GTEST_SKIP() << "set HIDEHUNT_MAP_SHOTS to a folder to get pictures of the maps";
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "needs a display (xvfb-run)";
    const char* only = std::getenv("HIDEHUNT_MAP_SHOTS_MAP");
    // The variable's presence is what counts: any value, even 0 or an empty one, turns the scope
    // sheets off.
    const bool scopes = std::getenv("HIDEHUNT_MAP_SHOTS_NO_SCOPE") == nullptr;
    std::filesystem::create_directories(out);

    engine::WindowOptions wo;
    wo.hidden = true;
    wo.vsync = false;
    std::string error;
    std::unique_ptr<engine::Window> window = engine::SdlWindow::Open(wo, error);
    ASSERT_NE(window, nullptr) << error;

    const game::GameContent content = game::GameContent::Load(kContent);
    for (const auto& data : content.maps) {
        if (only && data->name != only) continue;
        for (const bool night : {false, true}) {
            // Made anew for day and for night, so the night light and the time already run don't
            // carry over into another sheet.
            MapShooter shooter(*window);
            game::Map& map = shooter.Load(content, data->name, night);
            const engine::Vector3 eye = map.HunterSpawnPoint()->position();
            const std::string base = std::string(out) + "/" + data->name + (night ? "-night" : "-day");
            std::vector<Picture> views;
            // The yaw limits are added to the map's initial rotation, not used as absolute angles:
            // with an initial yaw of 90 and a minimum of -30, the first view faces 60. The sheet
            // shows minimum, middle and maximum from left to right.
            for (const float yaw : {map.MinYRot(), 0.0f, map.MaxYRot()})
                views.push_back(Shrink(
                    shooter.Shoot(eye, engine::Quaternion::Euler(map.InitRot() + engine::Vector3(0, yaw, 0)), 60.0f),
                    2));
            WriteSheet(views, 3, base + ".png");
            // Scope views are taken by day alone, which is why their file name carries no light
            // suffix.
            if (night || !scopes) continue;
            std::vector<game::Character*> all;
            for (const auto& c : map.Characters()) all.push_back(c.get());
            // Grouped characters follow the map's own, and this order decides their cells in the
            // sheet.
            for (const auto& g : map.CharacterGroups())
                for (const auto& c : g.characters) all.push_back(c.get());
            std::vector<Picture> scoped;
            for (game::Character* c : all) {
                const engine::Vector3 to = c->Chest()->position() - eye;
                const engine::Quaternion look = engine::Quaternion::LookRotation(to);
                // The printed number is the cell the picture is about to take, which ties a spot
                // to its name: scope 10 is in the second row, third from the left.
                std::printf("scope %zu: %s (difficulty %d)\n", scoped.size(), c->gameObject().name().c_str(),
                            c->difficulty);
                // The narrow 15 degree view is reduced by 4 so that eight fit in a row: frames
                // 1024 wide become 256, and the sheet 2048.
                scoped.push_back(Shrink(shooter.Shoot(eye, look, 15.0f), 4));
            }
            WriteSheet(scoped, 8, std::string(out) + "/" + data->name + "-scopes.png");
        }
    }
}

}  // namespace
