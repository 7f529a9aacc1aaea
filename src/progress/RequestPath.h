#pragma once
#include <string>
#include <string_view>

// The game's request addresses built from values that come from outside (a server's reply, the stored
// location): each value is checked against its form before it goes into a path, and URL-encoded
// (UrlPath); an address that cannot be built safely comes back empty and the caller sends nothing.
struct RequestPath {
    // Two letters a-z: the only form of a country code that goes into a flag address.
    static bool IsCountryCode(std::string_view code);
    // A plain file name (UrlPath::IsPlainFileName) of at most kMaxFileNameLength bytes.
    static bool IsFanArtName(std::string_view name);
    static constexpr size_t kMaxFileNameLength = 128;

    // <geo base>/static/flags/<code>_64.png; empty for a code that is not two letters a-z, or
    // without a lookup service.
    static std::string FlagAddress(std::string_view geoBase, std::string_view code);
    // <server base>/assets/fanarts/<name>; empty for a name outside the whitelist, or without a server.
    static std::string FanArtAddress(std::string_view serverBase, std::string_view name);
};
