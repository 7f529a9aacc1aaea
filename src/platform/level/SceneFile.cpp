/*
 * Turns the "templates" and "objects" lists of a level file's JSON into a SceneDescription and
 * collects a message for each problem it meets. Read gathers the template names first, then has
 * Reader check and convert each tree, going down through components, fields and children to
 * ReadOne for a single value. With the trees in hand it looks for templates that contain
 * themselves, works out expanded sizes and checks the names and parents of placed objects. Reader
 * and Read append to one shared error list and carry on after many kinds of problem, so one run
 * can report several.
 */
#include "platform/level/SceneFile.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>

#include "platform/json/JsonValue.h"
#include "platform/level/LevelConventions.h"
#include "platform/level/LevelDescription.h"
#include "platform/level/detail/LevelJson.h"

namespace {

using Field = ComponentRegistry::Field;
using FieldType = ComponentRegistry::FieldType;
using ObjectData = SceneDescription::ObjectData;
using ComponentData = SceneDescription::ComponentData;

// A path of names: "." or names joined by "/", none of them empty.
bool IsPath(const std::string& path) {
    if (path == ".") return true;
    if (path.empty()) return false;
    size_t start = 0;
    for (;;) {
        size_t slash = path.find('/', start);
        std::string_view part(path.data() + start, (slash == std::string::npos ? path.size() : slash) - start);
        // An empty part comes from a leading, trailing or doubled slash: "lamp/" gives "lamp" and
        // then "", and is refused. "." counts only as the whole path, so "./bulb" fails here too.
        if (part.empty() || part == ".") return false;
        if (slash == std::string::npos) return true;
        start = slash + 1;
    }
}

// Without a slash find gives npos and substr returns the whole text, so "hall lamp/bulb" and "hall
// lamp" both give "hall lamp".
std::string FirstName(const std::string& path) { return path.substr(0, path.find('/')); }

// One value of `f`'s element type; false with `why` when it does not fit.
bool ReadOne(const Field& f, const JsonValue& v, SceneValue& out, std::string& why) {
    // Each case either fills `out` and returns, or breaks out to the shared message after the
    // switch. A new case must therefore return on success, or a good value would be refused.
    switch (f.type) {
        case FieldType::Bool:
            if (!v.IsBool()) break;
            out.value = v.AsBool();
            return true;
        case FieldType::Int: {
            // Taken as 64 bits first, so that 3000000000 is seen to lie outside int's range before
            // the cast below. A value must pass both int's range and the field's own bounds.
            std::optional<int64_t> n = v.IsInt() ? v.TryLong() : std::nullopt;
            if (!n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max()) break;
            if (!f.InBounds(static_cast<double>(*n))) break;
            out.value = static_cast<int>(*n);
            return true;
        }
        case FieldType::Float:
            if (auto n = leveljson::Number(v); n && f.InBounds(*n)) {
                out.value = *n;
                return true;
            }
            break;
        case FieldType::String:
            if (!v.IsString()) break;
            out.value = v.AsString();
            return true;
        case FieldType::Enum: {
            int e = 0;
            if (!v.IsString() || !f.EnumValue(v.AsString(), e)) break;
            // Stored as an int, the same alternative a FieldType::Int value uses, so only the
            // field's type tells the two apart afterwards.
            out.value = e;
            return true;
        }
        case FieldType::Vector3: {
            Vector3 p;
            if (!leveljson::Point(v, p)) break;
            out.value = p;
            return true;
        }
        case FieldType::Colour: {
            if (!v.IsArray() || (v.Size() != 3 && v.Size() != 4)) break;
            // Alpha starts at 1 and stays so when only three numbers are given: [0.2, 0.4, 0.6]
            // becomes (0.2, 0.4, 0.6, 1). Numbers outside 0 to 1 are refused, not clamped.
            float c[4] = {1, 1, 1, 1};
            bool fine = true;
            for (size_t i = 0; i < v.Size(); ++i) {
                auto n = leveljson::Number(v.At(i));
                fine = fine && n && *n >= 0 && *n <= 1;
                if (n) c[i] = *n;
            }
            if (!fine) break;
            out.value = Color(c[0], c[1], c[2], c[3]);
            return true;
        }
        case FieldType::Curve: {
            if (!v.IsArray() || v.Size() == 0) break;
            std::vector<Keyframe> keys;
            bool fine = true;
            for (size_t i = 0; fine && i < v.Size(); ++i) {
                const JsonValue& k = v.At(i);
                fine = k.IsArray() && (k.Size() == 2 || k.Size() == 4);
                // The slopes are the third and fourth numbers, so a key of two numbers such as [1,
                // 0.5] keeps both slopes at 0.
                float n[4] = {0, 0, 0, 0};
                for (size_t j = 0; fine && j < k.Size(); ++j) {
                    auto x = leveljson::Number(k.At(j));
                    fine = x.has_value();
                    if (x) n[j] = *x;
                }
                // Times must rise strictly: [[0, 0], [0, 1]] is refused at its second key. `fine`
                // is tested first because after a bad number n[0] may still be the 0 it started
                // with.
                fine = fine && (keys.empty() || n[0] > keys.back().time);
                if (fine) keys.push_back({n[0], n[1], n[2], n[3]});
            }
            if (!fine) break;
            out.value = AnimationCurve(std::move(keys));
            return true;
        }
        case FieldType::ObjectRef:
        case FieldType::ComponentRef:
            // A null reference is stored as an empty text. An empty text in the file is refused by
            // IsPath, so an empty stored path can only have come from null.
            if (v.IsNull()) {
                out.value = std::string();
                return true;
            }
            if (!v.IsString() || !IsPath(v.AsString())) break;
            out.value = v.AsString();
            return true;
    }
    std::string shown = v.ToString();
    // Keeps long values from flooding the message: 57 characters and three dots make 60 at most.
    if (shown.size() > 60) shown = shown.substr(0, 57) + "...";
    why = "must be " + f.Describe() + ", not " + shown;
    return false;
}

class Reader {
public:
    // The registry, the conventions and the error list are kept by reference, so they must outlive
    // the Reader. The error list is also the Reader's only record of failure, and its length is
    // compared before and after a component is read.
    Reader(const ComponentRegistry& registry, const LevelConventions& conventions, std::vector<std::string>& errors)
        : registry_(registry), conventions_(conventions), errors_(errors) {}

