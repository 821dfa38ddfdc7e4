/*
 * Runs a room of chests that are opened with keys from the user record. Show checks the keys,
 * creates the panel and has Init deal a prize to each chest; an opened chest calls back into
 * ClaimCoin or ClaimGift, which takes a key, grants the prize and ends in UpdateKey. UpdateKey
 * switches the room between playable and out of keys, using the key row's active flag as the
 * memory of which state it is in. A rewarded ad leads through RefillKeys back to the playable
 * state.
 */
#include "game/rewards/PopupChestRoom.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UISystem.h"
#include "game/core/GameManager.h"
#include "game/data/ConfigManager.h"
#include "game/rewards/ChestItem.h"
#include "game/rewards/RewardGrant.h"
#include "game/services/AdManager.h"
#include "game/ui/GUIManager.h"
#include "game/ui/PanelFrame.h"
#include "game/ui/QoButton.h"
#include "game/ui/UiLook.h"

namespace game {

namespace {

// Spacing of a grid three chests wide, measured from the content's centre. Chest 5 is in column 2,
// row 1, which puts it at x 270 and y 330 - 250 = 80.
constexpr float kChestPitchX = 270.0f;
constexpr float kChestPitchY = 250.0f;
constexpr float kGridTop = 330.0f;

std::vector<int> CoinValues() {
    const ConfigManager* cfg = ConfigManager::Instance();
    return cfg ? cfg->gameCfg.extraFeatureConfig.chestRoomCoinRewardValues : std::vector<int>{};
}

int KeyCount() {
    const GameManager* gm = GameManager::Instance();
    return gm ? gm->data.user.KeyCount() : 0;
}

}  // namespace

bool PopupChestRoom::Show() {
    if (KeyCount() < kMaxKeys) return false;
    GUIManager* gui = GUIManager::Instance();
    if (!gui) return false;
    auto* panel = dynamic_cast<PopupChestRoom*>(gui->NewPanel(UiPanelType::PopupChestRoom));
    // Set before the null check, so a failed creation also clears a reference to an earlier panel.
    Instance = panel;
    if (!panel) return false;
    panel->OnAppear();
    panel->Init();
    return true;
}

void PopupChestRoom::OnDisappear() {
    UIPanel::OnDisappear();
    Instance = nullptr;
}

// Takes values by copy because each drawn entry is erased. From {10, 10, 50} with count 2, drawing
// index 0 gives 10 and leaves {10, 50}; index 1 then gives 50. It stops early when the values run
// out, so the result can be shorter than count.
std::vector<int> PopupChestRoom::DealCoins(engine::Random& random, std::vector<int> values, int count) {
    std::vector<int> dealt;
    dealt.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count && !values.empty(); ++i) {
        const int at = random.Range(0, static_cast<int>(values.size()));
        dealt.push_back(values[static_cast<std::size_t>(at)]);
        values.erase(values.begin() + at);
    }
    return dealt;
}

void PopupChestRoom::Init() {
    engine::Random& random = engine().random();
    const int count = static_cast<int>(chestItems.size());
    _giftIndex = count > 0 ? random.Range(0, count) : 0;
    // Content checks keep at least eight values; a short list leaves the last chests at 0.
    std::vector<int> coins = DealCoins(random, CoinValues(), count - 1);
    // Pads with zeros so that each chest without the gift has an entry to read. Nine chests and
    // six values give six prizes and two zeros.
    coins.resize(static_cast<std::size_t>(std::max(0, count - 1)), 0);
    // Counts coin prizes apart from the chest index, because the gift chest uses none up. With the
    // gift in chest 4, chest 5 takes coins[4].
    std::size_t next = 0;
    const engine::Ref<PopupChestRoom> self(this);
    for (int i = 0; i < count; ++i) {
        ChestItem* chest = chestItems[static_cast<std::size_t>(i)].get();
        if (!chest) continue;
        if (i == _giftIndex) {
            chest->InitGift([self] {
                if (PopupChestRoom* p = self.get()) p->ClaimGift();
            });
            continue;
        }
        const int value = coins[next++];
        // The callback is handed to the chest itself, so it holds Refs to chest and popup and does
        // nothing once either is gone.
        const engine::Ref<ChestItem> item(chest);
        chest->InitCoin(value, [self, item, value] {
            if (PopupChestRoom* p = self.get(); p && item) p->ClaimCoin(value, *item);
        });
    }
    // Opening: the key row shows and every chest is playable.
    if (engine::GameObject* row = keyContainer.get()) row->SetActive(false);
    // With the row hidden and at least three keys, as Show requires, this takes the opening
    // branch: it shows the row, covers the prizes and hides the ad button.
    UpdateKey();
}

void PopupChestRoom::SpendKey() {
    if (GameManager* gm = GameManager::Instance()) gm->data.user.SetKeyCount(gm->data.user.KeyCount() - 1);
}

void PopupChestRoom::ClaimCoin(int value, ChestItem& chest) {
    // The key goes first, so a record saved along with the prize already has it spent.
    SpendKey();
    RewardGrant::Coins(engine(), value, chest.coin.get());
    UpdateKey();
}

void PopupChestRoom::ClaimGift() {
    SpendKey();
    // The gift flies from its chest; if that has gone, the grant still happens, with no starting
    // point.
    ChestItem* chest = chestItems[static_cast<std::size_t>(_giftIndex)].get();
    RewardGrant::Gift(engine(), chest ? &chest->transform() : nullptr);
    UpdateKey();
}

