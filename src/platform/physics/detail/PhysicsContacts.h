#pragma once
// Private to src/platform/physics: the pairs of colliders in touch in one world, and the trigger and collision
// messages that open and close them.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/physics/PhysicsWorld.h"

class Collider;
struct ColliderState;
struct LifeToken;

class PhysicsContacts {
public:
    // A pair that ended, named by its components so both sides can hear it after the collider's state is gone.
    struct PairExit {
        Collider* a;
        Collider* b;
        std::shared_ptr<LifeToken> lifeA, lifeB;
        bool trigger;
    };

    using Key = std::pair<uint64_t, uint64_t>;  // the two colliders' ids, lower first
    struct KeyHash {
        size_t operator()(const Key& k) const { return std::hash<uint64_t>()(k.first * 0x9E3779B97F4A7C15ull ^ k.second); }
    };
    // What one collection finds, and the messages it hands out; defined with the collection.
    struct Touch;
    struct PairEvent;
    // One trigger candidate's shape test: what its bodies were, and the points it found within reach.
    struct PairTest {
        struct Point {
            bool firstIsA;  // the point's first object is the pair's first body
            int index0, index1;
            float distance;
        };
        unsigned versions[2] = {0, 0};
        const void* shapes[2] = {nullptr, nullptr};
        std::array<float, 24> poses{};  // both bodies' world poses as Bullet held them (basis rows, origin)
        std::vector<Point> points;
        bool seen = false;  // asked for in this step
    };
    // Filed in any order; the messages go out in the order of the keys.
    using TouchMap = std::unordered_map<Key, Touch, KeyHash>;

    explicit PhysicsContacts(PhysicsWorld::Impl& world) : world_(world) {}

    // After each step: finds what touches now, then hands out the exits, enters and stays in pair order.
    void Collect();
    // Ends every pair `cs` is in; the exits are sent by SendExits once the collider has left the world.
    std::vector<PairExit> Release(const ColliderState* cs);
    // Sends `exits` now, or, while a step's message is being handed out, right after it, so no component hears
    // an exit before the enter it closes.
    void SendExits(const std::vector<PairExit>& exits);
    // The world is going: forgets every pair without a word.
    void Clear() {
        pairs_.clear();
        triggerTests_.clear();
    }

private:
    struct Pair {
        ColliderState* a = nullptr;  // the lower id
        ColliderState* b = nullptr;
        bool trigger = false;
    };
    // Solid pairs Bullet has no points for this step that still rest within reach of each other.
    void KeepRestingPairs(TouchMap& now);
    // Closes the pairs that no longer touch and opens the new ones, in the order their messages go out.
    std::vector<PairEvent> Changes(const TouchMap& now);
    void Deliver(const std::vector<PairEvent>& events);
    void SendPairExit(const PairExit& p);

    // The trigger candidates' shape tests, as the broadphase gives them; the test of a pair whose bodies have
    // neither moved nor changed shape since the step before gives what it gave then, and is replayed.
    void AddTriggerTouches(TouchMap& now);

    PhysicsWorld::Impl& world_;
    std::map<Key, Pair> pairs_;  // in contact since the last step
    std::unordered_map<Key, PairTest, KeyHash> triggerTests_;  // by the bodies' ids
    int delivering_ = 0;         // > 0 while a step's messages are handed out
    std::vector<PairExit> deferredExits_;
};
