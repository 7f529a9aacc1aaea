/*
 * Builds the web layer's settings and keeps the checked result in one shared static object. Load
 * starts from the defaults, lays the settings file over them, then the environment, and runs the
 * address and key-path checks last, on whichever value won. Set runs the same checks on settings
 * the caller made. Both work on a separate object and move it into place at the end, so the
 * settings in force change in one step.
 */
#include "platform/web/HostSettings.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/core/StaticState.h"
#include "platform/device/DataPaths.h"

namespace {
constexpr std::string_view kClass = "HostSettings";

// The object is made on first call, so code running during static initialisation can already use
// it. A reference from Current refers to this same object and shows the new values after a later
// Load or Set.
HostSettings& current() {
    static HostSettings s;
    return s;
}
// Initialising this constant registers the reset. The reset assigns the defaults over the object,
// so references to it stay valid.
const bool registered = StaticState::Register([] { current() = HostSettings{}; });

// The result is a view into the caller's text and lives no longer than it. '\r' is stripped
// because getline leaves it on lines that end in "\r\n".
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// Only `s` is lowered, so `prefix` must already be in lower case or its capitals can never match.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (Lower(s[i]) != prefix[i]) return false;
    return true;
}

bool EqualsNoCase(std::string_view a, std::string_view b) { return a.size() == b.size() && StartsWithNoCase(a, b); }

// Empty text is refused, which makes "127..0.1" fail at its empty part.
bool AllDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Dotted decimal with four parts, no leading zeros: the resolver reads "0177.0.0.1" as octal, so
// only the plain form is taken as proof of a loopback address.
bool IsLoopbackIPv4(std::string_view host) {
    int parts = 0;
    while (true) {
        size_t dot = host.find('.');
        std::string_view part = host.substr(0, dot);
        // Three digits at most keeps atoi within range. "0" alone passes, "01" does not.
        if (!AllDigits(part) || part.size() > 3 || (part.size() > 1 && part[0] == '0')) return false;
        int value = std::atoi(std::string(part).c_str());
        if (value > 255 || (parts == 0 && value != 127)) return false;
        ++parts;
        if (dot == std::string_view::npos) break;
        host.remove_prefix(dot + 1);
    }
    return parts == 4;
}

// A timeout the web layer can keep: no shorter than a server can answer in, no longer than any wait a
// player would sit through.
bool SaneSeconds(float v) { return v >= HostSettings::kMinTimeout && v <= HostSettings::kMaxTimeout; }

// Seconds: a decimal number within the sane range.
bool ParseSeconds(std::string_view text, float& out) {
    float v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The number must use up the whole text: "10s" stops at the 's' and fails. "nan" parses but
    // fails both range comparisons. `out` is untouched on failure.
    if (ec != std::errc() || end != text.data() + text.size() || !SaneSeconds(v)) return false;
    out = v;
    return true;
}

// The receipts' key must name one file whatever folder the game is started from.
void CheckKeyPath(std::string& path, const std::string& origin) {
    if (path.empty() || path.front() == '/') return;
    Log::Error(kClass, origin + " refused: it must be an absolute path; the data folder's key is used");
    path.clear();
}

// Where each address came from, for the refusal line.
struct Origins {
    std::string server = "server_url";
    std::string geo = "geo_url";
};

void CheckAddress(std::string& address, const std::string& origin) {
    if (address.empty()) return;
    if (!HostSettings::IsAllowedAddress(address)) {
        Log::Error(kClass, origin +
                               " refused: an address must be https (http only to 127.0.0.0/8, [::1] or localhost); "
                               "the setting is left empty");
        address.clear();
        return;
    }
    while (!address.empty() && address.back() == '/') address.pop_back();
}

void CheckAddresses(HostSettings& s, const Origins& origins) {
    CheckAddress(s.serverUrl, origins.server);
    CheckAddress(s.geoUrl, origins.geo);
}

