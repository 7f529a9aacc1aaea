/*
 * Encodes outside text byte by byte for a request address, and tests whether a name is a plain
 * file name. Segment adds the dot cases that PercentEncode leaves alone.
 */
#include "platform/web/UrlPath.h"

namespace {
bool IsLetterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
}  // namespace

std::string UrlPath::PercentEncode(std::string_view text, bool spaceAsPlus) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // The unsigned copy keeps the table index from going negative for UTF-8 bytes: 0xC3
        // becomes "%C3".
        auto c = static_cast<unsigned char>(ch);
        if (IsLetterOrDigit(ch) || ch == '-' || ch == '.' || ch == '_' || ch == '~') {
            out += ch;
        } else if (ch == ' ' && spaceAsPlus) {
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string UrlPath::Segment(std::string_view value) {
    // A segment of dots alone would walk up the path, so its dots are encoded too.
    if (value == ".") return "%2E";
    if (value == "..") return "%2E%2E";
    return PercentEncode(value);
}

bool UrlPath::IsPlainFileName(std::string_view name, size_t maxLength) {
    if (name.empty() || name.size() > maxLength || !IsLetterOrDigit(name[0])) return false;
    // Each dot of "a..b" would pass the character test below, so the pair is refused here.
    if (name.find("..") != std::string_view::npos) return false;
    for (char c : name)
        if (!IsLetterOrDigit(c) && c != '.' && c != '_' && c != '-') return false;
    return true;
}
