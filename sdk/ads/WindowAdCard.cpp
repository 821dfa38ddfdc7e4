/*
 * Draws ad cards and a banner strip on a canvas of its own. Show stores a card and builds its
 * view; from then on AdCardView ticks the shared Impl each frame, which refreshes countdowns,
 * reveals the close button at zero and keeps space reserved for the banner. Pressing that button,
 * or calling Close, ends in CloseCard, which removes the card before telling its listener. Impl is
 * shared by the presenter and the view component, so open cards can finish after the presenter is
 * destroyed. The query methods report on the newest card.
 */
#include "sdk/ads/WindowAdCard.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontStyle.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UISystem.h"

namespace sdk {

namespace {

constexpr engine::Color kPage{0.07f, 0.08f, 0.12f, 1.0f};
constexpr engine::Color kGold{1.0f, 0.82f, 0.2f};
constexpr engine::Color kLight{0.93f, 0.94f, 0.97f};
constexpr engine::Color kDim{0.62f, 0.65f, 0.72f};
constexpr engine::Color kTrack{0.2f, 0.22f, 0.3f};
constexpr engine::Color kStrip{0.96f, 0.96f, 0.98f};
constexpr engine::Color kStripText{0.2f, 0.22f, 0.3f};
constexpr engine::Color kCloseColor{0.9f, 0.26f, 0.24f};
// Used both as the button's side and as its offset from the window's top right corner.
constexpr float kCloseSize = 150.0f;
// The card's content keeps its portrait shape; the canvas always holds it whole.
constexpr engine::Vector2 kFrame{1080.0f, 1920.0f};
// A wide window gets a banner of the same units, a short one no more than this share of its height.
constexpr float kBannerMaxShare = 0.1f;

// Places a text box by its distance from the parent's top edge. The y axis points up, so the
// distance is negated: fromTop 400 gives y = -400.
engine::Text& Line(engine::Transform& parent, const std::string& name, const std::string& text, int size,
                   engine::Color color, engine::Vector2 box, float fromTop) {
    engine::Text& t = engine::UIBuilder::CreateText(parent, name, text, size, color);
    t.set_alignment(engine::TextAnchor::MiddleCenter);
    t.set_raycastTarget(false);
    // A long reward phrase shrinks rather than losing its end.
    t.set_shrinkToFit(0.5f);
    engine::RectTransform& r = *t.rectTransform();
    r.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    r.set_sizeDelta(box);
    r.set_anchoredPosition({0.0f, -fromTop});
    return t;
}

}  // namespace

// Ticks the cards every frame; it keeps the presenter's state alive while cards are up,
// so they finish even when the presenter has been replaced.
class AdCardView final : public engine::Component {
public:
    // Null until EnsureView assigns it right after adding the component, hence the check in
    // Update. Impl refers back to the canvas through a Ref that it tests before use.
    std::shared_ptr<WindowAdCard::Impl> impl;

protected:
    void Update() override;
};

// Holds the cards in the order they were shown, the newest at the back. View objects are reached
// through Refs that can turn null when the object is gone, while the Card entries stay, so a lost
// view can be rebuilt from them.
class WindowAdCard::Impl {
public:
    struct Card {
        // Names the card for the close button. A pointer or index would go stale when cards_ grows
        // or an earlier card is erased.
        std::uint64_t id = 0;
        AdCardRequest request;
        std::function<void(AdCardResult)> closed;
        double shownAt = 0.0;
        engine::Ref<engine::GameObject> view;
        engine::Ref<engine::Text> countdown;
        engine::Ref<engine::Image> bar;
        engine::Ref<engine::GameObject> closeButton;
    };

    Impl(engine::Engine& engine, BannerQuery banner, GrantWords grants)
        : engine_(engine), banner_(std::move(banner)), grants_(std::move(grants)) {}

    double Now() const { return engine_.time().realtimeSinceStartupAsDouble(); }

    // Computed from the clock instead of summed per frame, so skipped frames do not stretch the
    // wait. With 5 seconds shown at 100, time 103 leaves 2 and time 107 is clamped to 0.
    double SecondsLeft(const Card& card) const { return std::max(0.0, card.request.seconds - (Now() - card.shownAt)); }