    // Must hold the names of all templates before the first call of Object, which refuses an
    // instance whose template is not in here.
    std::set<std::string, std::less<>> templateNames;

    // Messages name the object by `prefix` and its path: objects[2] object "hall lamp/bulb". `placed`: an
    // entry of the level's own list, which may give a parent.
    void Object(const JsonValue& v, const std::string& prefix, const std::string& path, bool placed,
                ObjectData& out) {
        const std::string where = prefix + "object \"" + path + "\"";
        if (!v.IsObject()) return Fail(where, "is not an object");
        for (const std::string& key : v.Keys()) {
            static const char* const known[] = {"name",  "template", "parent",     "position",  "rotation", "scale",
                                                "tag",   "layer",    "active",     "components", "overrides",
                                                "children"};
            // An unknown key is reported and reading goes on, so the rest of the object is still
            // checked. "parent" is in the list above but is refused for children and template
            // roots, whose place follows from the nesting.
            if (std::find(std::begin(known), std::end(known), key) == std::end(known) ||
                (key == "parent" && !placed))
                Fail(where, "unknown field \"" + key + "\"");
        }
        // out.templateName is set only when the name is known. The steps below look at both `tmpl`
        // and templateName to tell "no template given" from "template given but refused".
        JsonValue tmpl = v.Get("template");
        if (!tmpl.IsMissing()) {
            if (!tmpl.IsString() || tmpl.AsString().empty())
                Fail(where, "\"template\" must be a template's name");
            else if (!templateNames.count(tmpl.AsString()))
                Fail(where, "unknown template \"" + tmpl.AsString() + "\"");
            else
                out.templateName = tmpl.AsString();
        }
        JsonValue name = v.Get("name");
        if (name.IsMissing()) {
            // An instance without a name takes its template's name. When the template is a text
            // that was refused above, no second message is added; the name then stays empty, and
            // the checks for duplicate names pass over empty ones.
            if (out.templateName.empty() && !tmpl.IsString()) Fail(where, "has no \"name\"");
            out.name = out.templateName;
        } else if (!name.IsString() || name.AsString().empty() || name.AsString() == "." ||
                   name.AsString().find('/') != std::string::npos) {
            Fail(where, "\"name\" must be a text without \"/\"");
        } else {
            out.name = name.AsString();
        }
        // Complains only when there is no "template" at all; a template that was given but refused
        // already has its message.
        if (!v.Get("overrides").IsMissing() && out.templateName.empty() && tmpl.IsMissing())
            Fail(where, "\"overrides\" belongs to an instance of a template");
        if (placed) {
            JsonValue parent = v.Get("parent");
            if (!parent.IsMissing()) {
                if (!parent.IsString() || !IsPath(parent.AsString()) || parent.AsString() == ".")
                    Fail(where, "\"parent\" must be the name of an object");
                else
                    out.parent = parent.AsString();
            }
        }
        Point(v, "position", where, out.position);
        Point(v, "rotation", where, out.rotation);
        Point(v, "scale", where, out.scale);
        // The limit itself is allowed on each axis. Written as a negated "<=" so that a coordinate
        // that is not a number would fail too, since every comparison with NaN is false.
        if (out.position && !(std::fabs(out.position->x) <= LevelDescription::kMaxExtent &&
                              std::fabs(out.position->y) <= LevelDescription::kMaxExtent &&
                              std::fabs(out.position->z) <= LevelDescription::kMaxExtent))
            Fail(where, "\"position\" lies outside the level");
        Tag(v, where, out);
        Layer(v, where, out);
        JsonValue active = v.Get("active");
        if (!active.IsMissing()) {
            if (active.IsBool())
                out.active = active.AsBool();
            else
                Fail(where, "\"active\" must be true or false");
        }
        List(v, "components", where, [&](const JsonValue& entry, const std::string& label) {
            ComponentData c;
            // Component returns true only if it added no message, so an entry with one bad field
            // is left out whole, although its other fields have been checked as well.
            if (Component(entry, where, label, false, nullptr, c)) out.components.push_back(std::move(c));
        });
        List(v, "overrides", where, [&](const JsonValue& entry, const std::string& label) {
            SceneDescription::Override o;
            if (Component(entry, where, label, true, &o.path, o.component)) out.overrides.push_back(std::move(o));
        });
        JsonValue children = v.Get("children");
        if (!children.IsMissing()) {
            if (!children.IsArray()) return Fail(where, "\"children\" must be a list");
            // Names are compared among these siblings only, after Object has filled in the
            // default. Two children that both give just "template": "torch" thus clash, while
            // "torch" under two different parents is fine.
            std::map<std::string, size_t> seen;
            for (size_t i = 0; i < children.Size(); ++i) {
                ObjectData child;
                // Worked out before the child is read, because its messages need a path even when
                // the name is missing or wrong. A child with neither name nor template is shown by
                // its index, as in "hall lamp/children[2]".
                std::string childName = children.At(i).GetString("name", children.At(i).GetString("template"));
                if (childName.empty()) childName = "children[" + std::to_string(i) + "]";
                const std::string childPath = path + "/" + childName;
                Object(children.At(i), prefix, childPath, false, child);
                if (!child.name.empty() && !seen.emplace(child.name, i).second)
                    Fail(prefix + "object \"" + childPath + "\"",
                         "its name is already used by another child of the same object");
                // The child is kept even when it had problems; the messages, not the tree, show
                // that reading failed.
                out.children.push_back(std::move(child));
            }
        }
    }

