/*
 * Asks the player for one to five stars and acts on the answer. Layout builds the window and wires
 * its buttons; Show gets the panel, records it in Instance and resets it to five stars. A click on
 * a star goes through SetStar, which keeps the count that OnConfirmRate reads to choose between
 * the store page and a thank-you notice. The LATER and corner buttons both lead to OnCancelRate.
 * Confirming and cancelling each log an analytics event, and OnDisappear marks the player's
 * record.
 */
#include "game/popups/PopupRate.h"

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UISystem.h"
#include "game/core/GameConst.h"
#include "game/core/GameManager.h"
#include "game/popups/PopupNotification.h"
#include "game/services/AnalyticEvent.h"
#include "game/services/AnalyticManager.h"
#include "game/services/AnalyticParam.h"
#include "game/ui/GUIManager.h"
#include "game/ui/PanelFrame.h"
#include "game/ui/QoButton.h"
#include "game/ui/QoVibrate.h"
#include "game/ui/UiLabel.h"
#include "game/ui/UiLook.h"
#include "game/ui/UiSpot.h"

namespace game {

namespace {

constexpr engine::Color kStarLit{1.0f, 0.8f, 0.15f};
constexpr engine::Color kStarUnlit{0.7f, 0.68f, 0.64f};
// The white star inside an unlit star fades to the same grey.
constexpr engine::Color kGlyphUnlit{0.78f, 0.77f, 0.75f};

// The star picture in greys of the same lightness: an unlit star keeps its shape,
// not its gold.
std::shared_ptr<const engine::Sprite> Greyed(const engine::Sprite& star) {
    // The sprite may be a part of a larger texture, so its corner is kept as the offset to read
    // from; the grey texture holds just that part.
    const engine::Rect& r = star.rect();
    const int x0 = static_cast<int>(r.x);
    const int y0 = static_cast<int>(r.y);
    const int w = static_cast<int>(r.width);
    const int h = static_cast<int>(r.height);
    // Made when first shown, like the star it comes from.
    auto grey =
        std::make_shared<engine::Texture>(w, h, engine::Texture::Format::Rgba8, star.name() + "Unlit",
                                          [from = star.texture(), x0, y0, w, h](std::vector<std::uint8_t>& out) {
                                              engine::Texture made(w, h);
                                              for (int y = 0; y < h; ++y) {
                                                  for (int x = 0; x < w; ++x) {
                                                      const engine::Color c = from->GetPixel(x0 + x, y0 + y);
                                                      // The weights sum to 1, so white stays white, while
                                                      // a gold of (1.0, 0.8, 0.15) becomes a grey of about
                                                      // 0.80. Alpha is copied unchanged, which keeps the
                                                      // star's outline.
                                                      const float v = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
                                                      made.SetPixel(x, y, {v, v, v, c.a});
                                                  }
                                              }
                                              out.swap(made.mutablePixels());
                                          });
    // The rect starts at 0, 0 because the new texture contains nothing but the star. Border and
    // pixels per unit are carried over so that swapping the two sprites does not change how the
    // star is laid out.
    return std::make_shared<engine::Sprite>(grey, engine::Rect(0.0f, 0.0f, r.width, r.height), star.border(),
                                            star.name() + "Unlit", star.pixelsPerUnit());
}

// --- the popup's layout, portrait 1080 x 1920, from the content's centre ---

// Every element of the popup where it sits, in drawing order.
struct RateLayout {
    engine::Vector2 window{900.0f, 900.0f};
    // The question spans this band of the content.
    UiLabel message{{"Message"}, "Do you enjoy the game?\nRate us!", UiLook::kBodySize, UiLook::kTextDark};
    engine::Vector2 messageMin{0.0f, 0.7f};
    engine::Vector2 messageMax{1.0f, 1.0f};
    // The stars in a row centred on the middle one.
    float starSize = 150.0f;
    // Measured from centre to centre: stars 150 wide at steps of 160 leave 10 between them.
    float starGap = 160.0f;
    float starY = 40.0f;
    UiSpot rate{"RateButton", UiSpot::kBottom, {190.0f, 100.0f}, {340.0f, 140.0f}};
    UiSpot later{"LaterButton", UiSpot::kBottom, {-190.0f, 100.0f}, {340.0f, 140.0f}};
};
constexpr RateLayout kLayout{};

}  // namespace

PopupRate* PopupRate::Show() {
    GUIManager* gui = GUIManager::Instance();
    if (!gui) return nullptr;
    auto* panel = dynamic_cast<PopupRate*>(gui->NewPanel(UiPanelType::PopupRate));
    // Assigned before the null check, so a failed Show leaves Instance empty instead of pointing
    // to an earlier panel.
    Instance = panel;
    if (!panel) return nullptr;
    panel->OnAppear();
    panel->Init();
    return panel;
}

std::string PopupRate::StoreUrl(const std::string& packageName) { return kStoreDetails + packageName; }

// Each showing starts with all five stars lit, so confirming without touching a star counts as
// five and opens the store page. SetStar also asks for a haptic, so opening the popup does too.
void PopupRate::Init() {
    _starCount = kStars;
    SetStar(kStars);
}

void PopupRate::OnDisappear() {
    UIPanel::OnDisappear();
    Instance = nullptr;
    // Offered at most once, however it was closed; saved at the next save point.
    if (GameManager* gm = GameManager::Instance()) gm->data.user.rated = true;
}

// Lights the first starCount stars and greys the rest: 3 lights indices 0 to 2. The buttons pass 1
// to 5. The count is stored even if some star images are gone.
void PopupRate::SetStar(int starCount) {
    QoVibrate::Haptic(QoHapticTypes::SoftImpact);
    _starCount = starCount;
    for (int i = 0; i < kStars; ++i) {
        engine::Image* star = imgStar[static_cast<std::size_t>(i)].get();
        if (!star) continue;
        const bool lit = i < starCount;
        star->set_sprite(lit ? sprStarOn : sprStarOff);
        star->set_color(lit ? kStarLit : kStarUnlit);
        // The icon inside a star is a child image with a colour of its own, so tinting the star
        // alone would leave it bright on an unlit star.
        for (engine::Transform* child : star->transform().children())
            if (auto* glyph = child->gameObject().GetComponent<engine::Image>())
                glyph->set_color(lit ? UiLook::kTextLight : kGlyphUnlit);
    }
}

bool PopupRate::Open(const std::string& url) {
    if (openUrl) return openUrl(url);
    return engine().Subsystem<engine::Platform>().OpenURL(url);
}

void PopupRate::OnConfirmRate() {
    Close();
    GameManager* gm = GameManager::Instance();
    // Four or five stars open the store; one to three show the notice.
    if (_starCount > kStoreThreshold) {
        // Without a game manager, the package name comes from a default-constructed QoGameSetting.
        Open(StoreUrl(gm ? gm->gameSetting.packageName : QoGameSetting{}.packageName));
    } else {
        PopupNotification::Show(std::string(GameConst::FeedbackThanks), kThanksSeconds);
    }
    if (gm) {
        // OnDisappear sets the same flag but leaves saving to a later save point. Here the record
        // is saved at once, as the player may be leaving for the store.
        gm->data.user.rated = true;
        gm->SaveData();
    }
    AnalyticManager::LogEvent(AnalyticEvent::rateAction, AnalyticParam::value, "Yes");
}

void PopupRate::OnCancelRate() {
    AnalyticManager::LogEvent(AnalyticEvent::rateAction, AnalyticParam::value, "No");
    Close();
}

Prefab PopupRate::Layout() {
    return Prefab("PopupRate", [](engine::Engine& e) -> engine::GameObject& {
        PanelFrame frame = PanelFrame::Popup(e, "PopupRate", "RATE US", kLayout.window);
        engine::Transform& content = frame.content->transform();
        engine::SpriteFactory& sprites = e.Subsystem<engine::UISystem>().sprites();

        engine::Text& ask = UiLook::Label(content, kLayout.message.spot.name, kLayout.message.text,
                                          kLayout.message.size, kLayout.message.color);
        engine::RectTransform& askRect = *ask.rectTransform();
        // The band is given by anchors as shares of the content, here the top 30%. With a zero
        // sizeDelta the text is exactly as large as that band and follows the content's size.
        askRect.SetAnchors(kLayout.messageMin, kLayout.messageMax);
        askRect.set_sizeDelta({0.0f, 0.0f});

        PopupRate& panel = frame.root->AddComponent<PopupRate>();
        panel.sprStarOn = sprites.IconSprite(engine::SpriteFactory::Icon::Star, 128);
        panel.sprStarOff = Greyed(*panel.sprStarOn);
        for (int i = 0; i < kStars; ++i) {
            QoButton& star = QoButton::CreateIcon(content, "Star" + std::to_string(i + 1),
                                                  engine::SpriteFactory::Icon::Star, kLayout.starSize, kStarLit);
            // The integer division makes the middle index 2, so the five stars sit at x = -320,
            // -160, 0, 160 and 320. This centres the row only for an odd kStars; an even count
            // would need a half-step shift.
            const UiSpot spot{
                "", UiSpot::kCentre, {kLayout.starGap * static_cast<float>(i - kStars / 2), kLayout.starY}};
            spot.Apply(star.gameObject());
            panel.imgStar[static_cast<std::size_t>(i)] = star.gameObject().GetComponent<engine::Image>();
            // A copy for each star, captured by value, because i has moved on by the time a star
            // is clicked.
            const int count = i + 1;
            star.onClick.AddListener(&panel, [&panel, count] { panel.SetStar(count); });
        }

        QoButton& rate = QoButton::Create(content, kLayout.rate.name, "RATE", kLayout.rate.size);
        kLayout.rate.Apply(rate.gameObject());
        QoButton& later = QoButton::Create(content, kLayout.later.name, "LATER", kLayout.later.size, UiLook::kClose);
        kLayout.later.Apply(later.gameObject());

        frame.Attach(panel);
        // The corner button is a "no" as well: without this it would close unheard.
        if (frame.closeButton) {
            // This has to follow Attach, since only a listener that is already there can be
            // removed. OnCancelRate closes the popup itself, so leaving the plain Close in place
            // would ask for closing twice on one click.
            frame.closeButton->onClick.RemoveListener(static_cast<UIPanel*>(&panel), &UIPanel::Close);
            frame.closeButton->onClick.AddListener(&panel, &PopupRate::OnCancelRate);
        }
        rate.onClick.AddListener(&panel, &PopupRate::OnConfirmRate);
        later.onClick.AddListener(&panel, &PopupRate::OnCancelRate);
        return *frame.root;
    });
}

}  // namespace game