    // Does nothing while the canvas lives. Otherwise it creates canvas, strip and ticking
    // component, then a view for each stored card. self_ must be set before the call, or the
    // component would get a null impl and never tick.
    void EnsureView() {
        if (canvas_) return;
        engine::Canvas& canvas = engine::UIBuilder::CreateCanvas(engine_, "AdCardCanvas", kSortingOrder);
        canvas.set_referenceResolution(kFrame);
        canvas.set_screenMatchMode(engine::Canvas::ScreenMatchMode::Expand);
        engine_.DontDestroyOnLoad(canvas.gameObject());
        // Set before the cards are built, because Build parents them to canvas_.
        canvas_ = &canvas;
        canvas.gameObject().AddComponent<AdCardView>().impl = self_.lock();

        engine::Image& strip = engine::UIBuilder::CreateImage(canvas.transform(), "BannerStrip", nullptr, kStrip);
        // A stand-in only: the game below keeps its presses.
        strip.set_raycastTarget(false);
        engine::RectTransform& stripRect = *strip.rectTransform();
        stripRect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
        stripRect.set_pivot({0.5f, 0.0f});
        stripRect.set_sizeDelta({0.0f, kBannerHeight});
        stripRect.set_anchoredPosition({0.0f, 0.0f});
        engine::Text& label =
            engine::UIBuilder::CreateText(strip.transform(), "Label", "Advertisement", 48, kStripText);
        label.set_alignment(engine::TextAnchor::MiddleCenter);
        label.set_fontStyle(engine::FontStyle::Bold);
        label.set_raycastTarget(false);
        engine::UIBuilder::Stretch(*label.rectTransform());
        // Hidden until a Tick finds the banner visible.
        strip.gameObject().SetActive(false);
        strip_ = &strip.gameObject();
        stripLabel_ = &label;

        // Cards made before the view was lost come back with it.
        for (Card& card : cards_) Build(card);
    }

    // Needs a live canvas. The card's Refs are overwritten, so the same card can be built again
    // after its view was lost; shownAt is left alone and the countdown goes on where it stood.
    void Build(Card& card) {
        engine::Transform& parent = canvas_->transform();
        engine::SpriteFactory& sprites = engine_.Subsystem<engine::UISystem>().sprites();

        // Takes every press: the game waits under the ad.
        engine::Image& page = engine::UIBuilder::CreateImage(parent, "AdCard", nullptr, kPage);
        engine::UIBuilder::Stretch(*page.rectTransform());
        engine::RectTransform& frame = engine::UIBuilder::CreateRect(page.transform(), "Frame");
        frame.set_sizeDelta(kFrame);
        engine::Transform& root = frame.transform();

        engine::Text& title = Line(root, "Title", "Advertisement", 110, kGold, {1000.0f, 160.0f}, 400.0f);
        title.set_fontStyle(engine::FontStyle::Bold);
        Line(root, "Kind", KindText(card.request, Grants(card.request)), 56, kLight, {920.0f, 220.0f}, 640.0f);

        // Two lines: "Reward earned! Close the ad to collect it" wraps on a narrow card.
        engine::Text& countdown = Line(root, "Countdown", "", 56, kLight, {920.0f, 160.0f}, 990.0f);
        engine::Image& track = engine::UIBuilder::CreateImage(root, "Track", nullptr, kTrack);
        track.set_raycastTarget(false);
        engine::RectTransform& trackRect = *track.rectTransform();
        trackRect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        trackRect.set_sizeDelta({700.0f, 28.0f});
        trackRect.set_anchoredPosition({0.0f, -1100.0f});
        engine::Image& bar = engine::UIBuilder::CreateImage(track.transform(), "Bar", nullptr, kGold);
        bar.set_raycastTarget(false);
        bar.set_type(engine::Image::Type::Filled);
        bar.set_fillMethod(engine::Image::FillMethod::Horizontal);
        bar.set_fillOrigin(engine::Image::Left);
        bar.set_fillAmount(0.0f);
        engine::UIBuilder::Stretch(*bar.rectTransform());

        // Where the advertiser's picture would be.
        engine::Image& creative = engine::UIBuilder::CreateImage(root, "Creative", sprites.RoundedRect(40), kTrack);
        creative.set_type(engine::Image::Type::Sliced);
        creative.set_raycastTarget(false);
        engine::RectTransform& creativeRect = *creative.rectTransform();
        creativeRect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        creativeRect.set_sizeDelta({760.0f, 460.0f});
        creativeRect.set_anchoredPosition({0.0f, -1480.0f});
        engine::Image& play = engine::UIBuilder::CreateImage(
            creative.transform(), "Play", sprites.IconSprite(engine::SpriteFactory::Icon::Play), kDim);
        play.set_raycastTarget(false);
        play.rectTransform()->set_sizeDelta({180.0f, 180.0f});

        // In the window's corner, where a player looks for it.
        engine::Image& close =
            engine::UIBuilder::CreateImage(page.transform(), "CloseButton", sprites.Circle(128), kCloseColor);
        engine::RectTransform& closeRect = *close.rectTransform();
        closeRect.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
        closeRect.set_sizeDelta({kCloseSize, kCloseSize});
        closeRect.set_anchoredPosition({-kCloseSize, -kCloseSize});
        engine::Image& cross = engine::UIBuilder::CreateImage(
            close.transform(), "Cross", sprites.IconSprite(engine::SpriteFactory::Icon::Cross), engine::Color::white());
        cross.set_raycastTarget(false);
        engine::UIBuilder::Stretch(*cross.rectTransform());
        engine::Button& button = close.gameObject().AddComponent<engine::Button>();
        button.set_targetGraphic(&close);
        // The listener holds Impl weakly and copies the id, so it neither keeps the state alive
        // nor relies on the card reference, which may dangle after Build returns.
        const std::weak_ptr<Impl> weak = self_;
        const std::uint64_t id = card.id;
        button.onClick.AddListener(&button, [weak, id] {
            if (auto impl = weak.lock()) impl->CloseCard(id);
        });
        // Refresh shows the button once no time is left; for a card of zero seconds that is
        // already at the end of Build.
        close.gameObject().SetActive(false);

        card.view = &page.gameObject();
        card.countdown = &countdown;
        card.bar = &bar;
        card.closeButton = &close.gameObject();
        // Fills in text and bar at once, so the card does not wait for the next Tick. The Refs
        // above must be set first, since Refresh works through them.
        Refresh(card);
    }

