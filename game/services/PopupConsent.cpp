/*
 * Asks the player for the ad consent and passes the answer on. Layout builds the prefab and
 * connects both buttons to OnConsentUpdate; Show creates a panel, records it in Instance and gives
 * it the callback. An answer goes to ConsentAnswer together with the user record and that
 * callback, and then the popup closes. Instance doubles as a guard, since an answer is accepted
 * only from the popup recorded there.
 */
#include "game/services/PopupConsent.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/FontStyle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/data/QoGameSetting.h"
#include "game/data/UserData.h"
#include "game/services/ConsentAnswer.h"
#include "game/ui/GUIManager.h"
#include "game/ui/PanelFrame.h"
#include "game/ui/QoButton.h"
#include "game/ui/UiLabel.h"
#include "game/ui/UiLook.h"
#include "game/ui/UiSpot.h"

namespace game {

namespace {

constexpr engine::Color kDecline{0.62f, 0.6f, 0.58f};
constexpr const char* kExplanation =
    "We show ads to keep the game free.\n\n"
    "May our ad partners use data about your device and how you play to pick ads that suit you? "
    "You can play either way.";

// --- the popup's layout, portrait 1080 x 1920, from the content's centre ---

constexpr engine::Vector2 kButtonSize{360.0f, 150.0f};

// Every element of the popup where it sits, in drawing order; the texts span bands of the content.
struct ConsentLayout {
    engine::Vector2 window{920.0f, 1120.0f};
    const char* title = "Title";
    int titleSize = UiLook::kBodySize + 8;
    // The bands are fractions of the content's height, counted from the bottom: the title takes
    // the top 22 percent and the message 30 to 76 percent, which leaves the lowest 30 percent to
    // the buttons.
    engine::Vector2 titleMin{0.0f, 0.78f};
    engine::Vector2 titleMax{1.0f, 1.0f};
    UiLabel message{{"Message"}, kExplanation, UiLook::kBodySize - 8, UiLook::kTextDark};
    engine::Vector2 messageMin{0.0f, 0.3f};
    engine::Vector2 messageMax{1.0f, 0.76f};
    // Narrower than its band by this much.
    float messageInset = 40.0f;
    // The two buttons sit 400 apart and are 360 wide, which leaves a gap of 40 between them, with
    // the declining one on the left.
    UiSpot agree{"AgreeButton", UiSpot::kBottom, {200.0f, 110.0f}, kButtonSize};
    UiSpot decline{"DeclineButton", UiSpot::kBottom, {-200.0f, 110.0f}, kButtonSize};
};
constexpr ConsentLayout kLayout{};

}  // namespace

PopupConsent* PopupConsent::Show(Action onConsentUpdated) {
    // A null result means the callback was neither kept nor called, so the caller has to carry on
    // by itself.
    GUIManager* gui = GUIManager::Instance();
    if (!gui) return nullptr;
    auto* panel = dynamic_cast<PopupConsent*>(gui->NewPanel(UiPanelType::PopupConsent));
    // Assigned before the null test, so a failed showing leaves Instance empty and not pointing at
    // an earlier popup.
    Instance = panel;
    if (!panel) return nullptr;
    panel->OnAppear();
    panel->Init(std::move(onConsentUpdated));
    return panel;
}

void PopupConsent::Init(Action onConsentUpdated) {
    _onConsentUpdated = std::move(onConsentUpdated);
    // Found, never made: a popup shown without a game has no name to show.
    const GameManager* gm = engine().FindObjectOfType<GameManager>(true);
    const std::string gameName = gm ? gm->gameSetting.gameName : QoGameSetting{}.gameName;
    if (engine::Text* text = title.get()) text->set_text(ConsentAnswer::Title(gameName));
}

void PopupConsent::OnDisappear() {
    UIPanel::OnDisappear();
    // Clears only its own entry; a newer popup may already have taken the place.
    if (Instance.get() == this) Instance = nullptr;
}

void PopupConsent::OnConsentUpdate(bool agree) {
    // A second press while the popup shrinks away would start the game twice.
    if (Instance.get() != this) return;
    GameManager* gm = engine().FindObjectOfType<GameManager>(true);
    // Takes the place of the record when there is no game: the answer is still passed on, but
    // whatever is noted in this local is lost on return.
    UserData none;
    // The exchange empties the member before the call, so this popup cannot hand out the same
    // callback twice. Close follows, so Instance still names this popup while the answer is
    // handled.
    ConsentAnswer::OnConsentUpdate(agree, gm ? gm->data.user : none, std::exchange(_onConsentUpdated, nullptr));
    Close();
}

Prefab PopupConsent::Layout() {
    return Prefab("PopupConsent", [](engine::Engine& e) -> engine::GameObject& {
        PanelFrame frame = PanelFrame::Popup(e, "PopupConsent", "WELCOME", kLayout.window);
        // Closing without an answer would hold the first level back for good.
        frame.closeButton->gameObject().SetActive(false);
        engine::Transform& content = frame.content->transform();

        // Shows the default game name until Init puts in the real one through panel.title.
        engine::Text& title = UiLook::Label(content, kLayout.title, ConsentAnswer::Title(QoGameSetting{}.gameName),
                                            kLayout.titleSize, UiLook::kTextDark);
        engine::RectTransform& titleRect = *title.rectTransform();
        titleRect.SetAnchors(kLayout.titleMin, kLayout.titleMax);
        // With the anchors apart on both axes the size is relative to them, so zero makes the
        // label fill its band exactly.
        titleRect.set_sizeDelta({0.0f, 0.0f});

        engine::Text& body = UiLook::Label(content, kLayout.message.spot.name, kLayout.message.text,
                                           kLayout.message.size, kLayout.message.color);
        body.set_fontStyle(engine::FontStyle::Normal);
        engine::RectTransform& bodyRect = *body.rectTransform();
        bodyRect.SetAnchors(kLayout.messageMin, kLayout.messageMax);
        // A negative width delta narrows the stretched label by 40; the zero keeps the full height
        // of the band.
        bodyRect.set_sizeDelta({-kLayout.messageInset, 0.0f});

        QoButton& agree = QoButton::Create(content, kLayout.agree.name, "AGREE", kLayout.agree.size);
        kLayout.agree.Apply(agree.gameObject());
        QoButton& decline = QoButton::Create(content, kLayout.decline.name, "DECLINE", kLayout.decline.size, kDecline);
        kLayout.decline.Apply(decline.gameObject());

        PopupConsent& panel = frame.root->AddComponent<PopupConsent>();
        panel.title = &title;
        frame.Attach(panel);
        // Connected only after the component exists, because both handlers refer to it.
        agree.onClick.AddListener(&panel, [&panel] { panel.OnConsentUpdate(true); });
        decline.onClick.AddListener(&panel, [&panel] { panel.OnConsentUpdate(false); });
        return *frame.root;
    });
}

}  // namespace game
