/*
 * Turns a level description into objects under one LevelRoot: merged static geometry, named parts
 * such as door cuts, triggers and ladders, a navigation mesh, and the objects the scene data
 * places. A description is validated first, and an Assembly then makes one pass over the blocks,
 * creating their parts while it collects triangles for physics and navigation. The static objects
 * and the navigation mesh come from those triangles, and the placed objects follow, since they may
 * refer to parts by name. A check makes the same parts without the solid geometry and removes them
 * again.
 */
#include "platform/level/LevelBuilder.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <tuple>
#include <memory>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/level/LevelFile.h"
#include "platform/level/LevelConventions.h"
#include "platform/level/LevelRoot.h"
#include "platform/level/SceneBuilder.h"
#include "platform/level/detail/LevelShapes.h"
#include "platform/navigation/NavMeshCut.h"
#include "platform/navigation/NavMeshGeometry.h"
#include "platform/navigation/NavMeshLink.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/StaticGeometry.h"
#include "platform/render/MeshRenderer.h"
#include "platform/physics/TriangleMesh.h"

namespace {

// A door's cut reaches this far below the floor, so that it holds the navigation mesh lying a little above.
constexpr float kCutBelowFloor = 0.2f;  // metres

// A tag is added only where it says more than the layer does. Layer 9 without a name, tag "Metal"
// and surface "tiles" give "Static 9 Metal (tiles)"; a layer and tag both called "Ground", with no
// surface, give "Static Ground".
std::string StaticName(const LevelConventions& conventions, int layer, const std::string& tag,
                       const std::string& surface) {
    std::string_view layerName = conventions.NameOf(layer);
    std::string name = "Static " + (layerName.empty() ? std::to_string(layer) : std::string(layerName));
    if (tag != LevelConventions::kUntagged && tag != layerName) name += " " + tag;
    if (!surface.empty()) name += " (" + surface + ")";
    return name;
}

std::string Point(const Vector3& p) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%g, %g, %g)", static_cast<double>(p.x), static_cast<double>(p.y),
                  static_cast<double>(p.z));
    return buf;
}

// A link's end joins the mesh where a walkable polygon lies within `radius` across and a climb up or down.
bool MeetsMesh(const NavMesh& mesh, const Vector3& end, float radius) {
    NavMesh::Hit hit = mesh.NearestPoint(end);
    if (!hit.found) return false;
    const Vector3 d = hit.position - end;
    const NavMesh::Settings& s = mesh.settings();
    // The distance across is compared squared, which needs no root, and a point exactly on the
    // limit passes. With a radius of 0.5, an offset of (0.5, 0) gives 0.25 and is accepted, while
    // (0.4, 0.4) gives 0.32 and is not.
    return d.x * d.x + d.z * d.z <= radius * radius && std::fabs(d.y) <= s.agentMaxClimb + s.cellHeight;
}

}  // namespace

// The working state of a single build or check. The geometry, links and cuts gather while the
// blocks are walked and are never cleared, so each level needs an Assembly of its own.
class LevelBuilder::Assembly {
public:
    Assembly(const LevelDescription& level, const LevelConventions& conventions, Scene& scene, Result& result)
        : level_(level), conventions_(conventions), scene_(scene), result_(result) {}

    // The order matters: Blocks fills `static_`, `nav_`, `links_` and `cuts_` for the steps after
    // it, and Placed comes last because its failure destroys the root, and with it the links and
    // cuts that Navigation reads.
    void Run(const NavMesh::Settings& navigation) {
        Root(true);
        // Set early, as Placed puts it back to null when the scene data fails.
        result_.root = root_;
        Blocks(true);
        for (auto& [key, geometry] : static_) {
            const auto& [layer, tag, surface] = key;
            for (GameObject* go : geometry.Build(scene_, root_->gameObject())) {
                // Named before Draw, which takes the material's name from the object.
                go->name = StaticName(conventions_, layer, tag, surface);
                go->tag = tag;
                Draw(go);
                root_->static_.emplace_back(go);
                // Kept in step with `static_`: entry i of each list belongs to the same object, so
                // one must not grow without the other.
                root_->staticSurfaces_.push_back(surface);
            }
        }
        Navigation(navigation);
        if (!level_.scene.empty()) Placed();
    }

