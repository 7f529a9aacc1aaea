/*
 * Checks reading JSON text through JsonReader::Parse and the JsonValue it returns. Parsing reports
 * failure through IsValid() and Error() instead of throwing, and lookups on a failed, missing or
 * mistyped value give an empty value or the caller's default, so calls can be chained without
 * checks. The tests go from member order and defaults through bad text and number conversion to
 * encoding, nesting depth and writing the text back. Expected strings are compared exactly, so
 * member order and number format count as part of the behaviour.
 */
#include <gtest/gtest.h>

#include "platform/json/JsonReader.h"

TEST(JsonReader, KeysComeInDocumentOrder) {
    JsonValue v = JsonReader::Parse(R"({"zeta":1,"alpha":2.5,"mid":{"b":true,"a":null},"list":[3,2,1]})");
    ASSERT_TRUE(v.IsValid());
    EXPECT_EQ(v.Keys(), (std::vector<std::string>{"zeta", "alpha", "mid", "list"}));
    EXPECT_EQ(v.Get("mid").Keys(), (std::vector<std::string>{"b", "a"}));
    std::vector<std::string> seen;
    // ToString() works on any member, not just the root: nested values come out as compact JSON
    // with their own order kept.
    for (const auto& [k, value] : v.Members()) seen.push_back(k + "=" + value.ToString());
    EXPECT_EQ(seen, (std::vector<std::string>{"zeta=1", "alpha=2.5", R"(mid={"b":true,"a":null})", "list=[3,2,1]"}));
    EXPECT_EQ(v.ToString(), R"({"zeta":1,"alpha":2.5,"mid":{"b":true,"a":null},"list":[3,2,1]})");
}

TEST(JsonReader, MissingCountsAsEmpty) {
    JsonValue v = JsonReader::Parse(R"({"hash":"abc","coins":12,"items":[{"item":101}]})");
    EXPECT_EQ(v.GetString("hash"), "abc");
    EXPECT_EQ(v.GetString("nickname"), "");
    // The caller's default replaces the empty string only because the member is absent; "hash"
    // above returns its own text.
    EXPECT_EQ(v.GetString("nickname", "NULL"), "NULL");
    EXPECT_EQ(v.GetInt("nope"), 0);
    EXPECT_EQ(v.GetInt("nope", -1), -1);
    EXPECT_EQ(v.GetFloat("nope"), 0.0f);
    EXPECT_FALSE(v.GetBool("nope"));
    EXPECT_FALSE(v.Has("nope"));
    EXPECT_TRUE(v.Has("coins"));
    // Chains through missing and mistyped members stay empty.
    EXPECT_EQ(v.Get("a").Get("b").GetInt("c"), 0);
    // "coins" is a number, so looking up a member in it yields a missing value, just as an absent
    // key does.
    EXPECT_EQ(v.Get("coins").GetString("x"), "");
    EXPECT_TRUE(v.Get("coins").Get("x").IsMissing());
    EXPECT_EQ(v["items"][0].GetInt("item"), 101);
    // The array has one element, so index 1 is past the end and gives a missing value rather than
    // an out-of-range access.
    EXPECT_TRUE(v["items"][1].IsMissing());
    EXPECT_EQ(v["items"][1].GetInt("item"), 0);
    EXPECT_EQ(v.Get("hash").Size(), 0u);
    // A null member is present but reads as empty.
    JsonValue n = JsonReader::Parse(R"({"x":null})");
    // Has() tells a null member from an absent one, but the typed getters do not: both return the
    // default.
    EXPECT_TRUE(n.Has("x"));
    EXPECT_TRUE(n.Get("x").IsNull());
    EXPECT_EQ(n.GetString("x", "d"), "d");
}

TEST(JsonReader, BadTextReportsFailureAndReadsAsEmpty) {
    // Beside plainly broken text, the list holds near misses that a lenient parser might accept:
    // single quotes, a leading zero (01), NaN, a trailing comma, and a complete document followed
    // by more text. Empty and blank input count as failures too, not as null.
    const char* bad[] = {"",  "   ", "not json", "{", "{\"a\":}", "[1,2", "nul", "{\"a\":1} trailing", "\"open",
                         "{'a':1}", "{\"a\":01}", "NaN", "[1,]", "{\"a\" 1}", "\x01"};
    for (const char* text : bad) {
        JsonValue v;
        EXPECT_NO_THROW(v = JsonReader::Parse(text)) << text;
        EXPECT_FALSE(v.IsValid()) << text;
        EXPECT_FALSE(v.Error().empty()) << text;
        EXPECT_EQ(v.GetString("a"), "") << text;
        EXPECT_EQ(v.GetInt("a"), 0) << text;
        EXPECT_EQ(v.Size(), 0u) << text;
        EXPECT_TRUE(v.Keys().empty()) << text;
        // A failed parse writes back as empty text and not as "null", so it cannot be mistaken for
        // a real JSON null.
        EXPECT_EQ(v.ToString(), "") << text;
    }
}

