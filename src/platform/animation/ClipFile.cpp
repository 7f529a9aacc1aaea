/*
 * Turns the JSON text of a clip file into a ClipSet, or into a list of messages when something in
 * it is wrong. Load reads the bytes and hands them to Parse, which makes one ClipReader for each
 * entry of "clips" and keeps the clips that come back. The readers append to one shared error list
 * and carry on after a fault, so a single run reports as many problems as it can. The caller's set
 * is replaced only when that list ends empty, so a half-read file never reaches it.
 */
#include "platform/animation/ClipFile.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>

#include "platform/core/Log.h"
#include "platform/device/DataFiles.h"
#include "platform/json/JsonReader.h"
#include "platform/json/JsonValue.h"

namespace {

bool OneOf(std::string_view key, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), key) != names.end();
}

// A JSON number as a float; texts holding digits are not numbers here.
std::optional<float> AsNumber(const JsonValue& v) {
    // An absent field and one of the wrong type both come back empty, so callers that must tell
    // them apart test IsMissing first.
    if (!v.IsNumber()) return std::nullopt;
    double d = v.AsDouble();
    // A float reaches about 3.4e38, so the limit of 1e30 keeps the cast below within range; a
    // double beyond a float's range would make that cast undefined.
    if (!std::isfinite(d) || std::fabs(d) > 1e30) return std::nullopt;
    return static_cast<float>(d);
}

// A method name as the game's components register them: a letter or '_', then letters, digits, '_'.
bool IsMethodName(const std::string& s) {
    if (s.empty() || s.size() > 128) return false;
    // The ranges are compared by hand rather than with isalpha, whose answer depends on the locale
    // and which is undefined for negative char values.
    auto word = [](char c, bool first) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || (!first && c >= '0' && c <= '9');
    };
    for (size_t i = 0; i < s.size(); ++i)
        if (!word(s[i], i == 0)) return false;
    return true;
}

// Reads one clip, writing a message for each field that is missing or of the wrong form.
class ClipReader {
public:
    ClipReader(const JsonValue& v, size_t index, std::vector<std::string>& errors)
        : v_(v), index_(index), errors_(errors) {}

    // Returns the clip only if reading it added no message, otherwise null. The name is read first
    // so that later messages can quote it in place of the index.
    std::shared_ptr<AnimationClip> Read() {
        where_ = "clips[" + std::to_string(index_) + "]";
        if (!v_.IsObject()) {
            Fail("is not an object");
            return nullptr;
        }
        // The list already holds the messages of earlier clips, so this clip is judged by whether
        // the count grows, not by whether the list is empty.
        const size_t before = errors_.size();
        auto clip = std::make_shared<AnimationClip>();
        JsonValue name = v_.Get("name");
        if (name.IsString() && !name.AsString().empty()) {
            clip->name = name.AsString();
            where_ = "clip \"" + clip->name + "\"";
        } else {
            Fail(name.IsMissing() ? "has no \"name\"" : "\"name\" must be a text that is not empty");
        }
        for (const std::string& key : v_.Keys())
            if (!OneOf(key, {"name", "length", "wrap", "tracks", "events"})) Fail("unknown field \"" + key + "\"");
        // Length has to run before Tracks and Events, because TimeWithin checks their times
        // against the length it stores.
        Length(*clip);
        Wrap(*clip);
        Tracks(*clip);
        Events(*clip);
        return errors_.size() == before ? clip : nullptr;
    }

private:
    void Fail(const std::string& why) { errors_.push_back(where_ + ": " + why); }

    void Length(AnimationClip& c) {
        JsonValue v = v_.Get("length");
        if (v.IsMissing()) return Fail("has no \"length\"");
        std::optional<float> n = AsNumber(v);
        if (!n || !(*n > 0) || *n > ClipFile::kMaxLength)
            return Fail("\"length\" must be a number of seconds above 0 and at most " +
                        std::to_string(static_cast<int>(ClipFile::kMaxLength)) + ", not " + v.ToString());
        c.length = *n;
        // Stays false after a bad length, and TimeWithin then checks only for times below 0. One
        // wrong length thus gives one message, not another for every key and event.
        lengthKnown_ = true;
    }

    void Wrap(AnimationClip& c) {
        JsonValue v = v_.Get("wrap");
        // "wrap" is optional; without it the clip keeps the mode a new AnimationClip starts with.
        if (v.IsMissing()) return;
        const std::string w = v.IsString() ? v.AsString() : "";
        if (w == "once")
            c.wrapMode = WrapMode::Once;
        else if (w == "loop")
            c.wrapMode = WrapMode::Loop;
        else if (w == "clamp")
            c.wrapMode = WrapMode::ClampForever;
        else
            Fail("\"wrap\" must be \"once\", \"loop\" or \"clamp\", not " + v.ToString());
    }

