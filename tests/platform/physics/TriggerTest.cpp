#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/PhysicsWorldFixture.h"

namespace {
// A 2 m trigger volume around x 5 on a floor, watched by a probe; a controller at the origin with a probe.
class TriggerWorld : public PhysicsWorldFixture {
protected:
    void SetUp() override {
        Floor();
        zone = Box("zone", {5, 1, 0}, {2, 2, 2}, 0, true);
        zoneProbe = zone->gameObject()->AddComponent<PhysicsProbe>();
        cc = Controller("walker", {0, 0, 0});
        walkerProbe = cc->gameObject()->AddComponent<PhysicsProbe>();
        Walk(*cc, {}, 5);
        walkerProbe->log.clear();  // its landing hits
    }
    BoxCollider* zone = nullptr;
    PhysicsProbe* zoneProbe = nullptr;
    CharacterController* cc = nullptr;
    PhysicsProbe* walkerProbe = nullptr;
};

std::vector<std::string> Names(const PhysicsProbe& p, const char* prefix) {
    std::vector<std::string> out;
    for (auto& l : p.log)
        if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
}

// Enter first, then only stays, then exit last.
void ExpectOrdered(const std::vector<std::string>& log, const std::string& other) {
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "enter " + other);
    EXPECT_EQ(log.back(), "exit " + other);
    for (size_t i = 1; i + 1 < log.size(); ++i) EXPECT_EQ(log[i], "stay " + other) << i;
}
}  // namespace

TEST_F(TriggerWorld, WalkingThroughGivesOneEnterStaysAndOneExitToBothSides) {
    Walk(*cc, {3, 0, 0}, 150);  // 9 m: in at about x 3.7, out at about 6.3
    EXPECT_EQ(zoneProbe->Events(), (std::vector<std::string>{"enter walker", "exit walker"}));
    ExpectOrdered(Names(*zoneProbe, ""), "walker");
    EXPECT_GT(zoneProbe->Count("stay walker"), 30);
    std::vector<std::string> walkerSide;
    for (auto& l : walkerProbe->log)
        if (l.find("zone") != std::string::npos) walkerSide.push_back(l);
    ExpectOrdered(walkerSide, "zone");
    EXPECT_EQ(walkerSide.size(), zoneProbe->log.size());
}

TEST_F(TriggerWorld, SecondCrossingGivesASecondPair) {
    Walk(*cc, {3, 0, 0}, 150);
    Walk(*cc, {-3, 0, 0}, 150);
    EXPECT_EQ(zoneProbe->Events(),
              (std::vector<std::string>{"enter walker", "exit walker", "enter walker", "exit walker"}));
}

TEST_F(TriggerWorld, TeleportThroughTheVolumeNeverEntersIt) {
    cc->Teleport({10, 0.9f, 0});
    StepPhysics(3);
    cc->transform().SetPosition({0, 0.9f, 0});  // a teleport by the transform, back across
    StepPhysics(3);
    EXPECT_TRUE(zoneProbe->log.empty());
}

TEST_F(TriggerWorld, TeleportOutOfTheVolumeLeavesIt) {
    cc->Teleport({5, 0.9f, 0});
    StepPhysics(2);
    cc->Teleport({10, 0.9f, 0});
    StepPhysics(2);
    EXPECT_EQ(zoneProbe->Events(), (std::vector<std::string>{"enter walker", "exit walker"}));
    StepPhysics(5);
    EXPECT_EQ(zoneProbe->Events().size(), 2u);
}

