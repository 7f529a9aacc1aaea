/*
 * Turns the JSON text of a level into a LevelDescription in two stages. First the form is read:
 * BlockReader takes each entry of the blocks list, and SceneFile then reads the placed objects,
 * knowing which names the blocks use. Only when that gave no message does Validate check the
 * level's rules. Load wraps Parse with reading the file, puts the file's name before each message
 * and logs them. The caller's level is assigned only after a read without errors, so a failed one
 * leaves it as it was.
 */
#include "platform/level/LevelFile.h"

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <optional>

#include "platform/core/Log.h"
#include "platform/device/AssetPaths.h"
#include "platform/json/JsonReader.h"
#include "platform/json/JsonValue.h"
#include "platform/level/ComponentRegistry.h"
#include "platform/level/LevelConventions.h"
#include "platform/level/SceneFile.h"
#include "platform/level/detail/LevelJson.h"

namespace {

using Kind = LevelBlockKind;

// The fields `kind` may have beside "kind", "name", "tag" and "layer"; solid blocks may also name a "surface".
bool Allowed(Kind kind, std::string_view key) {
    auto in = [&](std::initializer_list<std::string_view> names) {
        return std::find(names.begin(), names.end(), key) != names.end();
    };
    // There is no default case, so a compiler can warn when a new kind is added without its list
    // of fields.
    switch (kind) {
        case Kind::Floor:
        case Kind::Wall:
        case Kind::Ceiling:
        case Kind::Box:
        case Kind::Trigger: return in({"position", "size", "yaw"});
        case Kind::Door: return in({"position", "size", "yaw", "opening", "cut", "closed"});
        case Kind::Stairs: return in({"position", "size", "yaw", "steps"});
        case Kind::Ramp: return in({"position", "size", "yaw", "thickness"});
        case Kind::Ladder: return in({"bottom", "top", "radius"});
        case Kind::Marker: return in({"position", "yaw"});
    }
    return false;
}

// Reads one block, writing a message for each field that is missing or of the wrong form.
class BlockReader {
public:
    BlockReader(const JsonValue& v, size_t index, const LevelConventions& conventions,
                std::vector<std::string>& errors)
        : v_(v), index_(index), conventions_(conventions), errors_(errors) {}

    // Returns true only when this block added no message. Fields that were missing or wrong keep
    // the value b came in with.
    bool Read(LevelBlock& b) {
        if (!v_.IsObject()) {
            errors_.push_back(LevelDescription::Describe(index_, "block", "") + ": is not an object");
            return false;
        }
        // The list is shared with the blocks read before, so success is judged by whether it grew,
        // not by whether it is empty.
        const size_t before = errors_.size();
        // Read before the kind so that even a message about an unknown kind can give the block's
        // name.
        JsonValue name = v_.Get("name");
        if (name.IsString()) b.name = name.AsString();
        JsonValue kind = v_.Get("kind");
        kindText_ = kind.IsString() ? kind.AsString() : "block";
        if (!name.IsMissing() && !name.IsString()) Fail("\"name\" must be a text");
        if (kind.IsMissing()) {
            Fail("has no \"kind\"");
            return false;
        }
        // Which fields are allowed and required depends on the kind, so without a known one
        // nothing further can be checked.
        if (!kind.IsString() || !LevelBlock::KindNamed(kind.AsString(), b.kind)) {
            errors_.push_back(LevelDescription::Describe(index_, "block", b.name) + ": unknown kind " +
                              kind.ToString() + "; a block is one of floor, wall, door, stairs, ramp, ceiling, "
                                                "box, ladder, trigger, marker");
            return false;
        }
        // Needs b.kind to be set already, because both solid() and Allowed depend on it. A
        // misspelt field is thus reported instead of silently leaving a default in place.
        for (const std::string& key : v_.Keys())
            if (key != "kind" && key != "name" && key != "tag" && key != "layer" &&
                !(key == "surface" && b.solid()) && !Allowed(b.kind, key))
                Fail("unknown field \"" + key + "\"");
        Tag(b);
        Layer(b);
        Surface(b);
        // A ladder's "bottom" lands in the position field; it takes neither "position" nor "yaw".
        if (b.kind == Kind::Ladder) {
            Point("bottom", b.position, true);
            Point("top", b.top, true);
            Number("radius", b.radius, false);
        } else {
            Point("position", b.position, true);
            Number("yaw", b.yaw, false);
        }
        if (b.solid() || b.kind == Kind::Trigger) Point("size", b.size, true);
        switch (b.kind) {
            case Kind::Door: Door(b); break;
            case Kind::Stairs: Steps(b); break;
            case Kind::Ramp: Number("thickness", b.thickness, false); break;
            default: break;
        }
        return errors_.size() == before;
    }

private:
    void Fail(const std::string& why) {
        // Takes the name from the JSON again, so the helpers can report without being handed the
        // block.
        errors_.push_back(LevelDescription::Describe(index_, kindText_, v_.GetString("name")) + ": " + why);
    }

