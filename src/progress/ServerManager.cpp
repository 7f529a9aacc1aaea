/*
 * Exchanges the install's identity, progress, scores and pictures with the game server, using one
 * coroutine per request. A login stores the player id and credential that later request paths are
 * built from, then passes the reply to the managers that use its parts. Score, purchase and video
 * reports go through LoginGate first, while progress uploads are started by the sync controller
 * and answered back to it. Requests to the game server pass through Send, which also covers
 * running without one. Managers are looked up again after a wait, since a scene change may have
 * removed them meanwhile.
 */
#include "progress/ServerManager.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "foundation/ProgressManager.h"
#include "foundation/VariablesGlobales.h"
#include "meta/AchievementsManager.h"
#include "meta/FanArtsManager.h"
#include "meta/RankingManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/StaticState.h"
#include "platform/device/DeviceInfo.h"
#include "platform/json/SecretMask.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/ProtectedStorage.h"
#include "platform/ui/Text.h"
#include "platform/web/HostSettings.h"
#include "platform/web/WebForm.h"
#include "platform/web/WebRequest.h"
#include "platform/web/UrlPath.h"
#include "progress/CompleteAchievementSaveEvent.h"
#include "progress/DataSyncController.h"
#include "progress/LocalSaveDataEvent.h"
#include "progress/LoginReply.h"
#include "progress/RequestPath.h"
#include "screens/GameUIController.h"
#include "screens/MenuManager.h"
#include "screens/StartMenuManager.h"
#include "services/AdsManager.h"
#include "services/SocialManager.h"

namespace {
bool credentialChecked = false;  // the old clear credential has been looked for in this process
const bool registered = StaticState::Register([] { credentialChecked = false; });
constexpr const char* kLog = "ServerManager";
constexpr const char* kMask = "***";


// A 64-pixel flag needs far less than the web layer's general picture limits.
const WebRequest::PictureLimits kFlagLimits{512u * 1024u, 512ull * 512ull};

// Uses to_chars so that the decimal mark is a point whatever the locale: 12.5 is sent as "12.5".
std::string floatText(float value) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Identity and secrets

void ServerManager::Awake() {
    instance = this;
    Engine::Instance()->scenes().DontDestroyOnLoad(gameObject());
    flags.clear();
    flags_temp.clear();
    uniqueIdentifier = DeviceInfo::deviceUniqueIdentifier();
    Log::Debug(kLog, "SERVER - DEVICE UNIQUE IDENTIFIER = " + uniqueIdentifier);
    MigrateOldCredential();
}

// Moves a credential kept as clear text in the preferences into protected storage. The old entry
// is deleted when it was empty, when protected storage already holds a credential (which wins), or
// when the move worked. Only a failed write keeps it.
void ServerManager::MigrateOldCredential() {
    if (credentialChecked) return;
    // Set before the attempt, so a failed move is not repeated on every Credential() call in this
    // process.
    credentialChecked = true;
    if (!PlayerPrefs::HasKey(hashKey)) return;
    std::string old = PlayerPrefs::GetString(hashKey);
    if (!old.empty() && !ProtectedStorage::Has() && !ProtectedStorage::Set(old)) {
        // Deleting it now would lose the account at the next start; it stays until a later start can move it.
        Log::Error(kLog, "the old credential could not be moved to protected storage; it is left in place");
        return;
    }
    PlayerPrefs::DeleteKey(hashKey);
    Log::Debug(kLog, "SERVER - the old credential was moved to protected storage");
}

// Runs the migration first, so a caller that comes before Awake still gets a credential held under
// the old key.
std::string ServerManager::Credential() {
    MigrateOldCredential();
    return ProtectedStorage::Get();
}

// Masks in two passes: first the values of known keys, then the credential itself wherever else it
// occurs in the text, for instance inside an error message. Reply texts go through here before
// they are logged.
std::string ServerManager::MaskSecrets(const std::string& text) {
    // The credential, the game-services codes of a link, and the store receipt of a purchase.
    std::string out = SecretMask::MaskKeys(text, {"hash", "token", "idtoken", "purchaseToken", "orderId"});
    SecretMask::MaskValue(out, ProtectedStorage::Get());
    // After a failed move the old entry still exists and may differ from the protected one, so it
    // is masked as well.
    if (PlayerPrefs::HasKey(hashKey)) SecretMask::MaskValue(out, PlayerPrefs::GetString(hashKey));
    return out;
}

bool ServerManager::HasServer() { return !HostSettings::Current().serverUrl.empty(); }

// Until a reply has named a version, the installed one counts as current. The test is plain
// equality, so a server version lower than the installed one also counts as different.
bool ServerManager::isLastVersion() const { return serverVersion.empty() || serverVersion == DeviceInfo::version(); }

void ServerManager::SetCustomID() { PlayerPrefs::SetString("customID", customID); }

// ---------------------------------------------------------------------------------------------------
// Request frame

std::string ServerManager::serverURL() const { return HostSettings::Current().serverUrl + "/api/v3/"; }

std::string ServerManager::server2URL() const { return HostSettings::Current().serverUrl + "/api/v2/"; }

// Gives the stored id only when it is all digits, because it goes into request paths without
// encoding. A stored "42" comes back as it is; "4/2" comes back empty.
std::string ServerManager::StoredPlayerId() {
    std::string id = PlayerPrefs::GetString(playerIdKey);
    bool digits = !id.empty() && std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!id.empty() && !digits) Log::Debug(kLog, "the stored player id is not a whole number; requests go without it");
    return digits ? id : std::string();
}

