#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct JsonDocument;

// A read-only view of parsed JSON (JsonReader::Parse). It never throws: a missing member, a wrong
// type or a failed parse reads as empty — "" for texts, 0 for numbers, false for flags, unless the
// caller passes another default. Copies are cheap and share the document.
//
//   JsonValue reply = JsonReader::Parse(text);
//   if (!reply.IsValid()) ...                      // not JSON at all; reply.Error() says why
//   std::string hash = reply.GetString("hash");     // "" when missing
//   for (const JsonValue& row : reply.Get("daily").Elements()) row.GetInt("a");
class JsonValue {
public:
    enum class Type { Missing, Null, Bool, Int, Float, String, Array, Object };

    // A missing value.
    JsonValue() = default;

    // False only for the result of a parse that failed (and for a default-constructed value).
    bool IsValid() const { return node_ != nullptr; }
    // Why the parse failed; empty otherwise.
    const std::string& Error() const;

    Type type() const;
    bool IsMissing() const { return node_ == nullptr; }
    bool IsNull() const { return type() == Type::Null; }
    bool IsBool() const { return type() == Type::Bool; }
    // True for any number; IsInt() only for numbers written without fraction or exponent.
    bool IsNumber() const { return type() == Type::Int || type() == Type::Float; }
    bool IsInt() const { return type() == Type::Int; }
    bool IsString() const { return type() == Type::String; }
    bool IsArray() const { return type() == Type::Array; }
    bool IsObject() const { return type() == Type::Object; }

    // This value read as a scalar. Texts convert: "42" reads as 42, "2.5" as 2.5, "true"/"false" and
    // "1"/"0" as flags; numbers read as their decimal text. A whole number is needed for an int: 2.5
    // and "2.5" give the default, as does a number outside the type's range.
    std::string AsString(std::string_view def = "") const;
    int AsInt(int def = 0) const;
    int64_t AsLong(int64_t def = 0) const;
    float AsFloat(float def = 0) const;
    double AsDouble(double def = 0) const;
    bool AsBool(bool def = false) const;
    std::optional<int64_t> TryLong() const;
    std::optional<double> TryDouble() const;

    // Object members; a missing member (or a value that is not an object) reads as missing.
    bool Has(std::string_view key) const;
    JsonValue Get(std::string_view key) const;
    JsonValue operator[](std::string_view key) const { return Get(key); }
    std::string GetString(std::string_view key, std::string_view def = "") const { return Get(key).AsString(def); }
    int GetInt(std::string_view key, int def = 0) const { return Get(key).AsInt(def); }
    int64_t GetLong(std::string_view key, int64_t def = 0) const { return Get(key).AsLong(def); }
    float GetFloat(std::string_view key, float def = 0) const { return Get(key).AsFloat(def); }
    double GetDouble(std::string_view key, double def = 0) const { return Get(key).AsDouble(def); }
    bool GetBool(std::string_view key, bool def = false) const { return Get(key).AsBool(def); }
    // Member names in document order (a repeated name keeps its first place and its last value).
    std::vector<std::string> Keys() const;
    std::vector<std::pair<std::string, JsonValue>> Members() const;

    // Array elements (an object's members' values in order); 0 and empty for scalars.
    size_t Size() const;
    JsonValue At(size_t index) const;
    JsonValue operator[](size_t index) const { return At(index); }
    std::vector<JsonValue> Elements() const;

    // Compact JSON text of this value in document order; "" for a missing value.
    std::string ToString() const;

private:
    friend struct JsonReader;
    // JsonReader::Parse's work, here so that the parsed tree's type stays inside JsonValue.cpp.
    static JsonValue ParseText(std::string_view text, int maxDepth);
    // Whether some container in `text` sits inside more than maxDepth containers (strings and
    // comments skipped); one pass, no allocation.
    static bool NestingDeeperThan(std::string_view text, int maxDepth);
    JsonValue(std::shared_ptr<const JsonDocument> doc, const void* node) : doc_(std::move(doc)), node_(node) {}

    std::shared_ptr<const JsonDocument> doc_;
    const void* node_ = nullptr;  // a node inside doc_
};