    // Leaves `out` alone when the field is missing or is no number, so an optional field keeps its
    // default.
    void Number(std::string_view key, float& out, bool required) {
        JsonValue v = v_.Get(key);
        if (v.IsMissing()) {
            if (required) Fail("has no \"" + std::string(key) + "\"");
            return;
        }
        if (auto n = leveljson::Number(v))
            out = *n;
        else
            Fail("\"" + std::string(key) + "\" must be a number, not " + v.ToString());
    }

    void Point(std::string_view key, Vector3& out, bool required) {
        JsonValue v = v_.Get(key);
        if (v.IsMissing()) {
            if (required) Fail("has no \"" + std::string(key) + "\"");
            return;
        }
        if (!leveljson::Point(v, out))
            Fail("\"" + std::string(key) + "\" must be three numbers [x, y, z], not " + v.ToString());
    }

    void Tag(LevelBlock& b) {
        JsonValue v = v_.Get("tag");
        if (v.IsMissing()) return;
        // The helper returns the reason for a refusal; an empty text means the tag was accepted.
        // Layer works the same way.
        std::string why = leveljson::Tag(v, conventions_, b.tag);
        if (!why.empty()) Fail(why);
    }

    void Layer(LevelBlock& b) {
        JsonValue v = v_.Get("layer");
        if (v.IsMissing()) return;
        std::string why = leveljson::Layer(v, conventions_, b.layer);
        if (!why.empty()) Fail(why);
    }

    void Surface(LevelBlock& b) {
        JsonValue v = v_.Get("surface");
        // On a block that is not solid, Read has already reported "surface" as an unknown field,
        // so this stays silent to avoid a second message.
        if (v.IsMissing() || !b.solid()) return;
        if (v.IsString() && !v.AsString().empty())
            b.surface = v.AsString();
        else
            Fail("\"surface\" must be a surface's name, not " + v.ToString());
    }

    void Steps(LevelBlock& b) {
        JsonValue v = v_.Get("steps");
        if (v.IsMissing()) return Fail("has no \"steps\"");
        std::optional<int64_t> n = v.IsInt() ? v.TryLong() : std::nullopt;
        // The range is tested on the 64-bit value, before the cast to int. A count of 4294967297
        // is refused here, where a 32-bit int would have turned it into 1.
        if (!n || *n < 1 || *n > LevelDescription::kMaxSteps)
            return Fail("\"steps\" must be a whole number 1 to " + std::to_string(LevelDescription::kMaxSteps) +
                        ", not " + v.ToString());
        b.steps = static_cast<int>(*n);
    }

