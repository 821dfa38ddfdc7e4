/*
 * Tests the GUI manager: how it makes a panel from its type, puts it on the layer of its kind and
 * keeps the stack of screens and the list of open popups. The tests register builders for the
 * types they need, show panels, and then compare the manager's lists, the active state of the
 * objects and the counters in TestPanel. Screens replace one another while popups pile up, and
 * closing the last popup lets queued actions run. Further tests follow the manager through scene
 * loads, clearing, hiding and a pointer press on a demo panel.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ui/DemoPanel.h"
#include "game/ui/PanelType.h"
#include "game/ui/UILoading.h"
#include "tests/game/ui/PanelsTestSupport.h"

namespace {

using game::PanelType;
using game::UiPanelType;
using panelstest::PanelsTest;
using panelstest::TestPanel;

TEST(PanelsPanelType, KindOfEveryPanelTypeComesFromItsName) {
    struct Case {
        UiPanelType id;
        PanelType kind;
    };
    // The kinds are written out by hand because the code derives them from the name:
    // CharacterPoseSelectScreen contains Screen, and RehydratePopup shows that the word may stand
    // at the end. SdkPlaceHolder contains none of the words and gets None.
    const Case cases[] = {
        {UiPanelType::None, PanelType::None},
        {UiPanelType::MainScreen, PanelType::Screen},
        {UiPanelType::PopupSetting, PanelType::Popup},
        {UiPanelType::PopupRate, PanelType::Popup},
        {UiPanelType::PopupTutorial, PanelType::Popup},
        {UiPanelType::PopupNoInternet, PanelType::Popup},
        {UiPanelType::PopupNotification, PanelType::Popup},
        {UiPanelType::PlayScreen, PanelType::Screen},
        {UiPanelType::DemoPopup, PanelType::Popup},
        {UiPanelType::DemoBottomPopup, PanelType::Popup},
        {UiPanelType::DemoSidePopup, PanelType::Popup},
        {UiPanelType::ScreenDemoShop, PanelType::Screen},
        {UiPanelType::PopupOnlineReward, PanelType::Popup},
        {UiPanelType::PopupLuckyWheel, PanelType::Popup},
        {UiPanelType::PopupOfflineReward, PanelType::Popup},
        {UiPanelType::PopupChestRoom, PanelType::Popup},
        {UiPanelType::PopupDailyReward, PanelType::Popup},
        {UiPanelType::PopupLeaderboard, PanelType::Popup},
        {UiPanelType::PopupConsent, PanelType::Popup},
        {UiPanelType::PopupInterAdsNotif, PanelType::Popup},
        {UiPanelType::CharacterPoseSelectScreen, PanelType::Screen},
        {UiPanelType::VictoryScreen, PanelType::Screen},
        {UiPanelType::LoseScreen, PanelType::Screen},
        {UiPanelType::PopupUnlockMap, PanelType::Popup},
        {UiPanelType::UnlockGunScreen, PanelType::Screen},
        {UiPanelType::HidePlayScreen, PanelType::Screen},
        {UiPanelType::PopupShop, PanelType::Popup},
        {UiPanelType::RoleScreen, PanelType::Screen},
        {UiPanelType::PopupReload, PanelType::Popup},
        {UiPanelType::PopupGunReward, PanelType::Popup},
        {UiPanelType::RehydratePopup, PanelType::Popup},
        {UiPanelType::SdkPlaceHolder, PanelType::None},
    };
    // A new entry in the enum fails here until its expected kind is added to the table.
    ASSERT_EQ(std::size(cases), std::size(engine::EnumEntries<UiPanelType>()));
    for (const Case& c : cases) {
        EXPECT_EQ(game::GetPanelType(c.id), c.kind) << engine::EnumName(c.id);
        // The type's number serves as an index into the list of entries. This holds only while the
        // values run from 0 without gaps, in the order in which the entries are listed.
        EXPECT_EQ(static_cast<int>(engine::EnumEntries<UiPanelType>()[static_cast<int>(c.id)].value),
                  static_cast<int>(c.id));
    }
    // Containment in order: "Screen" wins over "Popup", "Popup" over "Noti".
    EXPECT_EQ(game::GetPanelType("PopupScreen"), PanelType::Screen);
    EXPECT_EQ(game::GetPanelType("NotiPopup"), PanelType::Popup);
    // Noti is found in the middle of TopNotice, so the full word is not needed. The search minds
    // upper and lower case, as the next line shows.
    EXPECT_EQ(game::GetPanelType("TopNotice"), PanelType::Notification);
    EXPECT_EQ(game::GetPanelType("screen"), PanelType::None);
    EXPECT_EQ(game::GetPanelType(""), PanelType::None);
}

TEST_F(PanelsTest, PanelsGuiBuildsFourLayersInDrawingOrderAndAHiddenOverlay) {
    game::GUIManager& gui = Gui();
    // The lines below dereference all of these, so the test has to stop here if one is empty.
    ASSERT_TRUE(gui.root && gui.layerScreen && gui.layerPopup && gui.layerNotify && gui.layerLoading);
    EXPECT_TRUE(gui.root->isRootCanvas());
    EXPECT_LT(gui.layerScreen->renderOrder(), gui.layerPopup->renderOrder());
    EXPECT_LT(gui.layerPopup->renderOrder(), gui.layerNotify->renderOrder());
    EXPECT_LT(gui.layerNotify->renderOrder(), gui.layerLoading->renderOrder());
    EXPECT_EQ(gui.root->referenceResolution().x, 1080.0f);
    EXPECT_EQ(gui.root->referenceResolution().y, 1920.0f);
    ASSERT_TRUE(gui.loadingUi);
    EXPECT_FALSE(gui.loadingUi->gameObject().activeSelf());
    // The overlay sits on the layer drawn last and so covers screens, popups and notifications
    // while it is shown.
    EXPECT_TRUE(gui.loadingUi->transform().IsChildOf(gui.layerLoading->transform()));
    // The manager lives in the scene that is not unloaded, so it outlasts a change of level.
    EXPECT_EQ(&gui.gameObject().scene(), &engine.scenes().dontDestroyOnLoadScene());
}

TEST_F(PanelsTest, PanelsGuiMakesAPanelOnceAndReusesItOnItsKindsLayer) {
    // Counts the builder's runs; it must stay at 1 although the popup is shown twice.
    int built = 0;
    RegisterTestPanel(UiPanelType::PopupSetting, false, &built);
    RegisterTestPanel(UiPanelType::MainScreen);
    TestPanel* first = Show(UiPanelType::PopupSetting);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->gameObject().activeSelf());
    EXPECT_EQ(first->gui.get(), &Gui());
    EXPECT_EQ(first->root.get(), Gui().layerPopup.get());
    EXPECT_TRUE(first->transform().IsChildOf(Gui().layerPopup->transform()));
    // Closing only deactivates the object, which is what allows the next show to return the same
    // pointer.
    first->Close();
    EXPECT_FALSE(first->gameObject().activeSelf());

    TestPanel* again = Show(UiPanelType::PopupSetting);
    EXPECT_EQ(again, first);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(Gui().GetPanel(UiPanelType::PopupSetting), first);
    EXPECT_TRUE(first->gameObject().activeSelf());

    TestPanel* screen = Show(UiPanelType::MainScreen);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->transform().IsChildOf(Gui().layerScreen->transform()));
    // Panels survive scene loads with the manager.
    EXPECT_EQ(&screen->gameObject().scene(), &engine.scenes().dontDestroyOnLoadScene());
}

TEST_F(PanelsTest, PanelsGuiSamePopupTwiceKeepsOneEntryAtTheEnd) {
    RegisterTestPanel(UiPanelType::PopupSetting);
    RegisterTestPanel(UiPanelType::PopupRate);
    TestPanel* setting = Show(UiPanelType::PopupSetting);
    TestPanel* rate = Show(UiPanelType::PopupRate);
    // The list keeps the order of opening, and its last entry is the top popup.
    EXPECT_EQ(Gui().showingPopups(), (std::vector<game::UIPanel*>{setting, rate}));
    EXPECT_EQ(Gui().GetTopPopup(), rate);
    // Showing an open popup again moves its entry instead of adding one: {setting, rate} becomes
    // {rate, setting}.
    Show(UiPanelType::PopupSetting);
    EXPECT_EQ(Gui().showingPopups(), (std::vector<game::UIPanel*>{rate, setting}));
    EXPECT_EQ(Gui().GetTopPopup(), setting);
    // Brought to the front of its layer.
    EXPECT_EQ(setting->transform().GetSiblingIndex(), Gui().layerPopup->transform().childCount() - 1);
}

TEST_F(PanelsTest, PanelsGuiScreensReplaceEachOtherWhilePopupsPileUp) {
    RegisterTestPanel(UiPanelType::MainScreen);
    RegisterTestPanel(UiPanelType::PlayScreen);
    RegisterTestPanel(UiPanelType::PopupSetting);
    RegisterTestPanel(UiPanelType::PopupRate);
    TestPanel* a = Show(UiPanelType::MainScreen);
    TestPanel* b = Show(UiPanelType::PlayScreen);
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_TRUE(b->gameObject().activeSelf());
    EXPECT_EQ(Gui().GetCurrentScreen(), b);
    // The replaced screen went through a real close and was not merely hidden: its relays were
    // unregistered once.
    EXPECT_EQ(a->unregisters, 1);

    TestPanel* p1 = Show(UiPanelType::PopupSetting);
    TestPanel* p2 = Show(UiPanelType::PopupRate);
    EXPECT_TRUE(b->gameObject().activeSelf());
    EXPECT_TRUE(p1->gameObject().activeSelf());
    EXPECT_TRUE(p2->gameObject().activeSelf());
    EXPECT_EQ(Gui().GetCurrentScreen(), b);

    // Showing A again closes B and puts A on top.
    EXPECT_EQ(Show(UiPanelType::MainScreen), a);
    EXPECT_FALSE(b->gameObject().activeSelf());
    EXPECT_TRUE(a->gameObject().activeSelf());
    EXPECT_EQ(Gui().GetCurrentScreen(), a);
    EXPECT_EQ(Gui().screenStack().back(), a);
    // Changing the screen leaves both popups open, as the two kinds are kept in separate lists.
    EXPECT_EQ(Gui().showingPopups().size(), 2u);

    // The same screen again closes nothing.
    Show(UiPanelType::MainScreen);
    EXPECT_TRUE(a->gameObject().activeSelf());
    // Still the one close from the moment B opened; a screen that is already on top must not be
    // closed by its own show.
    EXPECT_EQ(a->unregisters, 1);
}

TEST_F(PanelsTest, PanelsGuiCloseHidesAtOnceWithoutExitAnimationAndAfterItWithOne) {
    RegisterTestPanel(UiPanelType::PopupSetting, /*animated=*/false);
    RegisterTestPanel(UiPanelType::PopupRate, /*animated=*/true);
    TestPanel* plain = Show(UiPanelType::PopupSetting);
    TestPanel* animated = Show(UiPanelType::PopupRate);
    // Gives the animated popup time to finish its entry, so that the times below belong to the
    // exit alone.
    StepSeconds(1.0f);

    plain->Close();
    EXPECT_FALSE(plain->gameObject().activeSelf());

    animated->Close();
    EXPECT_TRUE(animated->gameObject().activeSelf());
    EXPECT_TRUE(Gui().showingPopups().empty());  // dismissed at once, visible until the animation ends
    // Half the exit time leaves the popup visible. The full exit time added below makes one and a
    // half in total, which is past the end.
    StepSeconds(animated->panelAnimator->animOutTime * 0.5f);
    EXPECT_TRUE(animated->gameObject().activeSelf());
    StepSeconds(animated->panelAnimator->animOutTime);
    EXPECT_FALSE(animated->gameObject().activeSelf());
}

