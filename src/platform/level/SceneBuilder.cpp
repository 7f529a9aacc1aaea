/*
 * Turns object data into scene objects in steps that must keep their order: Assembly::Make creates
 * the trees switched off and queues their references, Link resolves and writes those and tests the
 * class rules, and then either Activate wakes the result or Discard destroys it. Problems are
 * collected along the way instead of stopping the work, so one run reports as many as it can.
 * Assemble does this for a level's placed objects and tries out the templates as well; Instantiate
 * does it for a single template instance.
 */
#include "platform/level/SceneBuilder.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace {

using ObjectData = SceneDescription::ObjectData;
using ComponentData = SceneDescription::ComponentData;

// "lamp/bulb" gives "lamp"; without a slash, find returns npos and substr keeps the whole path.
std::string FirstName(std::string_view path) { return std::string(path.substr(0, path.find('/'))); }
// "lamp/bulb/glow" gives "bulb/glow", and "lamp" gives an empty view, which Resolve takes to mean
// the starting object itself.
std::string_view Rest(std::string_view path) {
    size_t slash = path.find('/');
    return slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
}

}  // namespace

// The working state of one build. Queued references point at scopes held in here and at fields of
// the registry, so the Assembly has to stay in place, and the description alive, from the first
// Make until Link is done.
class SceneBuilder::Assembly {
public:
    Assembly(const SceneDescription& scene, Scene& into, Lookup outside)
        : scene_(scene), into_(into), outside_(std::move(outside)) {}

    // Where names are looked up: an instance of a template (its root by the template's name), inside the
    // scope that made it; the outermost scope is the level's.
    struct Scope {
        const Scope* outer = nullptr;
        std::string rootName;
        // Null until the template's tree is complete. References are resolved later, in Link, so
        // they see it filled.
        GameObject* root = nullptr;
    };

    // One object tree; `prefix` and `path` name it in messages. Returns the tree's root.
    GameObject* Make(const ObjectData& d, Transform* parent, const Scope& scope, const std::string& prefix,
                     const std::string& path) {
        const std::string where = prefix + "object \"" + path + "\"";
        if (!d.templateName.empty()) {
            const SceneDescription::Template* t = scene_.TemplateNamed(d.templateName);
            if (!t) {
                Fail(where, "unknown template \"" + d.templateName + "\"");
                return nullptr;
            }
            // Held by pointer because queued references and inner scopes keep its address while
            // scopes_ grows.
            auto inner = std::make_unique<Scope>(Scope{&scope, t->root.name, nullptr});
            Scope* innerScope = inner.get();
            scopes_.push_back(std::move(inner));
            // The first object the nested Make creates is the root and lands at this index, even
            // when the template's root is itself an instance of another template. Place needs the
            // index to set the root's active state.
            const size_t rootIndex = made_.size();
            GameObject* go = Make(t->root, parent, *innerScope, "template \"" + t->root.name + "\" ", t->root.name);
            if (!go) return nullptr;
            innerScope->root = go;
            // The scope keeps the template's name, so references inside the template still find
            // the root after it is renamed.
            go->name = d.name;
            // Runs after the template's own values were written, so those the instance gives
            // replace them and the rest stay.
            Place(*go, d, rootIndex);
            // Uses the outer scope: what the instance itself writes refers to names around it, not
            // to the template's inner ones.
            for (const ComponentData& c : d.components) Apply(*go, c, scope, where, true);
            for (size_t i = 0; i < d.overrides.size(); ++i) {
                const SceneDescription::Override& o = d.overrides[i];
                Transform* target = o.path == "." ? &go->transform() : go->transform().Find(o.path);
                if (!target) {
                    Fail(where, "overrides[" + std::to_string(i) + "]: template \"" + t->root.name +
                                    "\" has no object \"" + o.path + "\"");
                    // Goes on with the next override, so several bad paths are reported in one
                    // run.
                    continue;
                }
                Apply(*target->gameObject(), o.component, scope, where, true);
            }
            for (size_t i = 0; i < d.children.size(); ++i)
                Make(d.children[i], &go->transform(), scope, prefix, path + "/" + d.children[i].name);
            return go;
        }
        GameObject* go = into_.CreateGameObject(d.name);
        // Nothing wakes before every field and reference is written.
        go->SetActive(false);
        // Parents are entered before their children, which Activate relies on. The true stands
        // unless Place finds an active value in the data.
        made_.push_back({Ref<GameObject>(go), true});
        if (parent) go->transform().SetParent(parent, false);
        Place(*go, d, made_.size() - 1);
        for (const ComponentData& c : d.components) Apply(*go, c, scope, where, false);
        for (const ObjectData& child : d.children)
            Make(child, &go->transform(), scope, prefix, path + "/" + child.name);
        return go;
    }

