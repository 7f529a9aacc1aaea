/*
 * Tests a level description against the rules the game's code relies on and gathers every broken
 * rule as a message. The object tree is first flattened, with templates opened and overrides
 * applied, so that the rules see components with their final values. Checker then runs the rules
 * in a fixed order, because the early ones record the places' registry and the holders of the
 * fixed ids for the later ones. Load puts file reading before this and a trial build after it, and
 * gives out a level only when all three found nothing.
 */
#include "level/LevelRules.h"

#include <map>
#include <optional>

#include "level/GameComponents.h"
#include "level/itemName.h"
#include "level/LevelLayers.h"
#include "platform/core/Log.h"
#include "platform/level/LevelBuilder.h"
#include "platform/level/LevelDescription.h"
#include "platform/level/LevelFile.h"
#include "platform/level/SceneFile.h"

namespace {

using ObjectData = SceneDescription::ObjectData;
using ComponentData = SceneDescription::ComponentData;

// A component as the level leaves it once templates, instance values and overrides are applied.
struct FlatComponent {
    const ComponentRegistry::Class* type = nullptr;
    // Holds just the fields the level sets, so a missing entry means nobody wrote a value. The
    // transparent comparison allows lookups by string_view without making a string.
    std::map<std::string, SceneValue, std::less<>> fields;

    const SceneValue* Field(std::string_view name) const {
        auto it = fields.find(name);
        return it == fields.end() ? nullptr : &it->second;
    }
    // Empty both when the field is not set and when it holds another kind of value; the callers
    // choose their own default or skip the component.
    std::optional<int> Int(std::string_view name) const {
        const SceneValue* v = Field(name);
        if (!v || !std::holds_alternative<int>(v->value)) return std::nullopt;
        return std::get<int>(v->value);
    }
    // A field that is missing or not a bool counts as false.
    bool Bool(std::string_view name) const {
        const SceneValue* v = Field(name);
        return v && std::holds_alternative<bool>(v->value) && std::get<bool>(v->value);
    }
};

struct FlatObject {
    std::string path;  // "parent/child", as the messages name it
    // True only if the parents are active as well, as worked out while flattening.
    bool active = true;
    std::vector<FlatComponent> components;
};

// Lays one set of fields over the component of the same type, or adds the component if there is
// none yet. Later calls win field by field: a template's id 5 and place 2, overlaid with id 7,
// leave id 7 and place 2.
void Merge(std::vector<FlatComponent>& components, const ComponentData& c) {
    FlatComponent* target = nullptr;
    for (FlatComponent& f : components)
        if (f.type == c.type) {
            target = &f;
            break;
        }
    if (!target) {
        components.push_back({c.type, {}});
        target = &components.back();
    }
    for (const auto& [field, value] : c.fields) target->fields[field->name] = value;
}

// Every object of `d`'s tree, instances of templates opened, in the order the builder makes them.
void Flatten(const SceneDescription& scene, const ObjectData& d, const std::string& path, bool parentActive,
             int depth, std::vector<FlatObject>& out) {
    // Ends the recursion for templates that contain themselves, directly or through one another.
    if (depth > SceneFile::kMaxDepth) return;
    if (!d.templateName.empty()) {
        const SceneDescription::Template* t = scene.TemplateNamed(d.templateName);
        if (!t) return;
        // The template's root will land at this index. An index is kept rather than a pointer
        // because the vector may move its contents while it grows.
        const size_t root = out.size();
        Flatten(scene, t->root, path, parentActive, depth + 1, out);
        // Nothing was added, because the nested template is unknown or the depth limit was
        // reached, so there is no root to overlay.
        if (out.size() == root) return;
        // The instance's own setting replaces that of the template's root; without one the
        // template's stays.
        if (d.active) out[root].active = parentActive && *d.active;
        for (const ComponentData& c : d.components) Merge(out[root].components, c);
        for (const SceneDescription::Override& o : d.overrides) {
            // Override paths are relative to the instance, and "." is its root: for an instance at
            // "hall/desk", "drawer" means "hall/desk/drawer".
            const std::string target = o.path == "." ? path : path + "/" + o.path;
            // Starting at the root keeps the search inside this instance, so an earlier object
            // with the same path is not touched. The first match takes the override; a path that
            // matches nothing is passed over here.
            for (size_t i = root; i < out.size(); ++i)
                if (out[i].path == target) {
                    Merge(out[i].components, o.component);
                    break;
                }
        }
        // Children added by the instance come after the overrides, so an override cannot reach
        // them.
        for (const ObjectData& child : d.children)
            Flatten(scene, child, path + "/" + child.name, out[root].active, depth + 1, out);
        return;
    }
    FlatObject f;
    f.path = path;
    f.active = parentActive && d.active.value_or(true);
    for (const ComponentData& c : d.components) Merge(f.components, c);
    // Read before the move below, since the children still need it.
    const bool active = f.active;
    out.push_back(std::move(f));
    for (const ObjectData& child : d.children) Flatten(scene, child, path + "/" + child.name, active, depth + 1, out);
}

std::string Object(const std::string& path) { return "object \"" + path + "\": "; }

// Gives the registered name of an enum value for the messages, or the bare number if the field or
// the value has none.
std::string EnumName(const FlatComponent& c, std::string_view field, int value) {
    if (const ComponentRegistry::Field* f = c.type->FieldNamed(field))
        for (const auto& [name, v] : f->enumNames)
            if (v == value) return name;
    return std::to_string(value);
}

// Compared with the "type" field of a place's centre marker; the first is also assumed when that
// field is not set.
constexpr int kComun = 0, kLookRoom = 1;
constexpr int kCup = static_cast<int>(itemName::CUP);

// Runs the rules over one level. The flattened objects are filled in the constructor and not
// changed afterwards, which keeps the pointers into them valid in registry_ and in each Found.
class Checker {
public:
    Checker(const LevelDescription& level, std::vector<std::string>& errors) : level_(level), errors_(errors) {
        for (const ObjectData& d : level.scene.objects) Flatten(level.scene, d, d.name, true, 0, objects_);
    }

