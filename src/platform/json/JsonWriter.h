#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class JsonValue;

// Compact JSON for records that are stored or sent: no whitespace, fields in the order they are
// written. Texts keep non-ASCII as raw UTF-8; invalid UTF-8 becomes U+FFFD. Numbers use a dot
// whatever the locale; a float is the shortest text that reads back as the same float.
// Misuse (a value in an object without a key, an End that matches nothing) is ignored, never thrown;
// ToString() closes what is still open.
//
//   JsonWriter w;
//   w.BeginObject().Key("price").Int(120).Key("id").Int(207).EndObject();
//   w.ToString() == R"({"price":120,"id":207})"
class JsonWriter {
public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    // Names the next value inside an object.
    JsonWriter& Key(std::string_view key);

    JsonWriter& String(std::string_view value);
    JsonWriter& Int(int64_t value);
    // The shortest text that reads back as this float: 0.1f -> 0.1, 1e21f -> 1e+21. NaN and
    // infinities have no JSON form and are written as null.
    JsonWriter& Float(float value);
    JsonWriter& Double(double value);
    JsonWriter& Bool(bool value);
    JsonWriter& Null();
    // A value read earlier (a whole object, array or scalar), written compactly in its own order.
    JsonWriter& Value(const JsonValue& value);

    // The text so far, with every open array and object closed.
    std::string ToString() const;
    bool IsComplete() const { return stack_.empty() && rootWritten_; }

    // `value` as a quoted JSON string: "a\"b".
    static std::string Quote(std::string_view value);

private:
    struct Frame {
        bool object;
        bool first = true;
    };
    bool BeforeValue();
    void Raw(std::string_view text);

    std::string out_;
    std::vector<Frame> stack_;
    std::string pendingKey_;
    bool hasKey_ = false;
    bool rootWritten_ = false;
};