TEST_F(PanelsTest, PanelsGuiShowRegistersAndCloseUnregistersThePanelsRelays) {
    RegisterTestPanel(UiPanelType::PopupSetting);
    // The hub may already have other listeners, so the counts are compared with this number and
    // not with 0 and 1.
    const std::size_t before = hub->OnGameStart.ListenerCount();
    TestPanel* panel = Show(UiPanelType::PopupSetting);
    EXPECT_EQ(panel->registers, 1);
    EXPECT_EQ(hub->OnGameStart.ListenerCount(), before + 1);
    hub->OnGameStart.Dispatch();
    EXPECT_EQ(panel->gameStarts, 1);

    panel->Close();
    EXPECT_EQ(panel->unregisters, 1);
    // Closing takes the panel back to its uninitialised state along with its listener, and the
    // next show registers anew.
    EXPECT_FALSE(panel->isInited);
    EXPECT_EQ(hub->OnGameStart.ListenerCount(), before);
    hub->OnGameStart.Dispatch();
    // The second dispatch no longer reaches the closed panel, so the count stays at 1.
    EXPECT_EQ(panel->gameStarts, 1);

    // Every show runs the whole appear step again.
    Show(UiPanelType::PopupSetting);
    EXPECT_EQ(panel->registers, 2);
}

