// What the child reads in the school is written on text labels in the world, and each follows what it
// shows: the keypads' typed digits, the clock's time card, the nun's prayer note, the tombs' codes and the
// nuns' books, the letter wheels, the puzzle nun's name plate and the gallery's score board. Each label is
// drawn in a face that has every letter it shows.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ai/SecretChildBehaviour.h"
#include "ai/ZombieBehaviour.h"
#include "chapters/ClockBehaviour.h"
#include "chapters/ClockHandBehaviour.h"
#include "chapters/CodeDrawerBehaviour.h"
#include "chapters/GreekLetterCodeBehaviour.h"
#include "chapters/HubInTheSchool.h"
#include "chapters/RoomCodeBehaviour.h"
#include "chapters/TombBehaviour.h"
#include "chapters/TombsManager.h"
#include "level/CarboardController.h"
#include "level/OpenCloseBehaviour.h"
#include "level/ShootMinigameCardBoardBehaviour.h"
#include "platform/core/Transform.h"
#include "platform/localization/Localization.h"
#include "platform/render/TextLabel.h"
#include "platform/render/TextureLibrary.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Font.h"
#include "player/TouchableElement.h"

namespace {

// The code points of a UTF-8 text.
std::u32string CodePoints(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? c : c & (0x3F >> (n - 1));
        for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<size_t>(n);
    }
    return out;
}

class ReadableLabels : public HubInTheSchool {
protected:
    void SetUp() override {
        HubInTheSchool::SetUp();
        Open({});
        tombs = TombsManager::instance;
        ASSERT_NE(tombs, nullptr);
        StepPhysics(60);  // the tombs' draw, a second in
    }
    TextLabel* Label(const std::string& path) {
        GameObject* o = Object(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->GetComponent<TextLabel>() : nullptr;
    }
    // Pixels of ink on the label's picture, drawn now.
    static int Ink(TextLabel& label) {
        label.Refresh();
        std::shared_ptr<const TextureLibrary::Picture> p = TextureLibrary::Find(label.pictureName());
        int n = 0;
        if (p)
            for (size_t i = 3; i < p->rgba.size(); i += 4) n += p->rgba[i] > 128;
        return n;
    }
    // The label is shown, its face has every letter of its text, and its picture has ink.
    static void ExpectReadable(TextLabel& label) {
        EXPECT_TRUE(label.gameObject()->activeInHierarchy()) << label.gameObject()->name << ": shown";
        Font* font = Font::Get(label.font);
        ASSERT_NE(font, nullptr);
        for (char32_t cp : CodePoints(label.text))
            if (cp != U' ' && cp != U'\n') EXPECT_TRUE(font->Covers(cp)) << "U+" << std::hex << static_cast<unsigned>(cp);
        EXPECT_GT(Ink(label), 20) << label.gameObject()->name << " draws \"" << label.text << "\"";
    }
    // The letter on the face of the wheel that looks at the child (the wheel's -Z in the world).
    std::string FrontLetter(GreekLetterCodeBehaviour& wheel) {
        TextLabel* best = nullptr;
        float facing = -2;
        for (TextLabel* l : wheel.gameObject()->GetComponentsInChildren<TextLabel>()) {
            const float f = Vector3::Dot(-l->transform().forward(), Vector3(0, 0, -1));
            if (f > facing) facing = f, best = l;
        }
        EXPECT_GT(facing, 0.95f) << "a face squarely to the child";
        return best ? best->text : "";
    }

    // The special child in her bedroom: where she shows the code of her lock.
    void ReachTheBedroom() {
        SpecialChildBehaviour* special = SpecialChildBehaviour::instance.get();
        ASSERT_NE(special, nullptr);
        special->currentHome = special->sleepingRoom;
        special->SetSimulatedPosition(special->sleepingRoom->transform().position());
        for (int i = 0; i < 300 && !special->revealedCode; ++i) StepPhysics(1);
        ASSERT_TRUE(special->revealedCode);
    }

    TombsManager* tombs = nullptr;
};

}  // namespace

