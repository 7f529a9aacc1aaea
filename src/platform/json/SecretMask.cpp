#include "platform/json/SecretMask.h"

namespace {
size_t backslashesBefore(std::string_view text, size_t pos) {
    size_t n = 0;
    while (pos > n && text[pos - n - 1] == '\\') ++n;
    return n;
}

// Masks the value of `key` wherever it appears as a JSON member name in `text`. A JSON text held
// inside a JSON string (a queued event's payload) has its quotes escaped once more at each level: at
// a level with n backslashes before its quotes, the quote that closes a value is the one whose run
// of backslashes r satisfies r >= n and r % (2n + 2) == n.
void maskKey(std::string& text, std::string_view key) {
    size_t from = 0;
    while ((from = text.find(key, from)) != std::string::npos) {
        size_t keyStart = from;
        from += key.size();
        if (keyStart == 0 || text[keyStart - 1] != '"') continue;
        size_t level = backslashesBefore(text, keyStart - 1);
        // The closing quote of the name, with the same escaping.
        size_t p = from;
        size_t run = 0;
        while (p < text.size() && text[p] == '\\') ++p, ++run;
        if (run != level || p >= text.size() || text[p] != '"') continue;
        ++p;
        while (p < text.size() && (text[p] == ' ' || text[p] == '\t')) ++p;
        if (p >= text.size() || text[p] != ':') continue;
        ++p;
        while (p < text.size() && (text[p] == ' ' || text[p] == '\t')) ++p;
        size_t openRun = 0;
        size_t q = p;
        while (q < text.size() && text[q] == '\\') ++q, ++openRun;
        size_t valueStart, valueEnd;
        if (q < text.size() && text[q] == '"' && openRun == level) {
            valueStart = q + 1;
            valueEnd = text.size();
            for (size_t i = valueStart; i < text.size(); ++i) {
                if (text[i] != '"') continue;
                size_t r = backslashesBefore(text, i);
                if (r >= level && r % (2 * level + 2) == level) {
                    valueEnd = i - level;
                    break;
                }
            }
        } else {
            // A bare value (a number): up to the next separator.
            valueStart = p;
            valueEnd = text.find_first_of(",}] \\\"", p);
            if (valueEnd == std::string::npos) valueEnd = text.size();
        }
        if (valueEnd < valueStart) continue;
        text.replace(valueStart, valueEnd - valueStart, SecretMask::kMask);
        from = valueStart + 3;
    }
}
}  // namespace

std::string SecretMask::MaskKeys(std::string text, std::initializer_list<std::string_view> keys) {
    for (std::string_view key : keys) maskKey(text, key);
    return text;
}

void SecretMask::MaskValue(std::string& text, std::string_view secret) {
    if (secret.empty()) return;
    for (size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + 3))
        text.replace(at, secret.size(), kMask);
}