    // The order matters: Registry sets registry_, which Places needs and FailLevel uses to name
    // its object, and Ids fills holders_, which Required and Placement read.
    void Run(LevelRules::Scope scope) {
        PlayerStart();
        Registry();
        Ids();
        // The game's own level is held to every rule whatever it holds; a trial level to the nun's only
        // where she hunts in it.
        if (scope == LevelRules::Scope::Game && !registry_)
            FailLevel("the game's level needs the nun's places, and it has no places' registry (PositionsController)");
        if (registry_) Places();
        if (scope != LevelRules::Scope::Game) return;
        Required();
        Placement();
        Collectibles();
    }

private:
    struct Found {
        const FlatObject* object;
        const FlatComponent* component;
    };

    // Lists components by class in flattening order, so the front is the earliest in the level.
    // Inactive objects are included; a rule that wants them left out must test that itself.
    std::vector<Found> Of(std::string_view cls) const {
        std::vector<Found> found;
        for (const FlatObject& o : objects_)
            for (const FlatComponent& c : o.components)
                if (c.type && c.type->Is(cls)) found.push_back({&o, &c});
        return found;
    }

    void Fail(const std::string& path, const std::string& rule) { errors_.push_back(Object(path) + rule); }
    // A rule of the whole level: named on the places' registry where there is one.
    void FailLevel(const std::string& rule) {
        if (registry_) Fail(registry_->path, rule);
        else errors_.push_back("level \"" + level_.name + "\": " + rule);
    }

    // The game scene starts the child at this marker.
    void PlayerStart() {
        for (const LevelBlock& b : level_.blocks)
            if (b.kind == LevelBlockKind::Marker && b.name == "player start") return;
        errors_.push_back("level \"" + level_.name + "\": no marker \"player start\"; the child starts there");
    }