    // A time of a key or an event: a number within the clip.
    std::optional<float> TimeWithin(const JsonValue& v, const AnimationClip& c, const std::string& what) {
        std::optional<float> t = AsNumber(v);
        if (!t) {
            Fail(what + ": the time must be a number, not " + v.ToString());
            return std::nullopt;
        }
        // Both ends belong to the clip: with a length of 1.0, times 0 and 1.0 pass while 1.2 and
        // -0.1 are refused.
        if (*t < 0 || (lengthKnown_ && *t > c.length)) {
            Fail(what + " at " + v.ToString() + " s lies outside the clip's length");
            return std::nullopt;
        }
        return t;
    }

    // Reads one channel of a track into out. The three numbers always arrive as a Vector3, and
    // make turns them into the stored type: unchanged for position and scale, from Euler angles to
    // a Quaternion for rotation.
    template <class T, class Make>
    void Keys(const JsonValue& list, const std::string& what, const AnimationClip& c,
              std::vector<TransformKey<T>>& out, Make make) {
        if (!list.IsArray() || list.Size() == 0) return Fail(what + " must be a list of keys [time, x, y, z]");
        for (size_t k = 0; k < list.Size(); ++k) {
            const std::string key = what + " key " + std::to_string(k);
            JsonValue e = list.At(k);
            std::optional<float> x, y, z;
            // An entry of another shape leaves x, y and z empty, so the one test below catches
            // both a wrong count and a value that is not a number.
            if (e.IsArray() && e.Size() == 4) {
                x = AsNumber(e.At(1));
                y = AsNumber(e.At(2));
                z = AsNumber(e.At(3));
            }
            if (!x || !y || !z) {
                Fail(key + " must be [time, x, y, z], not " + e.ToString());
                continue;
            }
            std::optional<float> t = TimeWithin(e.At(0), c, key);
            if (!t) continue;
            // Compared with the last accepted key, so a refused key does not drag down those after
            // it. In a clip of 1 s, times 0, 5, 0.5 give one message, for 5, as 0.5 is then
            // measured against 0. Equal times are refused too, so no two keys of a channel share a
            // time.
            if (!out.empty() && !(*t > out.back().time)) {
                Fail(key + " at " + e.At(0).ToString() + " s is out of order: keys go in increasing time");
                continue;
            }
            out.push_back({*t, make(Vector3{*x, *y, *z})});
        }
    }

    // A missing list is allowed and gives a clip without tracks. A track that is no object or has
    // no usable path is skipped; other faults are noted and the rest of the track is still read.
    void Tracks(AnimationClip& c) {
        JsonValue list = v_.Get("tracks");
        if (list.IsMissing()) return;
        if (!list.IsArray()) return Fail("\"tracks\" must be a list");
        for (size_t i = 0; i < list.Size(); ++i) {
            JsonValue t = list.At(i);
            std::string what = "tracks[" + std::to_string(i) + "]";
            if (!t.IsObject()) {
                Fail(what + " is not an object");
                continue;
            }
            for (const std::string& key : t.Keys())
                if (!OneOf(key, {"path", "position", "rotation", "scale"}))
                    Fail(what + ": unknown field \"" + key + "\"");
            JsonValue path = t.Get("path");
            if (!path.IsString()) {
                Fail(what + (path.IsMissing() ? " has no \"path\"" : ": \"path\" must be a text"));
                continue;
            }
            TransformTrack track;
            track.path = path.AsString();
            // From here on the messages show the path beside the index, as in tracks[2]
            // ("Hips/LegL").
            what += " (\"" + track.path + "\")";
            // Compares with the tracks read so far. Reading continues after the message so that
            // the second track's keys are checked as well; the clip is already lost, since Read
            // sees the new error.
            if (std::any_of(c.tracks.begin(), c.tracks.end(), [&](const TransformTrack& o) { return o.path == track.path; }))
                Fail(what + ": a second track for the same object");
            if (!t.Has("position") && !t.Has("rotation") && !t.Has("scale"))
                Fail(what + " keys none of \"position\", \"rotation\", \"scale\"");
            auto same = [](const Vector3& v) { return v; };
            if (t.Has("position")) Keys(t.Get("position"), what + " position", c, track.position, same);
            if (t.Has("rotation"))
                Keys(t.Get("rotation"), what + " rotation", c, track.rotation,
                     [](const Vector3& e) { return Quaternion::Euler(e); });
            if (t.Has("scale")) Keys(t.Get("scale"), what + " scale", c, track.scale, same);
            c.tracks.push_back(std::move(track));
        }
    }

