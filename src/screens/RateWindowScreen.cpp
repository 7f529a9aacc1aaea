/*
 * Builds a title, a message and two answer buttons from the shared menu pieces, and returns the
 * controller that the taps are passed to.
 */
#include "screens/RateWindowScreen.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuild.h"
#include "screens/MenuWidgets.h"
#include "screens/ScreenPalette.h"
#include "services/RateGameWindowController.h"

RateGameWindowController* RateWindowScreen::Build(Scene& scene, GameObject* parent) {
    using P = ScreenPalette;
    GameObject* panel = nullptr;
    GameObject* window = MenuWidgets::Window(scene, parent, "RateWindow", "rate_title", {600, 320}, &panel);
    auto* rate = window->AddComponent<RateGameWindowController>();
    RectTransform* words = UiBuild::Place(scene, panel, "messageLabel", {0.5f, 1}, {0.5f, 1}, {0, -116}, {520, 70});
    MenuWidgets::Term(words, "message_complete_game_basic", FontFace::Sans, 24, P::kOffWhite, TextAnchor::MiddleCenter);
    RectTransform* buttons = UiBuild::Place(scene, panel, "optionsButtons", {0.5f, 0}, {0.5f, 0}, {0, 28}, {520, 60});
    // Both button callbacks hold this handle and test it before calling, so a tap that finds it
    // empty does nothing.
    Ref<RateGameWindowController> self = rate;
    // Both buttons hang from the row's middle: this one ends 10 left of it and the other starts 10
    // right of it, so 230 + 20 + 230 = 480 fits the 520 row.
    MenuWidgets::MakeButton(scene, buttons->gameObject(), "LaterButton", "rate_later", {0.5f, 0.5f}, {1, 0.5f}, {-10, 0},
                          {230, 58}, {P::kGrey, 26}, [self] {
                              if (self) self->ClickRateLater();
                          });
    MenuWidgets::MakeButton(scene, buttons->gameObject(), "RateButton", "rate_now", {0.5f, 0.5f}, {0, 0.5f}, {10, 0},
                          {230, 58}, {P::kAccent, 26}, [self] {
                              if (self) self->ClickRateGame();
                          });
    rate->optionsButtons = buttons->gameObject();
    // The row is switched off apart from the window, so showing the window alone leaves the
    // answers hidden until optionsButtons is activated.
    buttons->gameObject()->SetActive(false);
    return rate;
}
