#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/Prefab.h"
#include "game/ui/UIPanel.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class AimTouchPad;
class ControlTut;
class HiderStatus;
class QoButton;

// The screen of a hunt level (and of the bonus range): the touchpad with its
// aim button, the crosshair and the scope overlay, one icon per hider, the
// bullet counter, the scan booster, the head-shot notice, the first-level
// control hint and the water meter. The meter drains over the remote
// interAdsShowInterval; when it is empty and the player is not scoped, the
// water-break popup opens and its close requests the hunt interstitial.
class PlayScreen : public UIPanel {
public:
    static inline engine::Ref<PlayScreen> Instance;
    static constexpr const char* HeadShotNotifTweenId = "headShotNotif";
    // Extra bullets on top of one per hider and the gun skin's bonus.
    static constexpr int kSpareBullets = 3;
    // Seconds without a kill before the scan tutorial shows (level 2 on).
    static constexpr float kScanTutDelay = 15.0f;
    // The aim button is locked this long after a shot.
    static constexpr float kAimLockSeconds = 0.5f;
    // The reload popup opens this long after the last bullet.
    static constexpr float kReloadPopupDelay = 1.0f;
    // Play time is reported in steps of this many seconds.
    static constexpr int kPlaytimeStep = 5;
    static constexpr const char* kHuntInterPlacement = "HuntInter";
    static constexpr const char* kScanPlacement = "Scan";

    // Set by the layout.
    engine::Ref<engine::GameObject> crosshair;
    engine::Ref<engine::GameObject> aimUI;
    engine::Ref<QoButton> scanButton;
    // While active, a scan costs a rewarded advertisement.
    engine::Ref<engine::GameObject> scanAdsIcon;
    std::vector<engine::Ref<engine::GameObject>> scanTut;
    engine::Ref<engine::RectTransform> hiderStatusContainer;
    Prefab hiderStatusPrefab;
    // The bonus range's icon, one per target; hiderStatusPrefab stands in when empty.
    Prefab targetStatusPrefab;
    engine::Ref<engine::RectTransform> headShotNotif;
    engine::Ref<AimTouchPad> touchpad;
    engine::Ref<ControlTut> controlTut;
    engine::Ref<engine::Text> bulletText;
    engine::Ref<engine::GameObject> bonusMapTut;
    engine::Ref<engine::Image> waterStatusFill;

    // Seams to the hunter, for tests and tools: Hunter.Aim() and
    // Hunter.Shot(onComplete, isLast). Empty: the scene's Hunter.
    std::function<void()> aimHunter;
    std::function<void(std::function<void()> onComplete, bool& isLast)> shootHunter;

    // Opens the screen for a level of `hiderCount` hiders (or targets).
    static PlayScreen* Show(int hiderCount, bool isBonusMap);
    static Prefab Layout();

    UiPanelType GetId() const override { return UiPanelType::PlayScreen; }
    void Close() override;
    void OnDisappear() override;
    void RegisterEvent() override;
    void UnregisterEvent() override;
    // Esc during the hunt opens the settings.
    void OnBackKey() override;

    void Init(int hiderCount, bool isBonusMap);
    // A full magazine, aiming allowed.
    void Reload();
    // The aim button's press: into the scope, unless out of bullets.
    void StartAiming();
    // The aim button's release: fires.
    void StopAiming();
    // The scan button: free when the badge is off, else a rewarded ad.
    void Scan();
    // The scan's effect: outlines the survivors; the scan is used up.
    void RevealHiders();
    void ScanTut();
    void UpdateBulletText();
    void OnTargetKill();
    void OnHeadShot();

    int currentBulletCount() const { return _currentBulletCount; }
    int totalBulletCount() const { return _totalBulletCount; }
    int hiderAliveCount() const { return _hiderAliveCount; }
    float playtime() const { return _playtime; }
    float lastTimeKillHider() const { return _lastTimeKillHider; }
    float lastTimeShowInter() const { return _lastTimeShowInter; }
    bool isAiming() const { return _isAiming; }
    bool isShowingPopupRehydrate() const { return _isShowingPopupRehydrate; }
    const std::vector<engine::Ref<HiderStatus>>& hiderStatuses() const { return _hiderStatuses; }

    // "HuntTime_<map>" ("HuntTime_Bonus" on a bonus level) and the play time
    // rounded down to a step, as logged when the screen closes.
    static std::string PlaytimeEventName(bool isBonusLevel, const std::string& mapName);
    static std::string PlaytimeValue(float playtime);

protected:
    void Update() override;

private:
    // Bullets left, no other popup and no full-screen ad up.
    bool CanTakeWaterBreak() const;
    void ShowRehydrate();
    void LogPlaytime();

    std::vector<engine::Ref<HiderStatus>> _hiderStatuses;
    int _hiderAliveCount = 0;
    int _totalBulletCount = 0;
    int _currentBulletCount = 0;
    float _playtime = 0.0f;
    float _lastTimeKillHider = 0.0f;
    float _lastTimeShowInter = 0.0f;
    bool _isAiming = false;
    bool _isShowingPopupRehydrate = false;
};

}  // namespace game
