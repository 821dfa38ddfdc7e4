/*
 * Shoots at one world target and checks everything a hit sets off: the callback, an effect spawned
 * at the hit point, and a money label that appears over that point, then rises and fades. The
 * fixture wires a camera, a canvas label and an effect prefab to the target, filling its fields
 * while its object is inactive and activating it last. The tests then call GetHit and step the
 * clock past the end of the label's tween.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "game/core/SimplePool.h"
#include "game/hunt/Target.h"
#include "tests/game/ui/PanelsTestSupport.h"

namespace {

using engine::Vector3;

class HuntWorldTarget : public panelstest::PanelsTest {
protected:
    HuntWorldTarget() {
        engine::GameObject& cam = engine.CreateGameObject("Main Camera");
        cam.set_tag("MainCamera");
        camera = &cam.AddComponent<engine::Camera>();
        engine.Subsystem<engine::RenderSystem>().SetScreenSize(1080, 1920);

        engine::Canvas& canvas = engine::UIBuilder::CreateCanvas(engine, "Canvas");
        engine::RectTransform& label = engine::UIBuilder::CreateRect(canvas.transform(), "MoneyNotif");
        group = &label.gameObject().AddComponent<engine::CanvasGroup>();
        text = &engine::UIBuilder::CreateText(label.transform(), "MoneyText", "");

        // Play on awake is off, so the isPlaying check in the hit test passes only if something
        // starts the effect explicitly.
        fx = game::Prefab("HitFx", [](engine::Engine& e) -> engine::GameObject& {
            engine::GameObject& go = e.CreateGameObject("HitFx");
            auto& p = go.AddComponent<engine::ParticleSystem>();
            p.main().playOnAwake = false;
            p.main().looping = false;
            return go;
        });
        engine::GameObject& board = engine.CreateGameObject("Target");
        board.transform().set_position({0.0f, 1.0f, 12.0f});
        // The label group is set before the target wakes, as a template would have it.
        board.SetActive(false);
        target = &board.AddComponent<game::Target>();
        target->hitFxPrefab = fx;
        target->moneyNotifCanvasGroup = group;
        target->moneyText = text;
        target->rewardValue = 1250;
        target->onGetHit = [this] { ++hits; };
        board.SetActive(true);
    }
    // The pool is reached through static calls, not through the fixture, so this prefab's copies
    // are cleared by hand. Members are destroyed after this body, so fx is still valid here.
    ~HuntWorldTarget() override { game::SimplePool::ClearAllPoolType(fx); }

    engine::Camera* camera = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::Text* text = nullptr;
    game::Prefab fx;
    game::Target* target = nullptr;
    int hits = 0;
};

TEST_F(HuntWorldTarget, StartsWithTheLabelHidden) { EXPECT_FLOAT_EQ(group->alpha(), 0.0f); }

TEST_F(HuntWorldTarget, AHitShowsTheEffectTheMoneyAndTellsTheRange) {
    const Vector3 hitPoint(0.2f, 1.1f, 11.9f);
    target->GetHit(hitPoint, Vector3::forward());
    EXPECT_EQ(hits, 1);
    auto* spawned = engine.Find("HitFx(Clone)");
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->transform().position(), hitPoint);
    // The effect faces back along the shot: a shot along (0, 0, 1) gives an effect looking along
    // (0, 0, -1).
    EXPECT_EQ(spawned->transform().forward(), -Vector3::forward());
    EXPECT_TRUE(spawned->GetComponent<engine::ParticleSystem>()->isPlaying());

    EXPECT_EQ(text->text(), "+1,250");
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    const Vector3 screen = camera->WorldToScreenPoint(hitPoint);
    const Vector3 start = group->transform().position();
    EXPECT_NEAR(start.x, screen.x, 1e-2f);
    EXPECT_NEAR(start.y, screen.y, 1e-2f);
    // Read before time moves, because the rise of 50 is measured from here in local units, not in
    // screen position.
    const float startY = group->transform().localPosition().y;
    StepSeconds(1.1f);
    EXPECT_NEAR(group->transform().localPosition().y, startY + 50.0f, 1e-3f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
}

TEST_F(HuntWorldTarget, ASecondHitRestartsTheLabelInsteadOfStackingTweens) {
    target->GetHit({0.0f, 1.0f, 12.0f}, Vector3::forward());
    // Shorter than the 1.1 s allowed for a full run, so the second hit arrives while the label is
    // still on its way.
    StepSeconds(0.3f);
    target->GetHit({0.0f, 1.0f, 12.0f}, Vector3::forward());
    EXPECT_EQ(hits, 2);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    const float startY = group->transform().localPosition().y;
    StepSeconds(1.1f);
    // Only the second rise: the first one's leftover is gone.
    EXPECT_NEAR(group->transform().localPosition().y, startY + 50.0f, 1e-3f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
}

}  // namespace