TEST_F(PanelsTest, PanelsGuiPlaysOpenAndCloseSounds) {
    // The player has to exist before the panel opens, because the open sound is requested during
    // the show.
    MakeAudio();
    Step();
    RegisterTestPanel(UiPanelType::PopupSetting);
    TestPanel* panel = Show(UiPanelType::PopupSetting);
    EXPECT_EQ(Sounds().CountPlays("OpenPopup"), 1);
    Step(6);  // past the mix buffer's clearing period
    panel->Close();
    EXPECT_EQ(Sounds().CountPlays("ClosePopup"), 1);
}

TEST_F(PanelsTest, PanelsGuiQueuedPopupWaitsUntilTheLastPopupCloses) {
    RegisterTestPanel(UiPanelType::PopupSetting);
    RegisterTestPanel(UiPanelType::PopupRate);
    RegisterTestPanel(UiPanelType::PopupDailyReward);
    int ran = 0;
    Gui().AddPopupQueue([&] { ++ran; });
    EXPECT_EQ(ran, 1);  // no popup open: it runs at once

    TestPanel* a = Show(UiPanelType::PopupSetting);
    TestPanel* b = Show(UiPanelType::PopupRate);
    // The action opens a popup itself, which checks that the queue copes with a new popup while it
    // is being worked off.
    Gui().AddPopupQueue([&] {
        ++ran;
        Show(UiPanelType::PopupDailyReward);
    });
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(Gui().queuedPopupCount(), 1u);
    // Closing the lower popup leaves the upper one open, so the action goes on waiting. What
    // counts is that no popup is left, not which one was closed.
    a->Close();
    EXPECT_EQ(ran, 1);
    b->Close();
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(Gui().GetTopPopup(), Gui().GetPanel(UiPanelType::PopupDailyReward));
    // An action leaves the queue when it has run, so it cannot run a second time at the next
    // close.
    EXPECT_EQ(Gui().queuedPopupCount(), 0u);

    // An absent action blocks the queue behind it.
    Gui().GetTopPopup()->Close();
    Gui().AddPopupQueue(nullptr);
    // Without the empty entry this action would run at once, since no popup is open. Instead both
    // entries stay queued and ran remains 2.
    Gui().AddPopupQueue([&] { ++ran; });
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(Gui().queuedPopupCount(), 2u);
}