TEST_F(ReadableLabels, EachLabelShowsItsTextAndFollowsItsChanges) {
    auto* nunPad = Object("nun room keypad")->GetComponent<RoomCodeBehaviour>();
    auto* laundryPad = Object("laundry keypad")->GetComponent<RoomCodeBehaviour>();
    auto* clock = Object("wall clock")->GetComponent<ClockBehaviour>();
    auto* board = ShootMinigameCardBoardBehaviour::instance.get();
    ASSERT_TRUE(nunPad && laundryPad && clock && board);
    ZombieBehaviour* nun = GameObject::FindObjectOfType<ZombieBehaviour>();
    ASSERT_NE(nun, nullptr);
    if (CarboardController::instance) CarboardController::instance->matchPlayerName = "Tolbrand";

    struct Case {
        const char* object;
        const char* action;
        std::function<void()> act;
        const char* label;
        std::function<std::string()> shown;
    } cases[] = {
        {"nun room keypad", "1, 2, 3 typed", [&] { for (int d : {1, 2, 3}) nunPad->OnPressButton(d); },
         "nun room keypad/digit 4", [] { return std::string("3"); }},
        {"nun room keypad", "(the same)", [] {}, "nun room keypad/digit 2", [] { return std::string("1"); }},
        {"nun room keypad", "4 typed as well", [&] { nunPad->OnPressButton(4); }, "nun room keypad/digit 1",
         [] { return std::string("1"); }},
        {"nun room keypad", "a fifth digit typed", [&] { nunPad->OnPressButton(8); }, "nun room keypad/digit 4",
         [] { return std::string("4"); }},
        {"laundry keypad", "7 typed", [&] { laundryPad->OnPressButton(7); }, "laundry keypad/digit 4",
         [] { return std::string("7"); }},
        {"wall clock", "the level's start", [] {}, "wall clock/time card/hours column",
         [&] { return ClockBehaviour::HoursText(clock->hoursHand->target); }},
        {"wall clock", "the level's start", [] {}, "wall clock/time card/minutes column",
         [&] { return ClockBehaviour::MinutesText(clock->minutesHand->target); }},
        {"wall clock", "the level's start", [] {}, "wall clock/time card/colon", [] { return std::string(":"); }},
        {"devil note", "the nun prays", [&] { nun->StartPraying(); }, "devil note/code",
         [&] { return nunPad->currentCode; }},
        {"special child", "she reaches her bedroom in the last chapter",
         [&] {
             laundryPad->SetCode("4711");  // as the chapter hub draws it
             ReachTheBedroom();
         },
         "special spots/code/code", [] { return std::string("4711"); }},
        {"gallery score board", "a game of 150", [&] { board->AddNewScore(150); },
         "gallery score board/rows/row 1 points", [] { return std::string("150"); }},
        {"gallery score board", "(the same)", [] {}, "gallery score board/rows/row 1 name",
         [] { return std::string("Tolbrand"); }},
        {"gallery score board", "(the same)", [] {}, "gallery score board/rows/row 1 number",
         [] { return std::string("1."); }},
        {"gallery score board", "(the same)", [] {}, "gallery score board/rows/last points",
         [] { return std::string("150"); }},
        {"gallery score board", "a better game of 320", [&] { board->AddNewScore(320); },
         "gallery score board/rows/row 2 points", [] { return std::string("150"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.object) + ", " + c.action + ": " + c.label);
        c.act();
        StepPhysics(1);
        TextLabel* label = Label(c.label);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text, c.shown());
        ExpectReadable(*label);
    }
    // Cleared and refused entries empty the display; a row of no points shows nothing.
    nunPad->OnPressRemoveButton();
    StepPhysics(1);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(Label("nun room keypad/digit " + std::to_string(i))->text, "");
    EXPECT_EQ(Ink(*Label("nun room keypad/digit 4")), 0) << "nothing left drawn";
    laundryPad->currentCode = "1234";
    for (int d : {9, 9, 9, 9}) laundryPad->OnPressButton(d);
    laundryPad->OnPressAcceptButton();
    EXPECT_EQ(Label("laundry keypad/digit 4")->text, "");
    for (const char* part : {"number", "name", "points"})
        EXPECT_FALSE(Object(std::string("gallery score board/rows/row 3 ") + part)->activeSelf()) << "row 3 " << part;
}