    // The named parts and the placed objects only, under a root that is never switched on; all of it is
    // taken away again. The placed objects' messages.
    std::vector<std::string> Check() {
        Root(false);
        Blocks(false);
        LevelRoot* root = root_;
        std::vector<std::string> errors = SceneBuilder::CheckPlaced(
            level_.scene, scene_, *root_->gameObject(), [root](std::string_view name) { return root->Part(name); });
        // The parts hang under the root, so destroying it leaves the scene ready for the next
        // check.
        Engine::Instance()->DestroyImmediate(root_->gameObject());
        root_ = nullptr;
        return errors;
    }

private:
    void Root(bool active) {
        GameObject* rootObject = scene_.CreateGameObject(level_.name.empty() ? "Level" : level_.name);
        // Switched before LevelRoot is added, so that in a check the component joins an object
        // that is already off.
        rootObject->SetActive(active);
        root_ = rootObject->AddComponent<LevelRoot>();
        // An unnamed level keeps its empty name here; "Level" is only what the object is called.
        root_->levelName_ = level_.name;
    }

    // Each block's part: its named object (door cut, trigger, marker, ladder) and, with `solids`, its share of
    // the static geometry.
    void Blocks(bool solids) {
        for (size_t i = 0; i < level_.blocks.size(); ++i) {
            const LevelBlock& b = level_.blocks[i];
            // A door passes through here and through the switch below: it counts as solid, and may
            // also have a cut across its gap.
            if (solids && b.solid()) Solid(b);
            switch (b.kind) {
                case LevelBlockKind::Door:
                    if (!b.cut.empty()) DoorCut(i, b);
                    break;
                case LevelBlockKind::Trigger: Trigger(b); break;
                case LevelBlockKind::Marker: Marker(b); break;
                case LevelBlockKind::Ladder: Ladder(i, b); break;
                default: break;
            }
        }
    }

    // The merged blocks are drawn from the same triangles as they collide with, in a plain material of
    // their own (named after the object) that the level's look may then dress.
    static void Draw(GameObject* go) {
        auto* collider = go->GetComponent<MeshCollider>();
        if (!collider) return;
        auto* renderer = go->AddComponent<MeshRenderer>();
        renderer->SetMesh(collider->sharedMesh());
        // Each object gets a material of its own, so changing the colour of one leaves the others
        // as they are.
        auto material = std::make_shared<Material>(go->name);
        material->color = Color(0.55f, 0.52f, 0.48f, 1.0f);  // stone grey
        renderer->SetMaterial(std::move(material));
    }

    // Layer 0 is a real choice and is kept; a negative layer falls back to the kind's default.
    int LayerOf(const LevelBlock& b) const { return b.layer >= 0 ? b.layer : conventions_.DefaultLayerOf(b.kind); }
    std::string TagOf(const LevelBlock& b) const {
        return b.tag.empty() ? std::string(conventions_.DefaultTagOf(b.kind)) : b.tag;
    }

    GameObject* Object(const std::string& name, int layer, const std::string& tag, const Vector3& position,
                       float yaw) {
        GameObject* go = scene_.CreateGameObject(name);
        go->transform().SetParent(&root_->gameObject()->transform(), false);
        go->transform().localPosition = position;
        // Position and turn are local, so the block's coordinates are measured from the level's
        // root.
        go->transform().localRotation = Quaternion::Euler(0, yaw, 0);
        go->layer = layer;
        go->tag = tag;
        return go;
    }
    GameObject* Object(const LevelBlock& b, const Vector3& position, float yaw) {
        return Object(b.name, LayerOf(b), TagOf(b), position, yaw);
    }

    void Name(const std::string& name, LevelBlockKind kind, GameObject* go) {
        // A name used twice would silently replace the earlier part, so this relies on names being
        // unique. For a door it is the cut's name that is entered, not the block's.
        root_->parts_[name] = LevelRoot::NamedPart{kind, Ref<GameObject>(go)};
    }

    // The same triangles go to the physics mesh of the block's layer and tag, and to the navigation mesh.
    void Solid(const LevelBlock& b) {
        // The first block with a given layer, tag and surface creates the entry and later ones add
        // to it. Two floors alike but for "planks" and "tiles" therefore end up in separate
        // geometry.
        StaticGeometry& geometry = static_[{LayerOf(b), TagOf(b), b.surface}];
        const bool walkable = levelshapes::Walkable(b.kind);
        for (const levelshapes::SolidBox& box : levelshapes::SolidsOf(b)) {
            TriangleMesh mesh;
            mesh.AddBox(box.center, box.size, box.rotation);
            geometry.AddMesh(mesh, LayerOf(b));
            // Blocks that cannot be walked on go in as well, marked as such.
            nav_.AddMesh(mesh, walkable);
        }
    }

