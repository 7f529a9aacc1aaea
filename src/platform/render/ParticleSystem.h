#pragma once
#include <memory>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

class Material;
class MeshRenderer;
struct TriangleMesh;

// A particle effect (flames, smoke, sparks, spray, blood steps, feathers): it emits particles over
// time and in bursts from its shape, moves them each frame, lets them hit the physics world and draws
// them as quads facing the camera (see the renderer module).
//
// State: a playing system emits while its emission is on, until `duration` has passed when it does
// not loop; its last particles then live `startLifetime` seconds more, after which it stops by itself.
// Stopped or paused systems keep their settings. Time runs on scaled time, times simulationSpeed.
//
// Collisions: with the collision module on, a particle that runs into a solid collider on one of the
// `collidesWith` layers (triggers are passed through) bounces off it, loses some of its life, and the
// system's object is told once for that hit: OnParticleCollision(the collider's object) goes to every
// component on it, after the frame's particles have moved.
class ParticleSystem : public Component {
public:
    // A value drawn between min and max (both included) for each new particle; a single number is both.
    struct MinMax {
        float min = 0, max = 0;
        MinMax(float v = 0) : min(v), max(v) {}  // NOLINT: a plain number is a constant
        MinMax(float lo, float hi) : min(lo), max(hi) {}
        float Draw() const;
    };
    enum class SimulationSpace { Local, World };
    struct MainModule {
        float duration = 5.0f;  // seconds of one emission cycle
        bool loop = true;
        float startDelay = 0.0f;
        MinMax startLifetime = 5.0f;  // seconds a particle lives
        MinMax startSpeed = 5.0f;     // metres per second
        MinMax startSize = 1.0f;      // metres
        float startRotation = 0.0f;   // radians, about the view axis
        Color startColor = Color::white();
        float gravityModifier = 0.0f;  // times the physics gravity; negative rises
        float simulationSpeed = 1.0f;
        // Local: the particles move with the system's object (position and rotation); World: once
        // emitted they stay where they are in the world when the object moves.
        SimulationSpace simulationSpace = SimulationSpace::Local;
        int maxParticles = 1000;
        bool playOnAwake = true;  // plays each time its object becomes active
    };
    struct Burst {
        float time = 0;             // seconds into the cycle
        int count = 10;             // particles
        int cycleCount = 1;         // times it fires in one cycle
        float repeatInterval = 0.01f;  // seconds between its times
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.0f;  // particles per second
        std::vector<Burst> bursts;
    };
    // Where particles are born and which way they set off, in the system's own space (its position and
    // rotation, and its own local scale only, not its parents').
    enum class ShapeType { Box, Sphere, Cone, Mesh };
    struct ShapeModule {
        bool enabled = true;  // off: every particle starts at the system's position, along its forward
        ShapeType shapeType = ShapeType::Cone;
        Vector3 scale = Vector3::one();  // of the shape
        float radius = 1.0f;    // metres: sphere, cone base
        float angle = 25.0f;    // degrees: how far a cone's directions open from its forward
        // Box: anywhere in the unit box, off along +Z. Sphere: anywhere inside, outwards. Cone: on its base
        // disc, opening by `angle`. Mesh: anywhere on the mesh's triangles (its own space), along the
        // triangle's facing; a shape without triangles emits from the system's position.
        std::shared_ptr<const TriangleMesh> mesh;
        float randomDirectionAmount = 0.0f;  // 0..1: how far each direction is turned towards a random one
    };
    struct CollisionModule {
        bool enabled = false;
        int collidesWith = ~0;         // layer mask
        float bounce = 0.0f;           // share of the speed into the surface kept, turned away from it
        float dampen = 0.0f;           // share of the whole speed lost at a hit
        float lifetimeLoss = 1.0f;     // share of its whole life a particle loses at a hit (1: it dies)
        float radiusScale = 0.5f;      // a particle's collision radius, times its size
        bool sendCollisionMessages = true;
    };
    // Pulls every particle towards the system's position (the charge of the mask's stand).
    struct AttractionModule {
        bool enabled = false;
        float strength = 4.0f;  // metres per second squared
    };
    // A change over a particle's life, t from 0 (born) to 1 (dies): values between keys are mixed
    // linearly, before the first and after the last they hold. No keys: no change.
    template <class T>
    struct OverLifetime {
        struct Key {
            float time;
            T value;
        };
        bool enabled = false;
        std::vector<Key> keys;
    };
    // How the particles are drawn: camera-facing quads in the see-through pass, each the particle's colour
    // times the material's colour (and tint) and texture, or a soft round spot when it has no texture.
    // A material whose shader names "Additive" adds light (flames, sparks, flashes); any other is blended
    // over what lies behind by its alpha (smoke, spray).
    struct RendererModule {
        bool enabled = true;
        std::shared_ptr<Material> material;
    };

