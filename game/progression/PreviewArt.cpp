#include "game/progression/PreviewArt.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/UISystem.h"
#include "engine/assets/EnumNames.h"

namespace game {

namespace {

// One colour per skin, in enumeration order: snipers cool, rifles earthy,
// submachine guns bright, pistols metallic.
constexpr std::array<engine::Color, 17> kGunColors{{
    {0.42f, 0.46f, 0.52f}, {0.2f, 0.5f, 0.86f},  {0.3f, 0.78f, 0.86f},  {0.52f, 0.36f, 0.86f}, {0.14f, 0.2f, 0.36f},
    {0.56f, 0.44f, 0.26f}, {0.36f, 0.56f, 0.24f}, {0.8f, 0.52f, 0.2f},  {0.66f, 0.22f, 0.2f},  {0.86f, 0.74f, 0.3f},
    {0.96f, 0.36f, 0.56f}, {0.98f, 0.6f, 0.16f},  {0.3f, 0.86f, 0.46f},  {0.92f, 0.28f, 0.28f}, {0.74f, 0.76f, 0.8f},
    {0.96f, 0.8f, 0.22f},  {0.16f, 0.16f, 0.18f},
}};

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

std::uint32_t Fnv1a(std::string_view text) {
    std::uint32_t h = 2166136261u;
    for (char c : text) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

bool IsUpper(char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Words of a member-style name, upper case: a space before each capital or
// digit run that follows a lower-case letter.
std::string Title(std::string_view name) {
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (i > 0) {
            const char prev = name[i - 1];
            const bool newWord = (IsUpper(c) && !IsUpper(prev)) || (IsDigit(c) && !IsDigit(prev));
            if (newWord && prev != ' ') out.push_back(' ');
        }
        out.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    }
    return out;
}

}  // namespace

std::shared_ptr<const engine::Sprite> PreviewArt::GunSprite(engine::Engine& engine) {
    // The icon is drawn in its own colours; the skin colour needs a white
    // silhouette of it to tint.
    const std::shared_ptr<const engine::Sprite> icon =
        engine.Subsystem<engine::UISystem>().sprites().IconSprite(engine::SpriteFactory::Icon::Gun, 256);
    if (!icon || !icon->texture()) return icon;
    const engine::Texture& source = *icon->texture();
    const engine::Rect r = icon->rect();
    const int x0 = static_cast<int>(r.x);
    const int y0 = static_cast<int>(r.y);
    const int w = static_cast<int>(r.width);
    const int h = static_cast<int>(r.height);
    auto silhouette = std::make_shared<engine::Texture>(w, h, "GunSilhouette");
    std::vector<std::uint8_t>& out = silhouette->mutablePixels();
    const std::vector<std::uint8_t>& in = source.pixels();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::size_t from = (static_cast<std::size_t>(y0 + y) * static_cast<std::size_t>(source.width()) +
                                      static_cast<std::size_t>(x0 + x)) * 4;
            const std::size_t to =
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
            if (from + 3 >= in.size() || to + 3 >= out.size()) continue;
            out[to] = out[to + 1] = out[to + 2] = 255;
            out[to + 3] = in[from + 3];
        }
    }
    silhouette->MarkChanged();
    return engine::Sprite::Create(silhouette, {}, "GunSilhouette");
}

engine::Color PreviewArt::GunColor(GunSkin skin) {
    const auto index = static_cast<std::size_t>(skin);
    return index < kGunColors.size() ? kGunColors[index] : kGunColors[0];
}

std::string PreviewArt::GunTitle(GunSkin skin) { return Title(engine::EnumName(skin)); }

std::shared_ptr<const engine::Sprite> PreviewArt::MapSprite(engine::Engine& engine) {
    return engine.Subsystem<engine::UISystem>().sprites().RoundedRect(36);
}

engine::Color PreviewArt::MapColor(const std::string& preview) {
    return kMapColors[Fnv1a(preview) % kMapColors.size()];
}

std::string PreviewArt::MapTitle(const std::string& mapName) { return Title(mapName); }

}  // namespace game
