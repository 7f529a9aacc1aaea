// The message line's timing: 5 s by default, -1 stays, a new message re-arms the hide.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/localization/Localization.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/Text.h"
#include "screens/MessagesManager.h"
#include "support/TestWorld.h"

namespace {

// Sets up a message box with its label and translation binding by hand, shows messages through the
// static calls of MessagesManager and advances time to see when the box hides. The manager sits on
// the root object and the box is its child, so hiding the box leaves the manager active. A message
// either arms a hide or stays, and in both cases it replaces the hide left by the one before.
class MessageLineTest : public TestWorld {
protected:
    MessageLineTest() {
        // "count" carries its mark twice and "plain" has none, for the test of the value's
        // replacement.
        Localization::LoadTable(R"({"language":"English","terms":{"a":"First","b":"Second","count":"{0} of {0} left","plain":"No marks"}})",
                                "test");
        Localization::SetCurrentLanguage("English");
        GameObject* root = Make("Messages");
        GameObject* box = Make("msgContent");
        box->transform().SetParent(&root->transform(), false);
        GameObject* words = Make("label");
        words->transform().SetParent(&box->transform(), false);
        label = words->AddComponent<Text>();
        binding = words->AddComponent<LocalizedText>();
        box->SetActive(false);
        messages = root->AddComponent<MessagesManager>();
        messages->msgContent = box;
        messages->label = label;
        messages->messageLocalize = binding;
    }
    bool Shown() { return messages->IsShown(); }

    MessagesManager* messages;
    Text* label;
    LocalizedText* binding;
};

TEST_F(MessageLineTest, EachFormHidesAfterItsTime) {
    struct Case {
        const char* what;
        std::function<void()> show;
        float shownUntil;  // s; the box is checked just before and just after
    };
    // Only -1 means stay: -2 counts as no time at all, so its box is already gone at the first
    // check.
    const Case cases[] = {
        {"default", [] { MessagesManager::ShowMessage("a"); }, 5.0f},
        {"seconds", [] { MessagesManager::ShowMessage("a", 2.0f); }, 2.0f},
        {"with a value", [] { MessagesManager::ShowMessage("count", "3", 1.5f); }, 1.5f},
        {"custom text", [] { MessagesManager::ShowCustomMessage("A door slams."); }, 5.0f},
        {"other negative", [] { MessagesManager::ShowMessage("a", -2.0f); }, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.show();
        if (c.shownUntil > 0) {
            // For the default this looks at 4.9 s and, after the next step, at 5.1 s. A time of
            // zero has no moment before it, so that check is skipped.
            Advance(c.shownUntil - 0.1f);
            EXPECT_TRUE(Shown());
        }
        Advance(0.2f);
        EXPECT_FALSE(Shown());
    }
}

TEST_F(MessageLineTest, MinusOneStaysUntilHiddenOrReplacedByATimedMessage) {
    MessagesManager::ShowMessage("a", MessagesManager::kKeep);
    Advance(60.0f);
    EXPECT_TRUE(Shown());
    MessagesManager::HideMessage();
    EXPECT_FALSE(Shown());

    MessagesManager::ShowMessage("a", MessagesManager::kKeep);
    MessagesManager::ShowMessage("b", 1.0f);
    // The kept message must not leave its "stay" behind: the second one hides after its own
    // second.
    Advance(1.1f);
    EXPECT_FALSE(Shown());
}

TEST_F(MessageLineTest, ASecondMessageGetsItsFullTimeAndTheFirstTimerNeverCutsItShort) {
    MessagesManager::ShowMessage("a");
    Advance(3.0f);
    MessagesManager::ShowMessage("b");
    EXPECT_EQ(label->text, "Second");
    // The first message's hide was due at 5 s and the second's is due at 3 + 5 = 8 s. Still shown
    // at 7.9 s and gone at 8.1 s proves that just the later one counts.
    Advance(4.9f);  // 7.9 s after the first
    EXPECT_TRUE(Shown());
    Advance(0.2f);
    EXPECT_FALSE(Shown());

    // A kept message cancels the pending hide of the one before.
    MessagesManager::ShowMessage("a", 1.0f);
    MessagesManager::ShowMessage("b", MessagesManager::kKeep);
    // Twice the first message's time, so a hide still pending from it would have closed the box.
    Advance(2.0f);
    EXPECT_TRUE(Shown());
}

TEST_F(MessageLineTest, TheValueReplacesEveryMarkAndATranslationWithoutOneShowsUnchanged) {
    MessagesManager::ShowMessage("count", "3", 5.0f);
    EXPECT_EQ(label->text, "3 of 3 left");
    MessagesManager::ShowMessage("plain", "3", 5.0f);
    EXPECT_EQ(label->text, "No marks");
}

TEST_F(MessageLineTest, ACustomTextIsNotOverwrittenByTheTermBindingAndATermAfterItIsTranslated) {
    MessagesManager::ShowCustomMessage("Room <b>4</b>");
    EXPECT_FALSE(binding->enabled());
    // A refresh is what would write the binding's term over the label; while the binding is
    // disabled it must leave the custom text alone.
    binding->Refresh();
    EXPECT_EQ(label->text, "Room <b>4</b>");
    MessagesManager::ShowMessage("a");
    // Showing a term has to switch the binding back on, or the label would stay with the custom
    // text's state.
    EXPECT_TRUE(binding->enabled());
    EXPECT_EQ(label->text, "First");
}

}  // namespace