    // Resolves and writes every reference; true when all were found.
    bool Link() {
        // Runs in the order of queueing, so an instance's reference is written after its
        // template's for the same field and wins. The template's own path must still resolve, or
        // the build fails.
        for (const Pending& p : links_) {
            std::vector<GameObject*> targets;
            bool found = true;
            auto one = [&](const std::string& refPath) {
                // An empty path is a valid way to write a null reference and is not reported.
                if (refPath.empty()) return targets.push_back(nullptr);
                GameObject* go = Resolve(refPath, *p.scope, p.self.get());
                if (!go) {
                    Fail(p.where, p.label + ": \"" + refPath + "\" names no object");
                    found = false;
                }
                targets.push_back(go);
            };
            // A list field gets its targets in the order of the list, a single field exactly one.
            if (p.field->list)
                for (const SceneValue& item : std::get<SceneValue::List>(p.value.value))
                    one(std::get<std::string>(item.value));
            else
                one(std::get<std::string>(p.value.value));
            std::string why;
            // A failed path leaves the field unwritten, so link does not see a null that stands
            // for an error.
            if (found && p.component && !p.field->link(*p.component, targets, why)) Fail(p.where, p.label + ": " + why);
        }
        // The level's rules, once nothing is left to write; only on what read whole.
        if (errors_.empty())
            for (const Placed& c : placedComponents_)
                if (const Component* component = c.component.get())
                    for (const auto& [rule, holds] : c.type->rules)
                        if (!holds(*component)) Fail(c.where, c.type->name + " breaks the rule: " + rule);
        // Errors from Make count too, for instance an override whose path was not found.
        return errors_.empty();
    }

    // The level's placed objects, found by name before anything outside.
    void AddPlaced(const std::string& name, GameObject* go) { placed_[name] = Ref<GameObject>(go); }

    // Looks for the first name in the scopes from the innermost outwards, then among the placed
    // objects, then through outside_; the first hit decides. For "lamp/bulb" that finds "lamp",
    // and "bulb" is then sought below it. If it is missing there, the result is null and no other
    // "lamp" is tried.
    GameObject* Resolve(std::string_view refPath, const Scope& scope, GameObject* self) {
        if (refPath == ".") return self;
        const std::string first = FirstName(refPath);
        GameObject* start = nullptr;
        // The level's own scope has no root, so it matches nothing and just ends the chain.
        for (const Scope* s = &scope; s && !start; s = s->outer)
            if (s->root && s->rootName == first) start = s->root;
        if (!start) {
            auto it = placed_.find(first);
            if (it != placed_.end()) start = it->second.get();
        }
        if (!start && outside_) start = outside_(first);
        if (!start) return nullptr;
        std::string_view rest = Rest(refPath);
        if (rest.empty()) return start;
        Transform* t = start->transform().Find(rest);
        return t ? t->gameObject() : nullptr;
    }

    // Switches on what the data leaves active, the deepest first, so each branch wakes once, whole.
    void Activate() {
        // With a root made first and its child second, the child is set while the root is still
        // off, and both wake when the root follows.
        for (auto it = made_.rbegin(); it != made_.rend(); ++it)
            if (GameObject* go = it->object.get()) go->SetActive(it->active);
    }

    // Takes away everything made; nothing of it has woken.
    void Discard() {
        for (auto& m : made_)
            if (GameObject* go = m.object.get()) Engine::Instance()->DestroyImmediate(go);
        made_.clear();
    }

