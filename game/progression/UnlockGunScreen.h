#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/Prefab.h"
#include "game/data/GunSkinConfig.h"
#include "game/ui/UIPanel.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class ConfettiFx;
class QoButton;

// One level win of progress towards the gun skin being unlocked: the gun's
// picture uncovers by one step. The step that completes it offers the skin
// for a rewarded ad (owned and equipped at once) or lets the player refuse
// (it becomes available in the shop); any other step closes by itself. Every
// close books the win and moves on to the next skin once this one is done.
class UnlockGunScreen : public UIPanel {
public:
    static inline engine::Ref<UnlockGunScreen> Instance;

    static constexpr float kFillTime = 1.0f;
    static constexpr float kAutoCloseDelay = 1.0f;
    static constexpr const char* kUnlockedParam = "Unlocked";
    static constexpr const char* kClaimPlacement = "ClaimGun";
    static constexpr const char* kPercentText = "{0}%";

    engine::Ref<engine::Image> gunPreview;
    // Covers the part of the gun not yet unlocked.
    engine::Ref<engine::Image> fill;
    engine::Ref<engine::Text> progress;
    // The percentage's backing; hidden with it. Optional.
    engine::Ref<engine::GameObject> progressPill;
    engine::Ref<engine::Text> gunName;
    engine::Ref<QoButton> claimButton;
    engine::Ref<QoButton> refuseButton;
    // Played on unlock.
    std::vector<engine::Ref<ConfettiFx>> fxs;
    // Bool parameter "Unlocked".
    engine::Ref<engine::Animator> gunPreviewAnimator;

    static UnlockGunScreen* Show(const GunSkinConfig& config, std::function<void()> onClose);
    static Prefab Layout();

    UiPanelType GetId() const override { return UiPanelType::UnlockGunScreen; }
    void OnDisappear() override;
    // The common close, then the win is booked and the continuation runs;
    // nothing when the screen is not open.
    void Close() override;

    // Wired to the entry animation's completion: starts the fill.
    void OnAnimInCompleted();
    // Rewarded ad for the skin.
    void Claim();
    // Shows `v` (0..1) of the gun unlocked.
    void SetFill(float v);

    float unlockProgress() const { return _unlockProgress; }
    int currentProgress() const { return _currentProgress; }
    const GunSkinConfig& gunSkinConfig() const { return _gunSkinConfig; }

private:
    void Init(const GunSkinConfig& config, std::function<void()> onClose);
    void OnFilled(bool unlocked);

    std::function<void()> _onClose;
    GunSkinConfig _gunSkinConfig;
    int _currentProgress = 0;
    float _unlockProgress = 0.0f;
    bool _isOpen = false;
};

}  // namespace game
