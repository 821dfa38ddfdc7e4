#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/ui/Sprite.h"

namespace engine {

class SpritePainter;

// Pictures drawn from code, so the game ships no image files: plain shapes
// (white, to be tinted by an image's colour) and a set of small icons.
// Each is made once per size and shared afterwards.
class SpriteFactory {
public:
    enum class Icon {
        Coin,
        Key,
        Gift,
        Lock,
        Gun,
        Crosshair,  // a small reticle: four ticks and a dot
        Scope,      // a scope view: clear inside a black rim, thin cross lines
        Star,
        Play,
        Gear,
        Check,
        Cross,
        Person,
        Drop,
        Video,  // an advertisement badge: a film frame with a play sign
        Arrow,  // pointing down
    };

    SpriteFactory();
    ~SpriteFactory();
    SpriteFactory(const SpriteFactory&) = delete;
    SpriteFactory& operator=(const SpriteFactory&) = delete;

    // A small white square.
    std::shared_ptr<const Sprite> White();
    // White rounded rectangle with a 9-slice border, for panels and buttons of any size.
    std::shared_ptr<const Sprite> RoundedRect(int radius);
    // Only the rim of a rounded rectangle, `thickness` pixels wide.
    std::shared_ptr<const Sprite> RoundedRectOutline(int radius, int thickness);
    std::shared_ptr<const Sprite> Circle(int diameter = 128);
    // `thickness` is a fraction of the diameter.
    std::shared_ptr<const Sprite> Ring(int diameter = 128, float thickness = 0.12f);
    std::shared_ptr<const Sprite> IconSprite(Icon icon, int size = 128);

    // A picture of the caller's own, painted by `paint` on a `width` x `height` painter the
    // first time this name and size are asked for and shared afterwards, so a panel built
    // again does not paint it again.
    std::shared_ptr<const Sprite> Painted(const std::string& name, int width, int height,
                                          const std::function<void(SpritePainter&)>& paint);

    static const char* IconName(Icon icon);
    int cachedCount() const { return static_cast<int>(cache_.size() + painted_.size()); }

private:
    using Key = std::tuple<int, int, int, int>;  // kind, a, b, c
    template <class Make>
    std::shared_ptr<const Sprite> Cached(const Key& key, Make make);

    std::map<Key, std::shared_ptr<const Sprite>> cache_;
    std::map<std::tuple<std::string, int, int>, std::shared_ptr<const Sprite>> painted_;
};

}  // namespace engine