    void Fail(const std::string& where, const std::string& why) { errors_.push_back(where + ": " + why); }

private:
    // Each entry of the list `key`, named key[i] in messages.
    template <class Each>
    void List(const JsonValue& v, const std::string& key, const std::string& where, Each each) {
        JsonValue list = v.Get(key);
        if (list.IsMissing()) return;
        if (!list.IsArray()) return Fail(where, "\"" + key + "\" must be a list");
        for (size_t i = 0; i < list.Size(); ++i) each(list.At(i), key + "[" + std::to_string(i) + "]");
    }

    void Point(const JsonValue& v, std::string_view key, const std::string& where, std::optional<Vector3>& out) {
        JsonValue p = v.Get(key);
        if (p.IsMissing()) return;
        Vector3 point;
        if (leveljson::Point(p, point))
            out = point;
        else
            Fail(where, "\"" + std::string(key) + "\" must be three numbers [x, y, z], not " + p.ToString());
    }

    void Tag(const JsonValue& v, const std::string& where, ObjectData& out) {
        JsonValue t = v.Get("tag");
        if (t.IsMissing()) return;
        std::string tag;
        std::string why = leveljson::Tag(t, conventions_, tag);
        if (why.empty())
            out.tag = tag;
        else
            Fail(where, why);
    }

