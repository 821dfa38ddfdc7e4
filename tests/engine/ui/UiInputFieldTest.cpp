#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::InputField;
using engine::KeyCode;
using engine::UIBuilder;
using uitest::Screen;
using uitest::UiTest;

class UiInputTest : public UiTest {
protected:
    UiInputTest() : field(UIBuilder::CreateInputField(MakeCanvas("c").transform(), "name", "Your name")) {
        field.onValueChanged.AddListener(&field, [this](const std::string& s) { changes.push_back(s); });
        field.onEndEdit.AddListener(&field, [this](const std::string& s) { ended.push_back(s); });
        Step();
    }
    // The engine outlives these members and ends a focused edit as it goes.
    ~UiInputTest() override {
        field.onValueChanged.RemoveAll();
        field.onEndEdit.RemoveAll();
    }
    void Type(const std::string& text) {
        input.QueueText(text);
        Step();
    }
    void Key(KeyCode k) {
        input.QueueKeyDown(k);
        Step();
        input.QueueKeyUp(k);
        Step();
    }
    InputField& field;
    std::vector<std::string> changes;
    std::vector<std::string> ended;
};

TEST_F(UiInputTest, UiInputTypingBackspaceAndTheLimit) {
    Type("ignored");  // not focused yet
    EXPECT_EQ(field.text(), "");
    Click(Screen(0, 0));
    ASSERT_TRUE(field.isFocused());
    EXPECT_TRUE(ui.wantsTextInput());
    Type("Bob");
    Type("\xC3\xA9");  // é, two bytes, one character
    EXPECT_EQ(field.text(), "Bob\xC3\xA9");
    EXPECT_EQ(field.textComponent()->text(), field.text());
    Key(KeyCode::Backspace);
    EXPECT_EQ(field.text(), "Bob");  // the whole character went
    field.set_characterLimit(5);
    Type("bylongername");
    EXPECT_EQ(field.text(), "Bobby");
    Key(KeyCode::LeftArrow);
    Key(KeyCode::LeftArrow);
    Key(KeyCode::Backspace);
    EXPECT_EQ(field.text(), "Boby");
    EXPECT_EQ(field.caretPosition(), 2);
    Type("\x01\x1B");  // control characters are not text
    EXPECT_EQ(field.text(), "Boby");
    const std::vector<std::string> want = {"B", "Bo", "Bob", "Bob\xC3\xA9", "Bob", "Bobb", "Bobby", "Boby"};
    EXPECT_EQ(changes, want);
    // A limit below the current length cuts the text.
    field.set_characterLimit(2);
    EXPECT_EQ(field.text(), "Bo");
}

TEST_F(UiInputTest, UiInputEndsEditOnReturnOrAPressElsewhereAndEscapeRestores) {
    Click(Screen(0, 0));
    Type("Ann");
    Key(KeyCode::Return);
    EXPECT_FALSE(field.isFocused());
    EXPECT_FALSE(ui.wantsTextInput());
    EXPECT_EQ(ended, (std::vector<std::string>{"Ann"}));

    Click(Screen(0, 0));
    Type("ie");
    Click(Screen(0, 600));  // a press on nothing
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(ended.back(), "Annie");

    Click(Screen(0, 0));
    Type("xyz");
    Key(KeyCode::Escape);
    EXPECT_EQ(field.text(), "Annie");
    EXPECT_EQ(ended.back(), "Annie");
    EXPECT_EQ(ended.size(), 3u);
}

// A phone puts the caret after the name when the field is tapped, wherever the tap
// lands; only a tap on the field being edited moves the caret inside the word.
TEST_F(UiInputTest, UiInputTheFocusingPressLeavesTheCaretAtTheEnd) {
    field.set_text("Player");
    Step();
    const engine::Vector2 insideTheWord = Screen(-250, 0);  // over "Pl|ayer"
    Click(insideTheWord);
    ASSERT_TRUE(field.isFocused());
    EXPECT_EQ(field.caretPosition(), 6);
    Type("Zed");
    EXPECT_EQ(field.text(), "PlayerZed");

    Click(insideTheWord);
    ASSERT_TRUE(field.isFocused());
    EXPECT_GT(field.caretPosition(), 0);
    EXPECT_LT(field.caretPosition(), 6);
}

TEST_F(UiInputTest, UiInputPlaceholderCaretAndNumbers) {
    EXPECT_TRUE(field.placeholder()->enabled());
    Click(Screen(0, 0));
    Type("7");
    EXPECT_FALSE(field.placeholder()->enabled());
    EXPECT_TRUE(field.caretVisible());
    Step(40);  // more than half a blink (0.85 per second) later
    EXPECT_FALSE(field.caretVisible());
    Key(KeyCode::Backspace);
    EXPECT_TRUE(field.placeholder()->enabled());
    EXPECT_TRUE(field.caretVisible());  // editing restarts the blink

    field.set_contentType(InputField::ContentType::IntegerNumber);
    Type("-1a2-3");
    EXPECT_EQ(field.text(), "-123");
    // A typed newline ends the edit like Return.
    Type("4\n5");
    EXPECT_EQ(field.text(), "-1234");
    EXPECT_FALSE(field.isFocused());
    // Typed text is shown as typed, markup and all.
    field.set_contentType(InputField::ContentType::Standard);
    field.set_text("<b>x</b>");
    Step();
    EXPECT_EQ(field.textComponent()->layout().glyphs.size(), 8u);
}

}  // namespace
