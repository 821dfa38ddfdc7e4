// Gun-skin unlocking one win at a time, and the two celebration popups.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/progression/ConfettiFx.h"
#include "game/progression/PopupGunReward.h"
#include "game/progression/PopupUnlockMap.h"
#include "game/progression/PreviewArt.h"
#include "game/progression/UnlockGunScreen.h"
#include "game/ui/QoButton.h"
#include "tests/game/progression/ProgressionTestSupport.h"

namespace {

using game::GunSkin;
using game::UnlockGunScreen;
using progression_test::Active;
using progression_test::Game;
using progression_test::Options;

// Entry animation, the 1 s fill, with some room.
constexpr float kAfterFill = 1.5f;

struct Step {
    UnlockGunScreen* screen = nullptr;
    int closes = 0;
};

// Looks the skin up in the game's own config. A skin that is not there records a failure and
// yields a default config, so the caller goes on instead of reading an empty optional. EXPECT is
// used because gtest's ASSERT macros only work in functions returning void.
game::GunSkinConfig SkinConfig(Game& g, GunSkin skin) {
    auto cfg = g.config().gunSkinConfigGroup.GetSkinConfig(skin);
    EXPECT_TRUE(cfg.has_value());
    return cfg.value_or(game::GunSkinConfig{});
}

std::string Percent(const UnlockGunScreen& s) { return s.progress ? s.progress->text() : "<none>"; }

// Depth first, the root itself included. A match by name ends its branch, whatever GetComponent
// returns there; a null from one child lets the search go on with its next sibling.
const engine::Image* ImageNamed(const engine::Transform& t, const std::string& name) {
    if (t.gameObject().name() == name) return t.gameObject().GetComponent<engine::Image>();
    for (const engine::Transform* c : t.children())
        if (const engine::Image* found = ImageNamed(*c, name)) return found;
    return nullptr;
}

// Calls `visit(u, v)` for each opaque pixel of an image's sprite, u and v from
// -0.5 to 0.5 across its rect.
template <class Visit>
void OpaquePixels(const engine::Image& image, Visit visit) {
    // The image needs a sprite and the sprite a texture; neither is checked here.
    const engine::Sprite& sprite = *image.sprite();
    const engine::Texture& tex = *sprite.texture();
    const engine::Rect r = sprite.rect();
    for (int y = 0; y < static_cast<int>(r.height); ++y)
        for (int x = 0; x < static_cast<int>(r.width); ++x) {
            // The sprite may be just a part of a larger texture, so its rect offsets the row and
            // column. With a texture 64 wide and a rect starting at (8, 2), pixel x 1, y 0 is at
            // (2 * 64 + 9) * 4 = 548, and its alpha at 551.
            const std::size_t at =
                (static_cast<std::size_t>(r.y + y) * tex.width() + static_cast<std::size_t>(r.x + x)) * 4;
            // Alpha above 128 counts as opaque, which leaves out faint, soft edges. The half pixel
            // takes the middle of each pixel: in a rect 4 wide, x 0 gives -0.375 and x 3 gives
            // 0.375.
            if (tex.pixels()[at + 3] > 128) visit((x + 0.5f) / r.width - 0.5f, (y + 0.5f) / r.height - 0.5f);
        }
}

// The gun sits inside its ring with room to spare, the shadow too, and stays
// inside as it rocks six degrees each way once unlocked.
TEST(ProgressionUnlockGun, TheGunStaysInsideItsRing) {
    Game g;
    UnlockGunScreen* screen = UnlockGunScreen::Show(SkinConfig(g, GunSkin::Sniper3), [] {});
    ASSERT_NE(screen, nullptr);
    g.Step();
    const engine::Image* ring = ImageNamed(screen->transform(), "HaloRing");
    ASSERT_NE(ring, nullptr);
    // The ring's inner edge: the first opaque pixel out from the middle of its picture.
    float inner = 0.5f;
    // Looks only at a thin band around the middle row, where the distance from the centre is just
    // |u|. A picture of even height needs more than about 50 rows to have one in that band; with
    // no hit, inner stays 0.5, the edge of the rect.
    OpaquePixels(*ring, [&inner](float u, float v) {
        if (std::abs(v) < 0.01f) inner = std::min(inner, std::abs(u));
    });
    const engine::Rect ringRect = ring->GetComponent<engine::RectTransform>()->worldRect();
    // From a share of the width to world units: 0.4 of a ring 500 wide is a radius of 200.
    const float innerRadius = inner * ringRect.width;
    for (const char* name : {"GunPreview", "GunShadow"}) {
        const engine::Image* gun = ImageNamed(screen->transform(), name);
        ASSERT_NE(gun, nullptr) << name;
        const engine::Rect r = gun->GetComponent<engine::RectTransform>()->worldRect();
        for (const float degrees : {-6.0f, 0.0f, 6.0f}) {
            const float c = std::cos(degrees * 3.14159265f / 180.0f), s = std::sin(degrees * 3.14159265f / 180.0f);
            float farthest = 0.0f;
            OpaquePixels(*gun, [&](float u, float v) {
                // Scales the pixel to the gun's rect, then measures from the ring's centre rather
                // than the gun's, so a gun placed off centre is measured farther out on that side.
                const float x = r.center().x + u * r.width - ringRect.center().x;
                const float y = r.center().y + v * r.height - ringRect.center().y;
                farthest = std::max(farthest, std::hypot(c * x - s * y, s * x + c * y));
            });
            // Clear of the rim, not touching it.
            EXPECT_LT(farthest, 0.92f * innerRadius) << name << " turned " << degrees;
        }
    }
}

TEST(ProgressionUnlockGun, ThreeWinsShowZeroToThirtyThreeToSixtySevenToOneHundred) {
    Game g;
    const game::GunSkinConfig sniper3 = SkinConfig(g, GunSkin::Sniper3);
    // The table below holds only for a skin that needs three wins and has all three still to go,
    // so other starting data stops the test here.
    ASSERT_EQ(sniper3.lvRequire, 3);
    ASSERT_EQ(g.user().currentUnlockProgressGunSkin, GunSkin::Sniper3);
    ASSERT_EQ(g.user().gunSkinLvRequireMap[GunSkin::Sniper3], 3);

    struct Expect {
        const char* from;
        const char* to;
        float cover;  // the covered share once filled
        bool offers;
    };
    // The cover shrinks as the percentage grows: after one win of three the text says 33% and two
    // thirds are still covered. Only the row that reaches 100% makes the offer.
    const Expect steps[] = {
        {"0%", "33%", 2.0f / 3.0f, false},
        {"33%", "67%", 1.0f / 3.0f, false},
        {"67%", "100%", 0.0f, true},
    };
    int closes = 0;
    for (int i = 0; i < 3; ++i) {
        const Expect& e = steps[i];
        SCOPED_TRACE(i);
        // Each win opens a new screen, and all of them add to the same counter, so closes is the
        // total over the loop.
        UnlockGunScreen* screen = UnlockGunScreen::Show(sniper3, [&closes] { ++closes; });
        ASSERT_NE(screen, nullptr);
        // Read before a frame has run: Show itself has to set the old percentage, hide both
        // buttons and leave the gun locked.
        EXPECT_EQ(Percent(*screen), e.from);
        EXPECT_EQ(screen->currentProgress(), i);
        EXPECT_FALSE(Active(screen->claimButton.get()));
        EXPECT_FALSE(Active(screen->refuseButton.get()));
        EXPECT_FALSE(screen->gunPreviewAnimator->GetBool(UnlockGunScreen::kUnlockedParam));
        g.StepSeconds(kAfterFill);
        EXPECT_EQ(Percent(*screen), e.to);
        EXPECT_NEAR(screen->fill->fillAmount(), e.cover, 1e-4f);
        // Each earlier round added one close, so i means that this screen has not closed yet.
        EXPECT_EQ(closes, i) << "still open right after the fill";
        if (!e.offers) {
            EXPECT_FALSE(Active(screen->claimButton.get()));
            // Together with the wait above that is 2.6 s since Show.
            g.StepSeconds(1.1f);  // closes by itself
            EXPECT_EQ(UnlockGunScreen::Instance.get(), nullptr);
            EXPECT_EQ(closes, i + 1);
            // Read after the close: 3 wins to go become 2 in the first round and 1 in the second.
            // The skin must stay unavailable and remain the one being worked on.
            EXPECT_EQ(g.user().gunSkinLvRequireMap[GunSkin::Sniper3], 2 - i);
            EXPECT_FALSE(g.user().gunSkinAvailableMap[GunSkin::Sniper3]);
            EXPECT_EQ(g.user().currentUnlockProgressGunSkin, GunSkin::Sniper3);
            g.StepSeconds(0.5f);
            continue;
        }
        EXPECT_TRUE(Active(screen->claimButton.get()));
        EXPECT_TRUE(Active(screen->refuseButton.get()));
        EXPECT_FALSE(Active(screen->progress.get())) << "the percentage gives way to the offer";
        EXPECT_TRUE(screen->gunPreviewAnimator->GetBool(UnlockGunScreen::kUnlockedParam));
        for (const auto& fx : screen->fxs) EXPECT_TRUE(fx && fx->isPlaying());
        EXPECT_GE(g.Sounds().CountPlays("ItemUnlock"), 1);
        // Far longer than the 1.1 s in which the earlier screens closed by themselves.
        g.StepSeconds(5.0f);
        EXPECT_EQ(UnlockGunScreen::Instance.get(), screen) << "the last step waits for the player";
        // The two closes come from the first two screens.
        EXPECT_EQ(closes, 2);
    }
}

TEST(ProgressionUnlockGun, RefusingTheLastStepMakesItAvailableUnownedAndMovesOn) {
    Game g;
    const game::GunSkinConfig sniper3 = SkinConfig(g, GunSkin::Sniper3);
    // One win to go out of three: the screen opens at (3 - 1) / 3, shown as 67%, and this fill is
    // the last.
    g.user().gunSkinLvRequireMap[GunSkin::Sniper3] = 1;
    // The next skin in enumeration order whose availability is false.
    ASSERT_FALSE(g.user().gunSkinAvailableMap[GunSkin::Rifle2]);
    int closes = 0;
    UnlockGunScreen* screen = UnlockGunScreen::Show(sniper3, [&closes] { ++closes; });
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Percent(*screen), "67%");
    g.StepSeconds(kAfterFill);
    ASSERT_TRUE(Active(screen->refuseButton.get()));
    int skinUpdates = 0;
    // Added only after the fill, so the count covers the refusal alone. The counter's address
    // doubles as the key for removing the listener.
    g.hub().OnGunSkinUpdated.AddListener(&skinUpdates, [&skinUpdates] { ++skinUpdates; });