    void Layer(const JsonValue& v, const std::string& where, ObjectData& out) {
        JsonValue l = v.Get("layer");
        if (l.IsMissing()) return;
        int layer = 0;
        std::string why = leveljson::Layer(l, conventions_, layer);
        if (why.empty())
            out.layer = layer;
        else
            Fail(where, why);
    }

    // One entry of "components" or (with `path`) of "overrides".
    bool Component(const JsonValue& v, const std::string& where, const std::string& entry, bool isOverride,
                   std::string* path, ComponentData& out) {
        if (!v.IsObject()) {
            Fail(where, entry + " must be an object {\"class\", \"fields\"}");
            return false;
        }
        // Success is judged by whether the list has grown since this point, so unknown keys or a
        // bad "object" make the entry fail even though reading continues past them.
        const size_t before = errors_.size();
        for (const std::string& key : v.Keys())
            if (key != "class" && key != "fields" && !(isOverride && key == "object"))
                Fail(where, entry + ": unknown field \"" + key + "\"");
        if (isOverride) {
            JsonValue o = v.Get("object");
            // Checks only the form of the path. Whether the template has an object there is not
            // looked up here. `path` must not be null when isOverride is true.
            if (!o.IsString() || !IsPath(o.AsString()))
                Fail(where, entry + ": \"object\" must be the path of an object of the instance");
            else
                *path = o.AsString();
        }
        JsonValue cls = v.Get("class");
        // Without a class there is no telling which fields exist or what types they have, so
        // reading of this entry stops here, as it does for an unknown class.
        if (!cls.IsString()) {
            Fail(where, entry + ": has no \"class\"");
            return false;
        }
        out.type = registry_.Find(cls.AsString());
        if (!out.type) {
            Fail(where, "unknown class \"" + cls.AsString() + "\"");
            return false;
        }
        JsonValue fields = v.Get("fields");
        // A component without "fields" is valid and ends up with an empty field list.
        if (fields.IsMissing()) return errors_.size() == before;
        if (!fields.IsObject()) {
            Fail(where, cls.AsString() + ": \"fields\" must be an object");
            return false;
        }
        for (const auto& [key, value] : fields.Members()) {
            // The pointer found here is stored beside the value in out.fields, so the field
            // description has to live as long as the scene does.
            const Field* f = out.type->FieldNamed(key);
            if (!f) {
                Fail(where, "unknown field " + cls.AsString() + "." + key);
                continue;
            }
            SceneValue read;
            std::string why;
            bool fine = true;
            if (f->list) {
                if (!value.IsArray()) {
                    why = "must be " + f->Describe() + ", not " + value.ToString().substr(0, 60);
                    fine = false;
                } else {
                    SceneValue::List items;
                    // Stops at the first bad item and puts its index before the reason, so a wrong
                    // second item reads "[1] must be ..." after the class and field name. An empty
                    // list is accepted, but a lone value is not taken as a list of one.
                    for (size_t i = 0; fine && i < value.Size(); ++i) {
                        SceneValue item;
                        fine = ReadOne(*f, value.At(i), item, why);
                        if (!fine) why = "[" + std::to_string(i) + "] " + why;
                        items.push_back(std::move(item));
                    }
                    read.value = std::move(items);
                }
            } else {
                fine = ReadOne(*f, value, read, why);
            }
            if (!fine)
                Fail(where, cls.AsString() + "." + key + " " + why);
            else
                out.fields.emplace_back(f, std::move(read));
        }
        return errors_.size() == before;
    }

