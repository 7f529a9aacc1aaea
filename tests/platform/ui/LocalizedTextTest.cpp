// Labels bound to localisation terms.
#include "platform/ui/LocalizedText.h"

#include "UiFixture.h"
#include "platform/localization/Localization.h"
#include "platform/ui/Text.h"

namespace {

// Checks that a label bound to a term shows that term in the current language and changes with it.
// SetUp loads an English and a Spanish table, then puts the binding on the same object as the
// label it writes to.
class LocalizedTextTest : public UiFixture {
protected:
    void SetUp() override {
        // Loading sits in SetUp because a fatal ASSERT cannot be used in a constructor.
        ASSERT_TRUE(Localization::LoadTable(
            R"({"language": "English", "terms": {"hide": "Hide", "coins_message": "You have {0} coins"}})", "en"));
        ASSERT_TRUE(Localization::LoadTable(
            R"({"language": "Spanish", "terms": {"hide": "Esconder", "coins_message": "Tienes {0} monedas"}})", "es"));
        GameObject* root = MakeCanvas("c")->gameObject();
        RectTransform* rt = MakeStretch(root, "label");
        label = Add<Text>(rt);
        binding = Add<LocalizedText>(rt);
    }
    Text* label = nullptr;
    LocalizedText* binding = nullptr;
};

TEST_F(LocalizedTextTest, TheLabelShowsTheTermAndFollowsTheLanguage) {
    binding->SetTerm("coins_message", "3");
    EXPECT_EQ(label->text, "You have 3 coins");
    Localization::SetCurrentLanguage("Spanish");
    // The argument "3" is kept by the binding and filled in again after the switch.
    EXPECT_EQ(label->text, "Tienes 3 monedas");
    binding->SetTerm("hide");
    EXPECT_EQ(label->text, "Esconder");
}

TEST_F(LocalizedTextTest, ASwitchedOffBindingLeavesTheLabelToTheCode) {
    binding->SetTerm("hide");
    binding->SetEnabled(false);
    label->text = "GOD";
    Localization::SetCurrentLanguage("Spanish");
    EXPECT_EQ(label->text, "GOD");
    // Switching the binding back on rewrites the label at once, in the language chosen while it
    // was off.
    binding->SetEnabled(true);
    EXPECT_EQ(label->text, "Esconder");
}

}  // namespace
