/*
 * Builds JSON text by appending to one string as the calls arrive. A stack holds a frame for each
 * open container, and every value passes through BeforeValue, which decides whether a value may
 * stand here and writes the comma and the member name due before it. Key only remembers a name, so
 * inside an object it has to come before each value. Calls that don't fit the current frame add
 * nothing to the text.
 */
#include "platform/json/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/json/JsonValue.h"
#include "platform/json/Utf8.h"

namespace {
// Kept generic so that a float is shortened as a float: 0.1f gives "0.1", where the same value
// widened to double would give "0.10000000149011612".
template <class F>
std::string shortest(F v) {
    // to_chars would write "inf" or "nan", which are not JSON.
    if (!std::isfinite(v)) return "null";
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);  // shortest round trip, "C" locale always
    return std::string(buf, r.ptr);
}
}  // namespace

std::string JsonWriter::Quote(std::string_view value) {
    // nlohmann's escaping: quotes, backslashes and control characters escaped, '/' and non-ASCII kept.
    return nlohmann::ordered_json(Utf8::Sanitize(value)).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Returns false, with nothing written, when a value isn't allowed here; the caller must then write
// nothing either. After {"a":1 and Key("b"), a call to Int(2) makes this add the comma and "b":
// before the 2 is appended.
bool JsonWriter::BeforeValue() {
    if (stack_.empty()) {
        if (rootWritten_) return false;  // one root value only
        rootWritten_ = true;
        return true;
    }
    Frame& f = stack_.back();
    if (f.object) {
        if (!hasKey_) return false;
        if (!f.first) out_ += ',';
        out_ += Quote(pendingKey_);
        out_ += ':';
        // A name serves one value; the next one needs its own Key call.
        hasKey_ = false;
    } else if (!f.first) {
        out_ += ',';
    }
    f.first = false;
    return true;
}

// Appends the text unescaped, so it must already be a complete JSON value.
void JsonWriter::Raw(std::string_view text) {
    if (BeforeValue()) out_ += text;
}

JsonWriter& JsonWriter::BeginObject() {
    if (BeforeValue()) {
        out_ += '{';
        // Pushed only after BeforeValue has updated the parent's frame, so the new container
        // starts with its own first-value state.
        stack_.push_back({true});
    }
    return *this;
}

JsonWriter& JsonWriter::EndObject() {
    if (!stack_.empty() && stack_.back().object) {
        out_ += '}';
        stack_.pop_back();
        // Drops a name that never got a value. Names are written together with their values, so
        // there is nothing to take back from the text.
        hasKey_ = false;
    }
    return *this;
}

JsonWriter& JsonWriter::BeginArray() {
    if (BeforeValue()) {
        out_ += '[';
        stack_.push_back({false});
    }
    return *this;
}

JsonWriter& JsonWriter::EndArray() {
    if (!stack_.empty() && !stack_.back().object) {
        out_ += ']';
        stack_.pop_back();
    }
    return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key) {
    if (!stack_.empty() && stack_.back().object) {
        // Copied because the caller's text may be gone before the value arrives. A second Key in a
        // row replaces the first.
        pendingKey_.assign(key);
        hasKey_ = true;
    }
    return *this;
}

JsonWriter& JsonWriter::String(std::string_view value) {
    if (BeforeValue()) out_ += Quote(value);
    return *this;
}

JsonWriter& JsonWriter::Int(int64_t value) {
    // The longest value, -9223372036854775808, takes 20 characters. to_chars adds no terminator,
    // so the length comes from its end pointer.
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    Raw(std::string_view(buf, size_t(r.ptr - buf)));
    return *this;
}

JsonWriter& JsonWriter::Float(float value) {
    Raw(shortest(value));
    return *this;
}

JsonWriter& JsonWriter::Double(double value) {
    Raw(shortest(value));
    return *this;
}

JsonWriter& JsonWriter::Bool(bool value) {
    Raw(value ? "true" : "false");
    return *this;
}

JsonWriter& JsonWriter::Null() {
    Raw("null");
    return *this;
}

JsonWriter& JsonWriter::Value(const JsonValue& value) {
    // A missing value's text is empty and would leave a member name with nothing after its colon.
    if (value.IsMissing()) return Null();
    Raw(value.ToString());
    return *this;
}

// Closes a copy, innermost container first, so writing can continue afterwards. With [{"a":1 open,
// the copy ends in }] and the writer's own text stays as it was.
std::string JsonWriter::ToString() const {
    std::string s = out_;
    for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) s += it->object ? '}' : ']';
    return s;
}
