#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "game/core/Prefab.h"
#include "game/ui/UIPanel.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace game {

// Offered once: five stars; a good rating opens the store page, a poor one
// thanks the player. Closing it in any way marks the record as rated.
class PopupRate : public UIPanel {
public:
    static inline engine::Ref<PopupRate> Instance;
    static constexpr int kStars = 5;
    // Ratings above this open the store page.
    static constexpr int kStoreThreshold = 3;
    static constexpr float kThanksSeconds = 3.0f;
    static constexpr const char* kStoreDetails = "https://play.google.com/store/apps/details?id=";

    std::array<engine::Ref<engine::Image>, kStars> imgStar;
    std::shared_ptr<const engine::Sprite> sprStarOn;
    std::shared_ptr<const engine::Sprite> sprStarOff;
    // Opens an address; the platform's browser when empty (tests record it instead).
    std::function<bool(const std::string&)> openUrl;

    static PopupRate* Show();
    static Prefab Layout();
    // The store page of the application `packageName`.
    static std::string StoreUrl(const std::string& packageName);

    UiPanelType GetId() const override { return UiPanelType::PopupRate; }
    void OnDisappear() override;

    void SetStar(int starCount);
    void OnConfirmRate();
    void OnCancelRate();
    int starCount() const { return _starCount; }

private:
    void Init();
    bool Open(const std::string& url);

    int _starCount = kStars;
};

}  // namespace game
