/*
 * Carries one local account through sign-in, sign-out and restarts. Initialize reads the account
 * file once, and until it has run every sign-in fails. Authenticate fills in a missing id or name,
 * saves the account and makes tokens; SignOut drops the tokens but keeps id and name, so the next
 * sign-in returns the same account. Tokens are held in memory only and are made anew after a
 * restart.
 */
#include "platform/services/LocalGameServices.h"

#include "platform/core/Log.h"
#include "platform/device/DataFiles.h"
#include "platform/device/DataPaths.h"
#include "platform/json/JsonReader.h"
#include "platform/json/JsonWriter.h"
#include "platform/web/HostSettings.h"

namespace {
constexpr const char* kLog = "LocalGameServices";
}

LocalGameServices::Options LocalGameServices::OptionsFromSettings() {
    Options o;
    o.accountPath = DataPaths::DataFile(kAccountFile);
    const std::string& outcome = HostSettings::Current().signInOutcome;
    if (outcome == "fail") o.failSignIn = true;
    else if (outcome != "succeed") Log::Error(kLog, "sign_in_outcome must be succeed or fail; sign-ins succeed");
    return o;
}

LocalGameServices::LocalGameServices(Options options) : options_(std::move(options)) {}

void LocalGameServices::Initialize(const Configuration& configuration) {
    // A later call still replaces the configuration, but changed token requests take effect only
    // when MakeTokens next runs, at a sign-in from the signed-out state.
    configuration_ = configuration;
    if (initialized_) return;
    initialized_ = true;
    Load();
    if (signedIn_) MakeTokens();
}

void LocalGameServices::Authenticate(std::function<void(bool success)> done) {
    bool ok = initialized_ && !options_.failSignIn;
    // Calling again while signed in reports success without saving or replacing the tokens, so a
    // code the game has already read stays current.
    if (ok && !signedIn_) {
        if (id_.empty()) id_ = "local-" + DataFiles::RandomHex(8);
        if (name_.empty()) name_ = options_.userName;
        signedIn_ = true;
        // A sign-in that cannot be kept still holds for this run; the next start asks again.
        if (!Save()) Log::Error(kLog, "the signed-in account could not be kept");
        MakeTokens();
    }
    if (debugLogging_) Log::Debug(kLog, ok ? "signed in as " + id_ : std::string("sign-in failed"));
    queue_.Post([done = std::move(done), ok] {
        if (done) done(ok);
    });
}

void LocalGameServices::SignOut() {
    if (!signedIn_) return;
    signedIn_ = false;
    authCode_.clear();
    idToken_.clear();
    Save();
    if (debugLogging_) Log::Debug(kLog, "signed out");
}

void LocalGameServices::ShowLeaderboards() { Log::Debug(kLog, "the local account has no leaderboard screen"); }

void LocalGameServices::MakeTokens() {
    authCode_ = configuration_.requestServerAuthCode ? DataFiles::RandomHex(16) : std::string();
    idToken_ = configuration_.requestIdToken ? DataFiles::RandomHex(32) : std::string();
}

void LocalGameServices::Load() {
    if (options_.accountPath.empty()) return;
    auto file = DataFiles::ReadSmall(options_.accountPath, 64 * 1024);
    if (file.status == DataFiles::ReadResult::Status::Missing) return;
    JsonValue root = file.status == DataFiles::ReadResult::Status::Ok ? JsonReader::Parse(file.data) : JsonValue();
    // A file without an id is treated like an unreadable one: the members stay empty, and the next
    // sign-in makes a new id and overwrites the file.
    if (!root.IsObject() || root.GetString("id").empty()) {
        Log::Error(kLog, "the local account file could not be read; signed out");
        return;
    }
    id_ = root.GetString("id");
    name_ = root.GetString("name");
    signedIn_ = root.GetBool("signedIn");
}

bool LocalGameServices::Save() const {
    if (options_.accountPath.empty()) return false;
    JsonWriter w;
    w.BeginObject().Key("id").String(id_).Key("name").String(name_).Key("signedIn").Bool(signedIn_).EndObject();
    std::string error;
    if (DataFiles::WriteAtomically(options_.accountPath, w.ToString(), 0600, &error)) return true;
    Log::Error(kLog, "could not write " + options_.accountPath + ": " + error);
    return false;
}
