// The menus' check box: its three looks, what a tap does and stores for each kind of setting, and the
// markers of the record-mode and skip-intro boxes.
#include "screens/CustomCheckBoxBehaviour.h"

#include <gtest/gtest.h>

#include "foundation/VariablesGlobales.h"
#include "platform/render/QualitySettings.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/LanguageUIController.h"
#include "screens/QualityMenuManager.h"
#include "support/TestWorld.h"

namespace {
using V = VariablesGlobales;
using Type = CustomCheckBoxBehaviour::CheckBoxType;
using Look = CustomCheckBoxBehaviour::CheckBoxActivationType;

// The boxes are assembled by hand from the parts the behaviour uses, so each test picks only the
// setting kind and the look. Every test taps or selects through the box's public calls and then
// reads back its state, picture, label colour or marker.
class CheckBoxTest : public TestWorld {
protected:
    // A box on a button with its graphic, label and two more children (the marker and a notice).
    CustomCheckBoxBehaviour* MakeBox(Type type, Look look = Look::Check) {
        GameObject* go = Make("box");
        go->AddComponent<RectTransform>();
        go->AddComponent<Button>();
        GameObject* graphic = Child(go, "graphic");
        graphic->AddComponent<RectTransform>();
        // "before" is neither the checked nor the unchecked picture, so a test can tell a graphic
        // that was left alone from one that was swapped.
        graphic->AddComponent<Image>()->sprite = "before";
        GameObject* label = Child(go, "label");
        // Creation order matters: graphic, label, marker and notice become children 0 to 3, and
        // MarkerShown looks the marker up as child 2. A child added ahead of it would make that
        // lookup read the wrong object.
        Child(go, "marker")->SetActive(false);
        Child(go, "notice")->SetActive(false);
        auto* box = go->AddComponent<CustomCheckBoxBehaviour>();
        box->type = type;
        box->activationType = look;
        box->graphic = graphic;
        box->text = label->AddComponent<Text>();
        box->checkedSprite = "on";
        box->notCheckedSprite = "off";
        box->normalColor = Color(0.5f, 0.5f, 0.5f, 1);
        box->selectedColor = Color(1, 1, 1, 1);
        return box;
    }
    GameObject* Child(GameObject* parent, const char* name) {
        GameObject* c = Make(name);
        c->transform().SetParent(&parent->transform(), false);
        return c;
    }
    // The tap goes through the button, so a pass also shows that the box is wired to its button's
    // click, and not only that its handler works.
    static void Tap(CustomCheckBoxBehaviour* box) { box->gameObject()->GetComponent<Button>()->Click(); }
    static const std::string& Sprite(CustomCheckBoxBehaviour* box) { return box->graphic->GetComponent<Image>()->sprite; }
    static bool MarkerShown(CustomCheckBoxBehaviour* box) { return box->transform().GetChild(2)->gameObject()->activeSelf(); }
};

TEST_F(CheckBoxTest, EachLookShowsTheStateItsWay) {
    struct Case {
        Look look;
        bool clearSprites;
        const char* selected;
        const char* deselected;
    };
    const Case cases[] = {
        {Look::Check, false, "on", "off"},
        {Look::Check, true, "", ""},          // a check box always swaps, to nothing when none is set
        {Look::Switch, false, "on", "off"},
        {Look::Switch, true, "before", "before"},  // a switch keeps its picture when none is set
        {Look::Selection, false, "on", "off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.look));
        // WeaponSelected has no setting behind it, so only the look decides what is seen here.
        CustomCheckBoxBehaviour* box = MakeBox(Type::WeaponSelected, c.look);
        if (c.clearSprites) box->checkedSprite = box->notCheckedSprite = "";
        // Selecting comes before deselecting on the same box, so the second picture is checked
        // against one that the first step may already have replaced.
        box->OnSelect();
        EXPECT_TRUE(box->state);
        EXPECT_EQ(Sprite(box), c.selected);
        box->OnDeselect();
        EXPECT_FALSE(box->state);
        EXPECT_EQ(Sprite(box), c.deselected);
    }
}

TEST_F(CheckBoxTest, ASelectionItemMovesItsGraphicAndColoursItsLabel) {
    CustomCheckBoxBehaviour* box = MakeBox(Type::Language, Look::Selection);
    auto* rt = box->graphic->GetComponent<RectTransform>();
    box->OnSelect();
    // The label sits on a graphic that moves between two fixed offsets: down to -1 when selected
    // and up to 2 when not, whatever its position was before.
    EXPECT_EQ(rt->anchoredPosition, Vector2(0, -1));
    EXPECT_EQ(box->text->color, box->selectedColor);
    box->OnDeselect();
    EXPECT_EQ(rt->anchoredPosition, Vector2(0, 2));
    EXPECT_EQ(box->text->color, box->normalColor);
}

TEST_F(CheckBoxTest, ATapSwitchesTheSettingAndStoresItAsOneOrZero) {
    struct Case {
        Type type;
        const char* key;  // null: not stored
        // Points at the global itself, so one loop can clear, tap and read each setting without a
        // branch per kind.
        bool* setting;
    };
    const Case cases[] = {
        {Type::Tutorial, "tutorial", &V::tutorialEnabled},
        {Type::Blood, "blood", &V::bloodEnabled},
        {Type::SkipIntro, "skipintro", &V::skipIntro},
        {Type::RecordMode, nullptr, &V::recordMode},
        {Type::Music, "music", &V::musicEnabled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        CustomCheckBoxBehaviour* box = MakeBox(c.type);
        *c.setting = false;
        // The setting was cleared directly, behind the box's back. Deselecting brings the box to
        // the same off state, so the first tap must turn both on and the second must turn both
        // off.
        box->OnDeselect();
        Tap(box);
        EXPECT_TRUE(*c.setting);
        EXPECT_TRUE(box->state);
        // The fallback of -1 is neither of the stored values, so a key that was never written
        // fails here instead of passing for a 0.
        if (c.key) EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), 1);
        Tap(box);
        EXPECT_FALSE(*c.setting);
        EXPECT_FALSE(box->state);
        // The 0 has to be written out explicitly: the key stays present after switching off.
        // Record mode is the one row without a key, and the other branch checks that nothing was
        // saved under its name.
        if (c.key) EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), 0);
        else EXPECT_FALSE(PlayerPrefs::HasKey("recordMode"));
    }
}

