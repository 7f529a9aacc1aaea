/*
 * Checks the masking of secrets in text: MaskKeys hides the values of named keys and returns the
 * result, while MaskValue replaces a known secret in the string it is given. Both work on plain
 * text, which need not be valid JSON.
 */
#include "platform/json/SecretMask.h"

#include <gtest/gtest.h>

#include <string>

TEST(SecretMaskTest, NamedValuesAreMaskedAtEveryDepthOfEscaping) {
    struct Case {
        const char* what;
        std::string text, masked;
    };
    // Each level of nesting adds backslashes before the quotes, so a value must end at a quote of
    // its own level. In "t\\\"k" the inner quote is one level deeper and belongs to the token;
    // stopping there would leave the k readable.
    const Case cases[] = {
        {"login reply", R"({"id":"12","hash":"abc123","coins":5})", R"({"id":"12","hash":"***","coins":5})"},
        {"spaces around the colon", R"({"hash" : "abc123"})", R"({"hash" : "***"})"},
        {"escaped quote and backslash in the value", R"({"hash":"a\"b\\","n":1})", R"({"hash":"***","n":1})"},
        {"a bare number", R"({"hash":12345,"n":1})", R"({"hash":***,"n":1})"},
        {"queued purchase",
         R"({"events":[{"type":2,"properties":"{\"productId\":\"coins_1\",\"coins\":500,\"purchaseToken\":\"tok-9\",\"orderId\":\"GPA.77\"}","date":"01/02/2026 10:00:00"}]})",
         R"({"events":[{"type":2,"properties":"{\"productId\":\"coins_1\",\"coins\":500,\"purchaseToken\":\"***\",\"orderId\":\"***\"}","date":"01/02/2026 10:00:00"}]})"},
        {"a payload value holding an escaped quote",
         R"({"properties":"{\"purchaseToken\":\"t\\\"k\",\"coins\":1}"})",
         R"({"properties":"{\"purchaseToken\":\"***\",\"coins\":1}"})"},
        {"a queue inside a form field",
         R"({"data":"{\"events\":[{\"properties\":\"{\\\"orderId\\\":\\\"GPA.77\\\"}\"}]}"})",
         R"({"data":"{\"events\":[{\"properties\":\"{\\\"orderId\\\":\\\"***\\\"}\"}]}"})"},
        {"link tokens", R"({"token":"auth-1","idtoken":"id-2","userName":"Ana"})",
         R"({"token":"***","idtoken":"***","userName":"Ana"})"},
        {"key names used as values and in longer names", R"({"nickname":"hash","tokenCount":3,"xhash":"v"})",
         R"({"nickname":"hash","tokenCount":3,"xhash":"v"})"},
        {"text that is not JSON", "no secrets here", "no secrets here"},
        {"a value cut short", R"({"hash":"abc)", R"({"hash":"***)"},
    };
    // Only whole key names count: "tokenCount" and "xhash" keep their values, and so does
    // "nickname", whose value happens to be "hash".
    for (const Case& c : cases) EXPECT_EQ(SecretMask::MaskKeys(c.text, {"hash", "token", "idtoken", "purchaseToken", "orderId"}), c.masked)
            << c.what;
}

TEST(SecretMaskTest, AKnownSecretIsMaskedWhereverItAppears) {
    std::string text = "POST /save/12/Zq-77 (Zq-77)";
    SecretMask::MaskValue(text, "Zq-77");
    EXPECT_EQ(text, "POST /save/12/*** (***)");
    // An empty secret must change nothing, since an empty search text matches at every position.
    SecretMask::MaskValue(text, "");
    EXPECT_EQ(text, "POST /save/12/*** (***)");
}
