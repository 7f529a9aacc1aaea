/*
 * Reads a login or unlink reply into checked fields and stores nothing itself. The id and the
 * credential are tested strictly, and the first bad one ends the parse with a reason in `why`. The
 * remaining texts are taken as they come.
 */
#include "progress/LoginReply.h"

#include <charconv>
#include <climits>

#include "platform/json/JsonReader.h"
#include "platform/storage/ProtectedStorage.h"

namespace {
// A player id: a JSON integer or a text of decimal digits, 0 to INT_MAX. It goes into every request
// path of the install, so nothing else is taken.
bool readId(const JsonValue& v, int& out) {
    std::string text;
    if (v.IsInt()) text = v.AsString();
    else if (v.IsString()) text = v.AsString();
    else return false;
    // INT_MAX, 2147483647, has ten digits, so a longer text cannot fit, and ten digits cannot
    // overflow the long long below.
    if (text.empty() || text.size() > 10) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The length test lets 2147483648 through; this comparison refuses it.
    if (ec != std::errc() || end != text.data() + text.size() || value > INT_MAX) return false;
    out = static_cast<int>(value);
    return true;
}

bool absent(const JsonValue& v) { return v.IsMissing() || v.IsNull() || (v.IsString() && v.AsString().empty()); }
}  // namespace

LoginReply LoginReply::Parse(const std::string& text) {
    LoginReply r;
    r.json = JsonReader::Parse(text);
    if (!r.json.IsValid() || !r.json.IsObject()) {
        r.why = "not a JSON object";
        return r;
    }
    JsonValue id = r.json.Get("id");
    if (!absent(id)) {
        if (!readId(id, r.id)) {
            r.why = "\"id\" is not a whole number";
            return r;
        }
        r.hasId = true;
    }
    JsonValue hash = r.json.Get("hash");
    if (!absent(hash)) {
        // The size is checked here so that a credential too long for protected storage is refused
        // before the caller stores anything.
        if (!hash.IsString() || hash.AsString().size() > ProtectedStorage::kMaxBytes) {
            r.why = "\"hash\" is not a text that can be stored";
            return r;
        }
        r.hash = hash.AsString();
    }
    r.nickname = r.json.GetString("nickname");
    r.version = r.json.GetString("version");
    r.previousVersion = r.json.GetString("previousVersion");
    r.account_type = r.json.GetString("account_type");
    // Set last, so each early return above leaves it false.
    r.readable = true;
    return r;
}