TEST_F(CheckBoxTest, RecordModeAndSkipIntroShowTheirMarkerWhileSelected) {
    for (Type type : {Type::RecordMode, Type::SkipIntro}) {
        SCOPED_TRACE(static_cast<int>(type));
        CustomCheckBoxBehaviour* box = MakeBox(type);
        box->OnSelect();
        EXPECT_TRUE(MarkerShown(box));
        box->OnDeselect();
        EXPECT_FALSE(MarkerShown(box));
    }
    // Other kinds leave their children alone.
    CustomCheckBoxBehaviour* blood = MakeBox(Type::Blood);
    // MakeBox leaves the marker hidden, so finding it still hidden after a select shows that this
    // kind did not touch it.
    blood->OnSelect();
    EXPECT_FALSE(MarkerShown(blood));
}

TEST_F(CheckBoxTest, BoxesWithoutAnActionOnlyPlayTheirSound) {
    for (Type type : {Type::RankingDifficulty, Type::WeaponSelected}) {
        CustomCheckBoxBehaviour* box = MakeBox(type);
        Tap(box);
        // Unlike the settings boxes, one tap does not select these; the state stays at its initial
        // false.
        EXPECT_FALSE(box->state);
    }
}

TEST_F(CheckBoxTest, TheLowestQualityOutsideThePlayMenuLeavesTheIntroAlone) {
    GameObject* holder = Make("quality");
    auto* picker = holder->AddComponent<QualityMenuManager>();
    // Each id equals its index in the list, so qualities[0] is also level 0 in the checks below.
    for (int id = 0; id < 3; ++id) picker->qualities.push_back({MakeBox(Type::Quality, Look::Selection), id});
    // The picker needs a step to start, and it is then that it selects the entry of the stored
    // level.
    Step();
    EXPECT_TRUE(picker->qualities[1].item->state);  // the stored level (1 by default)
    Tap(picker->qualities[0].item.get());
    EXPECT_EQ(V::qualityMode, 0);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("quality", -1), 0);
    // No play menu exists in this world, so going down to level 0 must not switch the intro skip
    // on.
    EXPECT_FALSE(V::skipIntro);
    // Tapping the selected level keeps it.
    Tap(picker->qualities[0].item.get());
    // A second tap does not toggle the entry off as it would a settings box; otherwise no level
    // would be selected at all.
    EXPECT_TRUE(picker->qualities[0].item->state);
    EXPECT_FALSE(picker->qualities[1].item->state);
    EXPECT_EQ(V::qualityMode, 0);
}

TEST_F(CheckBoxTest, ALanguageBoxNotInThePickerFallsBackToTheLanguageInForce) {
    GameObject* holder = Make("languages");
    auto* picker = holder->AddComponent<LanguageUIController>();
    picker->languages = {{MakeBox(Type::Language, Look::Selection), "English"},
                         {MakeBox(Type::Language, Look::Selection), "Spanish"}};
    // The language in force is set before the step, because the picker chooses its selected entry
    // when it starts.
    V::currentLanguage = "Spanish";
    Step();
    ASSERT_NE(picker->selectedLanguage, nullptr);
    EXPECT_EQ(picker->selectedLanguage->language, "Spanish");
    CustomCheckBoxBehaviour* stranger = MakeBox(Type::Language, Look::Selection);
    // This box belongs to no entry of the picker, so there is no language to switch to. The picker
    // must end on the entry for "Spanish", not on a null selection.
    picker->OnSwitchLanguage(stranger, true);
    ASSERT_NE(picker->selectedLanguage, nullptr);
    EXPECT_EQ(picker->selectedLanguage->language, "Spanish");
    EXPECT_TRUE(picker->languages[1].item->state);
    EXPECT_FALSE(picker->languages[0].item->state);
    // The stranger was passed in as being switched on, yet it must not end up selected, or two
    // boxes would look chosen.
    EXPECT_FALSE(stranger->state);
}

}  // namespace