    screen->refuseButton->Press();
    screen->Close();  // a second tap while it fades out
    // Two calls to close, one callback: a second one would move the game's flow on twice. No frame
    // has run since the press, so the callback and the cleared Instance both come straight from
    // it.
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(UnlockGunScreen::Instance.get(), nullptr);
    EXPECT_EQ(g.user().gunSkinLvRequireMap[GunSkin::Sniper3], 0);
    EXPECT_TRUE(g.user().gunSkinAvailableMap[GunSkin::Sniper3]);
    // Available but not owned: the refusal ends the progress without giving the gun, so the
    // equipped skin stays as it was and no skin update is sent.
    EXPECT_FALSE(g.user().gunSkinUnlockedMap[GunSkin::Sniper3]);
    EXPECT_EQ(g.user().CurrentGunSkin(), GunSkin::Sniper1);
    EXPECT_EQ(g.user().currentUnlockProgressGunSkin, GunSkin::Rifle2);
    EXPECT_EQ(skinUpdates, 0);
    EXPECT_EQ(g.AllShows(), 0);
    // The counter is destroyed before the game, being declared after it, so it has to leave the
    // hub while both are alive.
    g.hub().OnGunSkinUpdated.RemoveListener(&skinUpdates);
}

TEST(ProgressionUnlockGun, ClaimingForAnAdOwnsAndEquipsTheSkinOnce) {
    Game g;
    const game::GunSkinConfig sniper3 = SkinConfig(g, GunSkin::Sniper3);
    g.user().gunSkinLvRequireMap[GunSkin::Sniper3] = 1;
    int closes = 0;
    UnlockGunScreen* screen = UnlockGunScreen::Show(sniper3, [&closes] { ++closes; });
    ASSERT_NE(screen, nullptr);
    g.StepSeconds(kAfterFill);
    int skinUpdates = 0;
    g.hub().OnGunSkinUpdated.AddListener(&skinUpdates, [&skinUpdates] { ++skinUpdates; });

    screen->claimButton->Press();
    // The ad opens during the press itself, but ownership and the close have to wait for its
    // reward.
    EXPECT_EQ(g.Shows("ClaimGun"), 1);
    EXPECT_EQ(closes, 0) << "not before the reward";
    EXPECT_FALSE(g.user().gunSkinUnlockedMap[GunSkin::Sniper3]);
    // Time for the ad to run through and pay out.
    g.StepSeconds(3.5f);
    // Owning and equipping the skin together send one update, not one each.
    EXPECT_EQ(skinUpdates, 1);
    EXPECT_TRUE(g.user().gunSkinUnlockedMap[GunSkin::Sniper3]);
    EXPECT_TRUE(g.user().gunSkinAvailableMap[GunSkin::Sniper3]);
    EXPECT_EQ(g.user().CurrentGunSkin(), GunSkin::Sniper3);
    // Progress moves on to the same skin as after a refusal.
    EXPECT_EQ(g.user().currentUnlockProgressGunSkin, GunSkin::Rifle2);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(UnlockGunScreen::Instance.get(), nullptr);
    // Matches events whose name ends in "_UnlockGun" and reads their "id" instead of the default
    // "level". Comparing the whole list also proves that the event was logged once.
    EXPECT_EQ(g.LevelEvents("UnlockGun", "id"), std::vector<std::string>{"Sniper3"});
    g.hub().OnGunSkinUpdated.RemoveListener(&skinUpdates);
}

