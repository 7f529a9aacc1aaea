/*
 * Builds picture addresses from outside values, checking each value's form before it is encoded
 * into the path.
 */
#include "progress/RequestPath.h"

#include "platform/web/UrlPath.h"

bool RequestPath::IsCountryCode(std::string_view code) {
    return code.size() == 2 && code[0] >= 'a' && code[0] <= 'z' && code[1] >= 'a' && code[1] <= 'z';
}

bool RequestPath::IsFanArtName(std::string_view name) { return UrlPath::IsPlainFileName(name, kMaxFileNameLength); }

std::string RequestPath::FlagAddress(std::string_view geoBase, std::string_view code) {
    // "es" gives a path ending in /static/flags/es_64.png; "ES" and "esp" give an empty address,
    // as does an empty base.
    if (geoBase.empty() || !IsCountryCode(code)) return {};
    return std::string(geoBase) + "/static/flags/" + UrlPath::Segment(code) + "_64.png";
}

std::string RequestPath::FanArtAddress(std::string_view serverBase, std::string_view name) {
    if (serverBase.empty() || !IsFanArtName(name)) return {};
    return std::string(serverBase) + "/assets/fanarts/" + UrlPath::Segment(name);
}