    void Fail(const std::string& where, const std::string& why) {
        std::string message = where + ": " + why;
        // Messages from inside a template name the template and not the instance, so two instances
        // with the same fault give one message.
        if (reported_.insert(message).second) errors_.push_back(std::move(message));
    }

    std::vector<std::string>& errors() { return errors_; }
    const Scope& levelScope() const { return level_; }

private:
    // The state Activate will set; until then the object itself stays off.
    struct Made {
        Ref<GameObject> object;
        bool active;
    };
    // A component added by this build, kept for the rule test in Link; `where` names the object
    // that answers for a broken rule.
    struct Placed {
        Ref<Component> component;
        const ComponentRegistry::Class* type;
        std::string where;
    };
    // A reference waiting for Link, with the scope its path was written in and the object that "."
    // stands for.
    struct Pending {
        Ref<Component> component;
        Ref<GameObject> self;
        const ComponentRegistry::Field* field;
        SceneValue value;
        const Scope* scope;
        std::string where, label;
    };

    // `made` is the object's entry in made_.
    void Place(GameObject& go, const ObjectData& d, size_t made) {
        // Values missing from the data are skipped, which is how an instance keeps those of its
        // template.
        Transform& t = go.transform();
        if (d.position) t.localPosition = *d.position;
        if (d.rotation) t.localRotation = Quaternion::Euler(*d.rotation);
        if (d.scale) t.localScale = *d.scale;
        if (d.tag) go.tag = *d.tag;
        if (d.layer) go.layer = *d.layer;
        // Goes into the entry and not to the object, which would otherwise wake before its
        // references are written.
        if (d.active) made_[made].active = *d.active;
    }

    // Adds the component (or, on an instance, overrides the first one of its class) and writes its fields.
    void Apply(GameObject& go, const ComponentData& c, const Scope& scope, const std::string& where, bool reuse) {
        Component* component = nullptr;
        if (reuse)
            for (const auto& existing : go.components())
                if (c.type->owns(*existing) && placedIndex_.count(existing.get())) {
                    component = existing.get();
                    break;
                }
        if (component) {
            // A broken rule is the instance's to answer for once it gives the component values.
            placedComponents_[placedIndex_.at(component)].where = where;
        } else {
            component = c.type->add(go);
            // Taken before push_back, so the size is the index the new entry gets.
            placedIndex_[component] = placedComponents_.size();
            placedComponents_.push_back({Ref<Component>(component), c.type, where});
        }
        for (const auto& [field, value] : c.fields) {
            // Plain values are written at once, references wait because their target may not exist
            // yet.
            if (field->reference())
                links_.push_back({Ref<Component>(component), Ref<GameObject>(&go), field, value, &scope, where,
                                  c.type->name + "." + field->name});
            else
                field->assign(*component, value);
        }
    }

    const SceneDescription& scene_;
    Scene& into_;
    Lookup outside_;
    // The outermost scope, without name or root.
    Scope level_;
    std::vector<std::unique_ptr<Scope>> scopes_;
    std::vector<Made> made_;
    std::vector<Pending> links_;
    std::vector<Placed> placedComponents_;
    // Index into placedComponents_ for each component added here; Apply also uses it to tell these
    // from others.
    std::map<const Component*, size_t> placedIndex_;
    std::map<std::string, Ref<GameObject>, std::less<>> placed_;
    std::vector<std::string> errors_;
    std::set<std::string> reported_;
};

std::vector<std::string> SceneBuilder::BuildPlaced(const SceneDescription& scene, Scene& into, GameObject& levelRoot,
                                                   const Lookup& outside, std::vector<GameObject*>& made) {
    return Assemble(scene, into, levelRoot, outside, &made);
}

std::vector<std::string> SceneBuilder::CheckPlaced(const SceneDescription& scene, Scene& into, GameObject& levelRoot,
                                                   const Lookup& outside) {
    return Assemble(scene, into, levelRoot, outside, nullptr);
}

