/*
 * Parses JSON text into a shared tree and reads values out of it without throwing for absent
 * members or wrong types. ParseText cleans the text, measures its nesting, parses it and returns a
 * view of the root; Get, At, Members and Elements then make further views that point at nodes in
 * the same tree. Every view holds the document's shared pointer, so a child stays readable after
 * its parent view is gone. A null node pointer stands for a missing value, and each reader tests
 * it first, which is why chained lookups through absent members work. The As... readers fall back
 * to the caller's default where no conversion fits.
 */
#include "platform/json/JsonValue.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/json/Utf8.h"

// The parsed tree that JsonValues point into.
struct JsonDocument {
    // Views hold plain addresses of nodes in here, so the tree must not change once ParseText has
    // returned: adding a member to an ordered object can move its siblings.
    nlohmann::ordered_json root;
    // Empty after a successful parse; when it is set, ParseText has emptied the root.
    std::string error;
};

namespace {
using Json = nlohmann::ordered_json;

const Json* node(const void* p) { return static_cast<const Json*>(p); }

// Error() returns a reference, so a value without a document needs a string that outlives the
// call.
const std::string& emptyText() {
    static const std::string e;
    return e;
}

// Converts only if the entire text is one number. from_chars takes no leading space or plus sign
// and stops at the first character it can't use, so "42" gives 42, while "42 " and, for an
// integer, "2.5" stop short of the end and give nothing.
template <class T>
std::optional<T> parseWhole(const std::string& s) {
    T v{};
    const char* b = s.data();
    const char* e = b + s.size();
    if (b == e) return std::nullopt;
    auto r = std::from_chars(b, e, v);
    if (r.ec != std::errc() || r.ptr != e) return std::nullopt;
    return v;
}

// The shortest digits that read back as the same double, so 2.50 gives "2.5" and 3.0 gives "3".
// The longest such text is far shorter than the buffer.
std::string shortest(double v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
}  // namespace

const std::string& JsonValue::Error() const { return doc_ ? doc_->error : emptyText(); }

// Missing means there is no node at all; a JSON null is a node of its own and gives Null, so a
// document that is just null still counts as valid.
JsonValue::Type JsonValue::type() const {
    if (!node_) return Type::Missing;
    switch (node(node_)->type()) {
        case Json::value_t::null: return Type::Null;
        case Json::value_t::boolean: return Type::Bool;
        // The parser keeps negative whole numbers as signed and the others as unsigned; callers
        // see both as Int.
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return Type::Int;
        case Json::value_t::number_float: return Type::Float;
        case Json::value_t::string: return Type::String;
        case Json::value_t::array: return Type::Array;
        case Json::value_t::object: return Type::Object;
        default: return Type::Missing;  // binary and discarded never come out of the reader
    }
}

std::optional<int64_t> JsonValue::TryLong() const {
    if (!node_) return std::nullopt;
    const Json& j = *node(node_);
    if (auto* i = j.get_ptr<const Json::number_integer_t*>()) return *i;
    if (auto* u = j.get_ptr<const Json::number_unsigned_t*>()) {
        if (*u > uint64_t(INT64_MAX)) return std::nullopt;
        return int64_t(*u);
    }
    if (auto* f = j.get_ptr<const Json::number_float_t*>()) {
        // Whole values written with a fraction or exponent (3.0, 1e3) still count as whole numbers.
        if (!std::isfinite(*f) || std::trunc(*f) != *f || *f < -9.2233720368547758e18 || *f >= 9.2233720368547758e18)
            return std::nullopt;
        // The limits tested above are -2^63 and 2^63. The upper one is excluded because INT64_MAX
        // has no exact double: it rounds up to 2^63, and casting that to int64_t is undefined.
        return int64_t(*f);
    }
    // Texts are held to a stricter rule than numbers: the number 3.0 reads as 3, but the text
    // "3.0" gives nothing.
    if (auto* s = j.get_ptr<const Json::string_t*>()) return parseWhole<int64_t>(*s);
    return std::nullopt;
}

std::optional<double> JsonValue::TryDouble() const {
    if (!node_) return std::nullopt;
    const Json& j = *node(node_);
    if (auto* i = j.get_ptr<const Json::number_integer_t*>()) return double(*i);
    if (auto* u = j.get_ptr<const Json::number_unsigned_t*>()) return double(*u);
    if (auto* f = j.get_ptr<const Json::number_float_t*>()) return *f;
    if (auto* s = j.get_ptr<const Json::string_t*>()) {
        auto v = parseWhole<double>(*s);  // from_chars: a dot, whatever the locale
        // from_chars also accepts "inf" and "nan", which must not pass as numbers.
        if (v && std::isfinite(*v)) return v;
    }
    return std::nullopt;
}

// Null, arrays and objects have no scalar text and give the default; ToString() is the call that
// writes those out.
std::string JsonValue::AsString(std::string_view def) const {
    if (!node_) return std::string(def);
    const Json& j = *node(node_);
    if (auto* s = j.get_ptr<const Json::string_t*>()) return *s;
    if (auto* i = j.get_ptr<const Json::number_integer_t*>()) return std::to_string(*i);
    if (auto* u = j.get_ptr<const Json::number_unsigned_t*>()) return std::to_string(*u);
    if (auto* f = j.get_ptr<const Json::number_float_t*>()) return shortest(*f);
    if (auto* b = j.get_ptr<const Json::boolean_t*>()) return *b ? "true" : "false";
    return std::string(def);
}

// Range-checked before narrowing: 3000000000 fits an int64_t but not an int, so it gives the
// default instead of wrapping.
int JsonValue::AsInt(int def) const {
    auto v = TryLong();
    if (!v || *v < INT_MIN || *v > INT_MAX) return def;
    return int(*v);
}

int64_t JsonValue::AsLong(int64_t def) const { return TryLong().value_or(def); }

float JsonValue::AsFloat(float def) const {
    auto v = TryDouble();
    return v ? float(*v) : def;
}

double JsonValue::AsDouble(double def) const { return TryDouble().value_or(def); }

bool JsonValue::AsBool(bool def) const {
    if (!node_) return def;
    const Json& j = *node(node_);
    if (auto* b = j.get_ptr<const Json::boolean_t*>()) return *b;
    // Only these spellings count. The text "2" or "TRUE" gives the default, while the number 2
    // reads as true.
    if (auto* s = j.get_ptr<const Json::string_t*>()) {
        if (*s == "true" || *s == "True" || *s == "1") return true;
        if (*s == "false" || *s == "False" || *s == "0") return false;
        return def;
    }
    if (j.is_number()) {
        auto d = TryDouble();
        return d ? *d != 0 : def;
    }
    return def;
}

// A member whose value is null counts as present, since it has a node.
bool JsonValue::Has(std::string_view key) const { return !Get(key).IsMissing(); }

// Ordered objects are searched member by member, so a lookup costs time in proportion to the
// object's size. Keep the result when a member is read repeatedly.
JsonValue JsonValue::Get(std::string_view key) const {
    if (!node_) return {};
    const Json& j = *node(node_);
    if (!j.is_object()) return {};
    // find() works on objects only, hence the type test above; a non-object reads as having no
    // members.
    auto it = j.find(key);
    if (it == j.end()) return {};
    return JsonValue(doc_, &*it);
}

std::vector<std::string> JsonValue::Keys() const {
    std::vector<std::string> keys;
    if (node_ && node(node_)->is_object())
        for (auto it = node(node_)->begin(); it != node(node_)->end(); ++it) keys.push_back(it.key());
    return keys;
}

// The names are copied, but the values are views that share this document.
std::vector<std::pair<std::string, JsonValue>> JsonValue::Members() const {
    std::vector<std::pair<std::string, JsonValue>> members;
    if (node_ && node(node_)->is_object())
        for (auto it = node(node_)->begin(); it != node(node_)->end(); ++it)
            members.emplace_back(it.key(), JsonValue(doc_, &*it));
    return members;
}

size_t JsonValue::Size() const {
    if (!node_) return 0;
    const Json& j = *node(node_);
    // nlohmann reports a size of 1 for a scalar, so only containers are asked.
    return j.is_array() || j.is_object() ? j.size() : 0;
}

JsonValue JsonValue::At(size_t index) const {
    if (!node_) return {};
    const Json& j = *node(node_);
    if (!j.is_array() && !j.is_object()) return {};
    if (index >= j.size()) return {};
    auto it = j.begin();
    // operator[] does no bounds check on a const array, so it relies on the index test above.
    if (j.is_array()) return JsonValue(doc_, &j[index]);
    // Object iterators refuse offset arithmetic; std::advance steps one member at a time. In
    // {"a":5,"b":7}, At(1) walks one step and gives 7.
    std::advance(it, static_cast<std::ptrdiff_t>(index));
    return JsonValue(doc_, &*it);
}

std::vector<JsonValue> JsonValue::Elements() const {
    std::vector<JsonValue> out;
    if (node_ && (node(node_)->is_array() || node(node_)->is_object()))
        for (auto it = node(node_)->begin(); it != node(node_)->end(); ++it) out.push_back(JsonValue(doc_, &*it));
    return out;
}

// The -1 asks for no line breaks or indentation and the false keeps non-ASCII as it is. The
// replace handler matters because dump() would otherwise throw on invalid UTF-8.
std::string JsonValue::ToString() const {
    if (!node_) return {};
    return node(node_)->dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Counts open brackets without checking that they match. With maxDepth 2, "[[1]]" peaks at 2 and
// passes, while the third bracket of "[[[" makes the depth 3 and ends the scan at once.
bool JsonValue::NestingDeeperThan(std::string_view text, int maxDepth) {
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"') {
            // Skips the string, escapes included; an unterminated one is the parser's error to report.
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            i = text.find('\n', i);
            if (i == std::string_view::npos) return false;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            i = text.find("*/", i + 2);
            if (i == std::string_view::npos) return false;
            // Moves onto the closing slash; the loop's own step then leaves the comment.
            ++i;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return true;
        } else if (c == ']' || c == '}') {
            // A stray closer can take the depth below zero, but such text is not JSON and the
            // parser stops there with its own error.
            --depth;
        }
    }
    return false;
}

