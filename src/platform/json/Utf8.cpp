/*
 * Checks UTF-8 and repairs it by replacing ill-formed bytes. Both public methods walk the text
 * with validAt, which judges one sequence at a time and reports how far to move on. IsValid stops
 * at the first fault, while Sanitize uses the reported length to skip the fault and resume right
 * behind it.
 */
#include "platform/json/Utf8.h"

namespace {
// Length of the valid sequence at text[i], or 0 when the bytes there are ill-formed; `bad` is then the
// number of bytes making up the maximal ill-formed subpart (Unicode's "substitution of maximal subparts").
size_t validAt(std::string_view text, size_t i, size_t& bad) {
    // The cast matters: where char is signed, bytes from 0x80 up would compare as negative.
    const auto b = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char c = b(i);
    bad = 1;
    if (c < 0x80) return 1;
    size_t need;
    // Only the first continuation byte has a narrowed range, which shuts out overlong forms (after
    // E0 and F0), surrogates (after ED) and code points past U+10FFFF (after F4).
    unsigned char lo = 0x80, hi = 0xBF;
    // C0 and C1 could only begin overlong forms of ASCII, so they fall through to the final return
    // like stray continuation bytes.
    if (c >= 0xC2 && c <= 0xDF) need = 1;
    else if (c == 0xE0) { need = 2; lo = 0xA0; }
    else if (c >= 0xE1 && c <= 0xEC) need = 2;
    else if (c == 0xED) { need = 2; hi = 0x9F; }
    else if (c >= 0xEE && c <= 0xEF) need = 2;
    else if (c == 0xF0) { need = 3; lo = 0x90; }
    else if (c >= 0xF1 && c <= 0xF3) need = 3;
    else if (c == 0xF4) { need = 3; hi = 0x8F; }
    else return 0;
    for (size_t k = 1; k <= need; ++k) {
        if (i + k >= text.size()) { bad = k; return 0; }
        unsigned char d = b(i + k);
        unsigned char l = k == 1 ? lo : 0x80, h = k == 1 ? hi : 0xBF;
        // The offending byte is not counted as bad, since it may start a valid sequence. For E2 82
        // 41 the check fails at k = 2, so two bytes become one U+FFFD and the 'A' survives.
        if (d < l || d > h) { bad = k; return 0; }
    }
    return need + 1;
}
}  // namespace

bool Utf8::IsValid(std::string_view text) {
    size_t i = 0, bad = 0;
    while (i < text.size()) {
        size_t n = validAt(text, i, bad);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string Utf8::Sanitize(std::string_view text) {
    if (IsValid(text)) return std::string(text);
    std::string out;
    out.reserve(text.size() + 8);
    size_t i = 0, bad = 0;
    while (i < text.size()) {
        size_t n = validAt(text, i, bad);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            // bad is at least 1, so the loop moves forward on every fault.
            i += bad;
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
    return out;
}
