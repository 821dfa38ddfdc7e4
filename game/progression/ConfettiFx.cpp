/*
 * Throws a burst of small coloured strips from the object's centre, each one a UI image driven by
 * its own tween sequence. Play launches `count` pieces, and Launch raises _alive for each and
 * lowers it again when that piece's sequence completes. Stop, which also runs when the object is
 * disabled, removes the pieces early and zeroes the counter. Each piece is a child object that
 * destroys itself at the end of its flight.
 */
#include "game/progression/ConfettiFx.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UISystem.h"

namespace game {

namespace {

// Stop finds the pieces among the children by this name, so Launch has to create them under it.
constexpr const char* kPieceName = "ConfettiPiece";
// Share of the flight spent rising.
constexpr float kRiseShare = 0.3f;
// Share at the end over which a piece fades.
constexpr float kFadeShare = 0.35f;

const std::vector<engine::Color>& FestiveColors() {
    static const std::vector<engine::Color> colors{
        {1.0f, 0.84f, 0.2f}, {0.98f, 0.36f, 0.46f}, {0.3f, 0.76f, 0.98f},
        {0.46f, 0.9f, 0.4f}, {0.74f, 0.46f, 0.98f}, {1.0f, 0.6f, 0.2f},
    };
    return colors;
}

}  // namespace

ConfettiFx& ConfettiFx::Create(engine::Transform& parent, const std::string& name, int count) {
    engine::RectTransform& rect = engine::UIBuilder::CreateRect(parent, name);
    rect.set_sizeDelta({10.0f, 10.0f});
    ConfettiFx& fx = rect.gameObject().AddComponent<ConfettiFx>();
    fx.count = count;
    fx.colors = FestiveColors();
    return fx;
}

void ConfettiFx::Play() {
    // On an inactive object the call is dropped and does not count in _played.
    if (!gameObject().activeInHierarchy()) return;
    ++_played;
    for (int i = 0; i < count; ++i) Launch(i);
}

void ConfettiFx::Stop() {
    // The pieces are gathered first and destroyed afterwards, so the child list is not changed
    // while it is being walked.
    std::vector<engine::GameObject*> pieces;
    for (engine::Transform* child : transform().children())
        if (child->gameObject().name() == kPieceName && !child->gameObject().destroying())
            pieces.push_back(&child->gameObject());
    for (engine::GameObject* piece : pieces) {
        // Launch sets the piece's transform as the target of its sequence, which is how this call
        // finds it.
        engine::DOKill(piece->transform());
        engine().Destroy(*piece);
    }
    _alive = 0;
}

void ConfettiFx::OnDisable() { Stop(); }

void ConfettiFx::Launch(int index) {
    engine::Engine& e = engine();
    engine::Random& random = e.random();
    // An emptied colour list falls back to the festive one, so the modulo below never divides by
    // zero. With six colours, piece 7 takes colour 1.
    const std::vector<engine::Color>& palette = colors.empty() ? FestiveColors() : colors;
    const engine::Color color = palette[static_cast<std::size_t>(index) % palette.size()];

    engine::Image& image = engine::UIBuilder::CreateImage(
        transform(), kPieceName, e.Subsystem<engine::UISystem>().sprites().RoundedRect(6), color);
    image.set_type(engine::Image::Type::Sliced);
    image.set_raycastTarget(false);
    engine::RectTransform& rect = *image.rectTransform();
    rect.set_sizeDelta({random.Range(18.0f, 34.0f), random.Range(10.0f, 18.0f)});
    engine::Transform& t = image.transform();
    t.set_localPosition(engine::Vector3::zero());
    t.set_localEulerAngles({0.0f, 0.0f, random.Range(0.0f, 360.0f)});
    ++_alive;

    // With the default 1.8 s a piece flies between 1.35 and 1.8 s. The longest flight rises for
    // 0.54 s and falls for 1.26 s.
    const float flight = duration * random.Range(0.75f, 1.0f);
    const float rise = flight * kRiseShare;
    const float fall = flight - rise;
    const float dx = random.Range(-spread, spread);
    // With spread 520 the peak lies 182 to 468 units up, at 60% of the sideways travel, and the
    // landing 312 to 624 units below the start.
    const engine::Vector3 peak{dx * 0.6f, random.Range(spread * 0.35f, spread * 0.9f), 0.0f};
    const engine::Vector3 landing{dx, -random.Range(spread * 0.6f, spread * 1.2f), 0.0f};
    const float spin = random.Range(-900.0f, 900.0f);

    // The sequence may outlive the effect or the piece, so the callback holds Refs and checks both
    // before use.
    engine::Ref<ConfettiFx> self(this);
    engine::Ref<engine::GameObject> piece(&image.gameObject());
    // Rise and fall run one after the other, while spin and fade are inserted alongside. The fade
    // starts at 65% of the flight and ends with it: for 1.8 s, from 1.17 s on.
    e.tweens()
        .NewSequence()
        .Append(engine::DOLocalMove(t, peak, rise).SetEase(engine::Ease::OutQuad))
        .Append(engine::DOLocalMove(t, landing, fall).SetEase(engine::Ease::InQuad))
        .Insert(0.0f, engine::DOLocalRotate(t, {0.0f, 0.0f, spin}, flight, engine::RotateMode::FastBeyond360)
                          .SetRelative()
                          .SetEase(engine::Ease::Linear))
        .Insert(flight * (1.0f - kFadeShare), engine::DOFade(image, 0.0f, flight * kFadeShare))
        .SetUpdate(true)
        .SetTarget(t)
        .OnComplete([self, piece] {
            ConfettiFx* fx = self.get();
            // The floor at zero keeps a late completion from driving the counter negative after
            // Stop has reset it.
            if (fx) fx->_alive = std::max(0, fx->_alive - 1);
            if (engine::GameObject* go = piece.get()) go->engine().Destroy(*go);
        });
}

}  // namespace game