// A long volume turned an eighth of a turn about the vertical, 6 m long, 1.2 m wide and 4 m tall about
// (5, 1.5, 20), with the walker (radius 0.3 m) put in it and out again: in it wherever his capsule reaches into
// it, to a hair of its end or across it; not beside it, nor where the volume unturned would hold him.
TEST_F(TriggerWorld, AWalkerPutIntoATurnedVolumeIsInItWhereverHeReachesIntoItAndNowhereElse) {
    const Vector3 middle{5, 1.5f, 20};
    BoxCollider* turned = Box("turned", middle, {6, 4, 1.2f}, 0, true);
    turned->transform().localRotation = Quaternion::Euler(0, 45, 0);
    auto* probe = turned->gameObject()->AddComponent<PhysicsProbe>();
    const Vector3 along = turned->transform().rotation() * Vector3(1, 0, 0);
    const Vector3 across = turned->transform().rotation() * Vector3(0, 0, 1);
    struct Case {
        const char* where;
        Vector3 offset;  // of the walker's middle from the volume's
        bool in;
    };
    const Case cases[] = {
        {"in the middle", {}, true},
        {"wholly inside, millimetres from its end", along * 2.68f, true},
        {"inside to a hair of its end", along * 2.695f, true},
        {"across its end", along * 3.2f, true},
        {"just clear of its end", along * 3.35f, false},
        {"beside it", across * 0.95f + along * 1.0f, false},
        {"where it would hold him unturned", {2, 0, 0}, false},
        {"wholly inside, off its middle", along * -1.5f + across * 0.25f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        probe->log.clear();
        cc->Teleport(Vector3(middle.x, 0.9f, middle.z) + c.offset);
        StepPhysics(3);
        if (c.in) {
            EXPECT_EQ(probe->Events(), (std::vector<std::string>{"enter walker"}));
            EXPECT_GE(probe->Count("stay walker"), 2);
        } else {
            EXPECT_TRUE(probe->log.empty());
        }
        cc->Teleport({0, 0.9f, 20});
        StepPhysics(2);
        if (c.in) EXPECT_EQ(probe->Events(), (std::vector<std::string>{"enter walker", "exit walker"}));
    }
}

// Volumes the walker (radius 0.3 m, 1.8 m tall, his axis from 0.3 to 1.5 m) does not fit inside: slabs tilted
// across his height, one at his knees, one at his head. He is in one wherever his capsule reaches into it, with
// his axis through it or only his side or his head, and nowhere else: put at points about each volume, he is in
// it exactly where his axis comes nearer to it than his radius (placings within 2 cm of that are left out).
TEST_F(TriggerWorld, AWalkerIsInAVolumeHeDoesNotFitInsideWhereverHeReachesIntoIt) {
    struct Volume {
        const char* what;
        Vector3 size;
        float middleY, tilt;  // its height and its turn about the z axis, degrees
    };
    const Volume volumes[] = {
        {"a slab tilted 30 degrees across his middle", {2, 0.3f, 2}, 1, 30},
        {"a slab tilted 50 degrees at his shoulders", {2, 0.3f, 2}, 1.6f, 50},
        {"a volume at his knees", {2, 0.4f, 2}, 0.2f, 0},
        {"a volume above his head", {2, 0.5f, 2}, 2.1f, 0},
    };
    const float radius = cc->radius;
    float z = 30;
    int in = 0, out = 0;
    for (const Volume& v : volumes) {
        SCOPED_TRACE(v.what);
        z += 10;
        const Vector3 middle{5, v.middleY, z};
        BoxCollider* box = Box(v.what, middle, v.size, 0, true);
        box->transform().localRotation = Quaternion::Euler(0, 0, v.tilt);
        const Quaternion toBox = Quaternion::Inverse(box->transform().rotation());
        auto* probe = box->gameObject()->AddComponent<PhysicsProbe>();
        // How near the walker's axis standing at `at` comes to the volume.
        auto nearest = [&](const Vector3& at) {
            float best = 1e9f;
            for (int i = 0; i <= 600; ++i) {
                const Vector3 p = toBox * (at + Vector3(0, 0.3f + 1.2f * i / 600.0f, 0) - middle);
                const Vector3 inside(std::clamp(p.x, -v.size.x / 2, v.size.x / 2), std::clamp(p.y, -v.size.y / 2, v.size.y / 2),
                                     std::clamp(p.z, -v.size.z / 2, v.size.z / 2));
                best = std::min(best, (p - inside).magnitude());
            }
            return best;
        };
        for (float dx = -1.6f; dx <= 1.61f; dx += 0.1f) {
            for (float dz : {0.0f, 1.1f, 1.25f, 1.4f}) {
                const Vector3 feet(middle.x + dx, 0, z + dz);
                const float d = nearest(feet);
                if (std::fabs(d - radius) < 0.02f) continue;
                SCOPED_TRACE(testing::Message() << "walker at " << dx << ", " << dz << ", axis " << d << " m from it");
                probe->log.clear();
                cc->Teleport(feet + Vector3(0, 0.9f, 0));
                StepPhysics(2);
                if (d < radius) {
                    ++in;
                    EXPECT_EQ(probe->Events(), (std::vector<std::string>{"enter walker"}));
                } else {
                    ++out;
                    EXPECT_TRUE(probe->log.empty());
                }
                cc->Teleport({0, 0.9f, z});
                StepPhysics(2);
            }
        }
    }
    EXPECT_GT(in, 40);
    EXPECT_GT(out, 40);
}

TEST_F(TriggerWorld, ColliderSwitchedOffInsideGetsItsExitAtOnce) {
    cc->Teleport({5, 0.9f, 0});
    StepPhysics(2);
    cc->SetEnabled(false);
    EXPECT_EQ(zoneProbe->Events(), (std::vector<std::string>{"enter walker", "exit walker"}));
    EXPECT_EQ(walkerProbe->Events(), (std::vector<std::string>{"enter zone", "exit zone"}));
    StepPhysics(3);
    EXPECT_EQ(zoneProbe->Events().size(), 2u);
    cc->SetEnabled(true);
    StepPhysics();
    EXPECT_EQ(zoneProbe->Events().back(), "enter walker");
}

TEST_F(TriggerWorld, TriggerSwitchedOffOrDestroyedWhileOccupiedSendsExit) {
    cc->Teleport({5, 0.9f, 0});
    StepPhysics(2);
    zone->gameObject()->SetActive(false);
    // The zone's own object is inactive: only the walker hears it.
    EXPECT_EQ(walkerProbe->Events(), (std::vector<std::string>{"enter zone", "exit zone"}));
    zone->gameObject()->SetActive(true);
    StepPhysics();
    EXPECT_EQ(walkerProbe->Events().back(), "enter zone");
    engine().Destroy(zone->gameObject());
    StepPhysics();
    EXPECT_EQ(walkerProbe->Events().back(), "exit zone");
    EXPECT_EQ(walkerProbe->Count("exit zone"), 2);
}

TEST_F(TriggerWorld, DestroyedVisitorLeavesTheVolume) {
    cc->Teleport({5, 0.9f, 0});
    StepPhysics(2);
    engine().Destroy(cc->gameObject());
    StepPhysics(2);
    EXPECT_EQ(zoneProbe->Events(), (std::vector<std::string>{"enter walker", "exit walker"}));
}

TEST_F(TriggerWorld, FallingBodyIsReportedToItsOwnObjectAndTheBodysObject) {
    GameObject* crate = Make("crate");
    crate->transform().localPosition = {5, 6, 3};
    auto* rb = crate->AddComponent<Rigidbody>();
    rb->velocity = {0, 0, -5};  // through the zone sideways while it falls
    auto* crateProbe = crate->AddComponent<PhysicsProbe>();
    GameObject* part = Make("part");
    part->transform().SetParent(&crate->transform(), false);
    part->AddComponent<SphereCollider>()->radius = 0.2f;
    auto* partProbe = part->AddComponent<PhysicsProbe>();
    rb->useGravity = false;
    crate->transform().localPosition = {5, 1, 3};
    StepPhysics(60);
    EXPECT_EQ(zoneProbe->Events(), (std::vector<std::string>{"enter part", "exit part"}));
    EXPECT_EQ(partProbe->Events(), (std::vector<std::string>{"enter zone", "exit zone"}));
    EXPECT_EQ(crateProbe->Events(), (std::vector<std::string>{"enter zone", "exit zone"}));
}

namespace {
// Stays counted by a class of its own, by one that inherits its override, and none at all.
struct StayCounter : Component {
    int stays = 0;
    void OnTriggerStay(Collider*) override { ++stays; }
};
struct InheritedStayCounter : StayCounter {};
struct DeafToStays : Component {
    int enters = 0;
    void OnTriggerEnter(Collider*) override { ++enters; }
};
}  // namespace

TEST_F(TriggerWorld, StaysReachEveryComponentThatTakesThemHoweverItCameToTheObject) {
    auto* own = zone->gameObject()->AddComponent<StayCounter>();
    auto* inherited = zone->gameObject()->AddComponent<InheritedStayCounter>();
    auto* deaf = zone->gameObject()->AddComponent<DeafToStays>();
    EXPECT_TRUE(own->takesTriggerStay());
    EXPECT_TRUE(inherited->takesTriggerStay());
    EXPECT_FALSE(deaf->takesTriggerStay());
    Walk(*cc, {3, 0, 0}, 70);  // about x 4.2: inside
    ASSERT_EQ(zoneProbe->Count("enter walker"), 1);
    auto* late = cc->gameObject()->AddComponent<StayCounter>();  // joins while he is inside
    const int staysBefore = zoneProbe->Count("stay walker");
    Walk(*cc, {3, 0, 0}, 80);
    ASSERT_EQ(zoneProbe->Count("exit walker"), 1);
    const int stays = zoneProbe->Count("stay walker");
    EXPECT_GT(stays, 30);
    EXPECT_EQ(own->stays, stays);
    EXPECT_EQ(inherited->stays, stays);
    EXPECT_EQ(deaf->enters, 1);
    EXPECT_EQ(late->stays, stays - staysBefore);
}

TEST_F(PhysicsWorldFixture, StaticColliderInAStaticTriggerSendsNothing) {
    auto* zone = Box("zone", {0, 0, 0}, {4, 4, 4}, 0, true);
    auto* probe = zone->gameObject()->AddComponent<PhysicsProbe>();
    Box("pillar", {0, 0, 0}, {1, 1, 1});
    StepPhysics(5);
    EXPECT_TRUE(probe->log.empty());
}

TEST_F(PhysicsWorldFixture, KinematicBodyMovedIntoATriggerEntersIt) {
    auto* zone = Box("zone", {0, 0, 0}, {2, 2, 2}, 0, true);
    auto* probe = zone->gameObject()->AddComponent<PhysicsProbe>();
    BoxCollider* lift = Box("lift", {0, 5, 0}, {1, 0.2f, 1});
    lift->gameObject()->AddComponent<Rigidbody>()->isKinematic = true;
    StepPhysics(2);
    EXPECT_TRUE(probe->log.empty());
    lift->transform().localPosition = {0, 0.5f, 0};
    StepPhysics(2);
    EXPECT_EQ(probe->Events(), (std::vector<std::string>{"enter lift"}));
}

// A body that stays where it is while its shape reaches into a trigger, or back out of it, enters and leaves
// it: what the trigger found the step before holds only while neither side moves nor changes.
TEST_F(PhysicsWorldFixture, StillBodyWhoseShapeReachesIntoATriggerEntersAndLeavesIt) {
    struct Case {
        const char* name;
        void (*reach)(BoxCollider& part, bool in);
    };
    const Case cases[] = {
        {"its part's object moved", [](BoxCollider& part, bool in) { part.transform().localPosition = {in ? 2.0f : 0.0f, 0, 0}; }},
        {"its part grown", [](BoxCollider& part, bool in) { part.size = {in ? 5.0f : 1.0f, 1, 1}; }},
        {"its part's centre moved", [](BoxCollider& part, bool in) { part.center = {in ? 2.0f : 0.0f, 0, 0}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* zone = Box("zone", {3, 0, 0}, {2, 2, 2}, 0, true);
        auto* probe = zone->gameObject()->AddComponent<PhysicsProbe>();
        GameObject* crate = Make("crate");
        crate->AddComponent<Rigidbody>()->isKinematic = true;
        GameObject* part = Make("part");
        part->transform().SetParent(&crate->transform());
        auto* box = part->AddComponent<BoxCollider>();
        // A second part over the zone: the body's bounds take in the zone before the first part is in it.
        GameObject* top = Make("top");
        top->transform().SetParent(&crate->transform());
        top->transform().localPosition = {3, 3, 0};
        top->AddComponent<BoxCollider>();
        StepPhysics(3);
        EXPECT_TRUE(probe->log.empty());
        c.reach(*box, true);
        StepPhysics(3);
        EXPECT_EQ(probe->Events(), (std::vector<std::string>{"enter part"}));
        c.reach(*box, false);
        StepPhysics(3);
        EXPECT_EQ(probe->Events(), (std::vector<std::string>{"enter part", "exit part"}));
        GameObject::Destroy(zone->gameObject());
        GameObject::Destroy(crate);
        StepPhysics(1);
    }
}

TEST_F(TriggerWorld, LayerMatrixAppliesToTriggers) {
    cc->gameObject()->layer = 15;
    zone->gameObject()->layer = 29;
    Physics::IgnoreLayerCollision(15, 29);
    cc->Teleport({5, 0.9f, 0});
    StepPhysics(3);
    EXPECT_TRUE(zoneProbe->log.empty());
    Physics::IgnoreLayerCollision(15, 29, false);
    StepPhysics(2);
    EXPECT_EQ(zoneProbe->Events(), (std::vector<std::string>{"enter walker"}));
}

namespace {
// Reacts to its first trigger entry by switching off, or destroying at once, the collider that came in.
class Slammer : public Component {
public:
    bool destroy = false;
    int enters = 0;
    void OnTriggerEnter(Collider* other) override {
        if (enters++) return;
        if (destroy) Engine::Instance()->DestroyImmediate(other->gameObject());
        else other->SetEnabled(false);
    }
};
}  // namespace

TEST_F(PhysicsWorldFixture, HandlersMaySwitchOffOrDestroyWhatCameInWhileMessagesAreSent) {
    for (bool destroy : {false, true}) {
        auto* zone = Box("zone", {0, 0, 0}, {4, 4, 4}, 0, true);
        auto* slammer = zone->gameObject()->AddComponent<Slammer>();
        slammer->destroy = destroy;
        auto* probe = zone->gameObject()->AddComponent<PhysicsProbe>();
        // Two visitors enter in the same step; the first one in is switched off or destroyed.
        CharacterController* a = Controller("a", {-0.5f, -0.9f, 0});
        CharacterController* b = Controller("b", {0.5f, -0.9f, 0});
        auto* bProbe = b->gameObject()->AddComponent<PhysicsProbe>();
        StepPhysics(3);
        if (!destroy) {
            EXPECT_EQ(probe->Events(), (std::vector<std::string>{"enter a", "exit a", "enter b"})) << destroy;
            EXPECT_FALSE(a->enabled());
        } else {
            // Gone before the probe's turn: it hears neither an enter nor an exit of it.
            EXPECT_EQ(probe->Events(), (std::vector<std::string>{"enter b"})) << destroy;
            EXPECT_EQ(GameObject::Find("a"), nullptr);
        }
        EXPECT_EQ(probe->Count("stay a"), 0);  // its stay of that step is not sent after it left
        EXPECT_EQ(bProbe->Events(), (std::vector<std::string>{"enter zone"}));
        engine().DestroyImmediate(zone->gameObject());
        engine().DestroyImmediate(b->gameObject());
        if (!destroy) engine().DestroyImmediate(a->gameObject());
    }
}

namespace {
// A hall volume (10 x 4 x 10 at the origin) and a corridor volume on a child object (8 x 4 x 3 at x 8), each on
// its own kinematic body: the two overlap between x 4 and 5, the doorway. A player's capsule walks or jumps
// between stops; each volume's probe is checked after every leg.
class OverlappingVolumes : public PhysicsWorldFixture {
protected:
    struct Volume {
        BoxCollider* box;
        PhysicsProbe* probe;
        Vector3 center, half;
    };

    void SetUp() override {
        GameObject* hall = Make("hall");
        hall->AddComponent<Rigidbody>()->isKinematic = true;
        volumes.push_back(AddVolume(hall, {0, 0, 0}, {10, 4, 10}));
        GameObject* corridor = Make("corridor");
        corridor->transform().SetParent(&hall->transform());
        corridor->transform().localPosition = {8, 0, 0};
        corridor->AddComponent<Rigidbody>()->isKinematic = true;
        volumes.push_back(AddVolume(corridor, {8, 0, 0}, {8, 4, 3}));
        GameObject* player = Make("Player");
        player->tag = "Player";
        player->transform().localPosition = {0, 50, 0};  // out of everything until the first stop
        cc = player->AddComponent<CharacterController>();
        cc->radius = 0.3f;
        cc->height = 1.8f;
        playerProbe = player->AddComponent<PhysicsProbe>();
    }

    Volume AddVolume(GameObject* go, const Vector3& center, const Vector3& size) {
        auto* box = go->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = true;
        return {box, go->AddComponent<PhysicsProbe>(), center, size * 0.5f};
    }

    // Whether the upright capsule centred at `p` overlaps the volume; the stops are level with the boxes or far
    // above them.
    bool Inside(const Volume& v, const Vector3& p) const {
        if (std::fabs(p.y - v.center.y) > v.half.y + cc->height * 0.5f) return false;
        float dx = std::max(std::fabs(p.x - v.center.x) - v.half.x, 0.0f);
        float dz = std::max(std::fabs(p.z - v.center.z) - v.half.z, 0.0f);
        return dx * dx + dz * dz < cc->radius * cc->radius;
    }

    // The volume's messages about the player from `from` to `to`: a walk crosses every boundary on the way,
    // a jump only compares its ends.
    std::vector<std::string> Crossings(const Volume& v, const Vector3& from, const Vector3& to, bool walk) const {
        std::vector<std::string> out;
        bool in = Inside(v, from);
        int samples = walk ? 1000 : 1;
        for (int i = 1; i <= samples; ++i) {
            bool now = Inside(v, Vector3::Lerp(from, to, static_cast<float>(i) / samples));
            if (now != in) out.push_back(now ? "enter Player" : "exit Player");
            in = now;
        }
        return out;
    }

    static std::vector<std::string> About(const std::vector<std::string>& log, const std::string& name) {
        std::vector<std::string> out;
        for (auto& l : log)
            if (l.size() > name.size() && l.compare(l.size() - name.size() - 1, std::string::npos, " " + name) == 0)
                out.push_back(l);
        return out;
    }

    std::vector<Volume> volumes;
    CharacterController* cc = nullptr;
    PhysicsProbe* playerProbe = nullptr;
};
}  // namespace

TEST_F(OverlappingVolumes, EntersAndExitsAlternatePerVolumeOncePerCrossing) {
    // Walk: Move() at 5 m/s; Teleport and Transform (its position set): a jump with three steps at each stop.
    enum class How { Teleport, Transform, Walk };
    const std::vector<Vector3> doorwayAndBack = {{0, 0, 0}, {4.5f, 0, 0}, {8, 0, 0},    {4.5f, 0, 0},
                                                 {0, 0, 0}, {-5.5f, 0, 0}, {0, 0, 0}, {-20, 0, 0}};
    const std::vector<Vector3> doorwayAndOn = {{0, 0, 0}, {4.5f, 0, 0}, {8, 0, 0}, {20, 0, 0}};
    struct Case {
        const char* name;
        How how;
        std::vector<Vector3> stops;
    } cases[] = {
        {"doorway, corridor, back through the hall and out", How::Teleport, doorwayAndBack},
        {"doorway, out past the corridor's end", How::Transform, doorwayAndOn},
        {"doorway, out sideways from both at once", How::Teleport, {{4.5f, 0, 0}, {4.5f, 0, 8}, {4.5f, 0, 0}, {4.5f, 0, -8}}},
        {"walk: doorway, corridor, back through the hall and out", How::Walk, doorwayAndBack},
        {"walk: doorway, out past the corridor's end", How::Walk, doorwayAndOn},
        {"walk: to and fro across the doorway, then out sideways and round", How::Walk,
         {{2, 0, 0}, {7, 0, 0}, {2, 0, 0}, {7, 0, 0}, {4.5f, 0, 0}, {4.5f, 0, 6}, {-8, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cc->Teleport({0, 50, 0});
        StepPhysics(3);
        for (auto& v : volumes) v.probe->log.clear();
        playerProbe->log.clear();
        Vector3 at{0, 50, 0};
        for (size_t s = 0; s < c.stops.size(); ++s) {
            Vector3 to = c.stops[s];
            bool walk = c.how == How::Walk && s > 0;  // the first stop is reached by a jump
            if (walk) {
                int steps = static_cast<int>(std::ceil(Vector3::Distance(at, to) / 0.1f));
                for (int i = 0; i < steps; ++i) {
                    cc->Move((to - at) / static_cast<float>(steps));
                    StepPhysics();
                }
            } else {
                if (c.how == How::Transform) cc->transform().SetPosition(to);
                else cc->Teleport(to);
                StepPhysics(3);
            }
            for (auto& v : volumes) {
                const std::string name = v.box->gameObject()->name;
                SCOPED_TRACE("stop " + std::to_string(s) + ", " + name);
                EXPECT_EQ(About(v.probe->Events(), "Player"), Crossings(v, at, to, walk));
                // Still inside, it hears stays; outside, the exit was the last word.
                std::vector<std::string> heard = About(v.probe->log, "Player");
                if (Inside(v, to)) {
                    EXPECT_TRUE(!heard.empty() && heard.back() == "stay Player");
                } else if (!heard.empty()) {
                    EXPECT_EQ(heard.back(), "exit Player");
                }
                // The player hears the same, named the other way round.
                std::vector<std::string> mirrored;
                for (auto& l : About(playerProbe->log, name)) mirrored.push_back(l.substr(0, l.size() - name.size()) + "Player");
                EXPECT_EQ(mirrored, heard);
                v.probe->log.clear();
            }
            playerProbe->log.clear();
            at = to;
        }
    }
}