// The end of a request path, as in "42/<credential>". Both halves are read from storage at each
// call, so a request built after a login uses what that login stored. The credential is encoded
// because it may hold characters that would split the path.
std::string ServerManager::CredentialSuffix() {
    return StoredPlayerId() + "/" + UrlPath::Segment(Credential());
}

std::string ServerManager::MaskedCredentialSuffix() {
    return StoredPlayerId() + "/" + (Credential().empty() ? "" : kMask);
}

// Creates and starts a request: a POST when a form is given, a GET when `form` is null. It returns
// a request object even without a server, so callers wait for it and test its error in one way.
// `logPath` must be the masked address, since `url` may contain the credential.
std::shared_ptr<WebRequest> ServerManager::Send(const std::string& url, const WebForm* form, const std::string& logPath) {
    auto request = form ? WebRequest::Post(url, *form) : WebRequest::Get(url);
    request->SetLogPath(logPath);
    if (!HasServer()) {
        // Offline by setting: nothing goes out, and the caller meets a failed request at once.
        request->FailNow("no game server is set");
        return request;
    }
    // The limit has to be in place before sending, so that it applies from the first byte of the
    // reply.
    request->SetMaxTextBytes(kMaxReplyBytes);
    request->Send();
    return request;
}

// A reply counts when there was no transport error and the status is 200 to 299. A 204 passes; a
// 302 or 404 does not, even if a body came with it.
bool ServerManager::IsAnswer(const WebRequest& request) {
    return request.error().empty() && request.responseCode() >= 200 && request.responseCode() <= 299;
}

// The transport error comes first; with none, a status such as 404 is turned into a text. An empty
// result means that IsAnswer holds.
std::string ServerManager::ErrorOf(const WebRequest& request) {
    if (!request.error().empty()) return request.error();
    if (!IsAnswer(request)) return "HTTP status " + std::to_string(request.responseCode()) + " is not an answer";
    return {};
}

// Gives a report one chance to log in. It returns in all cases, including at once while another
// login is running, which it does not wait for. Callers must therefore test loggedIn after
// awaiting it.
Routine ServerManager::LoginGate() {
    if (loggedIn) co_return;
    if (logEnabled) Log::Debug(kLog, "no está logueado, primero loguear...");
    if (tryingToLogin) co_return;
    co_await LoginToServerRoutine(false);
}