// Acts on changes of state, not just on the count. Going from 3 keys to 2 only switches off the
// last icon; reaching 0 hides the row, reveals the unclaimed chests and offers the ad. An opened
// chest must report Claimed() before its callback runs, or it would be treated as closed here.
void PopupChestRoom::UpdateKey() {
    const int keyCount = KeyCount();
    engine::GameObject* row = keyContainer.get();
    const bool rowShown = row && row->activeSelf();
    if (keyCount > 0) {
        if (!rowShown) {
            if (row) row->SetActive(true);
            for (auto& c : chestItems)
                if (ChestItem* chest = c.get(); chest && !chest->Claimed()) chest->HideReward();
            if (QoButton* b = getKeyButton.get()) b->Hide(true);
        }
        // Icon i is on while i < keyCount, so 2 keys light icons 0 and 1, and a count above three
        // lights them all.
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (engine::Image* key = keys[i].get()) key->gameObject().SetActive(static_cast<int>(i) < keyCount);
        return;
    }
    // The room is already in its out-of-keys state, so the prizes are not revealed a second time.
    if (!rowShown) return;
    row->SetActive(false);
    bool anyClosed = false;
    for (auto& c : chestItems)
        if (ChestItem* chest = c.get(); chest && !chest->Claimed()) {
            anyClosed = true;
            chest->PeekReward();
        }
    // No refill is offered once every chest has been claimed, since there is nothing left to open.
    if (anyClosed)
        if (QoButton* b = getKeyButton.get()) b->Show();
}

void PopupChestRoom::GetKey() {
    AdManager* ads = AdManager::Instance();
    if (!ads) return;
    const engine::Ref<PopupChestRoom> self(this);
    ads->ShowRewardedAds(kAdPlacement, [self] {
        if (PopupChestRoom* p = self.get()) p->RefillKeys();
    });
}

void PopupChestRoom::RefillKeys() {
    // Adds to the count instead of setting it, so keys gained meanwhile are kept.
    if (GameManager* gm = GameManager::Instance()) gm->data.user.SetKeyCount(gm->data.user.KeyCount() + kMaxKeys);
    RewardGrant::Save("a key refill");
    UpdateKey();
}

Prefab PopupChestRoom::Layout() {
    return Prefab("PopupChestRoom", [](engine::Engine& e) -> engine::GameObject& {
        engine::SpriteFactory& sprites = e.Subsystem<engine::UISystem>().sprites();
        PanelFrame frame = PanelFrame::Popup(e, "PopupChestRoom", "CHEST ROOM", {980.0f, 1500.0f});
        engine::Transform& content = frame.content->transform();
        PopupChestRoom& panel = frame.root->AddComponent<PopupChestRoom>();

        engine::Text& hint = UiLook::Label(content, "Hint", "Open 3 chests with your keys!", 44, UiLook::kTextDark);
        hint.rectTransform()->set_sizeDelta({880.0f, 60.0f});
        hint.rectTransform()->set_anchoredPosition({0.0f, 560.0f});

        for (int i = 0; i < kChestCount; ++i) {
            ChestItem& chest = ChestItem::Create(content, i);
            const float x = kChestPitchX * static_cast<float>(i % 3 - 1);
            const float y = kGridTop - kChestPitchY * static_cast<float>(i / 3);
            chest.gameObject().GetComponent<engine::RectTransform>()->set_anchoredPosition({x, y});
            // The order here is the chest index that Init and _giftIndex use.
            panel.chestItems.emplace_back(&chest);
        }

        engine::Image& row = UiLook::RoundedBox(content, "KeyContainer", {420.0f, 130.0f}, UiLook::kTrack, 60);
        row.set_raycastTarget(false);
        row.rectTransform()->set_anchoredPosition({0.0f, -420.0f});
        for (int i = 0; i < kMaxKeys; ++i) {
            engine::Image& key = engine::UIBuilder::CreateImage(
                row.transform(), "Key" + std::to_string(i), sprites.IconSprite(engine::SpriteFactory::Icon::Key, 128),
                UiLook::kAccent);
            key.set_raycastTarget(false);
            key.rectTransform()->set_sizeDelta({100.0f, 100.0f});
            // Centres exactly three icons, at -120, 0 and 120. Another kMaxKeys would need a new
            // offset.
            key.rectTransform()->set_anchoredPosition({120.0f * static_cast<float>(i - 1), 0.0f});
            panel.keys.emplace_back(&key);
        }
        panel.keyContainer = &row.gameObject();

        QoButton& more = QoButton::Create(content, "GetKeyButton", "   +3 Keys", {480.0f, 150.0f}, UiLook::kHeader);
        // Takes the same place as the key row. UpdateKey shows one or the other, which is why the
        // button starts inactive.
        more.gameObject().GetComponent<engine::RectTransform>()->set_anchoredPosition({0.0f, -420.0f});
        engine::Image& video = engine::UIBuilder::CreateImage(
            more.transform(), "VideoIcon", sprites.IconSprite(engine::SpriteFactory::Icon::Video, 128),
            UiLook::kTextLight);
        video.set_raycastTarget(false);
        // Anchored to the button's left edge, so the 80 below is measured from there and not from
        // the centre.
        video.rectTransform()->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        video.rectTransform()->set_sizeDelta({90.0f, 90.0f});
        video.rectTransform()->set_anchoredPosition({80.0f, 0.0f});
        more.gameObject().SetActive(false);
        panel.getKeyButton = &more;

        frame.Attach(panel);
        more.onClick.AddListener(&panel, &PopupChestRoom::GetKey);
        return *frame.root;
    });
}

}  // namespace game