    void Refresh(Card& card) {
        const double left = SecondsLeft(card);
        if (engine::Text* t = card.countdown.get()) t->set_text(CountdownText(card.request.format, left));
        // The bar grows as time runs out: 2 of 5 seconds left gives 1 - 2/5 = 0.6. A card without
        // a duration gets a full bar, which also avoids dividing by zero.
        if (engine::Image* b = card.bar.get())
            b->set_fillAmount(card.request.seconds > 0.0 ? static_cast<float>(1.0 - left / card.request.seconds)
                                                         : 1.0f);
        if (engine::GameObject* c = card.closeButton.get())
            if (c->activeSelf() != (left <= 0.0)) c->SetActive(left <= 0.0);
    }

    void Tick() {
        for (Card& card : cards_) Refresh(card);
        // Without a banner query the default state is used.
        BannerState banner;
        if (banner_) banner = banner_();
        bannerShown_ = banner.visible;
        float reserve = 0.0f;
        if (engine::GameObject* strip = strip_.get()) {
            if (strip->activeSelf() != banner.visible) strip->SetActive(banner.visible);
            if (engine::Canvas* canvas = canvas_.get(); canvas && banner.visible) {
                // The cap applies on short canvases: a canvas height of 1080 allows at most 108
                // units, one of 1920 allows 192, and kBannerHeight wins if it is smaller.
                const float height = std::min(kBannerHeight, canvas->canvasSize().y * kBannerMaxShare);
                if (engine::RectTransform* rect = strip->GetComponent<engine::RectTransform>())
                    if (rect->sizeDelta().y != height) rect->set_sizeDelta({0.0f, height});
                // Converted from canvas units by the scale factor: 108 units at a scale of 0.5
                // reserve 54.
                reserve = height * canvas->scaleFactor();
            }
        }
        // The game's screens lay out above the strip, so it never covers a button.
        engine_.Subsystem<engine::UISystem>().ReserveBottom(reserve);
    }

    // Empty for other formats or without a grants function; KindText then falls back to its
    // general wording for rewarded ads.
    std::string Grants(const AdCardRequest& request) const {
        return grants_ && request.format == AdCardFormat::Rewarded ? grants_(request.placement) : std::string();
    }

    void Show(const AdCardRequest& request, std::function<void(AdCardResult)> closed) {
        Card card;
        card.id = nextId_++;
        card.request = request;
        card.closed = std::move(closed);
        card.shownAt = Now();
        // Stored before any building, because EnsureView builds from cards_ and a new card missing
        // there would get no view.
        cards_.push_back(std::move(card));
        if (!canvas_)
            EnsureView();  // builds every card, the new one too
        else
            Build(cards_.back());
    }

    // Refuses an id that is no longer listed or a card still counting down, so a repeated press on
    // a closed card returns false and its listener is called once.
    bool CloseCard(std::uint64_t id) {
        const auto it = std::find_if(cards_.begin(), cards_.end(), [id](const Card& c) { return c.id == id; });
        if (it == cards_.end() || SecondsLeft(*it) > 0.0) return false;
        // Moved out before erasing, since the iterator dies with the erase while the view and the
        // listener are still needed below. The listener may then call Show and change cards_
        // without disturbing this method.
        Card card = std::move(*it);
        cards_.erase(it);
        if (engine::GameObject* view = card.view.get()) engine_.Destroy(*view);
        // After the presenter is gone, the last card to close takes the canvas with it.
        if (retired_ && cards_.empty()) DropView();
        // Last: the listener may show the next ad at once.
        if (card.closed) card.closed(AdCardResult::Watched);
        return true;
    }