std::string ServerManager::FanArtPictureURL(const std::string& name) {
    return RequestPath::FanArtAddress(HostSettings::Current().serverUrl, name);
}

// ---------------------------------------------------------------------------------------------------
// Login, link and unlink

void ServerManager::LoginToServer(bool forceLogin) {
    // Without forceLogin an existing login is kept. A forced login has to clear loggedIn below,
    // because the routine sends nothing while the flag is set.
    if (loggedIn && !forceLogin) {
        Log::Error(kLog, "SOCIAL - No puede loguear...");
        return;
    }
    loggedIn = false;
    StartCoroutine("LoginToServerRoutine", LoginToServerRoutine(false));
}

// Linking is a login with extra provider fields, so it clears loggedIn for the same reason as a
// forced login.
void ServerManager::LinkAccountToServer() {
    loggedIn = false;
    StartCoroutine("LoginToServerRoutine", LoginToServerRoutine(true));
}

void ServerManager::UnlinkFromProvider() { StartCoroutine("UnLinkAccountFromProvider", UnLinkAccountFromProvider()); }

void ServerManager::AddLoginFields(WebForm& form) const {
    form.AddField("device", uniqueIdentifier);
    form.AddField("platform", DeviceInfo::platform());
    form.AddField("version", DeviceInfo::version());
}

// Registers the install, or links it to the game-services account, in one request: country lookup,
// form, wait, then ProcessServerData. A call made while logged in or during another login sends
// nothing.
Routine ServerManager::LoginToServerRoutine(bool linkAccount) {
    if (loggedIn || tryingToLogin) {
        // A link that is not sent ends the sign-in, or it would wait for a reply for ever.
        if (linkAccount && SocialManager::instance) SocialManager::instance->OnLinkFailed();
        co_return;
    }
    // Stays set across both waits below and keeps a second login out. There is no early exit
    // between here and the reset; one added later must clear the flag, or further logins would be
    // refused for good.
    tryingToLogin = true;

    // The country goes with the login. The lookup ends by the web layer's time-outs; when it has
    // failed, the login goes ahead without a country, so an install without a location still syncs.
    Ref<AdsManager> ads = AdsManager::instance;
    if (ads && ads->country.empty()) {
        // A lookup that is already running is waited for instead of being started a second time.
        if (!ads->IsRoutineRunning("GetCountryCode")) ads->StartCoroutine("GetCountryCode", ads->GetCountryCode());
        // Named first: GCC 12 destroys a capturing lambda written inside a co_await operand twice.
        WaitInstruction lookupRunning = WaitWhile([ads] { return ads && ads->IsRoutineRunning("GetCountryCode"); });
        co_await std::move(lookupRunning);
        // The manager is tested again because it may have been destroyed during the wait.
        if (!ads || ads->country.empty()) Log::Debug(kLog, "SERVER - LOGIN - no country known; logging in without one");
    }

    WebForm form;
    AddLoginFields(form);
    if (linkAccount) {
        Log::Debug(kLog, "SERVER - LINK - linking the account with the game services");
        SocialManager* social = SocialManager::instance;
        form.AddField("provider", "gid");
        form.AddField("token", social ? social->serverAuthCode : "");
        form.AddField("idtoken", social ? social->idToken : "");
        form.AddField("providerid", social ? social->providerId : "");
        form.AddField("userName", social ? social->providerUserName : "");
        form.AddField("image", social ? social->avatarUrl : "");
    }
    // Read from the preferences after the lookup, so a country found just now can go out with this
    // login.
    form.AddField("pais", AdsManager::GetCountryCodeFromPrefs());
    form.AddField("continente", AdsManager::GetContinentCodeFromPrefs());

    auto request = Send(serverURL() + "register/" + CredentialSuffix(), &form,
                        serverURL() + "register/" + MaskedCredentialSuffix());
    co_await request;
    // Stays false both for a failed request and for a reply that ProcessServerData refuses, so a
    // link ends the same way in either case.
    bool processed = false;
    if (IsAnswer(*request)) {
        processed = ProcessServerData(request->text());
    } else if (logEnabled) {
        Log::Debug(kLog, "SERVER - LOGIN ERROR - response " + MaskSecrets(request->text()));
        Log::Debug(kLog, "SERVER - LOGIN ERROR - error:" + ErrorOf(*request));
    }
    tryingToLogin = false;
    // A processed reply has told the sign-in whether the record is linked; anything else leaves it
    // waiting, so it is signed out and the next click tries again.
    if (linkAccount && !processed && SocialManager::instance) SocialManager::instance->OnLinkFailed();
}