    void Registry() {
        std::vector<Found> registries = Of("PositionsController");
        // The first registry counts as the level's own, and each further one is reported against
        // it.
        if (!registries.empty()) registry_ = registries.front().object;
        for (size_t i = 1; i < registries.size(); ++i)
            Fail(registries[i].object->path, "a second places' registry (PositionsController); the level has one, \"" +
                                                 registry_->path + "\"");
        // One message on the first marker is enough, as the same missing registry concerns them
        // all.
        std::vector<Found> markers = Of("PositionBehaviour");
        if (!registry_ && !markers.empty())
            Fail(markers.front().object->path,
                 "a place marker (PositionBehaviour) needs the places' registry (PositionsController), and the "
                 "level has none");
    }

    // Records who carries each fixed id and reports duplicates. Ids outside the fixed list are
    // ignored, so ordinary objects may share theirs.
    void Ids() {
        std::map<int, const LevelRules::FixedId*> fixed;
        for (const LevelRules::FixedId& f : LevelRules::FixedIds()) fixed[f.id] = &f;
        for (const Found& e : Of("TouchableElement")) {
            std::optional<int> id = e.component->Int("id");
            if (!id) continue;
            auto it = fixed.find(*id);
            if (it == fixed.end()) continue;
            // emplace leaves an existing entry alone, so the first holder stays recorded. A second
            // object with 995 is reported against it, while a second with 1000 passes because that
            // id is shared.
            auto [first, fresh] = holders_.emplace(*id, e.object->path);
            if (!fresh && !it->second->shared)
                Fail(e.object->path, "id " + std::to_string(*id) + " (" + it->second->what + ") is already on \"" +
                                         first->second + "\"; the game looks for one object with this id");
        }
    }

    // Groups the active markers by place, then judges each place by its centre marker. Needs
    // registry_ to be set, since the closing messages are named on it.
    void Places() {
        struct Place {
            std::string firstMarker;
            const FlatComponent* firstComponent = nullptr;
            const FlatObject* centre = nullptr;
            const FlatComponent* centreComponent = nullptr;
        };
        std::map<int, Place> places;
        // The map sorts by number; this keeps the order in which places first appear, so messages
        // follow the level.
        std::vector<int> order;
        for (const Found& m : Of("PositionBehaviour")) {
            if (!m.object->active) continue;  // an inactive marker never registers
            // A marker that sets no place belongs to place 0.
            const int place = m.component->Int("place").value_or(0);
            auto [it, fresh] = places.try_emplace(place);
            if (fresh) {
                it->second.firstMarker = m.object->path;
                it->second.firstComponent = m.component;
                order.push_back(place);
            }
            if (!m.component->Bool("isCenter")) continue;
            if (it->second.centre) {
                Fail(m.object->path, "a second centre marker of place " + EnumName(*m.component, "place", place) +
                                         " (the first is \"" + it->second.centre->path + "\"); a place has one centre");
                // The first centre stays in force, so the second one's type and start flag have no
                // say below.
                continue;
            }
            it->second.centre = m.object;
            it->second.centreComponent = m.component;
        }
        bool comun = false, lookRoom = false, start = false;
        for (int place : order) {
            const Place& p = places[place];
            if (!p.centre) {
                // Such a place is left out of the three tallies, so a level whose only common zone
                // lacks its centre also gets the message about the common zone.
                Fail(p.firstMarker, "place " + EnumName(*p.firstComponent, "place", place) +
                                        " has no centre marker (isCenter); every place needs one");
                continue;
            }
            const int type = p.centreComponent->Int("type").value_or(kComun);
            comun |= type == kComun;
            lookRoom |= type == kLookRoom;
            start |= p.centreComponent->Bool("canStartNun");
        }
        // These three are asked of the level as a whole: one place may satisfy more than one of
        // them, and different places may share them out.
        if (!comun) Fail(registry_->path, "the nun needs a common zone: no place's centre is of kind COMUN");
        if (!lookRoom) Fail(registry_->path, "the nun needs a room to search: no place's centre is of kind LOOK_ROOM");
        if (!start)
            Fail(registry_->path, "the nun needs a place to start a day: no place's centre has canStartNun");
    }

