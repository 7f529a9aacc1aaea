#pragma once
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/scenes/GameScenes.h"
#include "platform/core/GameObject.h"
#include "platform/localization/Localization.h"
#include "platform/render/ScreenRenderer.h"
#include "platform/render/UiDrawList.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/GDPRWindowController.h"
#include "support/DailyRewardTaken.h"
#include "support/ScreenTest.h"

// A menu scene of the game drawn in a real window of W x H pixels, in English, with the consent
// question answered and the day's reward taken. Checks that a button's face is drawn where the
// layout puts it, inside the screen, with its label's ink inside the face; with CLOISTER_SHOT_DIR
// set, frames are also saved there as PNGs.
template <int W, int H>
class MenuOnScreen : public ScreenTest {
protected:
    MenuOnScreen() : ScreenTest(W, H) {}
    void SetUp() override {
        ScreenTest::SetUp();
        PlayerPrefs::SetInt(GDPRWindowController::pprefsKey, 1);
        TakeTodaysReward();
        ASSERT_TRUE(Localization::LoadFolder(Localization::DefaultFolder()));
        Localization::SetCurrentLanguage("English");
        GameScenes::RegisterAll(engine().scenes());
    }
    void Open(int buildIndex, int frames = 3) {
        engine().scenes().LoadScene(buildIndex);
        Step(frames);
    }
    void Keep(const std::string& name) {
        if (const char* dir = std::getenv("CLOISTER_SHOT_DIR")) {
            std::string error;
            screen().SaveScreenshot(std::string(dir) + "/" + name + "-" + std::to_string(W) + "x" + std::to_string(H) + ".png",
                                    error);
        }
    }
    static const Rect& Laid(const std::string& name) {
        return GameObject::Find(name)->template GetComponent<RectTransform>()->screenRect();
    }

    // Pixels of the last frame inside (or, with outside, in a band `band` pixels wide around) `r` that pass `test`.
    int Count(const Rect& r, const std::function<bool(const Color&)>& test, bool outside = false, int band = 10) {
        int n = 0;
        Rect area = outside ? Rect(r.x - band, r.y - band, r.width + 2 * band, r.height + 2 * band) : r;
        for (int y = static_cast<int>(area.y); y < static_cast<int>(area.yMax()); ++y)
            for (int x = static_cast<int>(area.x); x < static_cast<int>(area.xMax()); ++x) {
                if (x < 0 || y < 0 || x >= W || y >= H) continue;
                bool in = r.Contains({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
                if (in != outside && test(screen().PixelAt(x, y))) ++n;
            }
        return n;
    }
    // The off-white of the labels, not the warm lamp light behind.
    static bool LabelInk(const Color& c) { return Luma(c) > 0.6f && c.b > 0.75f * c.r; }

    // In each language of the game: its labels differ in length.
    void CheckEveryButton(const std::vector<std::string>& buttons, const std::string& shot) {
        for (const std::string& language : Localization::GetAllLanguages()) {
            SCOPED_TRACE(language);
            Localization::SetCurrentLanguage(language);
            Step(2);
            Keep(shot + "-" + language);
            CheckButtons(buttons);
        }
    }
    // `name` may be a path "a/b" under a root object.
    static GameObject* Widget(const std::string& name) {
        size_t slash = name.find('/');
        if (slash == std::string::npos) return GameObject::Find(name);
        GameObject* root = GameObject::Find(name.substr(0, slash));
        Transform* t = root ? root->transform().Find(name.substr(slash + 1)) : nullptr;
        return t ? t->gameObject() : nullptr;
    }
    // face: the face is filled (a tab that is not selected is only outlined).
    void CheckButtons(const std::vector<std::string>& buttons, bool face = true) {
        const UiDrawList list = UiDrawList::Build(engine().scenes());
        for (const std::string& name : buttons) {
            SCOPED_TRACE(name);
            GameObject* button = Widget(name);
            ASSERT_NE(button, nullptr);
            const Image* image = button->GetComponent<Image>();
            const Rect* drawn = nullptr;
            for (const UiDrawList::Quad& q : list.quads)
                if (q.image == image) drawn = &q.rect;
            ASSERT_NE(drawn, nullptr) << "the button's face is not drawn";
            const Rect& laid = button->GetComponent<RectTransform>()->screenRect();
            EXPECT_NEAR(drawn->x, laid.x, 0.5f);
            EXPECT_NEAR(drawn->y, laid.y, 0.5f);
            EXPECT_NEAR(drawn->width, laid.width, 0.5f);
            EXPECT_GE(laid.x, 0);
            EXPECT_GE(laid.y, 0);
            EXPECT_LE(laid.xMax(), W);
            EXPECT_LE(laid.yMax(), H);
            if (face) {
                // The face shows between its top edge and the centred label: its colour times the
                // button picture's shading, alike on the three channels.
                Color seen = Around({laid.x + laid.width / 2, static_cast<float>(H) - (laid.y + laid.height * 0.18f), 0}, 1);
                float kr = seen.r / image->color.r, kg = seen.g / image->color.g, kb = seen.b / image->color.b;
                EXPECT_GT(std::min({kr, kg, kb}), 0.4f);
                EXPECT_LT(std::max({kr, kg, kb}), 1.15f);
                EXPECT_LT(std::max({kr, kg, kb}) - std::min({kr, kg, kb}), 0.15f);
            }
            // The label is drawn, and none of its ink spills past the face (a face without a term
            // label, like the coins' gold count, is checked by its own test).
            if (!button->transform().Find("label")) continue;
            EXPECT_GT(Count(laid, LabelInk), 20);
            EXPECT_EQ(Count(laid, LabelInk, true), 0);
        }
    }
};