// Lines are logged by number and key only: a value may be the service key.
void ReadFile(const std::string& path, HostSettings& s) {
    std::ifstream in(path);
    if (!in) {
        Log::Debug(kClass, "no settings file at " + path + ", defaults kept");
        return;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before blank and comment lines are skipped, so the logged number matches the
        // file.
        ++number;
        std::string_view text = Trim(line);
        // '#' marks a comment only at the start of a line; later in the line it belongs to the
        // value.
        if (text.empty() || text.front() == '#') continue;
        std::string where = "settings.ini line " + std::to_string(number);
        // The first '=' splits the line, so "geo_key = a=b" gives the value "a=b".
        size_t eq = text.find('=');
        // A line without '=' gets an empty key, just as "= value" does, so one test refuses both.
        std::string_view key = eq == std::string_view::npos ? std::string_view{} : Trim(text.substr(0, eq));
        if (key.empty()) {
            Log::Error(kClass, where + " is not a 'key = value' line; ignored");
            continue;
        }
        // "geo_url =" gives an empty value, which replaces an earlier one. When a key is repeated,
        // the last line wins.
        std::string_view value = Trim(text.substr(eq + 1));
        if (key == "server_url") s.serverUrl = value;
        else if (key == "geo_url") s.geoUrl = value;
        else if (key == "geo_key") s.geoKey = value;
        else if (key == "store_public_key") s.storePublicKey = value;
        else if (key == "store_outcome") s.storeOutcome = value;
        else if (key == "sign_in_outcome") s.signInOutcome = value;
        else if (key == "connect_timeout" || key == "total_timeout") {
            float& field = key == "connect_timeout" ? s.connectTimeout : s.totalTimeout;
            // A refused number leaves the field as it was: the default, or the value of an earlier
            // line.
            if (!ParseSeconds(value, field))
                Log::Error(kClass, where + ": " + std::string(key) + " must be a number of seconds from 0.1 to 600; ignored");
        } else {
            Log::Error(kClass, where + ": unknown key '" + std::string(key) + "'; ignored");
        }
    }
}
}  // namespace

const HostSettings& HostSettings::Current() { return current(); }

void HostSettings::Load() {
    HostSettings s;
    Origins origins;
    std::string path = SettingsFilePath();
    if (!path.empty()) ReadFile(path, s);
    if (const char* v = std::getenv("CLOISTER_SERVER_URL")) {
        // From here a refusal names the variable. A refused variable leaves the setting empty; the
        // file's address does not come back.
        s.serverUrl = Trim(v);
        origins.server = "CLOISTER_SERVER_URL";
    }
    if (const char* v = std::getenv("CLOISTER_GEO_URL")) {
        s.geoUrl = Trim(v);
        origins.geo = "CLOISTER_GEO_URL";
    }
    if (const char* v = std::getenv("CLOISTER_GEO_KEY")) s.geoKey = Trim(v);
    CheckAddresses(s, origins);
    CheckKeyPath(s.storePublicKey, "store_public_key");
    current() = std::move(s);
}

void HostSettings::Set(HostSettings settings) {
    CheckAddresses(settings, Origins{"serverUrl", "geoUrl"});
    CheckKeyPath(settings.storePublicKey, "storePublicKey");
    // Load needs no such step, because ParseSeconds has already held the file's values to the
    // range.
    if (!SaneSeconds(settings.connectTimeout)) settings.connectTimeout = HostSettings().connectTimeout;
    if (!SaneSeconds(settings.totalTimeout)) settings.totalTimeout = HostSettings().totalTimeout;
    current() = std::move(settings);
}

std::string HostSettings::SettingsFilePath() { return DataPaths::ConfigFile("settings.ini"); }

bool HostSettings::IsAllowedAddress(std::string_view address) {
    // Anything the address parser might read two ways (spaces, controls, backslashes) is refused.
    for (unsigned char c : address)
        if (c <= 0x20 || c >= 0x7f || c == '\\') return false;
    bool https = StartsWithNoCase(address, "https://");
    if (!https && !StartsWithNoCase(address, "http://")) return false;
    std::string_view authority = address.substr(https ? 8 : 7);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    if (size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);

    std::string_view host, port;
    // An IPv6 host contains colons itself, so its port is looked for only after the closing
    // bracket.
    if (!authority.empty() && authority.front() == '[') {
        size_t close = authority.find(']');
        if (close == std::string_view::npos) return false;
        host = authority.substr(1, close - 1);
        std::string_view rest = authority.substr(close + 1);
        if (!rest.empty() && rest.front() != ':') return false;
        if (!rest.empty()) port = rest.substr(1);
        if (host.empty()) return false;
    } else {
        size_t colon = authority.find(':');
        host = authority.substr(0, colon);
        if (colon != std::string_view::npos) port = authority.substr(colon + 1);
        if (host.empty()) return false;
    }
    if (!port.empty() && !AllDigits(port)) return false;
    // "host:" has an empty port, which the digit test lets through, so it is refused here. The
    // host is not empty at this point, so back() has a character to read.
    if (authority.back() == ':') return false;
    if (https) return true;
    return EqualsNoCase(host, "localhost") || host == "::1" || IsLoopbackIPv4(host);
}
