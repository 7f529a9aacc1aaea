// Every piece of furniture and every prop the school places stands on what is below it: the underside of its
// solid parts rests on a floor, the ground or a piece it is set on (a table, a bench), within a few
// centimetres, unless it is meant to hang from a ceiling, be fixed to a wall or stand on something that is not
// solid to the child. A machine floating a metre up is a fault the child sees and walks under.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "level/LevelLayers.h"
#include "platform/level/LevelRoot.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "RouteWorld.h"

namespace {

// The level's placed objects that do not stand: each with why.
const std::map<std::string, std::string> kNotStanding = {
    {"bunker trap door", "a leaf of the ground floor over the bunker"},
    {"exit padlock", "hangs on the main door's chain"},
    {"gallery gun", "rests on its stand's post"},
    {"garage alarm", "on the frame of the garage's lift"},
    {"greek drawer frame", "set in the face of the middle tomb row"},
    {"greek wheel 1", "turns in the wheel drawer's frame"},
    {"greek wheel 2", "turns in the wheel drawer's frame"},
    {"greek wheel 3", "turns in the wheel drawer's frame"},
    {"ghost hand 1", "a ghost's hand hovers before the television"},
    {"ghost hand 2", "a ghost's hand hovers before the television"},
    {"ghost hand 3", "a ghost's hand hovers before the television"},
    {"ghost hand 4", "a ghost's hand hovers before the television"},
    {"ghost hand 5", "a ghost's hand hovers before the television"},
    {"ghost hand 6", "a ghost's hand hovers before the television"},
    {"labyrinth gate 1", "its solid part starts at its low rail, 0.15 m up"},
    {"labyrinth gate 2", "its solid part starts at its low rail, 0.15 m up"},
    {"labyrinth final gate", "its solid part starts at its low rail, 0.15 m up"},
    {"lift board", "rides in the kitchen lift's cage"},
    {"lift door", "rides in the kitchen lift's cage"},
    {"lift shutter", "rides in the kitchen lift's cage"},
    {"crafter talk", "the seated crafter child, to talk to"},
    {"roof hole", "its cord hangs from the hatch in the ceiling"},
    {"stone hole ground", "set in the mausoleum's plaque, which the child does not bump into"},
    {"stone hole moon", "set in the mausoleum's plaque, which the child does not bump into"},
    {"stone hole sun", "set in the mausoleum's plaque, which the child does not bump into"},
    {"van road", "the ground itself, beyond the school's grounds"},
    {"van road end", "the ground itself, beyond the school's grounds"},
    {"van road kerb 1", "the ground itself, beyond the school's grounds"},
    {"van road kerb 2", "the ground itself, beyond the school's grounds"},
};

bool Within(const Transform* t, const Transform* root) {
    for (; t; t = t->parent())
        if (t == root) return true;
    return false;
}

// A solid part of a piece: its own, not a loose thing lying in it, nor a volume.
bool SolidPart(Collider* c) {
    if (c->isTrigger || !c->enabled() || !c->gameObject()->activeInHierarchy()) return false;
    Rigidbody* body = c->attachedRigidbody();
    return !body || body->isKinematic;
}

struct Footing {
    bool solid = false;   // the piece has solid parts
    Vector3 underside;    // the lowest point of them
    bool found = false;   // something is below it
    float gap = 0;        // how far above that it is (below, when negative)
    std::string on;       // what that is
};

// What lies under `at`: the first solid thing not of `piece` met by a ray cast down from a little above it.
bool Below(GameObject* piece, const Vector3& at, float& gap, std::string& on) {
    for (const RaycastHit& hit : Physics::RaycastAll(at + Vector3(0, 0.1f, 0), Vector3(0, -1, 0), 30.0f,
                                                     Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore)) {
        if (Within(hit.transform, &piece->transform()) || !SolidPart(hit.collider)) continue;
        GameObject* go = hit.collider->gameObject();
        if (go->CompareTag("Player") || go->CompareTag("Nun")) continue;
        gap = at.y - hit.point.y;
        on = go->name;
        return true;
    }
    return false;
}

// Where the underside of `piece` is and what lies under it, looked for under the middle and the corners of its
// lowest part (a box on two others rests on their edges): the nearest of them.
Footing FootingOf(GameObject* piece) {
    Footing f;
    float lowest = std::numeric_limits<float>::infinity();
    Collider* low = nullptr;
    for (Collider* c : piece->GetComponentsInChildren<Collider>()) {
        if (!SolidPart(c)) continue;
        const Vector3 p = c->ClosestPoint(c->transform().position() - Vector3(0, 1000, 0));
        if (p.y < lowest) lowest = p.y, f.underside = p, f.solid = true, low = c;
    }
    if (!f.solid) return f;
    std::vector<Vector3> probes = {f.underside};
    for (float dx : {-1.0f, 1.0f})
        for (float dz : {-1.0f, 1.0f}) {
            Vector3 corner = low->ClosestPoint(f.underside + Vector3(dx * 100, -1000, dz * 100));
            const Vector3 in = f.underside - corner;
            if (in.magnitude() > 0.04f) corner = corner + in.normalized() * 0.02f;
            probes.push_back(corner);
        }
    for (const Vector3& at : probes) {
        float gap;
        std::string on;
        if (Below(piece, at, gap, on) && (!f.found || std::fabs(gap) < std::fabs(f.gap))) {
            f.found = true;
            f.gap = gap;
            f.on = on;
        }
    }
    return f;
}

// The solid parts of `piece` whose points come within `reach` of `other`, found by stepping from each part's
// middle to the nearest point of `other` and back until they settle; with `f` for the part and the two points.
template <class F>
void Near(GameObject* piece, const Collider* other, float reach, F&& f) {
    for (Collider* c : piece->GetComponentsInChildren<Collider>()) {
        if (!SolidPart(c)) continue;
        Vector3 mine = c->transform().position(), theirs;
        for (int i = 0; i < 4; ++i) {
            theirs = other->ClosestPoint(mine);
            mine = c->ClosestPoint(theirs);
        }
        if ((mine - theirs).magnitude() <= reach) f(c, mine, theirs);
    }
}

// A fitting of a wall: a thin thing (a button, a plaque, a shelf, a bar across a door) set on the school's walls
// or its fixed blocks, its back against them (within 0.1 m: a bar on its brackets; a button a hand's breadth out
// hangs in the air) and its front no further than 0.5 m out. Furniture stands out further.
bool OnAWall(GameObject* piece, const std::vector<Collider*>& walls) {
    bool on = false;
    for (const Collider* wall : walls)
        Near(piece, wall, 0.1f, [&](Collider* c, const Vector3&, const Vector3&) {
            const Vector3 middle = c->transform().position();
            Vector3 out = middle - wall->ClosestPoint(middle);
            out.y = 0;
            if (out.magnitude() < 1e-4f) return;
            out = out.normalized();
            const Vector3 base = wall->ClosestPoint(middle);
            const float depth = Vector3::Dot(c->ClosestPoint(middle + out * 100.0f) - base, out);
            if (depth <= 0.5f) on = true;
        });
    return on;
}

// A fitting of a ceiling: a hook, a hatch, a lamp hung from it.
bool UnderACeiling(GameObject* piece, const std::vector<Collider*>& ceilings) {
    bool under = false;
    for (const Collider* ceiling : ceilings)
        Near(piece, ceiling, 0.05f, [&](Collider*, const Vector3& mine, const Vector3& theirs) {
            if (theirs.y >= mine.y - 0.01f) under = true;
        });
    return under;
}

std::string At(const Vector3& p) {
    char s[64];
    std::snprintf(s, sizeof s, "(%.2f %.2f %.2f)", p.x, p.y, p.z);
    return s;
}

}  // namespace