TEST(ProgressionUnlockGun, WithoutAnAdTheOfferStaysAndRefuseStillWorks) {
    Game g(Options::NoServices());
    const game::GunSkinConfig sniper3 = SkinConfig(g, GunSkin::Sniper3);
    g.user().gunSkinLvRequireMap[GunSkin::Sniper3] = 1;
    int closes = 0;
    UnlockGunScreen* screen = UnlockGunScreen::Show(sniper3, [&closes] { ++closes; });
    ASSERT_NE(screen, nullptr);
    g.StepSeconds(kAfterFill);
    // With no services no ad can pay out, so claiming must neither give the gun nor take the offer
    // away.
    screen->Claim();
    g.StepSeconds(1.0f);
    EXPECT_EQ(UnlockGunScreen::Instance.get(), screen);
    EXPECT_TRUE(Active(screen->claimButton.get()));
    EXPECT_FALSE(g.user().gunSkinUnlockedMap[GunSkin::Sniper3]);
    // The refusal needs no ad and closes at once, so the player is not stuck on this screen.
    screen->refuseButton->Press();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(g.user().gunSkinAvailableMap[GunSkin::Sniper3]);
}

TEST(ProgressionUnlockGun, ASkinWithNothingLeftIsMadeAvailableAtTheNextClose) {
    Game g;
    const game::GunSkinConfig rifle2 = SkinConfig(g, GunSkin::Rifle2);
    // Sets up a skin whose count has already reached zero without it having been made available.
    g.user().currentUnlockProgressGunSkin = GunSkin::Rifle2;
    g.user().gunSkinLvRequireMap[GunSkin::Rifle2] = 0;
    int closes = 0;
    UnlockGunScreen* screen = UnlockGunScreen::Show(rifle2, [&closes] { ++closes; });
    ASSERT_NE(screen, nullptr);
    // No button is pressed: with nothing left to fill, the screen closes by itself as after an
    // ordinary win.
    g.StepSeconds(kAfterFill + 1.1f);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(g.user().gunSkinAvailableMap[GunSkin::Rifle2]);
    // The close still takes one off, from 0 to -1, so code that reads this count cannot take zero
    // as its lowest value.
    EXPECT_EQ(g.user().gunSkinLvRequireMap[GunSkin::Rifle2], -1);
    // Sniper3 is still unavailable in the fresh data, so progress goes to it.
    EXPECT_EQ(g.user().currentUnlockProgressGunSkin, GunSkin::Sniper3);
}