    // Reports each fixed id without a holder. Works from holders_, so Ids must have run before,
    // and an inactive object counts as a holder.
    void Required() {
        for (const LevelRules::FixedId& f : LevelRules::FixedIds())
            if (!holders_.count(f.id))
                FailLevel("the level has no object with id " + std::to_string(f.id) + " (" + f.what +
                          "), which the game's code looks for");
    }

    // The creators' collectibles of the meta-game: each is in the school, once.
    void Collectibles() {
        for (const char* cls : LevelRules::Collectibles()) {
            const std::vector<Found> found = Of(cls);
            if (found.empty()) FailLevel(std::string("the level has no collectible ") + cls + "; each is placed once");
            // Starts at the second one found, so three of a class bring two messages, both naming
            // the first.
            for (size_t i = 1; i < found.size(); ++i)
                Fail(found[i].object->path, std::string("a second collectible ") + cls + ", beside \"" +
                                                found.front().object->path + "\"");
        }
    }

    // The chapter hub moves the grail through the item placement's CUP entry: the level needs the placement,
    // once, and its CUP entry must name the cup.
    void Placement() {
        std::vector<Found> managers = Of("ItemsManager");
        if (managers.empty()) {
            FailLevel("the level has no item placement (ItemsManager); the grail cup needs its CUP entry");
            return;
        }
        for (size_t i = 1; i < managers.size(); ++i)
            Fail(managers[i].object->path, "a second item placement (ItemsManager); the level has one, \"" +
                                               managers.front().object->path + "\"");
        const Found& m = managers.front();
        // Until a chapter is completed the cup waits at its start place.
        const SceneValue* start = m.component->Field("cupStartPosition");
        if (!start || !std::holds_alternative<std::string>(start->value) || std::get<std::string>(start->value).empty())
            Fail(m.object->path, "the grail cup needs its start place: cupStartPosition names no object");
        // The entries are stored as parallel lists: the kind at index i belongs to the item at
        // index i.
        const std::vector<SceneValue> kinds = List(*m.component, "reorderableItems.type");
        const std::vector<SceneValue> items = List(*m.component, "reorderableItems.item");
        for (size_t i = 0; i < kinds.size(); ++i) {
            if (!std::holds_alternative<int>(kinds[i].value) || std::get<int>(kinds[i].value) != kCup) continue;
            // A list of items shorter than the kinds, or a value that is no string, leaves the
            // name empty rather than reading past the end.
            const std::string named = i < items.size() && std::holds_alternative<std::string>(items[i].value)
                                          ? std::get<std::string>(items[i].value)
                                          : std::string();
            // The grail cup's id. If no object carries it the comparison is skipped, as Required
            // has already reported that. The entry must give the cup's full path, such as
            // "chapel/cup", because that is what holders_ keeps.
            auto cup = holders_.find(995);
            if (cup != holders_.end() && named != cup->second)
                Fail(m.object->path, "the CUP entry of reorderableItems names \"" + named +
                                         "\", not the grail cup \"" + cup->second + "\"");
            // Only the first CUP entry is judged; the message below is for a list without one.
            return;
        }
        Fail(m.object->path, "reorderableItems has no CUP entry; the grail cup is placed and moved through it");
    }

    // A missing field gives an empty list, which Placement then reports as having no CUP entry.
    static std::vector<SceneValue> List(const FlatComponent& c, std::string_view field) {
        const SceneValue* v = c.Field(field);
        if (!v || !std::holds_alternative<SceneValue::List>(v->value)) return {};
        return std::get<SceneValue::List>(v->value);
    }

    const LevelDescription& level_;
    std::vector<std::string>& errors_;
    std::vector<FlatObject> objects_;
    const FlatObject* registry_ = nullptr;
    std::map<int, std::string> holders_;  // id: the first object that carries it
};

}  // namespace

