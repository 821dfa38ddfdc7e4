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

class DailyRewardButton;
class LevelProgress;
class MoneyClaimFx;
class MoneyTween;
class OnlineRewardButton;
class QoButton;

// The lobby over every freshly loaded level: the level number, the map
// progress, the editable player name, the money counter (where reward coins
// of features opened from here land), the start and settings buttons and the
// side rails (daily reward, online gift; shop, lucky wheel). It opens the
// daily reward above level 1 and, once a run, the offline gift. Left alone
// too long it asks for an interstitial.
class MainScreen : public UIPanel {
public:
    static inline engine::Ref<MainScreen> Instance;

    static constexpr const char* kLevelText = "Level {0}";
    static constexpr const char* kBonusLevelText = "Level Bonus";
    static constexpr const char* kIdlePlacement = "IdleInter";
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
    engine::Ref<DailyRewardButton> dailyRewardButton;
    engine::Ref<OnlineRewardButton> onlineRewardButton;
    // The lucky wheel's button on the rail.
    engine::Ref<engine::Transform> luckyWheelSlot;

    static MainScreen* Show();
    static Prefab Layout();

    UiPanelType GetId() const override { return UiPanelType::MainScreen; }
    void OnDisappear() override;

    // Dispatches OnGameStart, then closes.
    void StartGame();
    void ShowSetting();
    // What ProgressionLink::openShop says when set, else the shop popup.
    void OpenShop();
    // The name field changed: stored in the record, OnChangeName.
    void OnInputChange();
    // Pays `value` at once; ten coins fly from `spawn` to the counter.
    void ClaimMoney(engine::Transform* spawn, int value);

    float idleTime() const { return _idleTime; }

protected:
    void Update() override;

private:
    void Init();
    // The reward popups' coins land here; their gun skins open the reward popup.
    void LinkRewards();

    float _idleTime = 0.0f;
};

}  // namespace game