TEST(ProgressionCelebration, PopupsShowWhatWasWonWithConfettiAndCloseWithTheirButton) {
    Game g;
    game::PopupGunReward* gun = game::PopupGunReward::Show(GunSkin::Smg2);
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(game::PopupGunReward::Instance.get(), gun);
    EXPECT_TRUE(g.ShowingPopup(gun));
    EXPECT_EQ(gun->skin(), GunSkin::Smg2);
    EXPECT_EQ(gun->gunName->text(), "SMG 2");
    EXPECT_EQ(gun->gunIcon->color(), game::PreviewArt::GunColor(GunSkin::Smg2));
    EXPECT_TRUE(gun->confettiFx->isPlaying());
    gun->Close();
    EXPECT_EQ(game::PopupGunReward::Instance.get(), nullptr);
    // Only compares the pointer with the popups on show and never follows it, so it holds even if
    // the popup is gone.
    EXPECT_FALSE(g.ShowingPopup(gun));

    // The third entry of the map list has to be Park, as the names below expect; at() throws if
    // the list is shorter.
    const game::MapConfig& park = g.config().mapCfgGroup.mapConfigs.at(2);
    game::PopupUnlockMap* map = game::PopupUnlockMap::Show(park);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->shownMap(), "Park");
    EXPECT_EQ(map->mapName->text(), "PARK");
    EXPECT_EQ(map->mapIcon->color(), game::PreviewArt::MapColor(park.mapPreview));
    EXPECT_TRUE(map->confetti->isPlaying());
    // Outlasts the confetti, to show that the end of the effect does not take the popup with it.
    g.StepSeconds(3.0f);
    EXPECT_FALSE(map->confetti->isPlaying()) << "the pieces are gone";
    EXPECT_TRUE(g.ShowingPopup(map)) << "closed only by the player";
    map->Close();
    EXPECT_EQ(game::PopupUnlockMap::Instance.get(), nullptr);
}

}  // namespace