    enum class StopBehavior { StopEmitting, StopEmittingAndClear };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    CollisionModule collision;
    AttractionModule attraction;
    OverLifetime<Color> colorOverLifetime;  // times the start colour
    OverLifetime<float> sizeOverLifetime;   // times the start size
    RendererModule renderer;

    struct Particle {
        Vector3 position;  // metres, in the simulation space
        Vector3 velocity;  // metres per second, in the simulation space
        float age;         // seconds lived
        float lifetime;    // seconds it lives in all
        float size;        // start size, metres
        float rotation;    // radians about the view axis
        Color color;       // start colour
    };

    // withChildren: also every particle system on the active objects below this one.
    // Play restarts a stopped system and resumes a paused one; it does nothing on an inactive object.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    // Removes the live particles: a system that has stopped emitting stops at once.
    void Clear(bool withChildren = true);

    // Playing or paused with particles still alive, as an engine reports it.
    bool isPlaying() const { return state_ == State::Playing || state_ == State::Dying; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }
    // Playing and producing new particles now.
    bool isEmitting() const;
    // Seconds of the current emission cycle.
    float time() const { return time_; }

    // The live particles, in the simulation space.
    const std::vector<Particle>& particles() const { return particles_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    Vector3 WorldPosition(const Particle& p) const;
    // Its size (metres) and colour now, with the changes over its life.
    float CurrentSize(const Particle& p) const;
    Color CurrentColor(const Particle& p) const;
    // The triangles a mesh renderer draws, in its object's space, for a mesh shape: its own mesh, or its
    // primitive shape's (shared by every caller). Null when it draws none.
    static std::shared_ptr<const TriangleMesh> MeshOf(const MeshRenderer& renderer);
    // Every enabled system on an active object, in the order they were enabled (the renderer draws these).
    static const std::vector<ParticleSystem*>& enabledSystems();

    ~ParticleSystem() override;
    void OnEnable() override;
    void OnDisable() override;
    // Every frame: advances the play state, emits, moves the particles and reports their hits.
    void Update() override;

private:
    enum class State { Stopped, Playing, Dying, Paused };
    void PlaySelf();
    void StopSelf(StopBehavior behavior);
    void ClearSelf();
    // Emits what falls due after `from` up to `to` seconds of the cycle, `dt` seconds of it, and the
    // bursts at its start when it starts now.
    void EmitBetween(float from, float to, float dt, bool cycleStart);
    void Emit(int count);
    void Simulate(float dt);
    // Where a new particle starts and which way it goes, in the system's own space (unit direction).
    void ShapePoint(Vector3& position, Vector3& direction);
    void SendHits();

    State state_ = State::Stopped;
    State pausedFrom_ = State::Stopped;
    float time_ = 0.0f;       // seconds into the current cycle, after the start delay
    float delayLeft_ = 0.0f;  // seconds of start delay still to wait
    float dyingLeft_ = 0.0f;  // seconds the last particles still live
    float rateCarry_ = 0.0f;  // the part of a particle owed to the rate since the last one
    std::vector<Particle> particles_;
    std::vector<Ref<GameObject>> hits_;  // this frame's, in the order they happened
    // A particle's move in one frame, in the world: from a to b (its radius ahead); radius -1: it stayed put.
    struct Move {
        Vector3 a, b, along;
        float radius = -1;
    };
    std::vector<Move> moves_;  // this frame's, one a particle
    // The mesh shape's triangles by area, to pick from (kept for the mesh they were made for).
    std::weak_ptr<const TriangleMesh> areasOf_;
    std::vector<float> areas_;  // running sums
    bool listed_ = false;
};
