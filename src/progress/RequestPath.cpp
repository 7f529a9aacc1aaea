#include "progress/RequestPath.h"

namespace {
bool isLetterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
}  // namespace

bool RequestPath::IsCountryCode(std::string_view code) {
    return code.size() == 2 && code[0] >= 'a' && code[0] <= 'z' && code[1] >= 'a' && code[1] <= 'z';
}

bool RequestPath::IsFanArtName(std::string_view name) {
    if (name.empty() || name.size() > kMaxFileNameLength || !isLetterOrDigit(name[0])) return false;
    if (name.find("..") != std::string_view::npos) return false;
    for (char c : name)
        if (!isLetterOrDigit(c) && c != '.' && c != '_' && c != '-') return false;
    return true;
}

std::string RequestPath::Segment(std::string_view value) {
    // RFC 3986 unreserved characters pass; every other byte (a space too) becomes %XX. A segment
    // of dots alone would walk up the path, so its dots are encoded too.
    static const char* hex = "0123456789ABCDEF";
    if (value == "." || value == "..") return value == "." ? "%2E" : "%2E%2E";
    std::string out;
    out.reserve(value.size());
    for (char ch : value) {
        auto c = static_cast<unsigned char>(ch);
        if (isLetterOrDigit(ch) || ch == '-' || ch == '.' || ch == '_' || ch == '~') {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string RequestPath::FlagAddress(std::string_view geoBase, std::string_view code) {
    if (geoBase.empty() || !IsCountryCode(code)) return {};
    return std::string(geoBase) + "/static/flags/" + Segment(code) + "_64.png";
}

std::string RequestPath::FanArtAddress(std::string_view serverBase, std::string_view name) {
    if (serverBase.empty() || !IsFanArtName(name)) return {};
    return std::string(serverBase) + "/assets/fanarts/" + Segment(name);
}