    const ComponentRegistry& registry_;
    const LevelConventions& conventions_;
    std::vector<std::string>& errors_;
};

// Every template an object tree instances, each once.
void TemplatesUsed(const ObjectData& o, std::vector<std::string>& out) {
    // The linear search keeps `out` free of duplicates across the whole recursion, because the
    // same vector is passed down to each child.
    if (!o.templateName.empty() && std::find(out.begin(), out.end(), o.templateName) == out.end())
        out.push_back(o.templateName);
    for (const ObjectData& c : o.children) TemplatesUsed(c, out);
}

// How many objects and how deep a tree makes once its instances are expanded, from the templates' own
// counts (`known`); saturates past the limits.
struct Size {
    size_t objects = 0;
    int depth = 0;
};
// The templates' own counts must already be in `known`; a name not found there counts as one plain
// object. For example, with "torch" known as 2 objects and depth 2, an instance with one extra
// child gives 2 + 1 = 3 objects and depth max(2, 1 + 1) = 2.
Size SizeOf(const ObjectData& o, const std::map<std::string, Size, std::less<>>& known) {
    Size s{1, 1};
    if (!o.templateName.empty()) {
        auto it = known.find(o.templateName);
        if (it != known.end()) s = it->second;
    }
    for (const ObjectData& c : o.children) {
        Size cs = SizeOf(c, known);
        // Capped at one past the limit: enough to show that it was exceeded, while nested
        // templates that multiply each other's counts cannot overflow the sum.
        s.objects = std::min(s.objects + cs.objects, SceneFile::kMaxObjects + 1);
        s.depth = std::max(s.depth, std::min(cs.depth + 1, SceneFile::kMaxDepth + 1));
    }
    return s;
}

}  // namespace

