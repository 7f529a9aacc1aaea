/*
 * Runs a particle effect from birth to death: spawning from a shape, motion, collisions and
 * messages about hits. Update advances a state machine (Playing, Dying, Paused, Stopped) by the
 * scaled frame time, has EmitBetween turn the stretch of the cycle just passed into births, then
 * calls Simulate and last SendHits. Simulate fills hits_ and SendHits empties it, so that handlers
 * run when particles_ is no longer being walked. Positions are kept in world or local space by
 * main.simulationSpace, which Emit, Simulate and WorldPosition each have to honour. Enabled
 * systems sit in one shared list of plain pointers.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LinecastBatch.h"
#include "platform/physics/Physics.h"
#include "platform/physics/TriangleMesh.h"
#include "platform/physics/detail/ObjectMessages.h"
#include "platform/render/MeshData.h"
#include "platform/render/MeshRenderer.h"

namespace {
// The list does not own its systems: OnEnable adds one, and OnDisable or the destructor must take
// it out before its pointer dangles.
std::vector<ParticleSystem*>& Enabled() {
    static std::vector<ParticleSystem*> systems;
    return systems;
}

// With withChildren the calls go to what GetComponentsInChildren returns; `self` gets no call of
// its own besides.
template <class Fn>
void forEach(ParticleSystem& self, bool withChildren, Fn fn) {
    if (!withChildren) {
        fn(self);
        return;
    }
    for (ParticleSystem* p : self.gameObject()->GetComponentsInChildren<ParticleSystem>()) fn(*p);
}

// A direction drawn evenly over the unit sphere.
Vector3 RandomDirection() {
    // Bands of equal height on a sphere have equal area, so an even z and an even angle spread the
    // directions evenly. For z = 0.6 the circle's radius is 0.8. The max keeps rounding from
    // handing sqrt a negative number.
    const float z = Random::Range(-1.0f, 1.0f), a = Random::Range(0.0f, 2.0f * Mathf::PI);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

// The value of a change over life at t, mixed linearly between its keys.
template <class T, class Mix>
T Evaluate(const ParticleSystem::OverLifetime<T>& change, float t, T none, Mix mix) {
    // Keys must be in rising order of time. Before the first and after the last key the end values
    // hold. With keys 1 at time 0 and 0 at time 1, t = 0.25 gives 0.75. Two keys at the same time
    // make a jump: the first holds at that time, the second just after it.
    const auto& keys = change.keys;
    if (keys.empty()) return none;
    if (t <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t > keys[i].time) continue;
        const float span = keys[i].time - keys[i - 1].time;
        return mix(keys[i - 1].value, keys[i].value, span > 0 ? (t - keys[i - 1].time) / span : 1.0f);
    }
    return keys.back().value;
}
}  // namespace

// A range whose max is not above its min is a constant, and takes no number from Random.
float ParticleSystem::MinMax::Draw() const { return max > min ? Random::Range(min, max) : min; }

// This is the live list, not a copy: enabling or disabling a system while looping over it changes
// it underfoot.
const std::vector<ParticleSystem*>& ParticleSystem::enabledSystems() { return Enabled(); }

// A primitive's mesh is built on first request, at the finest grade, and then shared by every
// later caller for the rest of the run. A shape without triangles, such as None, gives nullptr.
std::shared_ptr<const TriangleMesh> ParticleSystem::MeshOf(const MeshRenderer& r) {
    if (r.sharedMesh()) return r.sharedMesh();
    static std::map<PrimitiveShape, std::shared_ptr<const TriangleMesh>> primitives;
    auto& mesh = primitives[r.shape];
    if (!mesh) {
        const MeshData data = MeshData::Primitive(r.shape);
        auto triangles = std::make_shared<TriangleMesh>();
        for (const MeshData::Vertex& v : data.vertices) triangles->vertices.push_back(v.position);
        // Each triangle wound so that its front (TriangleMesh's) is the side its normals face.
        for (size_t i = 0; i + 2 < data.indices.size(); i += 3) {
            const MeshData::Vertex &a = data.vertices[data.indices[i]], &b = data.vertices[data.indices[i + 1]],
                                   &c = data.vertices[data.indices[i + 2]];
            // The cross product of the edges is compared with the stored normal; when they oppose,
            // b and c change places below. ShapePoint relies on this winding, as it sends
            // particles out along that same cross product.
            const bool along = Vector3::Dot(Vector3::Cross(b.position - a.position, c.position - a.position), a.normal) >= 0;
            for (size_t k : {i, along ? i + 1 : i + 2, along ? i + 2 : i + 1})
                triangles->indices.push_back(static_cast<int>(data.indices[k]));
        }
        mesh = std::move(triangles);
    }
    return mesh->empty() ? nullptr : mesh;
}

void ParticleSystem::Play(bool withChildren) {
    if (!gameObject()->activeInHierarchy()) return;
    forEach(*this, withChildren, [](ParticleSystem& p) { p.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    forEach(*this, withChildren, [behavior](ParticleSystem& p) { p.StopSelf(behavior); });
}

void ParticleSystem::Pause(bool withChildren) {
    forEach(*this, withChildren, [](ParticleSystem& p) {
        if (p.state_ == State::Playing || p.state_ == State::Dying) {
            // PlaySelf goes back to this state, so a system paused while dying goes on dying
            // instead of emitting again.
            p.pausedFrom_ = p.state_;
            p.state_ = State::Paused;
        }
    });
}

void ParticleSystem::Clear(bool withChildren) {
    forEach(*this, withChildren, [](ParticleSystem& p) { p.ClearSelf(); });
}

// False during the start delay too, although the state is already Playing.
bool ParticleSystem::isEmitting() const { return state_ == State::Playing && emission.enabled && delayLeft_ <= 0; }

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    if (main.simulationSpace == SimulationSpace::World) return p.position;
    // Only rotation and position are applied: Emit has already scaled the point by the object's
    // localScale at birth.
    return transform().position() + transform().rotation() * p.position;
}

float ParticleSystem::CurrentSize(const Particle& p) const {
    if (!sizeOverLifetime.enabled) return p.size;
    // Age as a share of the lifetime, 0 at birth and 1 at the end. The curve's value multiplies
    // the size drawn at birth: size 2 at a factor of 0.75 gives 1.5.
    const float t = p.lifetime > 0 ? p.age / p.lifetime : 1.0f;
    return p.size * Evaluate(sizeOverLifetime, t, 1.0f, [](float a, float b, float f) { return a + (b - a) * f; });
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
    if (!colorOverLifetime.enabled) return p.color;
    const float t = p.lifetime > 0 ? p.age / p.lifetime : 1.0f;
    const Color c = Evaluate(colorOverLifetime, t, Color::white(), Color::Lerp);
    // The gradient tints the birth colour channel by channel, so a white key leaves it as it was.
    return {p.color.r * c.r, p.color.g * c.g, p.color.b * c.b, p.color.a * c.a};
}

ParticleSystem::~ParticleSystem() {
    if (listed_) std::erase(Enabled(), this);
}

void ParticleSystem::OnEnable() {
    // The flag keeps a system from being listed twice, and tells the destructor whether there is
    // an entry to remove.
    if (!listed_) Enabled().push_back(this);
    listed_ = true;
    if (main.playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
    if (listed_) std::erase(Enabled(), this);
    listed_ = false;
    // Back to Stopped, so that PlaySelf in the next OnEnable begins a new cycle instead of
    // returning early.
    state_ = State::Stopped;
    time_ = 0;
    particles_.clear();
}

void ParticleSystem::Update() {
    float dt = Time::deltaTime() * main.simulationSpeed;
    if (state_ == State::Paused || state_ == State::Stopped || dt <= 0) return;
    const float simulated = dt;  // the particles of a delayed start still move
    switch (state_) {
        case State::Playing: {
            if (delayLeft_ > 0) {
                delayLeft_ -= dt;
                if (delayLeft_ > 0) break;
                // What the frame has left after the delay counts towards the cycle: with 0.01 s of
                // delay left and a step of 0.016 s, the cycle starts 0.006 s in.
                dt = -delayLeft_;
                delayLeft_ = 0;
                // A stretch of no length, flagged as the cycle's start, fires just the bursts due
                // at time 0.
                EmitBetween(0, 0, 0, true);
            }
            const float from = time_;
            time_ += dt;
            if (time_ >= main.duration) {
                // The duration must be above 0 to loop, or the subtraction below would never end.
                if (main.loop && main.duration > 0) {
                    // A frame that crosses the end is emitted in two pieces. With a duration of 5,
                    // from = 4.9 and a step of 0.2, the first covers 4.9 to 5 and the second 0 to
                    // 0.1 of the next lap, where the bursts at time 0 fire again.
                    EmitBetween(from, main.duration, main.duration - from, false);
                    while (time_ >= main.duration) time_ -= main.duration;
                    EmitBetween(0, time_, time_, true);
                } else {
                    EmitBetween(from, main.duration, main.duration - from, false);
                    time_ = main.duration;
                    state_ = State::Dying;
                    // Emission is over, but living particles go on moving until this countdown
                    // ends, when those still left are cleared.
                    dyingLeft_ = main.startLifetime.max;
                }
            } else {
                EmitBetween(from, time_, dt, false);
            }
            break;
        }
        case State::Dying:
            dyingLeft_ -= dt;
            if (dyingLeft_ <= 0) {
                state_ = State::Stopped;
                particles_.clear();
            }
            break;
        default: break;
    }
    // Runs after emission, so particles born this frame already move by the whole step.
    Simulate(simulated);
    SendHits();
}

void ParticleSystem::EmitBetween(float from, float to, float dt, bool cycleStart) {
    if (!emission.enabled) return;
    int count = 0;
    if (dt > 0) {
        // The fraction of a particle is carried to the next frame; without it a low rate would
        // never emit. At 10 per second and 0.016 s a frame adds 0.16, so the seventh frame reaches
        // 1.12, emits one and keeps 0.12.
        rateCarry_ += std::max(emission.rateOverTime, 0.0f) * dt;
        count = static_cast<int>(rateCarry_);
        rateCarry_ -= static_cast<float>(count);
    }
    for (const Burst& b : emission.bursts)
        for (int i = 0; i < std::max(b.cycleCount, 1); ++i) {
            const float at = b.time + static_cast<float>(i) * std::max(b.repeatInterval, 0.0001f);
            // The stretch excludes `from` and includes `to`, so a burst on the border of two
            // frames fires once. That leaves out time 0, which cycleStart covers. A burst at 0
            // with 3 cycles 0.5 s apart fires at 0, 0.5 and 1.
            if ((cycleStart && at <= 0) || (at > from && at <= to)) count += std::max(b.count, 0);
        }
    Emit(count);
}

void ParticleSystem::Emit(int count) {
    const Transform& t = transform();
    const Quaternion rotation = t.rotation();
    const Vector3 origin = t.position();
    // Births beyond maxParticles are dropped, not put off to a later frame.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < main.maxParticles; ++i) {
        Vector3 position, direction;
        ShapePoint(position, direction);
        // The scale changes where a particle is born, but not its velocity.
        position = Vector3::Scale(position, t.localScale);
        Particle p{};
        const Vector3 velocity = direction * main.startSpeed.Draw();
        if (main.simulationSpace == SimulationSpace::World) {
            p.position = origin + rotation * position;
            p.velocity = rotation * velocity;
        } else {
            p.position = position;
            p.velocity = velocity;
        }
        p.lifetime = std::max(main.startLifetime.Draw(), 0.0001f);
        p.size = main.startSize.Draw();
        p.rotation = main.startRotation;
        p.color = main.startColor;
        particles_.push_back(p);
    }
}

// Gives a birth point and a unit direction in the object's own frame; Emit turns them into the
// world when needed. A disabled shape, or a mesh with nothing to pick from, starts at the origin.
void ParticleSystem::ShapePoint(Vector3& position, Vector3& direction) {
    position = Vector3::zero();
    direction = Vector3::forward();
    if (!shape.enabled) return;
    switch (shape.shapeType) {
        case ShapeType::Box:
            position = Vector3::Scale({Random::Range(-0.5f, 0.5f), Random::Range(-0.5f, 0.5f), Random::Range(-0.5f, 0.5f)},
                                      shape.scale);
            break;
        case ShapeType::Sphere: {
            direction = RandomDirection();
            // The cube root fills the ball evenly by volume: a draw of 0.125 lands at half the
            // radius, which encloses an eighth of the volume. The plain draw would crowd the
            // centre.
            position = Vector3::Scale(direction * (shape.radius * std::cbrt(Random::value())), shape.scale);
            break;
        }
        case ShapeType::Cone: {
            // The square root does for the disc's area what the cube root does for the ball: a
            // draw of 0.25 gives half the radius.
            const float a = Random::Range(0.0f, 2.0f * Mathf::PI), r = std::sqrt(Random::value());
            const Vector3 onDisc{r * std::cos(a), r * std::sin(a), 0};
            position = Vector3::Scale(onDisc * shape.radius, shape.scale);
            // The tilt grows with the distance from the axis: straight ahead at the centre, the
            // full angle at the rim. At 45 degrees the rim direction is one part outwards to one
            // part forward. The clamp stays clear of 90, where the tangent has no bound.
            const float spread = std::tan(Mathf::Clamp(shape.angle, 0.0f, 89.0f) * Mathf::Deg2Rad);
            direction = (Vector3::forward() + onDisc * spread).normalized();
            break;
        }
        case ShapeType::Mesh: {
            const std::shared_ptr<const TriangleMesh> mesh = shape.mesh;
            if (!mesh || mesh->empty()) break;
            // The running sums of the triangle areas are kept until shape.mesh points to another
            // mesh, so a change of shape needs a new mesh object.
            if (areasOf_.lock() != mesh) {
                areasOf_ = mesh;
                areas_.clear();
                float sum = 0;
                for (int i = 0; i < mesh->triangleCount(); ++i) {
                    const Vector3 &p0 = mesh->vertices[mesh->indices[i * 3]], &p1 = mesh->vertices[mesh->indices[i * 3 + 1]],
                                  &p2 = mesh->vertices[mesh->indices[i * 3 + 2]];
                    sum += Vector3::Cross(p1 - p0, p2 - p0).magnitude() * 0.5f;
                    areas_.push_back(sum);
                }
            }
            if (areas_.empty() || areas_.back() <= 0) break;
            const float pick = Random::value() * areas_.back();
            // Picks a triangle in proportion to its area. Areas 1 and 3 give the sums 1 and 4; a
            // draw of 0.5 becomes 2, which falls to the second triangle.
            const auto at = std::lower_bound(areas_.begin(), areas_.end(), pick);
            const int i = static_cast<int>(std::min<std::ptrdiff_t>(at - areas_.begin(), static_cast<std::ptrdiff_t>(areas_.size()) - 1));
            const Vector3 &p0 = mesh->vertices[mesh->indices[i * 3]], &p1 = mesh->vertices[mesh->indices[i * 3 + 1]],
                          &p2 = mesh->vertices[mesh->indices[i * 3 + 2]];
            float u = Random::value(), v = Random::value();
            // Points in the far half of the parallelogram are folded back into the triangle, which
            // keeps the spread even: 0.8 and 0.6 become 0.2 and 0.4.
            if (u + v > 1) {
                u = 1 - u;
                v = 1 - v;
            }
            position = Vector3::Scale(p0 + (p1 - p0) * u + (p2 - p0) * v, shape.scale);
            const Vector3 facing = Vector3::Cross(p1 - p0, p2 - p0);
            if (facing.sqrMagnitude() > 0) direction = facing.normalized();
            break;
        }
    }
    if (shape.randomDirectionAmount > 0) {
        direction = Vector3::Lerp(direction, RandomDirection(), Mathf::Clamp01(shape.randomDirectionAmount));
        // Opposite directions can cancel out in the mix, and a vector near zero has no direction
        // to normalise.
        direction = direction.sqrMagnitude() > 1e-8f ? direction.normalized() : Vector3::forward();
    }
}

void ParticleSystem::Simulate(float dt) {
    const Transform& t = transform();
    const Quaternion rotation = t.rotation(), toLocal = Quaternion::Inverse(rotation);
    const Vector3 origin = t.position();
    const bool world = main.simulationSpace == SimulationSpace::World;
    // Gravity and the attraction act in the world; a local system feels them turned into its frame.
    Vector3 gravity = Physics::gravity() * main.gravityModifier;
    if (!world) gravity = toLocal * gravity;
    const Vector3 centre = world ? origin : Vector3::zero();
    // The dead go before the moves are made, because from here on moves_[i] must belong to
    // particles_[i].
    std::erase_if(particles_, [dt](Particle& p) {
        p.age += dt;
        return p.age >= p.lifetime;
    });
    const bool colliding = collision.enabled && collision.collidesWith != 0;
    // Each particle's move this frame, in the world, with the box round all of them.
    moves_.clear();
    constexpr float kFar = std::numeric_limits<float>::max();
    Vector3 lo(kFar, kFar, kFar), hi(-kFar, -kFar, -kFar);
    for (Particle& p : particles_) {
        Vector3 accel = gravity;
        if (attraction.enabled) {
            const Vector3 towards = centre - p.position;
            if (towards.sqrMagnitude() > 1e-8f) accel += towards.normalized() * attraction.strength;
        }
        // Velocity is updated first and the position then uses the new one; swapping the two lines
        // changes every path.
        p.velocity += accel * dt;
        const Vector3 from = p.position;
        p.position += p.velocity * dt;
        if (!colliding) continue;
        Move m;
        m.a = world ? from : origin + rotation * from;
        const Vector3 b = world ? p.position : origin + rotation * p.position;
        const Vector3 step = b - m.a;
        const float length = step.magnitude();
        if (length >= 1e-6f) {
            m.along = step / length;
            m.radius = std::max(CurrentSize(p) * collision.radiusScale, 0.0f);
            // The line is lengthened by the radius so that the particle's edge, not its centre,
            // meets the surface: a step of 0.1 with a radius of 0.05 tests 0.15.
            m.b = b + m.along * m.radius;
            for (const Vector3& end : {m.a, m.b}) {
                lo = Vector3(std::min(lo.x, end.x), std::min(lo.y, end.y), std::min(lo.z, end.z));
                hi = Vector3(std::max(hi.x, end.x), std::max(hi.y, end.y), std::max(hi.z, end.z));
            }
        }
        // Added even for a particle that stood still, to keep both lists in step.
        moves_.push_back(m);
    }
    // The box starts inside out, so lo.x is still above hi.x when no move has widened it.
    if (!colliding || lo.x > hi.x) {  // nothing moved that could hit anything
        std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
        return;
    }
    // One look into the world for the whole system; each move is then tested against what lies in its box.
    const LinecastBatch near(lo, hi, collision.collidesWith, QueryTriggerInteraction::Ignore);
    for (size_t i = 0; i < particles_.size() && !near.empty(); ++i) {
        Particle& p = particles_[i];
        const Move& m = moves_[i];
        if (m.radius < 0) continue;  // it did not move
        RaycastHit hit;
        if (!near.Linecast(m.a, m.b, hit)) continue;
        // A particle born on a surface and leaving it has not hit it.
        if (Vector3::Dot(m.along, hit.normal) >= 0) continue;
        Vector3 v = world ? p.velocity : rotation * p.velocity;
        const Vector3 into = hit.normal * Vector3::Dot(v, hit.normal);
        // Takes out the part of the velocity that goes into the surface, gives back a share of it
        // reversed, then slows the whole. With v = (3, -4, 0), normal (0, 1, 0), bounce 0.5 and
        // dampen 0.5 the result is (1.5, 1, 0).
        v = (v - into - into * collision.bounce) * (1.0f - Mathf::Clamp01(collision.dampen));
        // The particle is set down touching the surface from outside; the rest of its step is
        // lost.
        const Vector3 at = hit.point + hit.normal * m.radius;
        p.position = world ? at : toLocal * (at - origin);
        p.velocity = world ? v : toLocal * v;
        // A hit costs a share of the full lifetime: 0.25 of 2 s ages it by 0.5 s, and a loss of 1
        // removes it in the sweep below.
        p.age += p.lifetime * std::max(collision.lifetimeLoss, 0.0f);
        // One entry per hit, so an object struck by three particles is told three times.
        if (collision.sendCollisionMessages && hit.collider) hits_.emplace_back(hit.collider->gameObject());
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::SendHits() {
    if (hits_.empty()) return;
    // Told after the frame's moves, so that what the handlers do (set alight, put out, destroy) cannot
    // disturb them.
    const std::vector<Ref<GameObject>> hits = std::move(hits_);
    hits_.clear();
    const Ref<GameObject> self(gameObject());
    for (const Ref<GameObject>& other : hits) {
        // Any handler may destroy this system's object or the one that was hit, so both references
        // are tested again before each use.
        if (!self) return;
        if (!other) continue;
        SendToObject(self.get(), [&](Component* c) {
            if (other) c->OnParticleCollision(other.get());
        });
    }
}

void ParticleSystem::PlaySelf() {
    // A paused system resumes where it was, delay and time included, and a playing one is left
    // alone. From Dying or Stopped a new cycle begins, and particles still alive stay.
    if (state_ == State::Paused) {
        state_ = pausedFrom_;
        return;
    }
    if (state_ == State::Playing) return;
    state_ = State::Playing;
    time_ = 0;
    rateCarry_ = 0;
    delayLeft_ = main.startDelay;
    // A burst at the cycle's start fires at once.
    if (delayLeft_ <= 0) EmitBetween(0, 0, 0, true);
}

void ParticleSystem::StopSelf(StopBehavior behavior) {
    if (state_ == State::Stopped) return;
    // A paused system is cleared at once as well: Update does nothing while paused, so its
    // particles would never run out.
    if (behavior == StopBehavior::StopEmittingAndClear || state_ == State::Paused) {
        state_ = State::Stopped;
        time_ = 0;
        particles_.clear();
        return;
    }
    if (state_ == State::Playing) {
        state_ = State::Dying;
        dyingLeft_ = main.startLifetime.max;
    }
}

void ParticleSystem::ClearSelf() {
    particles_.clear();
    // A dying system emits nothing more, so without particles it is finished. A playing one loses
    // its particles but goes on emitting.
    if (state_ == State::Dying || (state_ == State::Paused && pausedFrom_ == State::Dying)) {
        state_ = State::Stopped;
        time_ = 0;
    }
}
