#pragma once

#include <memory>
#include <optional>

#include "engine/text/DateTime.h"
#include "game/core/Singleton.h"
#include "game/data/QoGameSetting.h"
#include "sdk/ads/AppOpenAdTypes.h"

namespace sdk {
class AppOpenAd;
}

namespace game {

// The app-open ad: once at start (the opening ad) and on every return to the
// foreground (the resume ad). Loads walk a waterfall of ad units; one loaded ad is good
// for four hours; a failed pass backs off.
class AppOpenAdManager : public Singleton<AppOpenAdManager> {
public:
    static constexpr double kAdLifetimeHours = 4.0;
    static constexpr int kFirstOpenAdExtraPasses = 2;

    // The four remote ones are overwritten when remote configuration is copied.
    inline static bool shouldShowOpenAds = true;
    inline static bool shouldShowResumeAds = true;
    inline static bool showedFirstOpenAd = false;
    inline static int waterfallTierCount = 3;
    inline static int tryGetAoaTime = -1;

    // Copied from GameManager at Init when there is one; otherwise as set.
    QoGameSetting gameSetting;

    void Init();
    void StartRequestAoa();
    // The argument is not used: _tierIndex decides.
    void RequestLoadAoaByTier(int index);
    void ShowOpenAppAd();
    void ShowResumeAppAd();
    bool ShowAoa();
    bool IsAdAvailable() const;

    bool isShowingAoa() const { return _isShowingAoa; }
    int tierIndex() const { return _tierIndex; }
    int firstOpenAdAttemp() const { return _firstOpenAdAttemp; }
    bool hasAd() const { return _ad != nullptr; }

protected:
    void Awake() override;

private:
    void OnLoadAoaResponse(std::shared_ptr<sdk::AppOpenAd> ad, std::optional<sdk::AppOpenAdError> error);
    void OnAppStateChanged(sdk::AppState state);
    void ScheduleRetry(int seconds);
    engine::DateTime UtcNow() const;

    std::shared_ptr<sdk::AppOpenAd> _ad;
    bool _isShowingAoa = false;
    engine::DateTime _loadTime;
    int _firstOpenAdAttemp = 0;
    int _tierIndex = 1;
};

}  // namespace game
