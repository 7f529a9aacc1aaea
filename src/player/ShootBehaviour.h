#pragma once
#include <string>

#include "player/GumBallData.h"
#include "player/TakeableObject.h"

class Collider;

// A fired gum ball. As a carried item it bounces, scores a gallery target and is thrown about, but it can
// never be taken. What it touches first decides: the nun's head, legs or body get their gum, the rat is
// trapped, a chicken is stuck (and the ball flies on); an arm, or anything slow, lets it bounce on.
class ShootBehaviour : public TakeableObject {
public:
    static constexpr float kGrowSeconds = 0.3f;    // from a tenth of its size at the muzzle
    static constexpr float kNunSpeed = 1.0f;       // m/s it must exceed to glue the nun or a chicken
    static constexpr float kRatSpeed = 2.0f;       // m/s it must exceed to glue the rat

    GumBallData data;  // the ball it was made from

    void Setdata(const GumBallData& d) { data = d; }
    // A ball fired from `muzzle`: a copy of the level's template there, shaped as `ball`, pushed along the
    // muzzle's forward by `impulse` (N s) and gone after `life` s; the body under control lets it through.
    // Null without the level or its template.
    static ShootBehaviour* Launch(const std::string& shotTemplate, const Transform& muzzle, const GumBallData& ball,
                                  float impulse, float life);
    // The gum object takes the ball's colour.
    static void Paint(GameObject* gum, const Color& color);

    void Initialize() override;
    void OnTriggerEnter(Collider* other) override;
    void OnCollisionEnter(const Collision& c) override;

private:
    // True when the ball was used up by the hit; `speed` in m/s.
    bool Hit(Collider* other, float speed);
    bool spent_ = false;
};
