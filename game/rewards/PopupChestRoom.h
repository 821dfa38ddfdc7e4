#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/core/Prefab.h"
#include "game/ui/UIPanel.h"

namespace engine {
class GameObject;
class Image;
class Random;
}  // namespace engine

namespace game {

class ChestItem;
class QoButton;

// Nine closed chests opened with keys: eight hold coins, one the gift (the
// first money-bought gun skin the player lacks, else twice the largest coin
// prize). It opens only with three keys; each chest costs one. When the keys
// run out the rest show what they held and a rewarded ad refills the keys.
// Every chest and refill saves the record at once.
class PopupChestRoom : public UIPanel {
public:
    static inline engine::Ref<PopupChestRoom> Instance;

    static constexpr int kChestCount = 9;
    static constexpr int kMaxKeys = 3;
    static constexpr const char* kAdPlacement = "ChestRoomKeys";

    std::vector<engine::Ref<ChestItem>> chestItems;
    std::vector<engine::Ref<engine::Image>> keys;
    engine::Ref<engine::GameObject> keyContainer;
    engine::Ref<QoButton> getKeyButton;

    // False, and nothing opens, with fewer than three keys.
    static bool Show();
    static Prefab Layout();

    UiPanelType GetId() const override { return UiPanelType::PopupChestRoom; }
    void OnDisappear() override;

    void UpdateKey();
    // The refill button: a rewarded ad, then three keys.
    void GetKey();
    // Three keys, saved.
    void RefillKeys();

    // `count` coin prizes drawn from `values` without putting any back (a value
    // listed twice can come twice). Needs count <= values.size().
    static std::vector<int> DealCoins(engine::Random& random, std::vector<int> values, int count);

    int giftIndex() const { return _giftIndex; }

private:
    void Init();
    void ClaimGift();
    void ClaimCoin(int value, ChestItem& chest);
    static void SpendKey();

    int _giftIndex = 0;
};

}  // namespace game
