#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/relay/Relay.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class Image;
class Text;

// A one-line text box. A press focuses it (it becomes the selected object);
// while focused it takes the frame's typed text from Input at the caret,
// Backspace deletes before the caret, the arrow keys move it, Return ends
// the edit and Escape ends it with the text put back as it was. A press
// elsewhere ends the edit too. The press that focuses the field leaves the
// caret at the end of the text, as a phone's keyboard does; a click on a
// field already being edited moves the caret to the nearest character. The text never grows past the character
// limit (0: no limit), counted in characters, not bytes. onValueChanged
// follows every change; onEndEdit gets the text when editing ends.
class InputField final : public Selectable, public IPointerClickHandler {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric };

    InputField() = default;

    const std::string& text() const { return text_; }
    void set_text(std::string text) { SetText(std::move(text), true); }
    void SetTextWithoutNotify(std::string text) { SetText(std::move(text), false); }
    int characterLimit() const { return characterLimit_; }
    void set_characterLimit(int limit);
    ContentType contentType() const { return contentType_; }
    void set_contentType(ContentType t) { contentType_ = t; }

    Text* textComponent() const { return textComponent_.get(); }
    void set_textComponent(Text* text);
    Graphic* placeholder() const { return placeholder_.get(); }
    void set_placeholder(Graphic* graphic);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();
    // In characters from the start.
    int caretPosition() const { return caret_; }
    void set_caretPosition(int position);
    float caretBlinkRate() const { return blinkRate_; }
    void set_caretBlinkRate(float perSecond) { blinkRate_ = perSecond; }
    // Whether the caret shows this frame (focused and in the visible half of a blink).
    bool caretVisible() const;

    Relay<std::string> onValueChanged;
    Relay<std::string> onEndEdit;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnSelect(PointerEventData& eventData) override;
    void OnDeselect(PointerEventData& eventData) override;

protected:
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    void SetText(std::string text, bool notify);
    bool Accepts(char32_t c, const std::u32string& current, std::size_t at) const;
    void Insert(const std::string& typed);
    void Backspace();
    void EndEdit(bool cancelled);
    void UpdateView();

    std::string text_;
    int characterLimit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    Ref<Image> caretImage_;
    bool focused_ = false;
    // The field was being edited already when the current press went down.
    bool focusedAtPress_ = false;
    int caret_ = 0;
    float blinkRate_ = 0.85f;
    float blinkStart_ = 0.0f;
    std::string original_;
};

}  // namespace engine
