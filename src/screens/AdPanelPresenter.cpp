/*
 * Draws an advert panel on a canvas of its own and leaves the timing and the outcome to
 * HeadlessAdPresenter. Present builds the objects hidden, hands the base a wrapped sink and shows
 * the canvas only once the base has accepted the panel. Each Tick lets the base count first, then
 * copies its remaining seconds to the label and the close button. A close reported by the base
 * comes back through the wrapped sink, which runs TearDown before it passes the result on.
 */
#include "screens/AdPanelPresenter.h"

#include <cmath>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/TextureLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"
#include "screens/ScreenPalette.h"

namespace {
constexpr Color kOffWhite = ScreenPalette::kOffWhite;
constexpr Color kMuted = ScreenPalette::kMuted;
constexpr Color kAccent = ScreenPalette::kAccent;
constexpr Color kGrey = ScreenPalette::kGrey;

constexpr Vector2 kCardSize{760, 420};

}  // namespace

AdPanelPresenter::AdPanelPresenter(SceneManager& scenes) : scenes_(scenes) {
    // The player closes the drawn panel; it never goes by itself.
    closeWhenCountdownEnds = false;
}

// The root survives scene loads and its buttons' callbacks hold this presenter, so the panel has
// to go with it.
AdPanelPresenter::~AdPanelPresenter() { TearDown(); }

bool AdPanelPresenter::Present(const Panel& panel, Sink sink) {
    Scene* scene = scenes_.GetActiveScene();
    // One panel at a time: with no active scene, or a panel still up, the call is refused before
    // anything is built and the sink is not called.
    if (!scene || IsShowing()) return false;
    kind_ = panel.kind;
    GameObject* root = scene->CreateGameObject(kCanvasName);
    root->SetActive(false);
    DontDestroyOnLoad(root);
    Build(root, panel.kind);
    // Stored before the base is asked, because TearDown finds the objects through root_, on a
    // refusal as well as on a close.
    root_ = root;

    // The panel leaves the screen before the service hears that it closed.
    Sink wrapped = std::move(sink);
    // The caller's callback moves into the lambda, which then takes its place; an empty one is
    // allowed and is skipped.
    wrapped.closed = [this, closed = std::move(wrapped.closed)](bool watched) {
        TearDown();
        if (closed) closed(watched);
    };
    bool shown = HeadlessAdPresenter::Present(panel, std::move(wrapped));
    if (!shown) {
        TearDown();
        return false;
    }
    // Filled in while still hidden, so the panel first appears with the right number and button
    // state.
    Refresh();
    root->SetActive(true);
    return true;
}

void AdPanelPresenter::Tick(float unscaledDt) {
    HeadlessAdPresenter::Tick(unscaledDt);
    if (IsShowing()) Refresh();
}

void AdPanelPresenter::Refresh() {
    float left = remainingSeconds();
    if (countdown_) {
        // Rounded up, so 4.2 s left reads 5 and 0.3 s still reads 1; at 0 the label is emptied and
        // hidden.
        countdown_->text = left > 0 ? std::to_string(static_cast<int>(std::ceil(left))) : "";
        countdown_->gameObject()->SetActive(left > 0);
    }
    if (close_) close_->interactable = kind_ == AdKind::RewardedVideo || left <= 0;
}

// Can be called again at no cost: the refs are reset, so a second call finds no root. The
// accessors return null from then on.
void AdPanelPresenter::TearDown() {
    if (GameObject* root = root_.get()) {
        root->SetActive(false);
        Destroy(root);
    }
    root_.reset();
    close_.reset();
    card_.reset();
    countdown_.reset();
}

void AdPanelPresenter::Build(GameObject* root, AdKind kind) {
    Scene& scene = *root->scene();
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = kSortingOrder;
    canvas->matchWidthOrHeight = 1.0f;
    // A start-up advert can come before any screen has brought its event system.
    if (!EventSystem::current()) root->AddComponent<EventSystem>();

    // The backdrop takes every press that misses the card and the button.
    UiBuild::Fill(UiBuild::Stretch(scene, root, "Backdrop"), Color(0.02f, 0.02f, 0.03f, 0.94f));

    RectTransform* card = UiBuild::Place(scene, root, "AdvertCard", {0.5f, 0.5f}, {0, -10}, kCardSize);
    UiBuild::Fill(card, Color::white(), TextureLibrary::kPanel);
    card_ = card->gameObject()->AddComponent<Button>();
    card_->onClick.Subscribe([this] { PressAdvert(); });

    RectTransform* tag = UiBuild::Place(scene, card->gameObject(), "Tag", {0, 1}, {0, 1}, {28, -22}, {200, 30});
    UiBuild::Term(tag, kind == AdKind::RewardedVideo ? "advert_tag_video" : "advert_tag", FontFace::Sans, 20, kMuted,
                  TextAnchor::MiddleLeft);
    RectTransform* title = UiBuild::Place(scene, card->gameObject(), "Title", {0.5f, 0.5f}, {0, 62}, {700, 120});
    UiBuild::Label(title, "Cloister", FontFace::Serif, 104, kOffWhite, TextAnchor::MiddleCenter);
    RectTransform* rule = UiBuild::Place(scene, card->gameObject(), "Rule", {0.5f, 0.5f}, {0, -8}, {180, 3});
    // Not a press target, so a press on the rule still reaches the card's button beneath it.
    UiBuild::Fill(rule, kAccent)->raycastTarget = false;
    RectTransform* line = UiBuild::Place(scene, card->gameObject(), "Line", {0.5f, 0.5f}, {0, -62}, {700, 44});
    UiBuild::Term(line, "advert_line", FontFace::Sans, 26, kOffWhite, TextAnchor::MiddleCenter);
    RectTransform* call = UiBuild::Place(scene, card->gameObject(), "Call", {0.5f, 0}, {0.5f, 0}, {0, 34}, {260, 56});
    // Looks like a button but has no callback: presses go through to the card, which reports the
    // click.
    UiBuild::Fill(call, kAccent, TextureLibrary::kButton)->raycastTarget = false;
    UiBuild::Term(call, "advert_call", FontFace::Sans, 26, kOffWhite, TextAnchor::MiddleCenter);

    // Sits left of the close button: that one covers 24 to 184 units from the right edge, this one
    // starts at 196, which leaves a gap of 12.
    RectTransform* count = UiBuild::Place(scene, root, "Countdown", {1, 1}, {1, 1}, {-196, -24}, {64, 56});
    countdown_ = UiBuild::Label(count, "", FontFace::Sans, 40, kOffWhite, TextAnchor::MiddleCenter);

    RectTransform* close = UiBuild::Place(scene, root, "CloseButton", {1, 1}, {1, 1}, {-24, -24}, {160, 56});
    UiBuild::Fill(close, kGrey, TextureLibrary::kButton);
    close_ = close->gameObject()->AddComponent<Button>();
    close_->onClick.Subscribe([this] { PressClose(); });
    RectTransform* label = UiBuild::Stretch(scene, close->gameObject(), "label");
    UiBuild::Term(label, "menu_close", FontFace::Sans, 26, kOffWhite, TextAnchor::MiddleCenter);
}