// The cemetery read as the player reads it: the name on the board's plate, the book that bears it, the code on
// that tomb's headstone, and the wheels turned until the letters facing the child spell it; the drawer opens.
TEST_F(ReadableLabels, TheCemeterysPuzzleIsSolvedFromWhatIsWritten) {
    std::string name;
    for (const Ref<GameObject>& plate : tombs->blackboard_nun_names)
        if (plate->activeSelf()) {
            TextLabel* l = plate->GetComponent<TextLabel>();
            ASSERT_NE(l, nullptr);
            ExpectReadable(*l);
            name = l->text;
        }
    ASSERT_FALSE(name.empty()) << "a name on the board";

    std::string code;
    int books = 0;
    for (int t = 1; t <= 8; ++t) {
        auto* tomb = Object("tomb " + std::to_string(t))->GetComponent<TombBehaviour>();
        ASSERT_NE(tomb->codeText.get(), nullptr);
        EXPECT_EQ(tomb->codeText->text, tombs->GetGreekString(tomb->currentTomb->code));
        EXPECT_EQ(CodePoints(tomb->codeText->text).size(), 3u) << "three letters";
        ExpectReadable(*tomb->codeText);
        if (!tomb->nunBook->activeSelf()) continue;
        ++books;
        TextLabel* book = tomb->nunBook->GetComponent<TextLabel>();
        ExpectReadable(*book);
        if (book->text == name) code = tomb->codeText->text;
    }
    EXPECT_EQ(books, TombsManager::kNuns);
    ASSERT_FALSE(code.empty()) << "no book bears " << name;

    auto* drawer = Object("cemetery")->GetComponent<CodeDrawerBehaviour>();
    const std::u32string letters = CodePoints(code);
    for (size_t i = 0; i < drawer->greekLetters.size(); ++i) {
        GreekLetterCodeBehaviour& wheel = *drawer->greekLetters[i];
        for (int turn = 0; turn < GreekLetterCodeBehaviour::kLetters; ++turn) {
            const std::string front = FrontLetter(wheel);
            EXPECT_EQ(front, tombs->GetGreekCaracter(static_cast<GreekLetter>(wheel.currentID))) << "wheel " << i;
            if (CodePoints(front) == std::u32string(1, letters[i])) break;
            wheel.Touched(true, false, nullptr);
            StepPhysics(70);
        }
    }
    EXPECT_EQ(drawer->currentCode(), tombs->puzzle_code);
    EXPECT_EQ(drawer->drawer->state, OpenCloseBehaviour::openState::CLOSED) << "the drawer can be opened";
}

// What the cemetery's tombs, coffin lids, letter wheels and drawer are called while aimed at, and the word of
// their action, are the game's texts in every language it ships.
// Every thing the child can touch in the school is named, with what he does to it, in every language the
// game ships: a term without a translation would show the player its key.
TEST_F(ReadableLabels, EveryThingOfTheSchoolIsNamedInEveryLanguage) {
    std::string error;
    ASSERT_TRUE(Localization::LoadFolder(Localization::DefaultFolder(), &error)) << error;
    const std::vector<TouchableElement*> things = GameObject::FindObjectsOfType<TouchableElement>(true);
    ASSERT_GT(things.size(), 100u);
    for (const std::string& language : Localization::GetAllLanguages()) {
        ASSERT_TRUE(Localization::SetCurrentLanguage(language));
        for (TouchableElement* thing : things)
            for (const std::string& term : {thing->labelName, thing->actionName}) {
                if (term.empty()) continue;
                EXPECT_TRUE(Localization::HasTranslation(term))
                    << language << ": \"" << term << "\" of " << thing->gameObject()->name;
            }
    }
}
