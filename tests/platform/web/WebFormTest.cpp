/*
 * Checks how WebForm escapes text and joins fields.
 */
#include <gtest/gtest.h>

#include "platform/web/WebForm.h"

TEST(WebFormTest, EncodesEveryByteOutsideTheUnreservedSet) {
    // A space becomes +, so a real + must become %2B. The explicit length of 3 keeps the leading
    // zero byte in the string.
    struct Case {
        std::string text, encoded;
    } cases[] = {
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b", "a+b"},
        {"+", "%2B"},
        {"&=?/#%", "%26%3D%3F%2F%23%25"},
        {"*'()!", "%2A%27%28%29%21"},
        {"\xC3\xAB", "%C3%AB"},
        {std::string("\0\x7F\xFF", 3), "%00%7F%FF"},
        {"\r\n", "%0D%0A"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(WebForm::EncodeComponent(c.text), c.encoded) << c.text;
}

TEST(WebFormTest, KeepsTheOrderFieldsWereAddedIn) {
    WebForm form;
    form.AddField("zeta", "1");
    form.AddField("alpha", "");
    // A repeated name adds a second field and replaces nothing.
    form.AddField("zeta", "2");
    EXPECT_EQ(form.Encode(), "zeta=1&alpha=&zeta=2");
}
