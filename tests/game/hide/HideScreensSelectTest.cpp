/*
 * Tests the screen on which a pose and a colour are picked for the hider. Opening it shuffles the
 * looks offered by the hider and builds one row of buttons from each list; a press dresses the
 * hider at once and moves the mark of its row, and a choice in both rows brings up the hide
 * button. Pressing that starts the hunt, stores the tutorial as done and opens the play screen.
 * Where the tutorial's fade matters, the tests tap points on the screen like a finger; elsewhere
 * they may call the buttons directly. Loops that open the screen again step frames in between, so
 * that replaced buttons can go.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "tests/game/hide/HideScreensTestSupport.h"

namespace {

using namespace hide_screens_test;

// Names in button order. An empty button or one without a config gives "?", so a broken row fails
// with a readable list and not with a crash.
std::vector<std::string> PoseNames(const CharacterPoseSelectScreen& screen) {
    std::vector<std::string> out;
    for (const auto& b : screen.PoseButtons()) out.push_back(b && b->PoseConfig() ? b->PoseConfig()->name : "?");
    return out;
}

std::vector<std::string> ColourNames(const CharacterPoseSelectScreen& screen) {
    std::vector<std::string> out;
    for (const auto& b : screen.MaterialButtons())
        out.push_back(b && b->MaterialConfig() ? b->MaterialConfig()->name : "?");
    return out;
}

// Works for poses and colours alike, since an entry only needs a name behind an arrow. Entries are
// not checked for null.
template <class List>
std::vector<std::string> Names(const List& list) {
    std::vector<std::string> out;
    for (const auto& c : list) out.push_back(c->name);
    return out;
}

// Takes a copy, so the caller's order survives. Two sorted lists are equal only if they hold the
// same names equally often.
std::vector<std::string> Sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// Returns the buttons whose canvas is lifted, in row order. The pointers are borrowed from the
// row, so do not use them after the screen has been shown again and its buttons rebuilt.
template <class Button>
std::vector<Button*> RaisedIn(const std::vector<engine::Ref<Button>>& row) {
    std::vector<Button*> out;
    for (const auto& b : row)
        if (b && Raised(b->canvas.get())) out.push_back(b.get());
    return out;
}

TEST(PoseSelect, SetUpBuildsOneButtonPerOfferedLookInTheHidersShuffledOrder) {
    Screens s;
    CharacterPoseSelectScreen& screen = s.ShowSelect();

    // Every look once, in the order now kept on the hider.
    EXPECT_EQ(Sorted(PoseNames(screen)), Sorted(kPoses));
    EXPECT_EQ(Sorted(ColourNames(screen)), Sorted(kColours));
    // The order itself is compared with the hider's lists, because the shuffle is written back to
    // them and the buttons have to follow it.
    EXPECT_EQ(PoseNames(screen), Names(s.character->poseConfigs));
    EXPECT_EQ(ColourNames(screen), Names(s.character->materialConfigs));
    for (const auto& b : screen.PoseButtons()) {
        ASSERT_TRUE(b);
        EXPECT_EQ(b->transform().parent(), screen.poseButtonContainer.get());
        ASSERT_TRUE(b->icon);
        EXPECT_NE(b->icon->sprite(), nullptr) << b->PoseConfig()->name;
        EXPECT_FALSE(b->IsSelected());
    }
    for (const auto& b : screen.MaterialButtons()) {
        ASSERT_TRUE(b);
        EXPECT_EQ(b->transform().parent(), screen.materialButtonContainer.get());
        ASSERT_TRUE(b->icon);
        EXPECT_NE(b->icon->sprite(), nullptr) << b->MaterialConfig()->name;
        EXPECT_FALSE(b->IsSelected());
    }
    // Every picture differs from the others of its row.
    std::set<const engine::Sprite*> poseIcons, colourIcons;
    // A set keeps equal pointers once, so its size matches the number of looks only if no two
    // buttons of the row share a sprite.
    for (const auto& b : screen.PoseButtons()) poseIcons.insert(b->icon->sprite().get());
    for (const auto& b : screen.MaterialButtons()) colourIcons.insert(b->icon->sprite().get());
    EXPECT_EQ(poseIcons.size(), kPoses.size());
    EXPECT_EQ(colourIcons.size(), kColours.size());

    EXPECT_FALSE(Shown(screen.HideButton()));
    ASSERT_TRUE(screen.tutFade);
    EXPECT_FALSE(screen.tutFade->gameObject().activeSelf());
    EXPECT_FALSE(screen.PoseSelected());
    EXPECT_FALSE(screen.MatSelected());
    // On the layout: buttons of a row side by side, inside the screen.
    const engine::Rect first = screen.PoseButtons()[0]->gameObject().GetComponent<engine::RectTransform>()->worldRect();
    const engine::Rect second =
        screen.PoseButtons()[1]->gameObject().GetComponent<engine::RectTransform>()->worldRect();
    EXPECT_NEAR(first.y, second.y, 0.5f);
    // Strictly greater: the second button has to start beyond the right edge of the first, so
    // touching buttons fail.
    EXPECT_GT(second.x, first.xMax());
    const engine::Vector2 size = s.engine().Subsystem<engine::UISystem>().screenSize();
    for (const auto& b : screen.MaterialButtons()) {
        const engine::Rect r = b->gameObject().GetComponent<engine::RectTransform>()->worldRect();
        EXPECT_GE(r.x, 0.0f);
        EXPECT_LE(r.xMax(), size.x);
        // Heights grow upwards, so a colour's top edge has to stay under the bottom edge of the
        // first pose button.
        EXPECT_LT(r.yMax(), first.y) << "the colours lie below the poses";
    }
}

TEST(PoseSelect, TheShuffleIsSeededAndFollowsTheListFromItsEnd) {
    Screens s;
    // Copies of the unshuffled lists. Showing the screen reorders the hider's own lists, so each
    // round must start from these copies, or the second would shuffle an already shuffled list and
    // end in another order.
    const auto poses = s.character->poseConfigs;
    const auto colours = s.character->materialConfigs;
    std::vector<std::string> orders[2];
    for (std::vector<std::string>& order : orders) {
        s.character->poseConfigs = poses;
        s.character->materialConfigs = colours;
        // Seeded directly before the screen is shown, so that no other draw comes between the seed
        // and the shuffle.
        s.engine().random().InitState(1234u);
        CharacterPoseSelectScreen& screen = s.ShowSelect();
        order = PoseNames(screen);
        const std::vector<std::string> c = ColourNames(screen);
        order.insert(order.end(), c.begin(), c.end());
        s.Step();
    }
    EXPECT_EQ(orders[0], orders[1]) << "the same seed gives the same rows";

    // The same draws by hand: the poses, then the colours.
    engine::Random random(1234u);
    auto expectPoses = Names(poses);
    auto expectColours = Names(colours);
    // One generator serves both lists, so the colours go on where the poses stopped. Shuffling the
    // colours first would change both rows.
    for (auto* list : {&expectPoses, &expectColours})
        for (int n = static_cast<int>(list->size()); n >= 2; --n)
            std::swap((*list)[static_cast<std::size_t>(n - 1)], (*list)[static_cast<std::size_t>(random.Range(0, n))]);
    std::vector<std::string> expected = expectPoses;
    expected.insert(expected.end(), expectColours.begin(), expectColours.end());
    EXPECT_EQ(orders[0], expected);
}

TEST(PoseSelect, EveryOrderOfARowComesUpAndNoneIsFavoured) {
    Screens s;
    // Three poses have 3 * 2 * 1 = 6 orders, few enough to see each of them many times. A single
    // colour has nothing to shuffle.
    s.character->poseConfigs.resize(3);
    s.character->materialConfigs.resize(1);
    std::map<std::vector<std::string>, int> seen;
    constexpr int kShows = 300;
    for (int i = 0; i < kShows; ++i) {
        CharacterPoseSelectScreen& screen = s.ShowSelect();
        ++seen[PoseNames(screen)];
        s.Step();
    }
    // Six orders, about fifty times each; a shuffle that never leaves an
    // element in place, or one that leans, falls outside.
    EXPECT_EQ(seen.size(), 6u);
    // With 300 shows and six equal chances, the mean is 50 and the standard deviation about 6.5.
    // The limits of 25 and 80 lie roughly four deviations or more away, so an even shuffle should
    // rarely cross them.
    for (const auto& [order, count] : seen) {
        EXPECT_GE(count, 25) << order[0] << order[1] << order[2];
        EXPECT_LE(count, 80) << order[0] << order[1] << order[2];
    }
}

TEST(PoseSelect, ShowingAgainRebuildsEveryButtonWithNoMarkerAndNoChoice) {
    Screens s;
    CharacterPoseSelectScreen& screen = s.ShowSelect();
    screen.PoseButtons()[1]->SetPose();
    screen.MaterialButtons()[2]->SetMaterial();
    ASSERT_TRUE(Shown(screen.HideButton()));
    // Copies of the references, taken before the rows are rebuilt. They do not keep the buttons
    // alive: once a button is destroyed its reference tests false, which the checks after the next
    // step use.
    std::vector<engine::Ref<PoseSelectButton>> oldPoses = screen.PoseButtons();
    std::vector<engine::Ref<MaterialSelectButton>> oldColours = screen.MaterialButtons();

    CharacterPoseSelectScreen& again = s.ShowSelect();
    EXPECT_EQ(&again, &screen) << "the one panel is reused";
    ASSERT_EQ(again.PoseButtons().size(), kPoses.size());
    ASSERT_EQ(again.MaterialButtons().size(), kColours.size());
    // Checked before any frame passes, so this concerns the new list alone: it must not contain a
    // button from the last showing, even one still waiting to be removed.
    for (const auto& b : again.PoseButtons())
        EXPECT_EQ(std::find(oldPoses.begin(), oldPoses.end(), b), oldPoses.end()) << "a button of the last showing";
    EXPECT_EQ(Markers(again.PoseButtons()), 0);
    EXPECT_EQ(Markers(again.MaterialButtons()), 0);
    EXPECT_FALSE(again.PoseSelected());
    EXPECT_FALSE(again.MatSelected());
    EXPECT_FALSE(Shown(again.HideButton()));
    EXPECT_EQ(PoseNames(again), Names(s.character->poseConfigs));

    s.Step();
    for (const auto& b : oldPoses) EXPECT_FALSE(b) << "the old buttons are gone";
    for (const auto& b : oldColours) EXPECT_FALSE(b);
    // Counted only after the step. The containers must hold the new buttons and no leftovers,
    // which would otherwise still take up room in the row.
    EXPECT_EQ(again.poseButtonContainer->childCount(), static_cast<int>(kPoses.size()));
    EXPECT_EQ(again.materialButtonContainer->childCount(), static_cast<int>(kColours.size()));
    // A single choice in one row does not bring the hide button back.
    again.PoseButtons()[0]->SetPose();
    EXPECT_FALSE(Shown(again.HideButton()));
}

TEST(PoseSelect, TheHideButtonWaitsForAPoseAndAColourInEitherOrder) {
    // One press and whether the hide button has to be visible after it, so every intermediate
    // state is checked and not just the last.
    struct Press {
        bool pose;
        int index;
        bool hideShown;
    };
    struct Case {
        const char* name;
        std::vector<Press> presses;
    };
    // The first case guards against counting presses: two presses on one row are still a single
    // choice. In the second case a colour alone shows nothing, and the pose that follows completes
    // the pair. The last case checks that changing a look does not take the hide button away
    // again.
    const Case cases[] = {
        {"the same pose twice, then a colour", {{true, 0, false}, {true, 0, false}, {false, 1, true}}},
        {"a colour first", {{false, 0, false}, {true, 2, true}}},
        {"colours only, then a pose", {{false, 0, false}, {false, 3, false}, {true, 4, true}}},
        {"changes afterwards keep it", {{true, 1, false}, {false, 1, true}, {true, 3, true}, {false, 4, true}}},
    };
    Screens s;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CharacterPoseSelectScreen& screen = s.ShowSelect();
        for (const Press& p : c.presses) {
            // Pressed through the button itself and not through SetPose or SetMaterial, so the
            // link from the button to the choice is tested too.
            game::QoButton* button = p.pose ? screen.PoseButtons()[static_cast<std::size_t>(p.index)]->Button()
                                            : screen.MaterialButtons()[static_cast<std::size_t>(p.index)]->Button();
            ASSERT_NE(button, nullptr);
            button->Press();
            s.Step();
            EXPECT_EQ(Shown(screen.HideButton()), p.hideShown) << (p.pose ? "pose " : "colour ") << p.index;
        }
        s.Seconds(0.5f);
    }
}

TEST(PoseSelect, APressDressesTheHiderAtOnceAndOnlyTheLastPressOfARowIsMarked) {
    Screens s;
    CharacterPoseSelectScreen& screen = s.ShowSelect();
    Character& hider = *s.character;
    struct Press {
        bool pose;
        int index;
    };
    // Repeats 3 and 4 on purpose: a second press on the chosen look must leave it chosen and not
    // toggle it off. Poses and colours alternate to show that a press in one row leaves the other
    // row's mark alone.
    const Press presses[] = {{true, 1}, {true, 3}, {true, 3}, {false, 2}, {true, 0}, {false, 4}, {false, 4}};
    // Minus one means that nothing has been chosen in the row yet, so no mark is expected there.
    // After the first three presses the poses have one mark and the colours none.
    int lastPose = -1, lastColour = -1;
    for (const Press& p : presses) {
        SCOPED_TRACE(std::string(p.pose ? "pose " : "colour ") + std::to_string(p.index));
        const auto at = static_cast<std::size_t>(p.index);
        if (p.pose) {
            PoseSelectButton& b = *screen.PoseButtons()[at];
            b.SetPose();
            lastPose = p.index;
            // Struck in this very frame: a turned bone stands as the clip holds it.
            EXPECT_EQ(hider.PoseConfig(), b.PoseConfig());
            const engine::AnimationClip& clip = b.PoseConfig()->poseAnim;
            // The first bone is read next, so a clip without bones has to stop the test here.
            ASSERT_FALSE(clip.bones().empty());
            const engine::AnimationClip::BoneCurves& bone = clip.bones().front();
            const engine::Transform* t = hider.transform().Find(bone.path);
            ASSERT_NE(t, nullptr) << bone.path;
            const engine::Quaternion want = bone.RotationAt(0.0f);
            // A quaternion and its negative describe the same rotation, hence the absolute value.
            // A dot product above 0.9999 allows an angle of about 1.6 degrees.
            EXPECT_GT(std::abs(engine::Quaternion::Dot(t->localRotation(), want)), 0.9999f) << bone.path;
        } else {
            MaterialSelectButton& b = *screen.MaterialButtons()[at];
            b.SetMaterial();
            lastColour = p.index;
            EXPECT_EQ(hider.MaterialConfig(), b.MaterialConfig());
            // Compares the material pointer on each body part, so a part left in the old colour,
            // or given a copy of the material, fails.
            for (const auto& part : hider.rend) EXPECT_EQ(part->sharedMaterial(), b.MaterialConfig()->mat);
        }
        EXPECT_EQ(Markers(screen.PoseButtons()), lastPose >= 0 ? 1 : 0);
        EXPECT_EQ(Markers(screen.MaterialButtons()), lastColour >= 0 ? 1 : 0);
        if (lastPose >= 0) {
            EXPECT_TRUE(screen.PoseButtons()[static_cast<std::size_t>(lastPose)]->IsSelected());
        }
        if (lastColour >= 0) {
            EXPECT_TRUE(screen.MaterialButtons()[static_cast<std::size_t>(lastColour)]->IsSelected());
        }
    }
}

// Follows the hint with a finger: a tap on a look the tutorial does not point
// at is caught by the fade, a tap on the raised one goes through.
TEST(PoseSelect, TheTutorialWalksAFingerThroughAFittingPoseAFittingColourAndTheHideButton) {
    // Several seeds give different row orders, so the hint is tried in more than one place. Each
    // seed gets a new world, because finishing the walk uses up the tutorial.
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Screens s(true);
        s.engine().random().InitState(seed);
        CharacterPoseSelectScreen& screen = s.ShowSelect();
        Character& hider = *s.character;
        engine::Canvas& fade = *screen.tutFade;
        s.Seconds(0.5f);
        EXPECT_FALSE(fade.gameObject().activeSelf()) << "the tutorial waits a second";

        // Together with the half second above this makes 1.1 seconds, just past the one-second
        // wait.
        s.Seconds(0.6f);
        ASSERT_TRUE(fade.gameObject().activeInHierarchy());
        EXPECT_EQ(screen.tutDesc->text(), "Select suitable pose!");
        std::vector<PoseSelectButton*> raised = RaisedIn(screen.PoseButtons());
        // Exactly one look may be raised. The test stops otherwise, since the first entry is used
        // next.
        ASSERT_EQ(raised.size(), 1u);
        PoseSelectButton& hint = *raised[0];
        EXPECT_NE(std::find(hider.fitPoseConfigs.begin(), hider.fitPoseConfigs.end(), hint.PoseConfig()),
                  hider.fitPoseConfigs.end())
            << hint.PoseConfig()->name << " does not suit the spot";
        // One step above the fade is what lets a tap reach the hint, while the looks beneath the
        // fade stay covered.
        EXPECT_EQ(hint.canvas->sortingOrder(), fade.sortingOrder() + 1);
        EXPECT_TRUE(RaisedIn(screen.MaterialButtons()).empty());
        const engine::Rect hintRect = hint.gameObject().GetComponent<engine::RectTransform>()->worldRect();
        const engine::Vector3 hand = screen.tutHand->position();
        EXPECT_TRUE(hintRect.Contains({hand.x, hand.y})) << "the hand points at the hint";

        // Under the fade, the other looks do not answer.
        const auto poseBefore = hider.PoseConfig();
        // Tapped at screen points on purpose: calling SetPose would go around the fade and prove
        // nothing about it.
        for (const auto& b : screen.PoseButtons())
            if (b.get() != &hint) s.Tap(Screens::CentreOf(*b->Button()));
        // A colour is tried as well, since the colour row must stay closed until the pose has been
        // picked.
        s.Tap(Screens::CentreOf(*screen.MaterialButtons()[0]->Button()));
        EXPECT_FALSE(screen.PoseSelected());
        EXPECT_FALSE(screen.MatSelected());
        EXPECT_EQ(hider.PoseConfig(), poseBefore);

        s.Tap(Screens::CentreOf(*hint.Button()));
        EXPECT_TRUE(screen.PoseSelected());
        EXPECT_EQ(hider.PoseConfig(), hint.PoseConfig());
        EXPECT_TRUE(hint.IsSelected());
        EXPECT_FALSE(Raised(hint.canvas.get())) << "the pose goes back under the fade";
        EXPECT_EQ(screen.tutDesc->text(), "Select suitable color!");
        // The hint moves on in the same step: the pose is lowered and one colour raised, so the
        // finger has one look to press at a time.
        std::vector<MaterialSelectButton*> raisedColours = RaisedIn(screen.MaterialButtons());
        ASSERT_EQ(raisedColours.size(), 1u);
        MaterialSelectButton& colourHint = *raisedColours[0];
        // The hinted colour has to come from the hider's fitting ones, as the pose did. Only then
        // can the chance of being found be zero at the end.
        EXPECT_NE(
            std::find(hider.fitMaterialConfigs.begin(), hider.fitMaterialConfigs.end(), colourHint.MaterialConfig()),
            hider.fitMaterialConfigs.end());
        EXPECT_TRUE(RaisedIn(screen.PoseButtons()).empty());
        EXPECT_FALSE(Shown(screen.HideButton()));

        s.Tap(Screens::CentreOf(*colourHint.Button()));
        EXPECT_TRUE(screen.MatSelected());
        EXPECT_EQ(hider.MaterialConfig(), colourHint.MaterialConfig());
        EXPECT_EQ(screen.tutDesc->text(), "Hide!");
        EXPECT_TRUE(Shown(screen.HideButton()));
        ASSERT_TRUE(screen.hideButtonCanvas);
        EXPECT_TRUE(Raised(screen.hideButtonCanvas.get()));
        // The hide button has its own canvas and is lifted the same way as the looks. Left under
        // the fade it would be visible but could not be pressed.
        EXPECT_EQ(screen.hideButtonCanvas->sortingOrder(), fade.sortingOrder() + 1);
        EXPECT_TRUE(RaisedIn(screen.MaterialButtons()).empty());
        // Following the tutorial, the hider cannot be found.
        EXPECT_FLOAT_EQ(hider.SusProbability(), 0.0f);

        // Gives the hand half a second to reach the hide button before its position is read.
        s.Seconds(0.5f);
        const engine::Vector3 handAtHide = screen.tutHand->position();
        const engine::Rect hideRect =
            screen.HideButton()->gameObject().GetComponent<engine::RectTransform>()->worldRect();
        EXPECT_TRUE(hideRect.Contains({handAtHide.x, handAtHide.y}));
        EXPECT_TRUE(fade.gameObject().activeSelf()) << "the fade stays until the screen goes";
        // This tap passes the raised button like the earlier ones, so starting the hunt and
        // opening the play screen are tested by way of a real finger.
        s.Tap(Screens::CentreOf(*screen.HideButton()));
        EXPECT_EQ(s.huntStarts, 1);
        EXPECT_NE(HidePlayScreen::Instance.get(), nullptr);
    }
}

TEST(PoseSelect, NoTutorialOnceItHasBeenDone) {
    Screens s(false);
    CharacterPoseSelectScreen& screen = s.ShowSelect();
    // Well past the one second after which a pending tutorial would have shown its fade.
    s.Seconds(2.0f);
    EXPECT_FALSE(screen.tutFade->gameObject().activeSelf());
    EXPECT_TRUE(RaisedIn(screen.PoseButtons()).empty());
    // Nothing blocks a finger.
    s.Tap(Screens::CentreOf(*screen.PoseButtons()[2]->Button()));
    EXPECT_TRUE(screen.PoseButtons()[2]->IsSelected());
}

TEST(PoseSelect, ATutorialOnAHiderWithNoFittingLookStillPointsSomewhere) {
    Screens s(true);
    // With both fitting lists empty the hint cannot come from them, so it has to fall back on a
    // look among the offered buttons. Without one, the fade would cover every look and leave
    // nothing to press.
    s.character->fitPoseConfigs.clear();
    s.character->fitMaterialConfigs.clear();
    CharacterPoseSelectScreen& screen = s.ShowSelect();
    s.Seconds(1.1f);
    std::vector<PoseSelectButton*> raised = RaisedIn(screen.PoseButtons());
    ASSERT_EQ(raised.size(), 1u) << "the player would be stuck under the fade";
    s.Tap(Screens::CentreOf(*raised[0]->Button()));
    std::vector<MaterialSelectButton*> colours = RaisedIn(screen.MaterialButtons());
    ASSERT_EQ(colours.size(), 1u);
    s.Tap(Screens::CentreOf(*colours[0]->Button()));
    EXPECT_TRUE(Shown(screen.HideButton()));
}

TEST(PoseSelect, HidingEndsTheTutorialStartsTheHuntOnceAndOpensThePlayScreen) {
    Screens s(true);
    CharacterPoseSelectScreen& screen = s.ShowSelect();
    screen.PoseButtons()[0]->SetPose();
    screen.MaterialButtons()[0]->SetMaterial();
    // Both choices and the hide press come within the first second, before the fade appears.
    // Hiding this early still has to count the tutorial as done.
    s.Seconds(0.5f);
    ASSERT_TRUE(Shown(screen.HideButton()));

    screen.HideButton()->Press();
    // The screen is still fading out: a second press starts nothing more.
    screen.HideButton()->Press();
    // Calls the handler directly, past the button. The hunt count must still be one, so the guard
    // against a second start cannot rest on the button alone.
    screen.OnHide();
    EXPECT_EQ(s.huntStarts, 1);
    EXPECT_FALSE(s.gm().data.user.showHideTut);
    // Read back from storage and not from memory, so a flag that was changed but not written fails
    // here.
    const std::optional<game::GameData> saved = s.launch.Stored();
    ASSERT_TRUE(saved);
    EXPECT_FALSE(saved->user.showHideTut) << "saved at once";

    HidePlayScreen* play = HidePlayScreen::Instance.get();
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->Player(), s.character);
    EXPECT_EQ(s.gui().GetCurrentScreen(), play);
    // The shared pointer is cleared at once, although the panel itself is still fading out. Code
    // that looks up the screen through Instance has to expect null from this moment on.
    EXPECT_EQ(CharacterPoseSelectScreen::Instance.get(), nullptr);
    // After the fade the panel is switched off but not destroyed, which is why the reference to
    // the screen can still be read below.
    s.Seconds(0.5f);
    EXPECT_FALSE(screen.gameObject().activeSelf()) << "opening the play screen closed the select screen";
    EXPECT_TRUE(play->gameObject().activeSelf());
}

}  // namespace