TEST_F(PanelsTest, PanelsGuiRefusesTypesThatCannotBeShown) {
    RegisterTestPanel(UiPanelType::PopupRate);
    // The assignment replaces the whole list, so PopupRate keeps its builder but is no longer
    // listed. A panel needs both to be shown.
    cfg->uiConfig.panelInstances = {"PopupSetting"};
    RegisterTestPanel(UiPanelType::PopupSetting);
    panelstest::LogCapture log;
    EXPECT_EQ(Gui().NewPanel(UiPanelType::None), nullptr);
    EXPECT_EQ(Gui().NewPanel(UiPanelType::SdkPlaceHolder), nullptr);
    EXPECT_EQ(Gui().NewPanel(UiPanelType::PopupShop), nullptr);  // listed nowhere, no builder
    EXPECT_EQ(Gui().NewPanel(UiPanelType::PopupRate), nullptr);  // a builder, but not in the configuration
    EXPECT_TRUE(log.Has("SdkPlaceHolder cannot be shown"));
    EXPECT_TRUE(log.Has("no layout for panel type PopupRate"));
    EXPECT_FALSE(Gui().GetPrefab(UiPanelType::PopupRate));
    EXPECT_TRUE(Gui().GetPrefab(UiPanelType::PopupSetting));
    EXPECT_NE(Gui().NewPanel(UiPanelType::PopupSetting), nullptr);
    // Only the last call opened a popup; the refused ones left no entry in the list.
    EXPECT_TRUE(Gui().showingPopups().size() == 1u);
}

