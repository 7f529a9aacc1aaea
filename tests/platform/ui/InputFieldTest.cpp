// The one-line text field for the player's name.
#include "platform/ui/InputField.h"

#include <memory>

#include "UiFixture.h"
#include "platform/ui/Text.h"

namespace {

// Drives a name field with simulated clicks and keys and checks the text it keeps, the label it
// shows and the edits it reports as ended. The constructor builds the field with its label and
// hint in the middle of a canvas. Each test then selects it with Click(centre), sends input
// through Type or Key, and reads text() and the ended list. Text sent while the field is not
// focused is dropped, so the click has to come first.
class InputFieldTest : public UiFixture {
protected:
    InputFieldTest() {
        GameObject* root = MakeCanvas("c")->gameObject();
        RectTransform* rt = MakeRect(root, "own name", {0.5f, 0.5f}, {}, {300, 60});
        Add<Image>(rt);
        field = Add<InputField>(rt);
        RectTransform* label = MakeStretch(rt->gameObject(), "label");
        field->textComponent = Add<Text>(label);
        RectTransform* hint = MakeStretch(rt->gameObject(), "placeholder");
        field->placeholder = Add<Text>(hint);
        field->characterLimit = 12;
        // The world is torn down after this fixture's members, and a focused field ends its edit as
        // it goes: the record it writes to outlives the fixture.
        field->onEndEdit.Subscribe([record = endedRecord](const std::string& s) { record->push_back(s); });
    }
    void Type(const std::string& s) {
        driver().TypeText(s);
        Step();
    }
    // Press and release each get their own Step, so the key is seen going down before it comes up.
    void Key(KeyCode k) {
        driver().PressKey(k);
        Step();
        driver().ReleaseKey(k);
        Step();
    }
    InputField* field;
    // Must stay declared above ended, which binds to the vector this points to; members are
    // initialised in declaration order.
    std::shared_ptr<std::vector<std::string>> endedRecord = std::make_shared<std::vector<std::string>>();
    const std::vector<std::string>& ended = *endedRecord;
    const Vector2 centre{640, 360};
};

TEST_F(InputFieldTest, TypingGoesInOnlyOnceTheFieldIsSelected) {
    Type("ignored");
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(field->placeholder->enabled());
    Click(centre);
    EXPECT_TRUE(field->isFocused());
    Type("Tol");
    Type("br\xC3\xA9");
    EXPECT_EQ(field->text(), "Tolbr\xC3\xA9");
    EXPECT_FALSE(field->placeholder->enabled());
    Key(KeyCode::Backspace);  // takes the whole two-byte letter
    EXPECT_EQ(field->text(), "Tolbr");
    Key(KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Tolbr"}));
    Type("x");
    EXPECT_EQ(field->text(), "Tolbr");
}

TEST_F(InputFieldTest, ThePlayersTextIsPlainAndLimited) {
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {
        {"a name far too long for it", "a name far t"},
        {"two\nlines\ttab", "twolinestab"},
        {"bad \xFF byte", "bad \xEF\xBF\xBD byte"},
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"},  // 12 letters, not bytes
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.typed);
        // The cases share one field, so it is emptied first: text left by the last case would use
        // up the limit of 12.
        field->SetText("");
        Click(centre);
        Type(c.typed);
        EXPECT_EQ(field->text(), c.kept);
    }
}

TEST_F(InputFieldTest, MarkupTypedByThePlayerShowsAsTyped) {
    // Zero means no limit here: the 16 characters typed below would be cut at the fixture's 12.
    field->characterLimit = 0;
    Click(centre);
    Type("<color=#FF0000>X");
    EXPECT_EQ(field->text(), "<color=#FF0000>X");
    // Only the label's copy is escaped; text() keeps the raw characters.
    EXPECT_EQ(field->textComponent->text, "&lt;color=#FF0000>X");
}

TEST_F(InputFieldTest, APressElsewhereEndsTheEdit) {
    Click(centre);
    Type("Ana");
    // The field covers x 490 to 790 and y 330 to 390, so this press misses it.
    Click({10, 10});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Ana"}));
}

}  // namespace