    // With cards still up, the canvas stays and its component keeps this object alive; CloseCard
    // then finishes the cleanup.
    void Retire() {
        retired_ = true;
        if (cards_.empty()) DropView();
    }

    void DropView() {
        if (engine::Canvas* c = canvas_.get()) engine_.Destroy(c->gameObject());
        canvas_ = nullptr;
        // The reserved space is reset if the last Tick saw a banner, as no further Tick will do
        // it. FindSubsystem may return null, which is tolerated here.
        if (bannerShown_)
            if (engine::UISystem* ui = engine_.FindSubsystem<engine::UISystem>()) ui->ReserveBottom(0.0f);
    }

    engine::Engine& engine_;
    BannerQuery banner_;
    GrantWords grants_;
    // Weak, because a shared_ptr to itself would keep the object alive forever.
    std::weak_ptr<Impl> self_;
    engine::Ref<engine::Canvas> canvas_;
    engine::Ref<engine::GameObject> strip_;
    engine::Ref<engine::Text> stripLabel_;
    std::vector<Card> cards_;
    // Starts at 1, so a shown card's id differs from the default 0 of a fresh Card.
    std::uint64_t nextId_ = 1;
    bool bannerShown_ = false;
    bool retired_ = false;
};

void AdCardView::Update() {
    if (impl) impl->Tick();
}

WindowAdCard::WindowAdCard(engine::Engine& engine, BannerQuery banner, GrantWords grants)
    : impl_(std::make_shared<Impl>(engine, std::move(banner), std::move(grants))) {
    // Must come before EnsureView, which locks self_ for the component. Impl's own constructor
    // could not do this, as no shared_ptr owns the object yet at that point.
    impl_->self_ = impl_;
    impl_->EnsureView();
}

// Does not close open cards: they stay on screen, and their listeners are still called when they
// are closed.
WindowAdCard::~WindowAdCard() { impl_->Retire(); }

void WindowAdCard::Show(const AdCardRequest& request, std::function<void(AdCardResult)> closed) {
    impl_->Show(request, std::move(closed));
}

int WindowAdCard::showing() const { return static_cast<int>(impl_->cards_.size()); }

// Returns 0 both for a finished card and for no card at all, so closable checks separately that a
// card exists.
double WindowAdCard::secondsLeft() const {
    return impl_->cards_.empty() ? 0.0 : impl_->SecondsLeft(impl_->cards_.back());
}

bool WindowAdCard::closable() const { return !impl_->cards_.empty() && secondsLeft() <= 0.0; }

// Acts on the newest card under the same rule as the button: false while it counts down or when
// there is none.
bool WindowAdCard::Close() { return !impl_->cards_.empty() && impl_->CloseCard(impl_->cards_.back().id); }

// The state seen by the latest Tick, so it can lag behind the banner query by a frame.
bool WindowAdCard::bannerShown() const { return impl_->bannerShown_; }

std::string WindowAdCard::kindText() const {
    if (impl_->cards_.empty()) return {};
    const AdCardRequest& top = impl_->cards_.back().request;
    return KindText(top, impl_->Grants(top));
}

std::string WindowAdCard::countdownText() const {
    if (impl_->cards_.empty()) return {};
    const Impl::Card& top = impl_->cards_.back();
    return CountdownText(top.request.format, impl_->SecondsLeft(top));
}

// Null when the canvas has been lost; the next Show builds a new one.
engine::Canvas* WindowAdCard::canvas() const { return impl_->canvas_.get(); }

std::string WindowAdCard::KindText(const AdCardRequest& request, const std::string& grants) {
    switch (request.format) {
        case AdCardFormat::Rewarded:
            return grants.empty() ? "Watch the video to earn your reward" : "Watch the video to get " + grants;
        case AdCardFormat::Interstitial:
            return "The game goes on after this ad";
        case AdCardFormat::AppOpen:
            return "Your game starts after this ad";
    }
    // Reached only with a value outside the listed formats.
    return {};
}

// The small subtraction absorbs floating-point noise: 3.0000000001 gives 3, not 4, while 2.3 gives
// 3 and 0.2 gives 1. For 0 the ceiling of -1e-9 is zero, which selects the finished wording.
std::string WindowAdCard::CountdownText(AdCardFormat format, double secondsLeft) {
    // Whole seconds, rounded up: "1s" until the very end.
    const long long whole = static_cast<long long>(std::ceil(secondsLeft - 1e-9));
    if (format == AdCardFormat::Rewarded)
        return whole > 0 ? "Reward in " + std::to_string(whole) + "s" : "Reward earned! Close the ad to collect it";
    return whole > 0 ? "You can close the ad in " + std::to_string(whole) + "s" : "You can close the ad now";
}

}  // namespace sdk
