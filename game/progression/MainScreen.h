#pragma once

#include "engine/core/Ref.h"
#include "game/core/Prefab.h"
#include "game/ui/UIPanel.h"

namespace engine {
class InputField;
class Text;
class Transform;
}  // namespace engine

namespace game {

class LevelProgress;
class MoneyClaimFx;
class MoneyTween;
class QoButton;

// The lobby over every freshly loaded level: the level number, the map
// progress, the editable player name, the money counter (where reward coins
// of features opened from here land), and the start, settings and shop
// buttons. Left alone too long it asks for an interstitial.
class MainScreen : public UIPanel {
public:
    static inline engine::Ref<MainScreen> Instance;

    static constexpr const char* kLevelText = "Level {0}";
    static constexpr const char* kBonusLevelText = "Level Bonus";
    static constexpr const char* kIdlePlacement = "IdleInter";
    static constexpr const char* kShopComingSoon = "Shop coming soon!";
    static constexpr float kNoticeSeconds = 2.0f;
    static constexpr int kNameLimit = 16;

    engine::Ref<LevelProgress> levelProgress;
    engine::Ref<engine::Text> levelLabel;
    // Drop shadow of the label; optional.
    engine::Ref<engine::Text> levelLabelShadow;
    engine::Ref<engine::InputField> nameInput;
    engine::Ref<MoneyClaimFx> moneyClaimFx;
    engine::Ref<MoneyTween> moneyCounter;
    engine::Ref<QoButton> startButton;
    engine::Ref<QoButton> settingButton;
    engine::Ref<QoButton> shopButton;

    static MainScreen* Show();
    static Prefab Layout();

    UiPanelType GetId() const override { return UiPanelType::MainScreen; }
    void OnDisappear() override;

    // Dispatches OnGameStart, then closes.
    void StartGame();
    void ShowSetting();
    // The shop when one is linked (ProgressionLink::openShop), else a notice.
    void OpenShop();
    // The name field changed: stored in the record, OnChangeName.
    void OnInputChange();
    // Coins fly from `spawn` to the counter and pay `value` in ten shares.
    void ClaimMoney(engine::Transform* spawn, int value);

    float idleTime() const { return _idleTime; }

protected:
    void Update() override;

private:
    void Init();

    float _idleTime = 0.0f;
};

}  // namespace game