TEST(JsonReader, ErrorTextDoesNotQuoteTheReply) {
    // The text ends inside the value, so parsing fails with the credential as the last thing read.
    // An error message quoting that token would carry it into any log that prints Error().
    JsonValue v = JsonReader::Parse(R"({"hash":"s3cr3tCredential)");
    ASSERT_FALSE(v.IsValid());
    EXPECT_EQ(v.Error().find("s3cr3t"), std::string::npos) << v.Error();
}

TEST(JsonReader, NumbersAndTextsConvertTolerantly) {
    JsonValue v = JsonReader::Parse(
        R"({"idText":"123","idNum":123,"neg":"-7","frac":2.5,"whole":3.0,"exp":1e3,"junk":"12a","space":" 1",)"
        R"("big":5000000000,"huge":18446744073709551615,"l":"75.5","t":true,"f":false,"one":"1","zero":0,"word":"yes",)"
        R"("obj":{},"arr":[]})");
    ASSERT_TRUE(v.IsValid());
    // "id": a string or a number holding a decimal integer.
    EXPECT_EQ(v.GetInt("idText"), 123);
    EXPECT_EQ(v.GetInt("idNum"), 123);
    EXPECT_EQ(v.GetString("idNum"), "123");
    EXPECT_EQ(v.GetInt("neg"), -7);
    // The whole text must be a number: "12a" is not read as 12, and the leading space in " 1" is
    // not skipped. TryLong() returns nullopt, where the Get calls would return their default.
    EXPECT_EQ(v.Get("junk").TryLong(), std::nullopt);
    EXPECT_EQ(v.Get("space").TryLong(), std::nullopt);
    EXPECT_EQ(v.GetInt("frac", -1), -1);  // not a whole number
    EXPECT_EQ(v.GetInt("whole"), 3);
    // 1e3 is written in floating form but its value is whole, so it converts, as 3.0 does; 2.5
    // does not and is not rounded.
    EXPECT_EQ(v.GetInt("exp"), 1000);
    EXPECT_EQ(v.GetInt("big", -1), -1);  // outside int
    // 5000000000 is above the int maximum of 2147483647 but fits in a long. The value is never cut
    // down to fit: GetInt gives the default instead.
    EXPECT_EQ(v.GetLong("big"), 5000000000LL);
    // 18446744073709551615 is 2^64 - 1, beyond the signed 64-bit maximum. Wrapping it would also
    // give -1, the same as the default passed here.
    EXPECT_EQ(v.GetLong("huge", -1), -1);
    EXPECT_EQ(v.GetFloat("l"), 75.5f);
    EXPECT_EQ(v.GetFloat("frac"), 2.5f);
    EXPECT_EQ(v.GetFloat("junk", -1), -1.0f);
    EXPECT_EQ(v.GetString("frac"), "2.5");
    EXPECT_EQ(v.GetString("t"), "true");
    EXPECT_TRUE(v.GetBool("t"));
    // The default is the opposite of the stored value, so a getter that failed to read "f" would
    // return true and be noticed.
    EXPECT_FALSE(v.GetBool("f", true));
    EXPECT_TRUE(v.GetBool("one"));
    EXPECT_FALSE(v.GetBool("zero", true));
    EXPECT_TRUE(v.GetBool("word", true));  // unreadable: the default
    EXPECT_EQ(v.GetString("obj", "d"), "d");
    EXPECT_EQ(v.GetInt("arr", 4), 4);
    EXPECT_TRUE(v.Get("obj").IsObject());
    EXPECT_TRUE(v.Get("arr").IsArray());
    EXPECT_TRUE(v.Get("idNum").IsInt());
    EXPECT_TRUE(v.Get("frac").IsNumber());
    // IsInt() is the narrower test: 123 passes it, while 2.5 only counts as a number.
    EXPECT_FALSE(v.Get("frac").IsInt());
}

TEST(JsonReader, ArraysAndNesting) {
    JsonValue v = JsonReader::Parse(R"({"daily":[{"l":"75.5","n":"Zoë","a":3},{"l":"80","n":"Bob","a":4}],"fanarts":["a.png","b.png"]})");
    ASSERT_TRUE(v.Get("daily").IsArray());
    EXPECT_EQ(v.Get("daily").Size(), 2u);
    std::vector<std::string> names;
    for (const JsonValue& row : v.Get("daily").Elements()) names.push_back(row.GetString("n") + ":" + std::to_string(row.GetInt("a")));
    EXPECT_EQ(names, (std::vector<std::string>{"Zoë:3", "Bob:4"}));
    EXPECT_EQ(v.Get("fanarts").At(1).AsString(), "b.png");
    EXPECT_TRUE(v.Get("fanarts").At(2).IsMissing());
    // At() on an object walks its members in order.
    EXPECT_EQ(v.At(1).At(0).AsString(), "a.png");
    // The value outlives the reader's other copies: the document is shared.
    JsonValue row;
    {
        JsonValue doc = JsonReader::Parse(R"({"r":{"x":9}})");
        // doc is destroyed at the end of this block, yet row must still read 9 afterwards. A value
        // that merely pointed into doc would dangle here.
        row = doc.Get("r");
    }
    EXPECT_EQ(row.GetInt("x"), 9);
}