    // Checks only the form of the fields; whether the opening fits its wall is left to Validate. A
    // bad opening does not stop the cut and the closed flag from being read, so their mistakes
    // show in the same pass.
    void Door(LevelBlock& b) {
        JsonValue o = v_.Get("opening");
        if (o.IsMissing()) {
            Fail("has no \"opening\"");
        } else if (!o.IsObject()) {
            Fail("\"opening\" must be an object {\"width\", \"height\", \"offset\"}");
        } else {
            for (const std::string& key : o.Keys())
                if (key != "width" && key != "height" && key != "offset") Fail("unknown field \"opening." + key + "\"");
            Opening(o, "width", b.openingWidth, true);
            Opening(o, "height", b.openingHeight, true);
            Opening(o, "offset", b.openingOffset, false);
        }
        JsonValue cut = v_.Get("cut");
        if (!cut.IsMissing()) {
            // An empty name is refused because Parse takes an empty cut as a door without one.
            if (cut.IsString() && !cut.AsString().empty())
                b.cut = cut.AsString();
            else
                Fail("\"cut\" must be the cut's name");
        }
        JsonValue closed = v_.Get("closed");
        if (!closed.IsMissing()) {
            if (closed.IsBool())
                b.closed = closed.AsBool();
            else
                Fail("\"closed\" must be true or false");
        }
    }

    // The counterpart of Number for fields inside the opening object; its messages carry the
    // "opening." prefix so the nested field can be found.
    void Opening(const JsonValue& o, std::string_view key, float& out, bool required) {
        JsonValue v = o.Get(key);
        if (v.IsMissing()) {
            if (required) Fail("has no \"opening." + std::string(key) + "\"");
            return;
        }
        if (auto n = leveljson::Number(v))
            out = *n;
        else
            Fail("\"opening." + std::string(key) + "\" must be a number, not " + v.ToString());
    }

    const JsonValue& v_;
    size_t index_;
    const LevelConventions& conventions_;
    std::vector<std::string>& errors_;
    // Stays "block" until Read has found a kind given as text, so Fail has something to print
    // before that.
    std::string kindText_ = "block";
};

// "levels/hall.json" gives "hall.json"; a path without a '/' is returned whole.
std::string FileName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Cuts at the last dot only: "hall.v2.json" gives "hall.v2". A name whose only dot comes first,
// such as ".json", stays whole rather than becoming empty.
std::string Stem(const std::string& fileName) {
    size_t dot = fileName.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? fileName : fileName.substr(0, dot);
}

// The classes a level read without a registry may place: none.
const ComponentRegistry& NoClasses() {
    // Made on first use and kept until the program ends, so the returned reference stays good.
    static const ComponentRegistry none;
    return none;
}

}  // namespace

std::vector<std::string> LevelFile::Parse(std::string_view text, const LevelConventions& conventions,
                                          LevelDescription& out) {
    return Parse(text, conventions, NoClasses(), out);
}

std::vector<std::string> LevelFile::Load(const std::string& path, const LevelConventions& conventions,
                                         LevelDescription& out) {
    return Load(path, conventions, NoClasses(), out);
}

