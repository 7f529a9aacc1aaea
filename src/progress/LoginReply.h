#pragma once
#include <string>

#include "platform/json/JsonValue.h"

// The reply of the server's "register" and "unlink" calls, read and checked before anything of it
// is stored. Every key is optional; a missing or empty one counts as absent.
struct LoginReply {
    bool readable = false;  // a JSON object whose "id", when present, is a whole number
    std::string why;        // what made it unreadable, for a log line (never the reply's text)

    std::string hash;       // the credential; empty when absent
    bool hasId = false;
    int id = -1;            // the player id, when hasId
    std::string nickname;
    std::string version;
    std::string previousVersion;
    std::string account_type;
    JsonValue json;         // the whole parsed reply ("coins", "items", "achievements")

    static LoginReply Parse(const std::string& text);
    // The decimal text stored under "playerid".
    std::string IdText() const { return std::to_string(id); }
};