void SceneFile::Read(const JsonValue& root, const ComponentRegistry& registry, const LevelConventions& conventions,
                     const std::vector<std::string>& partNames, const std::vector<std::string>& blockNames,
                     SceneDescription& out, std::vector<std::string>& errors) {
    // Built in a local and moved to `out` at the very end, so `out` keeps its old contents until
    // then.
    SceneDescription scene;
    // The scene points to the registry instead of copying it, so the registry must outlive the
    // scene.
    scene.registry = &registry;
    Reader reader(registry, conventions, errors);
    JsonValue templates = root.Get("templates");
    JsonValue objects = root.Get("objects");
    if (!templates.IsMissing() && !templates.IsArray()) errors.push_back("\"templates\" must be a list");
    if (!objects.IsMissing() && !objects.IsArray()) errors.push_back("\"objects\" must be a list");

    // Template names first, so that a template may use one defined after it.
    if (templates.IsArray()) {
        for (size_t i = 0; i < templates.Size(); ++i) {
            const std::string name = templates.At(i).GetString("name");
            // An entry without a usable name is passed over here without a message; reading it
            // with Object below reports it.
            if (!templates.At(i).Get("name").IsString() || name.empty()) continue;
            if (!reader.templateNames.insert(name).second)
                errors.push_back("template \"" + name + "\": its name is already used by another template");
        }
        for (size_t i = 0; i < templates.Size(); ++i) {
            const JsonValue t = templates.At(i);
            const std::string name = t.GetString("name");
            const std::string prefix = "template \"" + name + "\" ";
            // The refused template's name stays in templateNames, so its instances bring no
            // further "unknown template" messages. The later steps simply do not find it in the
            // scene.
            if (t.IsObject() && t.Has("template")) {
                reader.Fail(prefix + "object \"" + name + "\"", "a template's root cannot be an instance; make it a child");
                continue;
            }
            SceneDescription::Template tmpl;
            reader.Object(t, name.empty() ? "templates[" + std::to_string(i) + "] " : prefix, name, false, tmpl.root);
            // For a repeated name the first template is kept. The later one has still been read in
            // full, so its own problems are reported.
            if (tmpl.root.name.empty() || scene.TemplateNamed(tmpl.root.name)) continue;
            scene.templates.emplace(tmpl.root.name, std::move(tmpl));
        }
    }

    // No template may contain itself, through any chain of others.
    std::map<std::string, Size, std::less<>> sizes;
    {
        // Visiting means the template is on the chain being followed right now, so meeting it
        // again closes a loop. Done means it was finished earlier, and meeting it again is just a
        // second use.
        enum class Mark { Visiting, Done };
        std::map<std::string, Mark, std::less<>> marks;
        std::set<std::string> reported;
        // A depth-first walk over the templates each template uses. It is a std::function because
        // the lambda has to call itself. `chain` holds the names from the starting template down
        // to the current one, in step with the Visiting marks.
        std::function<bool(const SceneDescription::Template&, std::vector<std::string>&)> visit =
            [&](const SceneDescription::Template& t, std::vector<std::string>& chain) -> bool {
            auto m = marks.find(t.root.name);
            if (m != marks.end()) {
                if (m->second == Mark::Done) return true;
                // The loop may begin partway along the chain: from X through A and B back to A,
                // the message shows only "A" -> "B" -> "A".
                auto start = std::find(chain.begin(), chain.end(), t.root.name);
                std::string loop;
                for (auto it = start; it != chain.end(); ++it) loop += "\"" + *it + "\" -> ";
                if (reported.insert(t.root.name).second)
                    errors.push_back("template \"" + t.root.name + "\": contains itself (" + loop + "\"" +
                                     t.root.name + "\")");
                return false;
            }
            if (chain.size() >= static_cast<size_t>(kMaxDepth)) {
                // Deeper than any level may build: refused here, before the chain can exhaust the stack.
                if (reported.insert(t.root.name).second)
                    errors.push_back("template \"" + t.root.name + "\": templates nest more than " +
                                     std::to_string(kMaxDepth) + " deep");
                // No mark is set on this way out, so the template can still be visited from a
                // shorter chain, at the latest when the loop below starts from it.
                return false;
            }
            marks[t.root.name] = Mark::Visiting;
            chain.push_back(t.root.name);
            std::vector<std::string> used;
            TemplatesUsed(t.root, used);
            bool fine = true;
            // visit stands before "&& fine" so that it runs even after an earlier failure; the
            // other way round, further loops would go unreported.
            for (const std::string& u : used)
                if (const SceneDescription::Template* next = scene.TemplateNamed(u)) fine = visit(*next, chain) && fine;
            chain.pop_back();
            // Set after failures too, so that no template is walked through twice.
            marks[t.root.name] = Mark::Done;
            // Comes after the visits above, because SizeOf reads the counts of the templates used
            // here from `sizes`.
            if (fine) sizes[t.root.name] = SizeOf(t.root, sizes);
            return fine;
        };
        for (const auto& [name, t] : scene.templates) {
            std::vector<std::string> chain;
            visit(t, chain);
        }
    }

    if (objects.IsArray()) {
        // Filled with the block names first, so a clash is reported against the placed object and
        // never against the block. emplace leaves an existing entry alone, so the message names
        // the first holder.
        std::map<std::string, std::string> taken;  // name -> who has it
        for (const std::string& n : blockNames)
            if (!n.empty()) taken.emplace(n, "a block");
        for (size_t i = 0; i < objects.Size(); ++i) {
            const JsonValue o = objects.At(i);
            const std::string name = o.GetString("name", o.GetString("template"));
            const std::string prefix = "objects[" + std::to_string(i) + "] ";
            const std::string where = prefix + "object \"" + name + "\"";
            ObjectData data;
            reader.Object(o, prefix, name, true, data);
            if (!data.name.empty()) {
                auto [it, fresh] = taken.emplace(data.name, "objects[" + std::to_string(i) + "]");
                if (!fresh) reader.Fail(where, "its name is already used by " + it->second);
            }
            // Every entry is added, even a faulty one, so that an index in scene.objects equals
            // the index in the file. The parent messages below rely on this for their
            // "objects[i]".
            scene.objects.push_back(std::move(data));
        }
        // Parents: another placed object or a named part, and no loop among them.
        std::map<std::string, const ObjectData*, std::less<>> byName;
        // Holds pointers into scene.objects, so nothing may be added to that vector while they are
        // in use. Of several objects with one name, the first is the one found.
        for (const ObjectData& o : scene.objects) byName.emplace(o.name, &o);
        for (size_t i = 0; i < scene.objects.size(); ++i) {
            const ObjectData& o = scene.objects[i];
            if (o.parent.empty()) continue;
            const std::string where = "objects[" + std::to_string(i) + "] object \"" + o.name + "\"";
            // Only the first name of the path is looked up: for "hall marker/hook" it is "hall
            // marker" that must exist.
            const std::string first = FirstName(o.parent);
            if (!byName.count(first) && std::find(partNames.begin(), partNames.end(), first) == partNames.end()) {
                reader.Fail(where, "\"parent\" names \"" + o.parent + "\", which is no object of the level");
                continue;
            }
            const ObjectData* at = &o;
            // Climbs from parent to parent until one has no parent or is not a placed object. If A
            // hangs under B and B under A, each comes back to itself and gets its own message. An
            // object C under A never comes back to C, so the step limit ends its climb.
            for (size_t steps = 0; at && !at->parent.empty(); ++steps) {
                auto next = byName.find(FirstName(at->parent));
                at = next == byName.end() ? nullptr : next->second;
                if (at == &o) {
                    reader.Fail(where, "\"parent\" \"" + o.parent + "\" hangs under the object itself");
                    break;
                }
                if (steps > scene.objects.size()) break;  // a loop further up, reported by its own objects
            }
        }
        size_t total = 0;
        int depth = 0;
        for (const ObjectData& o : scene.objects) {
            Size s = SizeOf(o, sizes);
            // Capped like the sums in SizeOf, so a very long list cannot overflow it either.
            total = std::min(total + s.objects, kMaxObjects + 1);
            depth = std::max(depth, s.depth);
        }
        if (total > kMaxObjects)
            errors.push_back("the level would make more than " + std::to_string(kMaxObjects) + " objects");
        if (depth > kMaxDepth)
            errors.push_back("objects hang more than " + std::to_string(kMaxDepth) + " deep inside each other");
    }
    // Templates are checked on their own as well, so one that is too large is reported even if no
    // object uses it. Reaching a limit exactly is allowed: a depth of 64 passes and 65 does not.
    for (const auto& [name, s] : sizes) {
        if (s.objects > kMaxObjects)
            errors.push_back("template \"" + name + "\": would make more than " + std::to_string(kMaxObjects) +
                             " objects");
        else if (s.depth > kMaxDepth)
            errors.push_back("template \"" + name + "\": hangs more than " + std::to_string(kMaxDepth) + " deep");
    }
    // Happens whether or not messages were added, so a caller has to look at `errors` before using
    // the scene.
    out = std::move(scene);
}