std::vector<std::string> LevelFile::Parse(std::string_view text, const LevelConventions& conventions,
                                          const ComponentRegistry& registry, LevelDescription& out) {
    std::vector<std::string> errors;
    JsonValue root = JsonReader::Parse(text);
    if (!root.IsValid()) {
        errors.push_back("not a level file: " + root.Error());
        return errors;
    }
    if (!root.IsObject()) {
        errors.push_back("a level file holds one object with a \"blocks\" list");
        return errors;
    }
    // Filled apart from `out`, which is touched only once everything has passed.
    LevelDescription level;
    for (const std::string& key : root.Keys())
        if (key != "name" && key != "blocks" && key != "objects" && key != "templates")
            errors.push_back("unknown field \"" + key + "\"");
    JsonValue name = root.Get("name");
    if (name.IsString())
        level.name = name.AsString();
    else if (!name.IsMissing())
        errors.push_back("\"name\" must be a text");
    JsonValue blocks = root.Get("blocks");
    // Without a list there is nothing for objects to be checked against, so reading ends here,
    // with the messages gathered so far.
    if (!blocks.IsArray()) {
        errors.push_back(blocks.IsMissing() ? "the level has no \"blocks\" list" : "\"blocks\" must be a list");
        return errors;
    }
    level.blocks.reserve(blocks.Size());
    for (size_t i = 0; i < blocks.Size(); ++i) {
        LevelBlock b;
        // The reader keeps a reference to the value from At, so it is made and used within one
        // statement; a reader kept in a variable could outlive that value. The result is ignored
        // because a failed block is still added, which keeps the indexes in step with the file and
        // its name known to the steps below.
        BlockReader(blocks.At(i), i, conventions, errors).Read(b);
        level.blocks.push_back(std::move(b));
    }
    // What placed objects may hang under and which names they may not take.
    std::vector<std::string> partNames, blockNames;
    for (const LevelBlock& b : level.blocks) {
        blockNames.push_back(b.name);
        // Solid blocks are merged into shared meshes and have no object of their own to hang
        // things under, so their names are only taken. A door's cut does become an object, so its
        // name goes into both lists.
        if (!b.solid()) partNames.push_back(b.name);
        if (!b.cut.empty()) {
            partNames.push_back(b.cut);
            blockNames.push_back(b.cut);
        }
    }
    // Runs even when blocks failed, so that one read reports the mistakes of both parts.
    SceneFile::Read(root, registry, conventions, partNames, blockNames, level.scene, errors);
    // The level's rules are checked only on blocks that read whole: a block that failed to read would
    // give messages that follow from the first.
    if (!errors.empty()) return errors;
    errors = level.Validate(conventions);
    if (errors.empty()) out = std::move(level);
    return errors;
}

std::vector<std::string> LevelFile::Load(const std::string& path, const LevelConventions& conventions,
                                         const ComponentRegistry& registry, LevelDescription& out) {
    const std::string file = FileName(path);
    std::vector<std::string> errors;
    // Binary, so that the size measured below matches the bytes read; translated line ends would
    // make the read come up short.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back(file + ": cannot be opened");
    } else {
        in.seekg(0, std::ios::end);
        std::streamoff size = in.tellg();
        in.seekg(0, std::ios::beg);
        // tellg gives -1 on failure, hence the sign test. The limit is applied before memory for
        // the text is allocated.
        if (size < 0 || static_cast<size_t>(size) > kMaxBytes) {
            // Shifting by 20 turns bytes into whole megabytes: 8388608 becomes 8.
            errors.push_back(file + ": larger than " + std::to_string(kMaxBytes >> 20) + " MB, or unreadable");
        } else {
            std::string text(static_cast<size_t>(size), '\0');
            in.read(text.data(), size);
            // A read that delivers fewer bytes than asked for also sets the stream's fail state,
            // so a partly read text never reaches Parse.
            if (!in) {
                errors.push_back(file + ": could not be read");
            } else {
                LevelDescription level;
                errors = Parse(text, conventions, registry, level);
                for (std::string& e : errors) e = file + ": " + e;
                if (errors.empty()) {
                    // Only Load knows the file, so the fallback name is given here:
                    // "levels/hall.json" without a "name" becomes "hall". Parse leaves such a
                    // level unnamed.
                    if (level.name.empty()) level.name = Stem(file);
                    out = std::move(level);
                }
            }
        }
    }
    // Each way of failing above ends up here, so its messages are both logged and returned.
    for (const std::string& e : errors) Log::Error("LevelFile", e);
    return errors;
}

// "hall" becomes "levels/hall.json" among the assets. A level that does not exist shows up only
// when Load tries to open the path.
std::string LevelFile::PathOf(std::string_view levelName) {
    return AssetPaths::File("levels/" + std::string(levelName) + ".json");
}