TEST_F(PanelsTest, PanelsGuiDismissByIdAndTopPopup) {
    RegisterTestPanel(UiPanelType::PopupSetting);
    RegisterTestPanel(UiPanelType::PopupRate);
    TestPanel* a = Show(UiPanelType::PopupSetting);
    TestPanel* b = Show(UiPanelType::PopupRate);
    Gui().DismissTopPopup();
    EXPECT_FALSE(b->gameObject().activeSelf());
    EXPECT_EQ(Gui().GetTopPopup(), a);
    Gui().DismissPanelById(UiPanelType::PopupSetting);
    EXPECT_FALSE(a->gameObject().activeSelf());
    // With no popup open the top popup is null, so a caller has to check it before use.
    EXPECT_EQ(Gui().GetTopPopup(), nullptr);
    Gui().DismissTopPopup();  // nothing open: nothing happens
}

TEST_F(PanelsTest, PanelsGuiGoBackShowsTheScreenBelowOrTheMainScreen) {
    RegisterTestPanel(UiPanelType::MainScreen);
    RegisterTestPanel(UiPanelType::PlayScreen);
    RegisterTestPanel(UiPanelType::VictoryScreen);
    TestPanel* play = Show(UiPanelType::PlayScreen);
    TestPanel* victory = Show(UiPanelType::VictoryScreen);
    // Opening the victory screen closed the play screen (which left the stack).
    EXPECT_EQ(Gui().screenStack(), (std::vector<game::UIPanel*>{victory}));

    // The victory screen is the only entry in the stack, so there is nothing below to return to
    // and the main screen is opened instead. The play screen does not come back, although it was
    // shown earlier.
    Gui().GoBackLastScreen();
    EXPECT_FALSE(victory->gameObject().activeSelf());
    TestPanel* main = dynamic_cast<TestPanel*>(Gui().GetCurrentScreen());
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->id, UiPanelType::MainScreen);
    EXPECT_TRUE(main->gameObject().activeSelf());
    EXPECT_EQ(main->registers, 1);
    EXPECT_FALSE(play->gameObject().activeSelf());
}

