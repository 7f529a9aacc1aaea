// What the child reads in the school, drawn where the child reads it: a keypad with digits typed, the
// clock's time card, the nun's prayer note, a tomb's headstone and the nun's book, the letter wheels, the
// name plate on the cemetery board and the gallery's score board. Each view is saved to look at; each label
// is seen to draw its words (the pixels in its place change when its text is taken away).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "chapters/RoomCodeBehaviour.h"
#include "chapters/TombBehaviour.h"
#include "chapters/TombsManager.h"
#include "level/CarboardController.h"
#include "level/ShootMinigameCardBoardBehaviour.h"
#include "platform/core/Random.h"
#include "platform/render/TextLabel.h"
#include "support/SchoolOnScreen.h"

namespace {

class ReadableLabelsOnScreen : public SchoolOnScreen {
protected:
    ReadableLabelsOnScreen() : SchoolOnScreen(640, 360) {}

    void SetUp() override {
        ScreenTest::SetUp();
        Random::InitState(5);
        BuildSchool();
        Advance(1.5f);  // the tombs' draw, a second in
    }
    Transform& At(const std::string& path) {
        Transform* t = built.root->transform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? *t : built.root->transform();
    }
    TextLabel* Label(const std::string& path) { return At(path).gameObject()->GetComponent<TextLabel>(); }
    // Looks from `eye` at `target`.
    void View(const Vector3& eye, const Vector3& target) {
        const Vector3 d = target - eye;
        camera->transform().SetPosition(eye);
        camera->transform().SetEulerAngles({-std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * 57.2958f,
                                            std::atan2(d.x, d.z) * 57.2958f, 0});
        Step(2);
    }
    // Looks at the label from `distance` in front of it (along the way its words face), a little from above.
    void Before(TextLabel& label, float distance, float above = 0.0f) {
        const Vector3 at = label.transform().position(), facing = -label.transform().forward();
        View(at + facing * distance + Vector3(0, above, 0), at);
    }
    // The label's box on the screen, in pixels from the top left.
    struct Box {
        int x0, y0, x1, y1;
    };
    Box OnScreen(TextLabel& label) {
        Box b{10000, 10000, -1, -1};
        const Transform& t = label.transform();
        for (float sx : {-0.5f, 0.5f})
            for (float sy : {-0.5f, 0.5f}) {
                const Vector3 corner = t.position() + t.right() * (sx * label.width) + t.up() * (sy * label.height);
                const Vector3 s = camera->WorldToScreenPoint(corner);
                const int x = static_cast<int>(s.x), y = screen().keptHeight() - 1 - static_cast<int>(s.y);
                b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x), std::max(b.y1, y)};
            }
        return {std::max(b.x0, 0), std::max(b.y0, 0), std::min(b.x1, 639), std::min(b.y1, 359)};
    }
    // Pixels of the label's box that change when its words are taken away: its words as drawn on the screen.
    int Drawn(TextLabel& label) {
        const Box b = OnScreen(label);
        std::vector<float> with;
        for (int y = b.y0; y <= b.y1; ++y)
            for (int x = b.x0; x <= b.x1; ++x) with.push_back(Luma(screen().PixelAt(x, y)));
        const std::string words = label.text;
        label.text.clear();
        Step(1);
        int changed = 0;
        size_t i = 0;
        for (int y = b.y0; y <= b.y1; ++y)
            for (int x = b.x0; x <= b.x1; ++x) {
                const float now = Luma(screen().PixelAt(x, y)), was = with[i++];
                changed += std::fabs(now - was) > std::max(0.03f, 0.3f * std::max(now, was));
            }
        label.text = words;
        Step(1);
        return changed;
    }
    void ExpectDrawn(TextLabel& label, int pixels) {
        EXPECT_GT(Drawn(label), pixels) << label.gameObject()->name << " \"" << label.text << "\" is seen";
    }
};

}  // namespace