// Without `made`, the objects are only checked: taken away again whatever the outcome.
std::vector<std::string> SceneBuilder::Assemble(const SceneDescription& scene, Scene& into, GameObject& levelRoot,
                                                const Lookup& outside, std::vector<GameObject*>* made) {
    // Serves the whole level, so that placed objects can refer to each other.
    Assembly a(scene, into, outside);
    std::vector<Ref<GameObject>> tops;
    for (size_t i = 0; i < scene.objects.size(); ++i) {
        const ObjectData& d = scene.objects[i];
        GameObject* go =
            a.Make(d, &levelRoot.transform(), a.levelScope(), "objects[" + std::to_string(i) + "] ", d.name);
        // A failed object is entered as null, which keeps tops[i] matched to scene.objects[i].
        tops.emplace_back(go);
        if (go) a.AddPlaced(d.name, go);
    }
    // Parents once every placed object exists, so that the order of the list does not matter.
    for (size_t i = 0; i < scene.objects.size(); ++i) {
        const ObjectData& d = scene.objects[i];
        if (d.parent.empty() || !tops[i]) continue;
        GameObject* parent = a.Resolve(d.parent, a.levelScope(), nullptr);
        // Refuses loops: if A names B as parent and B names A, A goes under B first, and then B is
        // refused because A already hangs below it. A parent of "." is refused as well, since
        // there is no self here.
        if (!parent || parent->transform().IsChildOf(&tops[i]->transform()))
            a.Fail("objects[" + std::to_string(i) + "] object \"" + d.name + "\"",
                   "\"parent\" \"" + d.parent + "\" names no object it can hang under");
        else
            tops[i]->transform().SetParent(&parent->transform(), false);
    }
    // The result is not needed, as the errors are read below together with those of the templates.
    a.Link();
    // Each template once, off-stage, for what no instance in the level showed.
    std::vector<std::string> errors = std::move(a.errors());
    for (const auto& [templateName, t] : scene.templates) {
        // A separate Assembly, so its Discard takes away the trial objects and leaves the level's.
        // Names it does not know are looked up in the level's.
        Assembly check(scene, into, [&](std::string_view name) -> GameObject* {
            return a.Resolve(name, a.levelScope(), nullptr);
        });
        ObjectData instance;
        instance.name = t.root.name;
        instance.templateName = t.root.name;
        check.Make(instance, &levelRoot.transform(), check.levelScope(), "", t.root.name);
        check.Link();
        check.Discard();
        // A fault already reported through an instance in the level has the same text here and is
        // not repeated.
        for (std::string& e : check.errors())
            if (std::find(errors.begin(), errors.end(), e) == errors.end()) errors.push_back(std::move(e));
    }
    // One message from anywhere, a template that no object uses included, takes the whole set
    // away.
    if (!errors.empty() || !made) {
        a.Discard();
        return errors;
    }
    a.Activate();
    made->clear();
    for (const Ref<GameObject>& t : tops) made->push_back(t.get());
    return errors;
}

GameObject* SceneBuilder::Instantiate(const SceneDescription& scene, std::string_view name, Scene& into,
                                      Transform* parent, const Vector3& position, const Quaternion& rotation,
                                      const Lookup& outside, std::vector<std::string>& errors) {
    const SceneDescription::Template* t = scene.TemplateNamed(name);
    if (!t) {
        errors.push_back("no template \"" + std::string(name) + "\"");
        return nullptr;
    }
    Assembly a(scene, into, outside);
    // Carries a name and no values, so Make leaves the template's as they are.
    ObjectData instance;
    instance.name = t->root.name;
    instance.templateName = t->root.name;
    GameObject* go = a.Make(instance, parent, a.levelScope(), "", t->root.name);
    // Link comes first so that its messages are collected even when Make returned null. It also
    // fails when just an inner object could not be made, although `go` is set then.
    if (!a.Link() || !go) {
        errors.insert(errors.end(), a.errors().begin(), a.errors().end());
        a.Discard();
        return nullptr;
    }
    // Set before Activate, so Awake sees the final place. Both replace the root's own position and
    // rotation; its scale stays the template's.
    go->transform().SetPosition(position);
    go->transform().SetRotation(rotation);
    a.Activate();
    return go;
}