    void DoorCut(size_t index, const LevelBlock& b) {
        Quaternion yaw = Quaternion::Euler(0, b.yaw, 0);
        // The offset runs along the wall, so it is turned with it: an offset of 1 at a yaw of 90
        // moves the cut one metre along z rather than x. The cut takes the default layer and no
        // tag, whatever the door itself has.
        GameObject* go = Object(b.cut, LevelConventions::kDefaultLayer, std::string(LevelConventions::kUntagged),
                                b.position + yaw * Vector3(b.openingOffset, 0, 0), b.yaw);
        auto* cut = go->AddComponent<NavMeshCut>();
        cut->SetRectangle({b.openingWidth, b.size.z});
        cut->height = b.openingHeight + kCutBelowFloor;
        // Centres the box between its lowered bottom and the top of the gap. For an opening 2 m
        // high the height is 2.2 and the centre 0.9, so it spans -0.2 to 2.
        cut->center = {0, (b.openingHeight - kCutBelowFloor) * 0.5f, 0};
        cut->SetEnabled(b.closed);
        Name(b.cut, LevelBlockKind::Door, go);
        cuts_.push_back({index, cut});
    }

    void Trigger(const LevelBlock& b) {
        GameObject* go = Object(b, b.position, b.yaw);
        auto* box = go->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = b.size;
        // The block's position is the middle of its bottom face, so the box is raised by half its
        // height: a trigger 3 m high is centred at 1.5 and spans 0 to 3.
        box->center = {0, b.size.y * 0.5f, 0};
        Name(b.name, b.kind, go);
    }

    void Marker(const LevelBlock& b) { Name(b.name, b.kind, Object(b, b.position, b.yaw)); }

    void Ladder(size_t index, const LevelBlock& b) {
        // The yaw is left at 0 whatever the block says, because the top end is placed below by an
        // unturned offset; a turned parent would swing it away from `b.top`.
        GameObject* go = Object(b, b.position, 0);
        GameObject* top = scene_.CreateGameObject("top");
        top->transform().SetParent(&go->transform(), false);
        // From a bottom end at (2, 0, 3) to a top at (2, 3, 4) the local offset is (0, 3, 1).
        top->transform().localPosition = b.top - b.position;
        top->layer = go->layer;
        auto* link = go->AddComponent<NavMeshLink>();
        link->radius = b.radius;
        link->end = Ref<GameObject>(top);
        Name(b.name, b.kind, go);
        // The index leads back to the block, for its message and for its two ends, when Navigation
        // checks the link.
        links_.push_back({index, link});
    }

    // The scene data's objects, once the blocks' named parts exist for them to refer to. A level whose
    // scene data does not build is taken away whole.
    void Placed() {
        std::vector<GameObject*> made;
        LevelRoot* root = root_;
        std::vector<std::string> errors = SceneBuilder::BuildPlaced(
            level_.scene, scene_, *root_->gameObject(), [root](std::string_view name) { return root->Part(name); },
            made);
        if (!errors.empty()) {
            result_.errors.insert(result_.errors.end(), errors.begin(), errors.end());
            Engine::Instance()->DestroyImmediate(root_->gameObject());
            // Cleared so that the caller is not handed the destroyed root; the return then keeps
            // the lines below from touching it.
            result_.root = nullptr;
            return;
        }
        // Pairs by position: `made` has to hold the objects in the order the description lists
        // them.
        for (size_t i = 0; i < made.size(); ++i) root_->placed_[level_.scene.objects[i].name] = Ref<GameObject>(made[i]);
        // The root gets its own copy, since `level_` is only a reference and in BuildFile the
        // description is a local that ends with the call.
        root_->scene_ = std::make_shared<const SceneDescription>(level_.scene);
    }