TEST_F(PanelsTest, PanelsGuiFollowsSceneLoadsWithTheOverlayAndRebindsTheCamera) {
    game::GUIManager& gui = Gui();
    gui.Init();
    gui.Init();  // a second call subscribes nothing twice
    engine::Camera& first = engine.CreateGameObject("Main Camera").AddComponent<engine::Camera>();
    // No camera is passed in: the manager looks it up itself, and both its own handle and the root
    // canvas must receive it.
    gui.ReloadCamera();
    EXPECT_EQ(gui.mainCamera.get(), &first);
    EXPECT_EQ(gui.root->worldCamera(), &first);

    // Progress as a previous load might leave it. Starting a load has to reset it to 0, or the bar
    // would begin at 0.7.
    gui.loadingUi->SetProgress(0.7f);
    hub->OnStartLoadScene.Dispatch();
    EXPECT_TRUE(gui.loadingUi->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(gui.loadingUi->progress(), 0.0f);

    // The step lets the destruction take effect before a second camera with the same name is made,
    // so the lookup cannot find the old one.
    engine.Destroy(first.gameObject());
    Step();
    engine::Camera& second = engine.CreateGameObject("Main Camera").AddComponent<engine::Camera>();
    // The end of the load must bind the new camera on its own; ReloadCamera is not called again
    // here.
    hub->OnFinishLoadScene.Dispatch();
    EXPECT_FALSE(gui.loadingUi->gameObject().activeSelf());
    EXPECT_EQ(gui.mainCamera.get(), &second);
    EXPECT_EQ(gui.root->worldCamera(), &second);
}

TEST_F(PanelsTest, PanelsGuiClearDestroysThePanelsAndHideGuiSwitchesTheCanvasesOff) {
    int built = 0;
    RegisterTestPanel(UiPanelType::PopupSetting, false, &built);
    TestPanel* panel = Show(UiPanelType::PopupSetting);
    engine::Ref<game::UIPanel> held(panel);
    Gui().ClearGui();
    // The destruction has taken effect only after a frame. From here on `panel` dangles, so the
    // handle is checked in its place.
    Step();
    EXPECT_FALSE(held);
    EXPECT_TRUE(Gui().showingPopups().empty());
    // A cleared panel is gone from the manager's store as well, so this show runs the builder
    // again and built goes from 1 to 2.
    EXPECT_NE(Show(UiPanelType::PopupSetting), nullptr);
    EXPECT_EQ(built, 2);

    Gui().HideGui();
    EXPECT_FALSE(Gui().root->enabled());
    EXPECT_FALSE(Gui().layerScreen->enabled());
    Gui().ShowGui();
    EXPECT_TRUE(Gui().root->enabled());
    EXPECT_TRUE(Gui().layerScreen->enabled());
}

TEST_F(PanelsTest, PanelsGuiDemoSamplesShowThroughTheirLayouts) {
    // The layouts have to be registered before the first show, which builds the panels from them.
    game::DemoPanel::RegisterPanels(Gui().panelLayouts);
    game::DemoPanel* popup = game::DemoPanel::Show(UiPanelType::DemoBottomPopup, "Hello");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetId(), UiPanelType::DemoBottomPopup);
    EXPECT_EQ(popup->message->text(), "Hello");
    game::DemoPanel* shop = game::DemoPanel::Show(UiPanelType::ScreenDemoShop, "Shop");
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(Gui().GetCurrentScreen(), shop);
    // A type that cannot be shown comes back as null and not as an empty panel.
    EXPECT_EQ(game::DemoPanel::Show(UiPanelType::PopupShop, "no"), nullptr);
    StepSeconds(1.0f);

    // Its OK button closes it: press and release on the button.
    engine::Transform* ok = popup->transform().Find("Window/Content/OkButton");
    ASSERT_NE(ok, nullptr);
    // Read after the step of 1 s above, when the window has come to rest; a position taken during
    // the entry animation could miss the button.
    const engine::Vector2 at = ok->gameObject().GetComponent<engine::RectTransform>()->worldRect().center();
    // Press and release are queued in separate frames, so each is handled on its own and the pair
    // counts as a click.
    input.QueuePointerDown(at);
    Step();
    input.QueuePointerUp(at);
    Step();
    EXPECT_TRUE(Gui().showingPopups().empty());
    // The popup left the list with the click, but its object stays active until the exit animation
    // has run.
    StepSeconds(1.0f);
    EXPECT_FALSE(popup->gameObject().activeSelf());
}

}  // namespace
