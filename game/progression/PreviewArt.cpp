/*
 * Supplies the pictures, tints and titles that stand for guns and maps. Gun requests and both
 * kinds of title are passed on to SkinArt, while a map gets a rounded tile from the UI system's
 * sprite factory and a tint picked by hashing its preview name.
 */
#include "game/progression/PreviewArt.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/UISystem.h"
#include "game/cosmetics/SkinArt.h"

namespace game {

namespace {

// Map tiles: grass, brick, water, sand, snow-blue, hay, violet dusk, pine.
constexpr std::array<engine::Color, 8> kMapColors{{
    {0.36f, 0.72f, 0.32f},
    {0.82f, 0.38f, 0.28f},
    {0.24f, 0.56f, 0.9f},
    {0.9f, 0.76f, 0.46f},
    {0.6f, 0.8f, 0.94f},
    {0.94f, 0.72f, 0.2f},
    {0.5f, 0.38f, 0.74f},
    {0.16f, 0.48f, 0.36f},
}};

// 32-bit FNV-1a. Its result depends on the bytes alone, unlike std::hash, whose values may differ
// between platforms; the unsigned overflow wraps by design.
std::uint32_t Fnv1a(std::string_view text) {
    std::uint32_t h = 2166136261u;
    for (char c : text) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

}  // namespace

// The gun pictures are the shop's, so a skin looks the same everywhere.
std::shared_ptr<const engine::Sprite> PreviewArt::GunSprite(engine::Engine& engine) {
    return engine.Subsystem<SkinArt>().GunSprite();
}

engine::Color PreviewArt::GunColor(GunSkin skin) { return SkinArt::GunColor(skin); }

std::string PreviewArt::GunTitle(GunSkin skin) { return SkinArt::GunTitle(skin); }

std::shared_ptr<const engine::Sprite> PreviewArt::MapSprite(engine::Engine& engine) {
    return engine.Subsystem<engine::UISystem>().sprites().RoundedRect(36);
}

engine::Color PreviewArt::MapColor(const std::string& preview) {
    // The remainder runs from 0 to 7, so two previews may share a colour, and adding or reordering
    // entries in the table recolours maps.
    return kMapColors[Fnv1a(preview) % kMapColors.size()];
}

std::string PreviewArt::MapTitle(const std::string& mapName) { return SkinArt::Title(mapName); }

}  // namespace game
