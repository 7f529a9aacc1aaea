/*
 * Plays a wall picture once, when the player first looks at it. Initialize makes it transparent,
 * OnJustSee checks the chapter and starts Animation, and Animation steps the frames while a tween
 * drives the alpha through SetAlpha.
 */
#include "chapters/HandBehaviour.h"

#include "chapters/TvBehaviour.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tweens.h"

namespace {
constexpr float kFirstAlpha = 0.1f;
constexpr float kFadeInExtra = 0.5f;  // s beyond the four frames
constexpr float kLastFrameHold = 1.0f;  // s
constexpr float kFadeOut = 3.0f;        // s
}  // namespace

std::shared_ptr<Material> HandBehaviour::Picture() {
    Transform& t = transform();
    if (t.childCount() == 0) return nullptr;
    auto* mesh = t.GetChild(0)->gameObject()->GetComponent<MeshRenderer>();
    return mesh ? mesh->OwnMaterial() : nullptr;
}

void HandBehaviour::SetAlpha(float a) {
    if (auto m = Picture()) {
        Color c = m->color;
        c.a = a;
        m->color = c;
    }
}

void HandBehaviour::SetFrame(int frame) {
    auto m = Picture();
    // A sheet shorter than five frames keeps its last valid picture showing.
    if (m && frame < static_cast<int>(sheet.size())) m->mainTexture = sheet[frame];
}

void HandBehaviour::Initialize() { SetAlpha(0); }

void HandBehaviour::OnJustSee() {
    if (isChapterHand) {
        TvBehaviour* tv = TvBehaviour::instance;
        // Leaves before the collider is switched off, so a look outside the chapter does not use
        // the hand up.
        if (!tv || !tv->playingChapter || !tv->IsCurrentChapter(chapterID)) return;
    }
    if (auto* box = gameObject()->GetComponent<BoxCollider>()) box->SetEnabled(false);
    StartCoroutine("Animation", Animation());
}

Routine HandBehaviour::Animation() {
    auto alpha = [this] {
        auto m = Picture();
        return m ? m->color.a : 0.0f;
    };
    auto setAlpha = [this](float a) { SetAlpha(a); };
    SetAlpha(kFirstAlpha);
    // Runs alongside the frames: at 0.1 s a frame it takes 0.9 s, while the first four frames take
    // 0.4 s. The last frame's one-second hold therefore covers the rest of the fade-in.
    Tweens::To(alpha, setAlpha, maxAlpha, frameRateInSeconds * 4 + kFadeInExtra)->SetEase(Ease::InSine);
    for (int frame = 0; frame < kFrames - 1; ++frame) {
        SetFrame(frame);
        co_await WaitForSeconds(frameRateInSeconds);
    }
    SetFrame(kFrames - 1);
    co_await WaitForSeconds(kLastFrameHold);
    co_await Tweens::To(alpha, setAlpha, 0.0f, kFadeOut)->SetEase(Ease::OutSine);
    gameObject()->SetActive(false);
}
