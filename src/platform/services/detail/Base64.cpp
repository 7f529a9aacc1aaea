/*
 * Converts between bytes and base64 text, three bytes to four characters, through a 24-bit number
 * per group.
 */
#include "platform/services/detail/Base64.h"

namespace services_detail {
namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The inverse of kAlphabet; -1 for other characters, '=' included, which the decoder handles
// itself.
int ValueOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
}  // namespace

// "M" (0x4D) gives n = 0x4D0000, whose top two sextets are 19 and 16, "TQ"; "==" then stands for
// the two absent bytes.
std::string Base64Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        // Through unsigned char first: a negative char would otherwise spread its sign over higher
        // bits.
        unsigned n = unsigned(static_cast<unsigned char>(bytes[i])) << 16;
        if (i + 1 < bytes.size()) n |= unsigned(static_cast<unsigned char>(bytes[i + 1])) << 8;
        if (i + 2 < bytes.size()) n |= unsigned(static_cast<unsigned char>(bytes[i + 2]));
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? kAlphabet[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kAlphabet[n & 63] : '=';
    }
    return out;
}

// Empty text decodes to an empty string, not nullopt.
std::optional<std::string> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        int pad = 0;
        unsigned n = 0;
        for (size_t j = 0; j < 4; ++j) {
            char c = text[i + j];
            int v = ValueOf(c);
            // Padding may stand only in the last two places of the last group; after it, another
            // character refuses the text, as in "TQ=A".
            if (c == '=' && last && j >= 2) {
                ++pad;
                v = 0;
            } else if (v < 0 || pad > 0) {
                return std::nullopt;
            }
            n = (n << 6) | unsigned(v);
        }
        // Each pad drops one byte: "TQ==" has two and yields only 0x4D.
        out += char((n >> 16) & 0xFF);
        if (pad < 2) out += char((n >> 8) & 0xFF);
        if (pad < 1) out += char(n & 0xFF);
    }
    return out;
}
}  // namespace services_detail
