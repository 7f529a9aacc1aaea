#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

// Masks secrets in a text meant for a log line: the value of every named member wherever it appears
// in JSON, at any depth of string escaping (a JSON text held in a JSON string, held in another...),
// and every occurrence of a known secret value in any text. Each masked value reads "***".
struct SecretMask {
    static constexpr const char* kMask = "***";

    // The values of the members named `keys` masked; a text that is not JSON is searched the same way.
    static std::string MaskKeys(std::string text, std::initializer_list<std::string_view> keys);
    // Every occurrence of `secret` (when not empty) masked.
    static void MaskValue(std::string& text, std::string_view secret);
};