TEST(JsonReader, ToleratesBadUtf8BomCommentsAndRepeats) {
    // The literal is split after \xFF because a hex escape takes every hex digit that follows, and
    // "b" is one.
    JsonValue v = JsonReader::Parse("{\"n\":\"a\xFF" "b\"}");
    ASSERT_TRUE(v.IsValid()) << v.Error();
    // The invalid byte becomes U+FFFD (EF BF BD) and the rest of the text survives, so one bad
    // character does not cost the whole document.
    EXPECT_EQ(v.GetString("n"), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(JsonReader::Parse("\xEF\xBB\xBF{\"a\":1}").GetInt("a"), 1);
    EXPECT_EQ(JsonReader::Parse("{\"a\":1 /* note */, // line\n \"b\":2}").GetInt("b"), 2);
    JsonValue rep = JsonReader::Parse(R"({"a":1,"b":2,"a":3})");
    EXPECT_EQ(rep.GetInt("a"), 3);
    // A repeated key keeps its first position but takes its last value: "a" still comes before "b"
    // and reads 3.
    EXPECT_EQ(rep.Keys(), (std::vector<std::string>{"a", "b"}));
    // Scalars at the root.
    EXPECT_EQ(JsonReader::Parse("42").AsInt(), 42);
    EXPECT_EQ(JsonReader::Parse("\"x\"").AsString(), "x");
    EXPECT_TRUE(JsonReader::Parse("null").IsNull());
    // A document that is just null parsed correctly, so it is valid; IsNull() alone does not
    // signal a failure.
    EXPECT_TRUE(JsonReader::Parse("null").IsValid());
}

TEST(JsonReader, DeepNestingIsRefusedNotCrashed) {
    std::string deep(100000, '[');
    // The brackets are balanced, so depth is the only reason to refuse this text. Recursing once
    // per level could exhaust the stack, which no exception handler would catch.
    JsonValue v = JsonReader::Parse(deep + std::string(100000, ']'));
    EXPECT_FALSE(v.IsValid());
    EXPECT_FALSE(v.Error().empty());
    std::string ok(100, '[');
    EXPECT_TRUE(JsonReader::Parse(ok + "1" + std::string(100, ']')).IsValid());
}

TEST(JsonReader, TheNestingLimitCountsOnlyRealBrackets) {
    const int limit = JsonReader::kMaxDepth;
    auto nested = [](int levels, const std::string& inner) {
        return std::string(static_cast<size_t>(levels), '[') + inner + std::string(static_cast<size_t>(levels), ']');
    };
    // Must stay longer than kMaxDepth. Otherwise the string and comment cases would pass even if
    // their brackets were counted.
    const std::string brackets(1000, '[');
    struct Case {
        const char* what;
        std::string text;
        bool valid;
    };
    // In the escaped quote case, a scan that took \" for the end of the string would count the
    // brackets after it and refuse valid text. In the last case, limit arrays around {} make limit
    // + 1 levels, one too many.
    const Case cases[] = {
        {"at the limit", nested(limit, "1"), true},
        {"one past the limit", nested(limit + 1, "1"), false},
        {"brackets inside a string", "{\"s\":\"" + brackets + "\"}", true},
        {"an escaped quote does not end the string", "[\"\\\"" + brackets + "\"]", true},
        {"brackets inside comments", "// " + brackets + "\n[1 /* " + brackets + " */]", true},
        {"an object counts as a level", nested(limit, "{}"), false},
    };
    for (const Case& c : cases) EXPECT_EQ(JsonReader::Parse(c.text).IsValid(), c.valid) << c.what;
}

TEST(JsonReader, CompactTextRoundTrips) {
    for (const char* text : {R"({"events":[{"type":0,"properties":"{\"amount\":5}","date":"D"}]})", R"({"events":[]})", "{}",
                             R"({"n":"é € 👻","s":"a/b"})", R"([1,-2,0.5,true,false,null,"x"])"}) {
        // Compared byte for byte: escaped quotes stay escaped, while "é", the emoji and the slash
        // must come back raw and not as escapes.
        EXPECT_EQ(JsonReader::Parse(text).ToString(), text);
    }
}