    // Reads the optional event list. Each fault skips its event, so c.events holds only complete
    // ones and its last entry is the time the next event is measured against.
    void Events(AnimationClip& c) {
        JsonValue list = v_.Get("events");
        if (list.IsMissing()) return;
        if (!list.IsArray()) return Fail("\"events\" must be a list");
        for (size_t i = 0; i < list.Size(); ++i) {
            JsonValue e = list.At(i);
            const std::string what = "events[" + std::to_string(i) + "]";
            if (!e.IsObject()) {
                Fail(what + " is not an object");
                continue;
            }
            for (const std::string& key : e.Keys())
                if (!OneOf(key, {"time", "method", "argument"})) Fail(what + ": unknown field \"" + key + "\"");
            AnimationEvent ev;
            JsonValue method = e.Get("method");
            if (!method.IsString() || !IsMethodName(method.AsString())) {
                Fail(what + (method.IsMissing() ? " has no \"method\""
                                                : ": \"method\" must be a method's name, not " + method.ToString()));
                continue;
            }
            ev.functionName = method.AsString();
            JsonValue time = e.Get("time");
            if (time.IsMissing()) {
                Fail(what + " (" + ev.functionName + ") has no \"time\"");
                continue;
            }
            std::optional<float> t = TimeWithin(time, c, what + " (" + ev.functionName + ")");
            if (!t) continue;
            ev.time = *t;
            // Unlike keys, events may share a time: 0.25 followed by 0.25 is accepted, 0.25
            // followed by 0.2 is not.
            if (!c.events.empty() && ev.time < c.events.back().time) {
                Fail(what + " (" + ev.functionName + ") at " + time.ToString() +
                     " s is out of order: events go in time order");
                continue;
            }
            // Without "argument" the event keeps the floatParameter it was created with.
            if (e.Has("argument")) {
                std::optional<float> a = AsNumber(e.Get("argument"));
                if (!a) {
                    Fail(what + " (" + ev.functionName + "): \"argument\" must be a number");
                    continue;
                }
                ev.floatParameter = *a;
            }
            c.events.push_back(std::move(ev));
        }
    }

    // A reference, not a copy: the value must live as long as the reader. Parse meets this by
    // creating the reader and calling Read in one expression.
    const JsonValue& v_;
    size_t index_;
    std::vector<std::string>& errors_;
    std::string where_;
    bool lengthKnown_ = false;
};

// Gives the part after the last '/', or the whole path when it has none.
std::string FileName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// Names are compared exactly, case included. The caller shares ownership of the clip, so it stays
// alive even if the set goes away.
std::shared_ptr<const AnimationClip> ClipSet::Find(std::string_view clipName) const {
    for (const auto& c : clips)
        if (c->name == clipName) return c;
    return nullptr;
}

std::vector<std::string> ClipFile::Parse(std::string_view text, ClipSet& out) {
    std::vector<std::string> errors;
    JsonValue root = JsonReader::Parse(text);
    if (!root.IsValid()) {
        errors.push_back("not a clip file: " + root.Error());
        return errors;
    }
    if (!root.IsObject()) {
        errors.push_back("a clip file holds one object with a \"clips\" list");
        return errors;
    }
    for (const std::string& key : root.Keys())
        if (key != "clips") errors.push_back("unknown field \"" + key + "\"");
    JsonValue list = root.Get("clips");
    if (!list.IsArray() || list.Size() == 0) {
        errors.push_back(list.IsMissing() ? "the file has no \"clips\" list" : "\"clips\" must be a list of clips");
        return errors;
    }
    // Clips gather in a local set and move to out at the very end. The name is copied first
    // because that move replaces the whole set, including the name Load gave it.
    ClipSet set;
    set.name = out.name;
    for (size_t i = 0; i < list.Size(); ++i) {
        std::shared_ptr<AnimationClip> clip = ClipReader(list.At(i), i, errors).Read();
        // A null clip has already written its messages.
        if (!clip) continue;
        if (set.Find(clip->name)) {
            errors.push_back("clip \"" + clip->name + "\": a second clip of that name");
            continue;
        }
        set.clips.push_back(std::move(clip));
    }
    if (errors.empty()) out = std::move(set);
    return errors;
}

// Parses into a fresh set named after the file, so a failed load leaves the caller's set and its
// name untouched.
std::vector<std::string> ClipFile::Load(const std::string& path, ClipSet& out) {
    const std::string file = FileName(path);
    std::vector<std::string> errors;
    DataFiles::ReadResult read = DataFiles::ReadSmall(path, kMaxBytes);
    if (read.status != DataFiles::ReadResult::Status::Ok) {
        errors.push_back(file + ": cannot be read (" + read.error + ")");
    } else {
        ClipSet set;
        size_t dot = file.find_last_of('.');
        // Cuts at the last dot: "walk.json" gives "walk" and "a.b.json" gives "a.b". A name whose
        // only dot comes first is kept whole, as cutting there would leave nothing.
        set.name = dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
        errors = Parse(read.data, set);
        for (std::string& e : errors) e = file + ": " + e;
        if (errors.empty()) out = std::move(set);
    }
    for (const std::string& e : errors) Log::Error("ClipFile", e);
    return errors;
}
