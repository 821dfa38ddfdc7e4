/*
 * Gives skins their shape, colour and wording. GunSprite cuts a white copy of the gun icon and
 * keeps it in the subsystem, so one sprite serves every gun skin once tinted with GunColor.
 * Colours come from tables indexed by the enumerator's value and titles from the enumerator's
 * name, so both depend on how the enumerations are declared.
 */
#include "game/cosmetics/SkinArt.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <vector>

#include "engine/assets/EnumNames.h"
#include "engine/core/Engine.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/UISystem.h"

namespace game {

namespace {

// One colour per skin, in enumeration order: snipers cool, rifles earthy,
// submachine guns bright, pistols metallic.
constexpr std::array<engine::Color, 17> kGunColors{{
    {0.42f, 0.46f, 0.52f},
    {0.2f, 0.5f, 0.86f},
    {0.3f, 0.78f, 0.86f},
    {0.52f, 0.36f, 0.86f},
    {0.14f, 0.2f, 0.36f},
    {0.56f, 0.44f, 0.26f},
    {0.36f, 0.56f, 0.24f},
    {0.8f, 0.52f, 0.2f},
    {0.66f, 0.22f, 0.2f},
    {0.86f, 0.74f, 0.3f},
    {0.96f, 0.36f, 0.56f},
    {0.98f, 0.6f, 0.16f},
    {0.3f, 0.86f, 0.46f},
    {0.92f, 0.28f, 0.28f},
    {0.74f, 0.76f, 0.8f},
    {0.96f, 0.8f, 0.22f},
    {0.16f, 0.16f, 0.18f},
}};

// Default is plain white smoke; the bought trails are saturated.
constexpr std::array<engine::Color, 7> kTrailColors{{
    {0.92f, 0.92f, 0.95f},
    {1.0f, 0.36f, 0.3f},
    {0.3f, 0.72f, 1.0f},
    {0.4f, 0.9f, 0.4f},
    {0.76f, 0.44f, 1.0f},
    {1.0f, 0.8f, 0.2f},
    {1.0f, 0.44f, 0.8f},
}};

// The cast matters: std::isupper and std::isdigit have undefined behaviour for a negative char.
bool IsUpper(char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

}  // namespace

std::shared_ptr<const engine::Sprite> SkinArt::GunSprite() {
    if (_gunSprite) return _gunSprite;
    // The icon is drawn in its own colours; the skin colour needs a white
    // silhouette of it to tint.
    const std::shared_ptr<const engine::Sprite> icon =
        _engine.Subsystem<engine::UISystem>().sprites().IconSprite(engine::SpriteFactory::Icon::Gun, 256);
    // Not cached, so a later call tries again; the result may be null here.
    if (!icon || !icon->texture()) return icon;
    const engine::Rect r = icon->rect();
    const int x0 = static_cast<int>(r.x);
    const int y0 = static_cast<int>(r.y);
    const int w = static_cast<int>(r.width);
    const int h = static_cast<int>(r.height);
    // Made when first shown, like the icon it comes from.
    auto silhouette = std::make_shared<engine::Texture>(
        w, h, engine::Texture::Format::Rgba8, "GunSilhouette", [icon, x0, y0, w, h](std::vector<std::uint8_t>& out) {
            // The captured shared pointer keeps the icon alive until these pixels are made.
            const engine::Texture& source = *icon->texture();
            const std::vector<std::uint8_t>& in = source.pixels();
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    // Byte offsets, four per pixel. Reading starts at the icon's corner within its
                    // texture: with x0 = 10, y0 = 2 and a source 100 wide, the first pixel is at
                    // (2 * 100 + 10) * 4 = 840 and is written at 0.
                    const std::size_t from =
                        (static_cast<std::size_t>(y0 + y) * static_cast<std::size_t>(source.width()) +
                         static_cast<std::size_t>(x0 + x)) *
                        4;
                    const std::size_t to =
                        (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
                    if (from + 3 >= in.size() || to + 3 >= out.size()) continue;
                    // White takes on a tint exactly; the shape lives in the alpha alone.
                    out[to] = out[to + 1] = out[to + 2] = 255;
                    out[to + 3] = in[from + 3];
                }
            }
        });
    _gunSprite = engine::Sprite::Create(silhouette, {}, "GunSilhouette");
    return _gunSprite;
}

// A value past the table's end, or a negative one, which the cast makes huge, gets the first
// colour. A new skin needs its entry at its enumerator's position.
engine::Color SkinArt::GunColor(GunSkin skin) {
    const auto index = static_cast<std::size_t>(skin);
    return index < kGunColors.size() ? kGunColors[index] : kGunColors[0];
}

engine::Color SkinArt::TrailColor(BulletTrailSkin trail) {
    const auto index = static_cast<std::size_t>(trail);
    return index < kTrailColors.size() ? kTrailColors[index] : kTrailColors[0];
}

std::string SkinArt::GunTitle(GunSkin skin) { return Title(engine::EnumName(skin)); }

std::string SkinArt::TrailTitle(BulletTrailSkin trail) { return Title(engine::EnumName(trail)); }

// Compares neighbours in `name`, not in `out`, whose letters are already upper case. Runs of
// capitals or digits stay together: "Sniper10" gives "SNIPER 10", while "Map2D" gives "MAP 2 D".
std::string SkinArt::Title(std::string_view name) {
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (i > 0) {
            const char prev = name[i - 1];
            const bool newWord = (IsUpper(c) && !IsUpper(prev)) || (IsDigit(c) && !IsDigit(prev));
            // A name that already has a space there gets no second one.
            if (newWord && prev != ' ') out.push_back(' ');
        }
        out.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    }
    return out;
}

}  // namespace game
