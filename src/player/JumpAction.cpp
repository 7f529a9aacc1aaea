/*
 * Moves the body under control between two points with tweens. Touched starts the OnJump routine,
 * which picks both ends once, brings the body closer to the nearer end if needed and then carries
 * it in an arc to the farther one. jumpActionEnabled is set on the body while this runs. The
 * routine spans many frames, so it holds the body as a Ref and tests it again after each wait.
 */
#include "player/JumpAction.h"

#include "ai/NunsManager.h"
#include "platform/audio/SoundManager.h"
#include "platform/physics/CharacterController.h"
#include "platform/tween/Tweens.h"
#include "player/MyController.h"
#include "player/PlayersManager.h"

namespace {
// Both ends, farther first; p2 wins a tie both ways.
std::pair<GameObject*, GameObject*> Ends(const Ref<GameObject>& p1, const Ref<GameObject>& p2) {
    MyController* body = PlayersManager::Current();
    // Without an end or a body both results are p2, which may itself be null; OnJump tests for
    // that.
    if (!p1 || !p2 || !body) return {p2.get(), p2.get()};
    Vector3 at = body->transform().position();
    float d1 = Vector3::Distance(at, p1->transform().position());
    float d2 = Vector3::Distance(at, p2->transform().position());
    if (d1 == d2) return {p2.get(), p2.get()};
    // With the body 1 m from p1 and 4 m from p2 this gives {p2, p1}: the jump goes to p2 and
    // starts at p1.
    return d1 > d2 ? std::pair{p1.get(), p2.get()} : std::pair{p2.get(), p1.get()};
}
}  // namespace

GameObject* JumpAction::GetNearestPoint() const { return Ends(p1, p2).first; }
GameObject* JumpAction::GetCurrentPoint() const { return Ends(p1, p2).second; }

void JumpAction::Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) {
    MyController* body = PlayersManager::Current();
    // A body that is not standing gets no reaction at all, not even that of the base class.
    if (!body || !body->standup) return;
    TouchableElement::Touched(byPlayer, trapPlayer, zb);
    NunsManager::SetCantAttackAll(false);
    StartCoroutine("OnJump", OnJump());
}

Routine JumpAction::OnJump() {
    Ref<MyController> body = PlayersManager::Current();
    if (!body) co_return;
    body->jumpActionEnabled = true;
    co_await WaitForSeconds(0.1f);
    if (!body) co_return;
    // Both ends are picked before the body moves, because the answers depend on where it stands.
    GameObject* to = GetNearestPoint();
    GameObject* from = GetCurrentPoint();
    if (!to || !from) {
        body->jumpActionEnabled = false;
        co_return;
    }
    // This reference is good only while the body lives, which is why the body is tested before it
    // is used after a wait.
    Transform& t = body->transform();
    if (fixHeightToPlayer) {
        // Moves the end objects themselves to the body's height, which makes the path level; they
        // stay there after the jump.
        for (GameObject* end : {to, from}) {
            Vector3 p = end->transform().position();
            p.y = t.position().y;
            end->transform().SetPosition(p);
        }
    }
    Vector3 takeOff = from->transform().position();
    if (Vector3::Distance(t.position(), takeOff) > 0.5f) {
        // The approach covers half the gap: from 2 m away the body takes off 1 m short of the end.
        TweenPtr approach = Tweens::DOMove(&t, (t.position() + takeOff) * 0.5f, 0.25f);
        approach->SetEase(Ease::Linear);
        co_await WaitUntil([approach] { return !approach->IsActive(); });
        if (!body) co_return;
    }
    if (body->controller) body->controller->height = 0.3f;
    SoundManager* sound = SoundManager::Instance();
    if (sound) sound->PlaySound3DAtPoint("jump_up", t.position());
    Vector3 landAt = t.position();
    // Timed 0.1 s before the arc ends, so at 0.9 s for the default duration of 1 s.
    Invoke("JumpLand", jumpDuration - 0.1f, [landAt] {
        if (SoundManager* s = SoundManager::Instance()) s->PlaySound3DAtPoint("jump_land", landAt);
    });
    TweenPtr jump = Tweens::DOJump(&t, to->transform().position(), jumpHeight, 1, jumpDuration);
    jump->SetEase(Ease::Linear);
    co_await WaitUntil([jump] { return !jump->IsActive(); });
    if (!body) co_return;
    if (body->controller) body->controller->height = 1.35f;
    NunsManager::SetCantAttackAll(false);
    body->jumpActionEnabled = false;
}
