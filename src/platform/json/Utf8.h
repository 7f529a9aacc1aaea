#pragma once
#include <string>
#include <string_view>

// UTF-8 checks for text that comes from outside (server replies, typed names, stored values).
struct Utf8 {
    static bool IsValid(std::string_view text);
    // Each maximal ill-formed subsequence (overlong forms, surrogates, code points past U+10FFFF,
    // cut sequences, stray bytes) becomes one U+FFFD; valid text comes back unchanged.
    static std::string Sanitize(std::string_view text);
};
