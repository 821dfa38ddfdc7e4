/*
 * Edits a single line of text from keyboard input and mirrors it into a Text, a placeholder and a
 * blinking caret. Selection starts an edit through ActivateInputField, and Update then feeds typed
 * characters and keys to it until submit, cancel or loss of selection ends it. Changes to the text
 * go through SetText, which cleans the string, keeps the caret in range, refreshes the view and
 * notifies. The text is stored as UTF-8, while the caret and the character limit count code
 * points.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

constexpr float kCaretWidth = 3.0f;

bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }

// Decoding gives one element per code point, so editing by index cannot split a multi-byte
// character.
std::u32string ToU32(const std::string& s) {
    const std::vector<char32_t> v = Utf8::Decode(s);
    return std::u32string(v.begin(), v.end());
}

std::string ToUtf8(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) Utf8::Append(out, c);
    return out;
}

}  // namespace

void InputField::set_characterLimit(int limit) {
    // Zero means no limit, and negative values become zero. Running the current text through
    // SetText trims it at once if it is now too long.
    characterLimit_ = std::max(0, limit);
    SetText(text_, true);
}

void InputField::set_textComponent(Text* text) {
    textComponent_ = text;
    // What is typed is shown as typed, never read as markup.
    if (text) text->set_supportRichText(false);
    UpdateView();
}

void InputField::set_placeholder(Graphic* graphic) {
    placeholder_ = graphic;
    UpdateView();
}

void InputField::set_caretPosition(int position) {
    caret_ = std::clamp(position, 0, static_cast<int>(Utf8::Length(text_)));
    // Restarting the blink makes the caret visible right after it moves.
    blinkStart_ = engine().time().unscaledTime();
}

void InputField::SetText(std::string text, bool notify) {
    std::u32string cps = ToU32(text);
    std::erase_if(cps, [](char32_t c) { return c == '\n' || c == '\r'; });
    if (characterLimit_ > 0 && cps.size() > static_cast<std::size_t>(characterLimit_))
        cps.resize(static_cast<std::size_t>(characterLimit_));
    std::string clean = ToUtf8(cps);
    // Clamped before the early return below, against the new length: a caret at 5 in a text cut to
    // two characters moves to 2.
    caret_ = std::clamp(caret_, 0, static_cast<int>(cps.size()));
    if (clean == text_) return;
    text_ = std::move(clean);
    // The text and view are updated before the event, so listeners see the new state. Setting an
    // identical text sends nothing.
    UpdateView();
    if (notify) onValueChanged.Dispatch(text_);
}

bool InputField::Accepts(char32_t c, const std::u32string& current, std::size_t at) const {
    // Rejects control characters, including DEL and the range 0x80 to 0x9F, for every content
    // type.
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) return false;
    // A minus may only go in at the very front, and only if none is there yet.
    const bool minusOk = c == '-' && at == 0 && (current.empty() || current.front() != '-');
    switch (contentType_) {
        case ContentType::Standard:
            return true;
        case ContentType::IntegerNumber:
            return IsDigit(c) || minusOk;
        case ContentType::DecimalNumber:
            return IsDigit(c) || minusOk || (c == '.' && current.find(U'.') == std::u32string::npos);
        case ContentType::Alphanumeric:
            return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    }
    return false;
}

void InputField::Insert(const std::string& typed) {
    // One change per character, as if each were a key press of its own.
    for (char32_t c : ToU32(typed)) {
        if (c == '\b') {
            Backspace();
            continue;
        }
        // Read afresh for each character, because a listener called by SetText may have changed
        // the text or the caret in between.
        std::u32string cps = ToU32(text_);
        const auto at = static_cast<std::size_t>(std::clamp(caret_, 0, static_cast<int>(cps.size())));
        if (characterLimit_ > 0 && cps.size() >= static_cast<std::size_t>(characterLimit_)) break;
        if (!Accepts(c, cps, at)) continue;
        cps.insert(at, 1, c);
        // The caret moves before SetText so that listeners already see its new place. Typing b
        // into "ac" with the caret at 1 gives "abc" and a caret of 2.
        caret_ = static_cast<int>(at) + 1;
        blinkStart_ = engine().time().unscaledTime();
        SetText(ToUtf8(cps), true);
    }
}

void InputField::Backspace() {
    if (caret_ <= 0) return;
    std::u32string cps = ToU32(text_);
    const auto at = static_cast<std::size_t>(std::min(caret_, static_cast<int>(cps.size())));
    if (at == 0) return;
    cps.erase(at - 1, 1);
    // Set before SetText, which would otherwise only clamp the old caret to the shorter text and
    // leave it one too far right in mid-text.
    caret_ = static_cast<int>(at) - 1;
    blinkStart_ = engine().time().unscaledTime();
    SetText(ToUtf8(cps), true);
}

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable()) return;
    // Set before Select, so that an OnSelect arriving from it finds the field focused and returns
    // at the guard above.
    focused_ = true;
    // Kept so that a cancelled edit can be put back.
    original_ = text_;
    caret_ = static_cast<int>(Utf8::Length(text_));
    blinkStart_ = engine().time().unscaledTime();
    UISystem& ui = engine().Subsystem<UISystem>();
    if (ui.eventSystem().currentSelectedGameObject() != &gameObject()) Select();
    UpdateView();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event goes out, so a listener that ends the edit again does nothing and
    // onEndEdit is sent once per edit.
    focused_ = false;
    UpdateView();
    onEndEdit.Dispatch(text_);
}

void InputField::EndEdit(bool cancelled) {
    if (!focused_) return;
    // Restored first, so onEndEdit reports the original text after a cancel. The focus is dropped
    // before the selection is cleared, which makes a resulting OnDeselect harmless to the edit.
    if (cancelled) SetText(original_, true);
    DeactivateInputField();
    if (UISystem* ui = engine().FindSubsystem<UISystem>();
        ui && ui->eventSystem().currentSelectedGameObject() == &gameObject())
        ui->eventSystem().SetSelectedGameObject(nullptr);
}

void InputField::OnPointerDown(PointerEventData& eventData) {
    // Recorded before the base class handles the press, since a selection made there would focus
    // the field. A click that only gives focus therefore leaves the caret at the end, and a later
    // one places it.
    focusedAtPress_ = focused_;
    Selectable::OnPointerDown(eventData);
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    if (!focused_ || !focusedAtPress_) return;
    // Put the caret at the nearest character boundary on the clicked line.
    Text* t = textComponent_.get();
    RectTransform* rt = t ? t->rectTransform() : nullptr;
    Vector2 local;
    if (!rt || !rt->ScreenPointToLocal(eventData.position, local)) return;
    const int n = static_cast<int>(Utf8::Length(text_));
    int best = n;
    float bestDistance = 1e30f;
    // There is one more boundary than there are characters. With boundaries at x 0, 10 and 20, a
    // click at 14 picks index 1; a tie keeps the earlier one.
    for (int i = 0; i <= n; ++i) {
        const float d = std::abs(t->CaretPosition(i).x - local.x);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    set_caretPosition(best);
}

void InputField::OnSelect(PointerEventData& eventData) {
    Selectable::OnSelect(eventData);
    ActivateInputField();
}

void InputField::OnDeselect(PointerEventData& eventData) {
    Selectable::OnDeselect(eventData);
    DeactivateInputField();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
    if (Image* caret = caretImage_.get()) caret->set_enabled(false);
}

void InputField::Update() {
    if (!focused_) return;
    const Input& in = engine().Subsystem<Input>();
    std::string typed = in.inputString();
    bool submit = false;
    // Only what precedes the first line break is typed, then the edit is submitted: "12\n34"
    // inserts 12 and ends.
    if (const auto nl = typed.find_first_of("\r\n"); nl != std::string::npos) {
        typed.resize(nl);
        submit = true;
    }
    if (!typed.empty()) Insert(typed);
    if (in.GetKeyDown(KeyCode::Backspace)) Backspace();
    if (in.GetKeyDown(KeyCode::LeftArrow)) set_caretPosition(caret_ - 1);
    if (in.GetKeyDown(KeyCode::RightArrow)) set_caretPosition(caret_ + 1);
    // Checked before submit, so Escape wins when both arrive in the same frame.
    if (in.GetKeyDown(KeyCode::Escape)) {
        EndEdit(true);
        return;
    }
    if (submit || in.GetKeyDown(KeyCode::Return)) EndEdit(false);
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    // Runs every frame because the blink depends on time, not on an edit.
    UpdateView();
}

bool InputField::caretVisible() const {
    if (!focused_) return false;
    if (blinkRate_ <= 0.0f) return true;
    const float period = 1.0f / blinkRate_;
    const float t = engine().time().unscaledTime() - blinkStart_;
    // Visible for the first half of each period: a rate of 0.5 gives a period of 2 seconds, one
    // shown and one hidden. A rate of zero or less keeps the caret steady.
    return std::fmod(std::max(0.0f, t), period) < period * 0.5f;
}

void InputField::UpdateView() {
    Text* t = textComponent_.get();
    if (t && t->text() != text_) t->set_text(text_);
    if (Graphic* p = placeholder_.get()) p->set_enabled(text_.empty());
    if (!t) return;
    Image* caret = caretImage_.get();
    // The caret object is made on the first focus and reused afterwards, as a child of the text
    // object so that it moves with it.
    if (!caret && focused_) {
        GameObject& go = engine().CreateGameObject("Caret", &t->transform());
        RectTransform& rt = go.AddComponent<RectTransform>();
        caret = &go.AddComponent<Image>();
        // Keeps the caret from catching presses meant for the field.
        caret->set_raycastTarget(false);
        // Anchoring to the lower left corner means positions below are measured from there, with
        // the pivot at the caret's bottom centre.
        rt.SetAnchors({0, 0}, {0, 0});
        rt.set_pivot({0.5f, 0.0f});
        caretImage_ = caret;
    }
    if (!caret) return;
    const bool show = caretVisible();
    if (caret->enabled() != show) caret->set_enabled(show);
    if (!show) return;
    Font& font = engine().Subsystem<UISystem>().fonts().Get(t->fontStyle());
    const float size = static_cast<float>(t->fontSize());
    const Vector2 at = t->CaretPosition(caret_);
    const Rect r = t->rectTransform()->rect();
    RectTransform* crt = caret->rectTransform();
    crt->set_sizeDelta({kCaretWidth, font.lineHeight() * size});
    // Subtracting the rectangle's origin converts from the text's own space to that corner: with
    // r.x at -100, a caret at -60 sits 40 from the left edge. The descent is negative, so the
    // caret starts below the baseline.
    crt->set_anchoredPosition({at.x - r.x, at.y + font.metrics().descent * size - r.y});
    Color c = t->color();
    // The caret takes the text's colour but stays opaque even when the text is faded.
    c.a = 1.0f;
    caret->set_color(c);
}

}  // namespace engine
