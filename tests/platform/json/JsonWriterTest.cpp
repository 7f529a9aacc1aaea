/*
 * Checks the text JsonWriter builds from chained calls: fields in call order, strings escaped and
 * repaired to valid UTF-8, and numbers in a form that does not depend on the locale. Containers
 * opened with BeginObject or BeginArray are closed by the matching End, and inside an object each
 * value needs a Key first; calls that break this are ignored. Several tests parse the result again
 * with JsonReader, so writer and reader are held to the same format.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>

#include "CommaLocale.h"
#include "platform/json/JsonReader.h"
#include "platform/json/JsonWriter.h"
#include "platform/json/Utf8.h"

namespace {
// Writes a lone float as the whole document, since a root value need not be an object or array.
std::string one(float f) { return JsonWriter().Float(f).ToString(); }
}  // namespace

TEST(JsonWriter, KeepsFieldOrderNotAlphabetical) {
    JsonWriter w;
    w.BeginObject()
        .Key("zeta").Int(1)
        .Key("alpha").Float(2.5f)
        .Key("mid").BeginObject().Key("b").Bool(true).Key("a").Null().EndObject()
        .Key("list").BeginArray().Int(3).Int(2).Int(1).EndArray()
        .EndObject();
    EXPECT_EQ(w.ToString(), R"({"zeta":1,"alpha":2.5,"mid":{"b":true,"a":null},"list":[3,2,1]})");
    EXPECT_TRUE(w.IsComplete());
}

TEST(JsonWriter, SpecifiedRecordShapes) {
    EXPECT_EQ(JsonWriter().BeginObject().Key("amount").Int(5).EndObject().ToString(), R"({"amount":5})");
    EXPECT_EQ(JsonWriter().BeginObject().Key("price").Int(120).Key("id").Int(207).EndObject().ToString(),
              R"({"price":120,"id":207})");
    EXPECT_EQ(JsonWriter()
                  .BeginObject().Key("id").Int(50).Key("step").Int(3).Key("progress").Int(1).Key("extra").String("").EndObject()
                  .ToString(),
              R"({"id":50,"step":3,"progress":1,"extra":""})");
    // The queue holds each payload as an escaped string, not a nested object.
    std::string payload = JsonWriter().BeginObject().Key("amount").Int(5).EndObject().ToString();
    JsonWriter q;
    q.BeginObject().Key("events").BeginArray()
        .BeginObject().Key("type").Int(0).Key("properties").String(payload).Key("date").String("12/26/2026 13:05:00").EndObject()
        .EndArray().EndObject();
    // Because the payload is passed to String(), its quotes come out as \" and a reader must parse
    // "properties" a second time to reach the amount.
    EXPECT_EQ(q.ToString(), R"({"events":[{"type":0,"properties":"{\"amount\":5}","date":"12/26/2026 13:05:00"}]})");
    EXPECT_EQ(JsonWriter().BeginObject().Key("events").BeginArray().EndArray().EndObject().ToString(), R"({"events":[]})");
}

TEST(JsonWriter, EscapesWhatJsonNeedsAndKeepsUtf8Raw) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"plain", R"("plain")"},
        {"say \"hi\"", R"("say \"hi\"")"},
        {"back\\slash", R"("back\\slash")"},
        {"tab\tnew\nline\rcr", R"("tab\tnew\nline\rcr")"},
        {std::string("ctl\x01\x1f", 5), R"("ctl\u0001\u001f")"},
        {"a/b", R"("a/b")"},
        {"é € 👻", "\"é € 👻\""},
        {"O'Brien; DROP TABLE prefs;--", R"("O'Brien; DROP TABLE prefs;--")"},
        {std::string("nul\0in", 6), R"("nul\u0000in")"},
    };
    for (const auto& c : cases) EXPECT_EQ(JsonWriter().String(c.in).ToString(), c.out) << c.in;
    // Keys go through the same escaping as values; a raw quote in a key would end it early and
    // break the document.
    EXPECT_EQ(JsonWriter().BeginObject().Key("k\"ey").Int(1).EndObject().ToString(), R"({"k\"ey":1})");
    EXPECT_EQ(JsonWriter::Quote("a\"b"), R"("a\"b")");
}

TEST(JsonWriter, InvalidUtf8IsReplacedNeverThrown) {
    const std::string fffd = "\xEF\xBF\xBD";
    // The number of replacements matters. A sequence that is merely cut short gives one U+FFFD for
    // its two bytes, but bytes that can never form a character are replaced one by one: two for
    // the overlong slash, three for the surrogate, four past the top of Unicode.
    struct Case {
        std::string in, out;
    } cases[] = {
        {"a\xFF" "b", "a" + fffd + "b"},
        {"cut\xE2\x82", "cut" + fffd},             // a sequence cut at the end
        {"over\xC0\xAF", "over" + fffd + fffd},    // overlong '/'
        {"sur\xED\xA0\x80", "sur" + fffd + fffd + fffd},  // a UTF-16 surrogate
        {"big\xF4\x90\x80\x80", "big" + fffd + fffd + fffd + fffd},  // past U+10FFFF
        {"ok\xE2\x82\xAC", "ok\xE2\x82\xAC"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8::Sanitize(c.in), c.out);
        std::string text;
        EXPECT_NO_THROW(text = JsonWriter().BeginObject().Key(c.in).String(c.in).EndObject().ToString());
        EXPECT_EQ(text, "{\"" + c.out + "\":\"" + c.out + "\"}");
        // Confirms that the repaired text is a valid document, with the bad bytes in both the key
        // and the value.
        EXPECT_TRUE(JsonReader::Parse(text).IsValid()) << text;
    }
}

TEST(JsonWriter, FloatsAreShortestRoundTripWithADot) {
    struct Case {
        float in;
        const char* out;
    } cases[] = {
        {0.1f, "0.1"},    {1.5f, "1.5"},   {-2.25f, "-2.25"}, {100.0f, "100"},
        {1e21f, "1e+21"}, {1e-7f, "1e-07"}, {0.5f, "0.5"},    {16777216.0f, "16777216"},
        {3.4028235e38f, "3.4028235e+38"},   {75.005f, "75.005"},
    };
    for (const auto& c : cases) {
        // The shortest digits are chosen for a float: 0.1f gives "0.1". Widening it to double
        // first would show 0.10000000149011612.
        EXPECT_EQ(one(c.in), c.out);
        EXPECT_EQ(JsonReader::Parse(one(c.in)).AsFloat(), c.in) << c.out;  // reads back as the same float
    }
    EXPECT_EQ(JsonWriter().Double(0.1).ToString(), "0.1");
    EXPECT_EQ(JsonWriter().Double(1.0 / 3).ToString(), "0.3333333333333333");
    // JSON has no notation for NaN or infinity, so both are written as null and the document stays
    // parseable.
    EXPECT_EQ(one(std::numeric_limits<float>::quiet_NaN()), "null");
    EXPECT_EQ(one(std::numeric_limits<float>::infinity()), "null");
    EXPECT_EQ(JsonWriter().Int(INT64_MIN).ToString(), "-9223372036854775808");
    EXPECT_EQ(JsonWriter().Int(INT64_MAX).ToString(), "9223372036854775807");
}

TEST(JsonWriter, NumbersUseADotWhateverTheLocale) {
    // Changes the locale of the whole process until the end of this test, when the destructor
    // restores it.
    CommaLocale comma;
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 2.5);
    // Checked only when the C locale really changed; otherwise printf still writes "2.5" and the
    // test can prove just the C++ half.
    if (comma.cSwitched()) {
        ASSERT_STREQ(probe, "2,5");  // the switch took
    }
    EXPECT_EQ(one(2.5f), "2.5");
    EXPECT_EQ(JsonWriter().Double(1234.75).ToString(), "1234.75");
    // The facet also groups digits in threes with a dot, so a stream using the global locale would
    // write 1.234.567, which is not a JSON number.
    EXPECT_EQ(JsonWriter().Int(1234567).ToString(), "1234567");
    EXPECT_EQ(JsonReader::Parse("2.5").AsFloat(), 2.5f);
    EXPECT_EQ(JsonReader::Parse(R"({"l":"75.5"})").GetFloat("l"), 75.5f);
    EXPECT_EQ(JsonReader::Parse("1234.75").AsString(), "1234.75");
    if (!comma.cSwitched()) GTEST_LOG_(WARNING) << "no comma C locale could be made: only the C++ locale was switched";
}

TEST(JsonWriter, MisuseIsIgnoredAndOpenContainersClose) {
    // A value in an object without a key, an End that matches nothing, a second root.
    JsonWriter w;
    // Three calls here have no effect: Int(7) has no key, and EndArray() does not match the open
    // object. What remains is "a":1 and an array "b" still open after its 2.
    w.BeginObject().Int(7).Key("a").Int(1).EndArray().Key("b").BeginArray().Int(2);
    EXPECT_FALSE(w.IsComplete());
    // ToString() closes the open array and object in the returned text only. The writer itself
    // stays open, which is why the End calls below still apply.
    EXPECT_EQ(w.ToString(), R"({"a":1,"b":[2]})");
    // The first two calls finish the document; the extra EndObject() and the second root value
    // change nothing.
    w.EndArray().EndObject().EndObject().Int(9);
    EXPECT_EQ(w.ToString(), R"({"a":1,"b":[2]})");
    EXPECT_EQ(JsonWriter().ToString(), "");
    // A key with no value is dropped.
    EXPECT_EQ(JsonWriter().BeginObject().Key("x").EndObject().ToString(), "{}");
    // Key() outside an object does nothing.
    EXPECT_EQ(JsonWriter().BeginArray().Key("x").Int(1).EndArray().ToString(), "[1]");
}

TEST(JsonWriter, WritesAReadValueInItsOwnOrder) {
    JsonValue items = JsonReader::Parse(R"({"items":[{"id":101},{"id":5}],"z":1,"a":"é"})");
    JsonWriter w;
    // Value() copies a parsed tree, or a part of it, in its own member order. A missing value is
    // written as null, so its key is kept, unlike a key that gets no value at all.
    w.BeginObject().Key("copy").Value(items).Key("part").Value(items.Get("items")).Key("none").Value(items.Get("missing")).EndObject();
    EXPECT_EQ(w.ToString(),
              R"({"copy":{"items":[{"id":101},{"id":5}],"z":1,"a":"é"},"part":[{"id":101},{"id":5}],"none":null})");
}
