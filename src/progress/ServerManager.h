#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "meta/RankingFilter.h"
#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"
#include "progress/CountryFlag.h"

class WebForm;
class WebRequest;

// The game's only client of its own web server. It owns the install's server identity (the player id
// under "playerid" and the credential "hash" in protected storage), logs in through "register" (which
// creates or resumes the account), links and unlinks the account with the game-services sign-in, and
// runs every other request: the progress upload, scores, rankings, fan arts and flags.
//
// It starts nothing of its own accord; the synchroniser, the sign-in service and the meta-game ask.
// Each request is a routine on this object: a form POST when it has fields, else a GET, success when
// the transport reports no error text. Nothing is retried here. The credential is never logged:
// logged addresses show "***" in its place, and logged texts go through MaskSecrets.
// Persistent manager of the configuration scene.
class ServerManager : public Behaviour {
public:
    static inline InstanceSlot<ServerManager> instance;
    static constexpr const char* playerIdKey = "playerid";
    static constexpr const char* hashKey = "hash";  // only an old install's clear copy lives here
    static constexpr const char* rankingNameKey = "rankingName";
    static constexpr const char* achievementsSyncDoneKey = "achievements_sync_done";
    static constexpr const char* firstLoginPromptKey = "FirstGoogleLoginPrompt";
    // The form field after "data" that names the uploaded batch; a server may ignore it.
    static constexpr const char* snapshotField = "snapshot";
    // The largest reply body taken from the server, in bytes. The largest real replies (a login with
    // every achievement unit and every item, a full ranking list) are a few tens of kilobytes; a
    // bigger body is cut off while it arrives and the request ends as a transport error.
    static constexpr std::size_t kMaxReplyBytes = 1u << 20;

    std::string apiLevel;  // editor value, not read
    std::string lastFanArts;
    bool loggedIn = false;
    std::string uniqueIdentifier;  // the device's identifier, sent as "device"
    int playerCount = 0;           // finished score and purchase requests
    std::vector<CountryFlag> flags;
    std::string serverVersion;  // the newest game version, as the last login reply named it
    int startDeviceID = 105;    // not read
    int playerID = -1;
    bool logEnabled = false;
    bool linkedAccount = false;
    int linkedAccountGID = 0;  // not read
    std::string customID;
    bool customIDEnabled = false;         // not read
    std::vector<std::string> flags_temp;  // lower-case codes whose flag download is in flight
    bool tryingToLogin = false;           // a login request is in flight

    // A game server is set (else the game runs offline).
    static bool HasServer();
    const std::string& deviceID() const { return uniqueIdentifier; }
    // True until a reply named a version; then whether it is this game's version.
    bool isLastVersion() const;

    // Login, link and unlink.
    void LoginToServer(bool forceLogin);
    void LinkAccountToServer();
    void UnlinkFromProvider();
    // Applies a login (or unlink) reply. A reply that is not a JSON object, whose "id" is not a whole
    // number, or after which the install would lack a player id or a credential, is a failed login:
    // nothing of it is stored or applied. Returns whether it was applied.
    bool ProcessServerData(const std::string& data);
    bool HasSavedLocalData() const { return false; }
    void SetCustomID();

    // Requests.
    // Uploads a queue text unchanged as the form field "data", then the batch's id (when not empty).
    void SendOfflineData(const std::string& offlineJSON, const std::string& snapshotId = "");
    // score: seconds; escape: the EscapeOption of the run.
    void SendScore(float score, int escape);
    // The rows of one ranking list; the reply goes back with the filter it was asked for.
    void GetScores(const RankingFilter& filter);
    void GetScores();
    void GetFanArts();
    // The flag download of one lower-case code; the caller starts it on this client. A code that is
    // not two letters a-z is not downloaded and is stored without a picture.
    Routine GetFlagTexture(std::string countryCode);
    // Queues a COMPLETE_ACHIEVEMENT event for the next upload; sends nothing itself.
    void SendAchievement(int id, int step, int progress, const std::string& name);
    // Reports without a caller in the game.
    Routine SendAchievementRoutine(int id, int step, int progress);
    void SendVideo(int type, int net);
    void SendPurchase();

    // The picture address of a fan art; empty for a name that is not a plain file name.
    static std::string FanArtPictureURL(const std::string& name);
    // The stored credential ("" when none); an old clear copy under "hash" is moved to protected
    // storage first.
    static std::string Credential();
    // `text` with the credential, and the values of credential and purchase-receipt keys, masked
    // ("***"), for log lines. Works on JSON at any depth of string escaping, and on plain text.
    static std::string MaskSecrets(const std::string& text);

    void Awake() override;

private:
    Routine LoginToServerRoutine(bool linkAccount);
    Routine UnLinkAccountFromProvider();
    Routine SendOfflineDataRoutine(std::string offlineJSON, std::string snapshotId);
    Routine SendScoreRoutine(float score, int escape);
    Routine GetScoresRoutine(RankingFilter filter);
    Routine GetFanArtsRoutine();
    Routine SendPurchaseRoutine();
    Routine SendVideoRoutine(int type, int net);
    // The login gate of player requests: logs in first when needed. The request goes ahead only
    // when loggedIn reads true afterwards.
    Routine LoginGate();

    std::string serverURL() const;
    std::string server2URL() const;
    // "<playerid>/<hash>", each URL-encoded; and the form logs show.
    static std::string CredentialSuffix();
    static std::string MaskedCredentialSuffix();
    // The id under "playerid" when it is a whole number (only those are stored), else "".
    static std::string StoredPlayerId();
    // A POST (with fields) or a GET of `url`, already sent; `logPath` is what the log shows.
    static std::shared_ptr<WebRequest> Send(const std::string& url, const WebForm* form, const std::string& logPath);
    void AddLoginFields(WebForm& form) const;
    // A reply that the ledger may take: the transport ended without an error and the status is 2xx
    // (a redirect's body is not the server's answer).
    static bool IsAnswer(const WebRequest& request);
    // Why a request is not an answer: the transport's error text, or the status.
    static std::string ErrorOf(const WebRequest& request);
    static void MigrateOldCredential();

    std::string lastScores;
};