// Built once and kept for the whole run, so Ids can hold pointers to its entries. The shared flag
// marks ids that several objects may carry.
const std::vector<LevelRules::FixedId>& LevelRules::FixedIds() {
    static const std::vector<FixedId> ids = {
        {1, "cable", false},
        {10, "skeleton piece", false},
        {11, "mannequin", false},
        {12, "skeleton piece", false},
        {20, "cutter", false},
        {30, "hammer", false},
        {45, "locker code", false},
        {50, "master key", false},
        {60, "safe key", false},
        {99, "nun room code door", false},
        {100, "laundry code door", false},
        {101, "gum gun recipe", false},
        {102, "explosive doll recipe", false},
        {103, "boots recipe", false},
        {120, "skeleton piece, the alternative", false},
        {333, "gum gun", false},
        {444, "gun ingredient", false},
        {450, "drink machine can", false},
        {500, "doll ingredient", false},
        {501, "doll ingredient", false},
        {502, "doll ingredient", false},
        {510, "oil can", false},
        {600, "magic book", false},
        {666, "gun ingredient", false},
        {675, "extinguisher", false},
        {710, "chicken", false},
        {711, "chicken food", false},
        {733, "drink machine", false},
        {777, "gun ingredient", false},
        {995, "grail cup", false},
        {996, "broom", false},
        {1000, "explosive doll and mask pieces", true},
        {1100, "pink key", false},
        {1199, "bathroom key", false},
        {1200, "black key", false},
        {3000, "bunker buy point", false},
        {3100, "chicken machine", false},
        {3331, "item the lift ignores", false},
        {4000, "boots ingredient", false},
        {4001, "boots ingredient", false},
        {4002, "boots ingredient", false},
        {4011, "boots of haste", false},
        {4100, "shovel", false},
        {4101, "cemetery puzzle item", false},
        {4102, "cemetery puzzle item", false},
        {4103, "cemetery puzzle item", false},
        {5000, "mask", false},
        {8881, "closet key", false},
        {8885, "van's telephone number", false},
        {8888, "dirty clothes", false},
        {9870, "dynamite box", false},
        {9871, "pots box", false},
        {10000, "ghost hand", true},
        {88888, "gas bottle", true},
        {99999, "balloon recipe", false},
    };
    return ids;
}

const std::vector<const char*>& LevelRules::Collectibles() {
    static const std::vector<const char*> classes = {
        "PellowItemBehaviour",  "HarnbyItemBehaviour", "QuorlinItemBehaviour",    "TaviskItemBehaviour",
        "BrambletonItemBehaviour", "OpwickItemBehaviour", "LudroveItemBehaviour", "MarrowenItemBehaviour",
        "QuillmarshItemBehaviour", "VantrelItemBehaviour", "DrennickItemBehaviour", "YallopItemBehaviour",
        "SnorvelItemBehaviour"};
    return classes;
}

// Collects all broken rules instead of stopping at the first; an empty result means the level
// passed. Nothing is logged here, so callers other than Load must do that themselves.
std::vector<std::string> LevelRules::Check(const LevelDescription& level, Scope scope) {
    std::vector<std::string> errors;
    Checker(level, errors).Run(scope);
    return errors;
}

// Reads, checks and trial-builds a level. The work is done on a local description, so on failure
// `out` keeps what it held before.
std::vector<std::string> LevelRules::Load(const std::string& path, LevelDescription& out, Scope scope) {
    LevelDescription level;
    std::vector<std::string> errors =
        LevelFile::Load(path, LevelLayers::Conventions(), GameComponents::Registry(), level);  // logs its own
    // A file that could not be read properly is not checked further. These messages are returned
    // as they came, without the prefix and logging below.
    if (!errors.empty()) return errors;
    errors = Check(level, scope);
    // The class rules and the references are tested on the objects themselves, made off-stage.
    std::vector<std::string> built = LevelBuilder::Check(level, LevelLayers::Conventions());
    // The build is tried even when rules were broken, so one run shows both sorts of error.
    errors.insert(errors.end(), built.begin(), built.end());
    // Leaves the bare file name: "levels/school.txt" becomes "school.txt". Without a slash, npos +
    // 1 wraps round to 0 and the whole path is kept.
    const std::string file = path.substr(path.find_last_of('/') + 1);
    for (std::string& e : errors) {
        e = file + ": " + e;
        Log::Error("LevelRules", e);
    }
    if (errors.empty()) out = std::move(level);
    return errors;
}
