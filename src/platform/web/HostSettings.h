#pragma once
#include <string>
#include <string_view>

// Where the game's outside hosts are, and how long a web request may take. The app calls Load() once
// at start: it reads settings.ini in the user's config folder (XDG_CONFIG_HOME, else ~/.config, then
// cloister/), whose `key = value` lines (keys server_url, geo_url, geo_key, connect_timeout,
// total_timeout, store_public_key, store_outcome, sign_in_outcome; '#' starts a comment line) are
// then overridden by the environment variables CLOISTER_SERVER_URL, CLOISTER_GEO_URL and
// CLOISTER_GEO_KEY (a variable that is set overrides even when empty). An address must be https,
// or http to this machine (127.0.0.0/8, [::1], localhost); one that is not is refused with a log
// line and left empty.
class HostSettings {
public:
    // Game server base address, without a trailing slash; empty: no server, the game runs offline.
    std::string serverUrl;
    // Country-lookup service base address, without a trailing slash; empty: no lookup is made.
    std::string geoUrl;
    // Country-lookup service key. A secret: never logged.
    std::string geoKey = "5d0e7b13c92f4a68b1e0d7c43f9a2e61";
    // Seconds allowed to reach a server, and for a whole request, before it ends with an error text; each
    // from kMinTimeout to kMaxTimeout (a value outside is refused and the default kept).
    float connectTimeout = 10.0f;
    float totalTimeout = 30.0f;
    static constexpr float kMinTimeout = 0.1f, kMaxTimeout = 600.0f;
    // The public key (PEM file, an absolute path) that store receipts are checked against; empty: the
    // local store's own key in the data folder. A relative path is refused and left empty, so that the
    // store never writes its key into whatever folder the game was started from.
    std::string storePublicKey;
    // How the local store answers a purchase ("complete", "fail", "cancel" or "pending") and the
    // local game-services sign-in ("succeed" or "fail"): the failure paths can be tried by hand.
    std::string storeOutcome = "complete";
    std::string signInOutcome = "succeed";

    // The settings in force; the defaults until Load() or Set() runs.
    static const HostSettings& Current();
    static void Load();
    // Replaces the settings in force (tests, tools); addresses are checked as Load() checks them.
    static void Set(HostSettings settings);

    // <config folder>/cloister/settings.ini; empty when the user has no usable config folder.
    static std::string SettingsFilePath();
    // https with a host, or http to a loopback host.
    static bool IsAllowedAddress(std::string_view address);
};