JsonValue JsonValue::ParseText(std::string_view text, int maxDepth) {
    auto doc = std::make_shared<JsonDocument>();
    // The parser rejects a text with invalid UTF-8 in a string, so cleaning first means one bad
    // byte costs a character and not the whole reply. The scan and the parser must both work on
    // this cleaned copy.
    const std::string clean = Utf8::Sanitize(text);
    // Deep nesting is refused before parsing, which keeps later dumps and copies off the stack's limit.
    // A scan of its own keeps the parse linear: nlohmann's callback parser slows down with the size
    // of the text (7 ms against 2 ms for a queue of 1,000 events, and worse with more).
    const bool tooDeep = NestingDeeperThan(clean, maxDepth);
    if (!tooDeep) {
        try {
            doc->root = Json::parse(clean, nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true);
        } catch (const Json::exception& e) {
            doc->error = e.what();
        } catch (const std::exception& e) {
            // Catches failures that are not the JSON library's own, such as running out of memory
            // during the parse.
            doc->error = e.what();
        }
    }
    // nlohmann's message ends with an excerpt of the text ("last read: ..."), which may hold a
    // credential from a reply; callers log Error(), so the excerpt is cut off.
    if (auto cut = doc->error.find("; last read"); cut != std::string::npos) doc->error.resize(cut);
    if (tooDeep) doc->error = "JSON nested deeper than " + std::to_string(maxDepth) + " levels";
    if (!doc->error.empty() || doc->root.is_discarded()) {
        if (doc->error.empty()) doc->error = "not JSON";
        doc->root = nullptr;
        // The null node makes IsValid() false, while the document goes along so that Error() can
        // still give the reason.
        return JsonValue(std::shared_ptr<const JsonDocument>(doc), nullptr);
    }
    // Taken before doc is moved from. The move hands over ownership without relocating the
    // document, so the address stays good.
    const void* root = &doc->root;
    return JsonValue(std::shared_ptr<const JsonDocument>(std::move(doc)), root);
}