Routine ServerManager::UnLinkAccountFromProvider() {
    SocialManager* social = SocialManager::instance;
    if (!social) {
        Log::Debug(kLog, "SERVER - UNLINK - no sign-in service; nothing sent");
        co_return;
    }
    // Without a provider id the request could not say which account to unlink, so the failure is
    // reported without sending.
    if (social->providerId.empty()) {
        social->OnUnlinkFailed();
        co_return;
    }
    Log::Debug(kLog, "SERVER - UNLINK - unlinking the account from the game services");
    WebForm form;
    AddLoginFields(form);
    form.AddField("provider", "gid");
    form.AddField("providerid", social->providerId);
    form.AddField("userName", social->providerUserName);
    form.AddField("pais", AdsManager::GetCountryCodeFromPrefs());
    form.AddField("continente", AdsManager::GetContinentCodeFromPrefs());

    auto request = Send(serverURL() + "unlink/" + CredentialSuffix(), &form,
                        serverURL() + "unlink/" + MaskedCredentialSuffix());
    co_await request;
    if (IsAnswer(*request)) {
        // The sign-in service hears of the unlink before the reply is processed, because
        // processing tells it the account's new link state and may start an upload.
        if (SocialManager::instance) SocialManager::instance->OnUnlinkSuccess();
        ProcessServerData(request->text());
        co_return;
    }
    if (logEnabled) {
        Log::Debug(kLog, "SERVER - UNLINK ERROR - response " + MaskSecrets(request->text()));
        Log::Debug(kLog, "SERVER - UNLINK ERROR - error:" + ErrorOf(*request));
    }
    if (SocialManager::instance) SocialManager::instance->OnUnlinkFailed();
}