TEST_F(ReadableLabelsOnScreen, TheKeypadShowsTheDigitsTyped) {
    auto* pad = At("nun room keypad").gameObject()->GetComponent<RoomCodeBehaviour>();
    for (int d : {4, 0, 7}) pad->OnPressButton(d);
    const Transform& t = At("nun room keypad");
    View(t.position() + t.right() * 0.4f + Vector3(0, -0.02f, 0), t.position() + Vector3(0, 0.02f, 0));
    Save("labels_keypad.png");
    for (const char* digit : {"digit 2", "digit 3", "digit 4"}) ExpectDrawn(*Label(std::string("nun room keypad/") + digit), 15);
}

TEST_F(ReadableLabelsOnScreen, TheClockCardShowsTheTimeToSet) {
    TextLabel& hours = *Label("wall clock/time card/hours column");
    const Transform& card = At("wall clock/time card");
    View(card.position() - card.forward() * 0.7f + Vector3(0, -0.1f, 0), card.position());
    Save("labels_clock_card.png");
    ExpectDrawn(hours, 30);
    ExpectDrawn(*Label("wall clock/time card/minutes column"), 30);
}

TEST_F(ReadableLabelsOnScreen, ThePrayerNoteShowsTheCode) {
    At("devil note").gameObject()->SetActive(true);
    TextLabel& code = *Label("devil note/code");
    code.text = "3708";
    const Vector3 at = code.transform().position();
    View(at + Vector3(0, 0.55f, -0.35f), at);
    Save("labels_prayer_note.png");
    ExpectDrawn(code, 40);
}

TEST_F(ReadableLabelsOnScreen, TheSpecialChildsBoardShowsTheLaundryKeypadsCode) {
    At("special spots/code").gameObject()->SetActive(true);
    TextLabel& code = *Label("special spots/code/code");
    code.text = "5172";
    Before(code, 0.9f, -0.2f);
    Save("labels_special_child_code.png");
    ExpectDrawn(code, 60);
}

TEST_F(ReadableLabelsOnScreen, ATombShowsItsCodeAndANunsBookHerName) {
    TombsManager* tombs = TombsManager::instance;
    ASSERT_NE(tombs, nullptr);
    TombBehaviour* tomb = tombs->nunTombs.front().get();
    Before(*tomb->codeText, 1.3f, 0.25f);
    Save("labels_tomb.png");
    ExpectDrawn(*tomb->codeText, 60);
    ExpectDrawn(*tomb->nunBook->GetComponent<TextLabel>(), 15);
    // The plate on the board by the gate names the puzzle nun.
    for (const Ref<GameObject>& plate : tombs->blackboard_nun_names)
        if (plate->activeSelf()) {
            TextLabel& name = *plate->GetComponent<TextLabel>();
            Before(name, 1.4f);
            Save("labels_name_plate.png");
            ExpectDrawn(name, 100);
        }
}

TEST_F(ReadableLabelsOnScreen, TheWheelsShowTheirLetters) {
    const Vector3 middle = At("greek wheel 2").position();
    View(middle + Vector3(0, 0.15f, -0.6f), middle);
    Save("labels_wheels.png");
    for (int w = 1; w <= 3; ++w) {
        TextLabel* front = nullptr;
        for (TextLabel* l : At("greek wheel " + std::to_string(w)).gameObject()->GetComponentsInChildren<TextLabel>())
            if (Vector3::Dot(-l->transform().forward(), Vector3(0, 0, -1)) > 0.95f) front = l;
        ASSERT_NE(front, nullptr);
        ExpectDrawn(*front, 20);
    }
}

TEST_F(ReadableLabelsOnScreen, TheScoreBoardShowsItsRows) {
    auto* board = ShootMinigameCardBoardBehaviour::instance.get();
    ASSERT_NE(board, nullptr);
    if (CarboardController::instance) CarboardController::instance->matchPlayerName = "Tolbrand";
    for (int score : {120, 340, 75}) board->AddNewScore(score);
    Step(1);
    const Transform& t = At("gallery score board");
    View(t.position() + Vector3(0, -0.05f, 1.1f), t.position());
    Save("labels_score_board.png");
    ExpectDrawn(*Label("gallery score board/rows/row 1 points"), 30);
    ExpectDrawn(*Label("gallery score board/rows/row 2 name"), 60);
    ExpectDrawn(*Label("gallery score board/rows/last points"), 20);
}