    void Navigation(const NavMesh::Settings& settings) {
        NavigationSystem* nav = NavigationSystem::Instance();
        // Not an error: the level still stands, but its ladders and cuts go unchecked.
        if (!nav) {
            Log::Debug("LevelBuilder", "no engine is running: the level has no navigation mesh");
            return;
        }
        if (!nav->BuildMesh(nav_, settings)) {
            // The root is kept after this failure and the placed objects are still built, so a
            // result can carry errors and a level together.
            result_.errors.push_back("the navigation mesh could not be built: nothing in the level can be walked on");
            return;
        }
        root_->navGeneration_ = nav->meshGeneration();
        for (auto& [index, link] : links_) {
            if (!link->applied()) {
                result_.errors.push_back(level_.Describe(index) +
                                         ": its ends lie too far apart for the navigation mesh to join them");
                // One message is enough for a link that was not joined; its ends are not tested as
                // well.
                continue;
            }
            const LevelBlock& b = level_.blocks[index];
            // The block's own coordinates can be compared with the mesh directly, as Solid fed it
            // triangles in the same coordinates. The two ends are tested separately, so one ladder
            // may give two messages.
            if (!MeetsMesh(*nav->mesh(), b.position, b.radius))
                result_.errors.push_back(level_.Describe(index) + ": its bottom end " + Point(b.position) +
                                         " does not meet the navigation mesh");
            if (!MeetsMesh(*nav->mesh(), b.top, b.radius))
                result_.errors.push_back(level_.Describe(index) + ": its top end " + Point(b.top) +
                                         " does not meet the navigation mesh");
        }
        for (auto& [index, cut] : cuts_)
            if (cut->isActiveAndEnabled() && !cut->applied())
                result_.errors.push_back(level_.Describe(index) + ": its cut could not be laid on the navigation mesh");
    }

    const LevelDescription& level_;
    const LevelConventions& conventions_;
    Scene& scene_;
    Result& result_;
    LevelRoot* root_ = nullptr;
    std::map<std::tuple<int, std::string, std::string>, StaticGeometry> static_;  // by layer, tag, surface
    NavMeshGeometry nav_;
    std::vector<std::pair<size_t, NavMeshLink*>> links_;
    std::vector<std::pair<size_t, NavMeshCut*>> cuts_;
};

LevelBuilder::Result LevelBuilder::Build(const LevelDescription& level, const LevelConventions& conventions,
                                         Scene& scene, const NavMesh::Settings& navigation) {
    Result result;
    result.errors = level.Validate(conventions);
    // A description that fails validation creates nothing in the scene.
    if (result.errors.empty()) Assembly(level, conventions, scene, result).Run(navigation);
    const std::string title = level.name.empty() ? "level" : "level \"" + level.name + "\"";
    for (const std::string& e : result.errors) Log::Error("LevelBuilder", title + ": " + e);
    return result;
}

std::vector<std::string> LevelBuilder::Check(const LevelDescription& level, const LevelConventions& conventions) {
    std::vector<std::string> errors = level.Validate(conventions);
    // Assembly's Check destroys its objects through the engine, so without one it cannot run; the
    // validation messages are still returned.
    if (!Engine::Instance()) errors.push_back("no engine is running: the placed objects could not be checked");
    else if (errors.empty() && !level.scene.empty()) {
        // Kept for the program's life: a destruction the engine defers still finds the scene.
        static Scene offStage(-1, "level check", -1);
        // Assembly needs a result to refer to, but the check path does not write to it.
        Result unused;
        errors = Assembly(level, conventions, offStage, unused).Check();
    }
    return errors;
}

LevelBuilder::Result LevelBuilder::BuildFile(const std::string& path, const LevelConventions& conventions,
                                             Scene& scene, const NavMesh::Settings& navigation) {
    LevelDescription level;
    Result result;
    result.errors = LevelFile::Load(path, conventions, level);
    // Messages from loading go back to the caller without being logged here; those from Build are
    // both logged and returned.
    if (!result.errors.empty()) return result;
    return Build(level, conventions, scene, navigation);
}

LevelBuilder::Result LevelBuilder::BuildFile(const std::string& path, const LevelConventions& conventions,
                                             const ComponentRegistry& registry, Scene& scene,
                                             const NavMesh::Settings& navigation) {
    LevelDescription level;
    Result result;
    // The registry must outlive the built level, not just this call: the description points into
    // its entries, and the root keeps a copy of that description.
    result.errors = LevelFile::Load(path, conventions, registry, level);
    if (!result.errors.empty()) return result;
    return Build(level, conventions, scene, navigation);
}