// Checks a login or unlink reply, stores the identity, hands the other parts to their managers and
// uploads events left in the queue. False means the reply was refused before anything of it was
// stored or passed on.
bool ServerManager::ProcessServerData(const std::string& data) {
    LoginReply reply = LoginReply::Parse(data);
    // The install must come out of a login with both halves of its identity, else every later
    // request would go out without one.
    if (reply.readable && !reply.hasId && StoredPlayerId().empty()) reply.why = "no player id";
    else if (reply.readable && reply.hash.empty() && Credential().empty()) reply.why = "no credential";
    // Parse fills `why` for an unreadable reply and the two tests above fill it for a missing half
    // of the identity, so this single test covers all the refusals.
    if (!reply.why.empty()) {
        Log::Debug(kLog, "SERVER - LOGIN ERROR - reply not used: " + reply.why);
        return false;
    }

    if (StartMenuManager::instance && StartMenuManager::instance->logText)
        StartMenuManager::instance->logText->text = "Login OK";

    if (!reply.hash.empty() && !ProtectedStorage::Set(reply.hash))
        Log::Error(kLog, "the credential could not be written to protected storage; it is kept for this run only");

    // A reply without an id leaves the stored one alone. The preference and playerID are both
    // updated before the start menu is told to refresh.
    if (reply.hasId) {
        PlayerPrefs::SetString(playerIdKey, reply.IdText());
        playerID = reply.id;
        if (logEnabled) Log::Debug(kLog, "guardar ID recibido:" + reply.IdText());
        if (StartMenuManager::instance) StartMenuManager::instance->UpdatePlayerID();
    }

    if (!reply.nickname.empty()) {
        PlayerPrefs::SetString(rankingNameKey, reply.nickname);
        if (RankingManager::instance) RankingManager::instance->rankingName = reply.nickname;
        if (logEnabled) Log::Debug(kLog, "guardar nickname recibido:" + reply.nickname);
    }

    if (!reply.version.empty()) {
        serverVersion = reply.version;
        if (logEnabled) Log::Debug(kLog, "guardar version recibida:" + reply.version);
        // The menu handles a new version itself. In a level, a version that differs from the
        // installed one ends record mode, and the ranking manager is told before the flag is
        // cleared.
        if (MenuManager::instance) {
            MenuManager::instance->OnGetVersion();
        } else if (!isLastVersion() && VariablesGlobales::recordMode && GameUIController::instance) {
            if (RankingManager::instance) RankingManager::instance->OnForceStopRecordMode();
            VariablesGlobales::recordMode = false;
        }
    }

    // The flags say that this is a login and that no status is to be checked; the reply to an
    // upload passes the opposite pair.
    if (DataSyncController::instance) DataSyncController::instance->OnGetDataFromServer(data, true, false);
    if (AchievementsManager::instance) AchievementsManager::instance->GetAchievementsDataFromServer(reply.json);

    // From here LoginGate lets reports through. It is set only after the identity has been stored,
    // because their paths are built from it.
    loggedIn = true;

    if (!PlayerPrefs::HasKey(achievementsSyncDoneKey)) {
        // Local achievements are sent up when the server names no previous version or one starting
        // with "1.7.". The closing dot matters: "1.70.1" does not match.
        if (reply.previousVersion.empty() || reply.previousVersion.starts_with("1.7.")) {
            if (logEnabled) Log::Debug(kLog, "SERVER - SYNC LOCAL ACHIEVEMENTS");
            if (AchievementsManager::instance) AchievementsManager::instance->SyncLocalAchievementsWithServer();
        }
        // Written whether or not a sync was needed, so this check is made once per install and a
        // later login does not repeat it.
        PlayerPrefs::SetInt(achievementsSyncDoneKey, 1);
    }

    // Any other account type, a missing one included, counts as not linked.
    linkedAccount = reply.account_type == "provider";
    if (SocialManager* social = SocialManager::instance) {
        if (linkedAccount) {
            social->OnAccountAlreadyLinked();
        } else {
            social->OnAccountNotLinked();
            if (!PlayerPrefs::HasKey(firstLoginPromptKey)) {
                // Stored before the prompt is scheduled, so closing the game within that second
                // does not bring the prompt back at the next login.
                PlayerPrefs::SetInt(firstLoginPromptKey, 1);
                // The call runs a second later, when the service may be gone; the Ref lets the
                // lambda test for that, which a raw pointer could not.
                Ref<SocialManager> target = social;
                social->Invoke("OnClickLogin", 1.0f, [target] {
                    if (target) target->OnClickLogin();
                });
            }
        }
    }

    DataSyncController* sync = DataSyncController::instance;
    // Done at the end because the upload's path needs the id and credential stored above.
    if (sync && sync->IsOfflineDataDirty()) {
        if (logEnabled)
            Log::Debug(kLog, "SERVER - LOGIN - Send events from last session = " +
                                 std::to_string(DataSyncController::StoredQueue().events.size()));
        // One upload at a time: a login reply during an upload leaves that upload to finish.
        if (sync->syncState() == DataSyncState::SYNCHRONIZED) sync->SyncDataWithServer();
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Progress upload

void ServerManager::SendOfflineData(const std::string& offlineJSON, const std::string& snapshotId) {
    StartCoroutine("SendOfflineData", SendOfflineDataRoutine(offlineJSON, snapshotId));
}

// The texts are taken by value because the routine outlives the call that started it, and
// references to the caller's strings could dangle after the wait. Each outcome is reported to the
// sync controller, as a reply or as an error, since its upload stays in flight until it hears one
// of them.
Routine ServerManager::SendOfflineDataRoutine(std::string offlineJSON, std::string snapshotId) {
    WebForm form;
    form.AddField("data", offlineJSON);
    // After the data: a server that does not know the field reads the form as before.
    if (!snapshotId.empty()) form.AddField(snapshotField, snapshotId);
    auto request = Send(serverURL() + "saveprogress/" + CredentialSuffix(), &form,
                        serverURL() + "saveprogress/" + MaskedCredentialSuffix());
    co_await request;
    if (IsAnswer(*request)) {
        if (logEnabled) Log::Debug(kLog, "SendOfflineData response text:" + MaskSecrets(request->text()));
        if (DataSyncController::instance) DataSyncController::instance->OnGetDataFromServer(request->text(), false, true);
        co_return;
    }
    if (logEnabled) {
        Log::Debug(kLog, "SendOfflineData response text:" + MaskSecrets(request->text()));
        Log::Debug(kLog, "SendOfflineData response error:" + ErrorOf(*request));
    }
    if (DataSyncController::instance) DataSyncController::instance->OnDataSyncWithServerError(ErrorOf(*request));
}

// ---------------------------------------------------------------------------------------------------
// Scores and rankings

void ServerManager::SendScore(float score, int escape) {
    if (logEnabled) Log::Debug(kLog, "Try to send score -> " + floatText(score));
    StartCoroutine(SendScoreRoutine(score, escape));
}

Routine ServerManager::SendScoreRoutine(float score, int escape) {
    co_await LoginGate();
    // The gate may return without a login; the score is then neither sent nor stored under its
    // ranking key.
    if (!loggedIn) co_return;

    // In a level the day of the run; after it, the day the rankings kept with the escape's score.
    int days = ProgressManager::instance ? ProgressManager::instance->day
               : RankingManager::instance ? RankingManager::instance->scoreDay
                                          : 1;
    int difficulty = VariablesGlobales::difficultyMode;
    WebForm form;
    form.AddField("nickname", PlayerPrefs::GetString(rankingNameKey, "vacio"));
    form.AddField("difficulty", std::to_string(difficulty));
    form.AddField("days", std::to_string(days));
    form.AddField("scape", std::to_string(escape));
    form.AddField("length", floatText(score));
    // Stored before sending, so the score is kept locally even if the request fails. Difficulty 2
    // with escape 3 is stored under "ranking_2_3", and a later score for the same pair replaces
    // it, better or worse.
    PlayerPrefs::SetFloat("ranking_" + std::to_string(difficulty) + "_" + std::to_string(escape), score);

    auto request = Send(serverURL() + "score/" + CredentialSuffix(), &form,
                        serverURL() + "score/" + MaskedCredentialSuffix());
    co_await request;
    if (request->error().empty()) {
        if (logEnabled) Log::Debug(kLog, "SendScore response text:" + MaskSecrets(request->text()));
        if (RankingManager::instance) RankingManager::instance->OnScoreSent();
    } else {
        if (logEnabled) {
            Log::Debug(kLog, "SendScore response text:" + MaskSecrets(request->text()));
            Log::Debug(kLog, "SendScore response error:" + request->error());
        }
        if (RankingManager::instance) RankingManager::instance->OnScoreNotSentError();
    }
    // Counts finished attempts, failed ones included; a score stopped at the login gate is not
    // counted.
    ++playerCount;
}

void ServerManager::GetScores(const RankingFilter& filter) { StartCoroutine(GetScoresRoutine(filter)); }

void ServerManager::GetScores() {
    GetScores(RankingFilter{Difficulty::EASY, EscapeOption::MAINDOOR, TimeOption::DAILY, LocalizationOption::LOCAL});
}

// Takes the filter by value so that it survives the wait. It is handed back with the result or the
// failure, which lets the ranking manager tell which table the answer belongs to.
Routine ServerManager::GetScoresRoutine(RankingFilter filter) {
    const std::string period = filter.PeriodText();
    WebForm form;
    form.AddField("difficulty", std::to_string(static_cast<int>(filter.difficulty)));
    form.AddField("tipo", std::to_string(static_cast<int>(filter.escapeType)));
    form.AddField("period", period);
    // For any other scope the field is left out altogether, not sent empty.
    if (filter.localization == LocalizationOption::LOCAL) form.AddField("country", AdsManager::GetCountryCodeFromPrefs());
    if (logEnabled) Log::Debug(kLog, "perido = " + period);

    auto request = Send(serverURL() + "getscores", &form, serverURL() + "getscores");
    co_await request;
    if (request->error().empty()) {
        lastScores = request->text();
        if (logEnabled) Log::Debug(kLog, "GetScores response text:" + MaskSecrets(lastScores));
        if (RankingManager::instance) RankingManager::instance->OnGetRankingsFromServer(lastScores, filter);
        co_return;
    }
    if (logEnabled) {
        Log::Debug(kLog, "GetScores response text:" + MaskSecrets(request->text()));
        Log::Debug(kLog, "GetScores response error:" + request->error());
    }
    if (RankingManager::instance) RankingManager::instance->OnFailedGetRankingsFromServer(filter);
}

// ---------------------------------------------------------------------------------------------------
// Fan arts and flags

void ServerManager::GetFanArts() { StartCoroutine(GetFanArtsRoutine()); }

Routine ServerManager::GetFanArtsRoutine() {
    // The list is a plain GET on the v2 interface and carries neither player id nor credential, so
    // it needs no login.
    auto request = Send(server2URL() + "getfanarts", nullptr, server2URL() + "getfanarts");
    co_await request;
    if (request->error().empty()) {
        lastFanArts = request->text();
        if (logEnabled) Log::Debug(kLog, "GetFanArts response text:" + MaskSecrets(lastFanArts));
        if (FanArtsManager::instance) FanArtsManager::instance->OnGetFanArts(lastFanArts);
        co_return;
    }
    if (logEnabled) {
        Log::Debug(kLog, "GetFanArts response text:" + MaskSecrets(request->text()));
        Log::Debug(kLog, "GetFanArts response error:" + request->error());
    }
    if (FanArtsManager::instance) FanArtsManager::instance->OnFailedGetFanArts();
}

// Downloads one country's flag. A code sits in flags_temp while its download runs and in flags
// once it is finished, with or without a picture. It enters flags before it leaves flags_temp, so
// at each moment it is in at least one of them.
Routine ServerManager::GetFlagTexture(std::string countryCode) {
    flags_temp.push_back(countryCode);
    std::shared_ptr<const Picture> picture;
    std::string url = RequestPath::FlagAddress(HostSettings::Current().geoUrl, countryCode);
    if (url.empty()) {
        // Stored without a picture, as a failed download is, so it is not asked for again.
        Log::Debug(kLog, "flag not downloaded: no lookup service, or a code that is not two letters a-z");
    } else {
        // Sent directly and not through Send, because flags come from the lookup service, which
        // can be set up when no game server is.
        auto request = WebRequest::GetPicture(url, kFlagLimits);
        request->Send();
        co_await request;
        picture = request->picture();
    }
    flags.emplace_back(countryCode, picture);
    // A copy, so the value passed on stays valid even if the callback leads to changes in flags.
    CountryFlag added = flags.back();
    if (RankingManager::instance) RankingManager::instance->OnNewFlagAdded(added);
    // Looked up again by value, since other downloads may have added or removed codes during the
    // wait. One entry is erased for the one added at the start.
    auto pending = std::find(flags_temp.begin(), flags_temp.end(), countryCode);
    if (pending != flags_temp.end()) flags_temp.erase(pending);
}

// ---------------------------------------------------------------------------------------------------
// Achievements, and the reports without a caller

void ServerManager::SendAchievement(int id, int step, int progress, const std::string& name) {
    // Achievement progress joins the stored event queue instead of making a request of its own, so
    // it survives being offline and goes up with the next upload.
    CompleteAchievementSaveEvent payload(id, step, progress, name);
    LocalSaveDataEvent event(DataEventType::COMPLETE_ACHIEVEMENT, payload.ToJSON());
    // It asks for no upload of its own, and leaves one already asked for standing.
    DataSyncController* sync = DataSyncController::instance;
    if (!sync || !sync->AddNewEvent(event, sync->mustSendProgress))
        Log::Debug(kLog, "achievement progress " + std::to_string(id) + "/" + std::to_string(step) + " was not queued");
}

// Reports one achievement step directly, outside the event queue. The reply is only logged, so a
// failed request is not repeated from here.
Routine ServerManager::SendAchievementRoutine(int id, int step, int progress) {
    if (logEnabled)
        Log::Debug(kLog, "Send achievement with id " + std::to_string(id) + ", step " + std::to_string(step) +
                             ", progress " + std::to_string(progress));
    co_await LoginGate();
    if (!loggedIn) {
        if (logEnabled) Log::Debug(kLog, "mostrar ventana hay problemas y reintentar...");
        co_return;
    }
    WebForm form;
    form.AddField("achievement", std::to_string(id));
    form.AddField("step", std::to_string(step));
    form.AddField("progress", std::to_string(progress));
    auto request = Send(serverURL() + "achievement/" + CredentialSuffix(), &form,
                        serverURL() + "achievement/" + MaskedCredentialSuffix());
    co_await request;
    if (!logEnabled) co_return;
    Log::Debug(kLog, "SendAchievement response text:" + MaskSecrets(request->text()));
    if (!request->error().empty()) Log::Debug(kLog, "SendAchievement response error:" + request->error());
}

void ServerManager::SendPurchase() { StartCoroutine(SendPurchaseRoutine()); }

// Reports the purchase by a GET without a form; the id and credential in the path are all it says
// about the player.
Routine ServerManager::SendPurchaseRoutine() {
    co_await LoginGate();
    if (!loggedIn) co_return;
    auto request = Send(serverURL() + "purchase/" + CredentialSuffix(), nullptr,
                        serverURL() + "purchase/" + MaskedCredentialSuffix());
    co_await request;
    if (request->error().empty()) {
        // Set only when the request ended without an error, so a failed report leaves no mark of
        // having been sent.
        PlayerPrefs::SetInt("removeAdsServerSent", 1);
        if (logEnabled) Log::Debug(kLog, "SendPurchase response text:" + MaskSecrets(request->text()));
    } else if (logEnabled) {
        Log::Debug(kLog, "SendPurchase response text:" + MaskSecrets(request->text()));
        Log::Debug(kLog, "SendPurchase response error:" + request->error());
    }
    ++playerCount;
}

void ServerManager::SendVideo(int type, int net) { StartCoroutine(SendVideoRoutine(type, net)); }

Routine ServerManager::SendVideoRoutine(int type, int net) {
    co_await LoginGate();
    if (!loggedIn) {
        if (logEnabled) Log::Debug(kLog, "mostrar ventana hay problemas y reintentar...");
        co_return;
    }
    WebForm form;
    form.AddField("type", std::to_string(type));
    form.AddField("network", std::to_string(net));
    auto request = Send(serverURL() + "video/" + CredentialSuffix(), &form,
                        serverURL() + "video/" + MaskedCredentialSuffix());
    co_await request;
    // The reply changes nothing in the game, so without logging there is no more to do.
    if (!logEnabled) co_return;
    Log::Debug(kLog, "SendVideo response text:" + MaskSecrets(request->text()));
    if (!request->error().empty()) Log::Debug(kLog, "SendVideo response error:" + request->error());
}