TEST_F(RouteWorld, EveryPieceOfTheSchoolStandsOnWhatIsBelowIt) {
    ASSERT_TRUE(player.PlayFromTheMenus(Difficulty::GHOST)) << player.Journal();
    LevelRoot* level = GameObject::FindObjectOfType<LevelRoot>();
    ASSERT_NE(level, nullptr);
    const std::vector<GameObject*> statics = level->staticObjects();
    std::vector<Collider*> walls, ceilings;
    for (GameObject* go : statics)
        for (Collider* c : go->GetComponents<Collider>())
            if (go->layer == LevelLayers::kCeiling) ceilings.push_back(c);
            else if (go->layer != LevelLayers::kFloor) walls.push_back(c);
    ASSERT_FALSE(walls.empty());
    ASSERT_FALSE(ceilings.empty());
    std::set<std::string> floating, listed;
    int pieces = 0;
    for (Transform* child : level->transform().children()) {
        GameObject* piece = child->gameObject();
        if (!piece->activeInHierarchy() || std::find(statics.begin(), statics.end(), piece) != statics.end()) continue;
        if (piece->CompareTag("Player") || piece->CompareTag("Nun")) continue;
        const Footing f = FootingOf(piece);
        if (!f.solid) continue;
        ++pieces;
        const bool stands = f.found && std::fabs(f.gap) <= 0.055f;
        if (kNotStanding.count(piece->name)) {
            listed.insert(piece->name);
            continue;
        }
        if (!stands && (OnAWall(piece, walls) || UnderACeiling(piece, ceilings))) continue;
        if (!stands)
            floating.insert(piece->name + " underside " + At(f.underside) +
                            (f.found ? (f.gap > 0 ? " floats " : " sinks ") + std::to_string(std::fabs(f.gap)) +
                                           " m over " + f.on
                                     : std::string(" over nothing")));
    }
    EXPECT_GT(pieces, 100);
    for (const auto& [name, why] : kNotStanding) EXPECT_TRUE(listed.count(name)) << name << " (" << why << ") is placed";
    std::string list;
    for (const std::string& s : floating) list += "\n  " + s;
    EXPECT_TRUE(floating.empty()) << floating.size() << " of " << pieces << " pieces do not stand:" << list;
}
