#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/EngineSubsystem.h"
#include "engine/math/Color.h"
#include "game/data/BulletTrailSkin.h"
#include "game/data/GunSkin.h"

namespace engine {
class Engine;
class Sprite;
}  // namespace engine

namespace game {

// The drawn pictures of gun skins and bullet trails, for the shop and the
// reward panels: the game ships no image files, so a skin is the gun icon's
// silhouette in the skin's colour and a trail a streak in its own. One per
// engine (`engine.Subsystem<SkinArt>()`), so the silhouette is cut once.
class SkinArt final : public engine::EngineSubsystem {
public:
    explicit SkinArt(engine::Engine& engine) : _engine(engine) {}

    // A white silhouette of the gun icon, to tint.
    std::shared_ptr<const engine::Sprite> GunSprite();

    static engine::Color GunColor(GunSkin skin);
    static engine::Color TrailColor(BulletTrailSkin trail);
    // "Sniper3" -> "SNIPER 3".
    static std::string GunTitle(GunSkin skin);
    // "Trail4" -> "TRAIL 4".
    static std::string TrailTitle(BulletTrailSkin trail);
    // The words of a member-style name, upper case: "TownSquare" -> "TOWN SQUARE".
    static std::string Title(std::string_view name);

private:
    engine::Engine& _engine;
    std::shared_ptr<const engine::Sprite> _gunSprite;
};

}  // namespace game
