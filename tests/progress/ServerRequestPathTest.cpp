/*
 * Checks which texts may become part of a request path and which must be hidden in log text. The
 * plain tests call the static helpers directly with good and bad input. The fixture tests run the
 * client against a local server: replies are registered by path first, the client is then driven
 * until it settles, and the paths the server recorded are compared with the expected ones. Bad
 * values come in through login replies, stored preferences, the country lookup and the fan-art
 * list.
 */
#include <gtest/gtest.h>

#include "platform/storage/ProtectedStorage.h"
#include "progress/RequestPath.h"
#include "ServerWorld.h"

TEST(ServerRequestPathTest, CountryCodesAreTwoLowerCaseLetters) {
    struct Case {
        std::string code;
        bool ok;
    };
    // The accented letter is two bytes long, so a check of length alone would accept it. The last
    // case passes its length explicitly to keep the zero byte; a plain literal would end at "e"
    // and repeat the one-letter case.
    const Case cases[] = {{"es", true},  {"zz", true},   {"ES", false},      {"e", false},       {"esp", false},
                          {"", false},   {"e1", false},  {"../", false},     {"e/", false},      {"e%", false},
                          {"e ", false}, {"\xc3\xa9", false}, {std::string("e\0", 2), false}};
    for (const Case& c : cases) EXPECT_EQ(RequestPath::IsCountryCode(c.code), c.ok) << c.code;
    EXPECT_EQ(RequestPath::FlagAddress("https://geo.example", "es"), "https://geo.example/static/flags/es_64.png");
    // A refused code gives an empty address, not a shortened or escaped one, and so does an empty
    // base.
    EXPECT_EQ(RequestPath::FlagAddress("https://geo.example", "../admin"), "");
    EXPECT_EQ(RequestPath::FlagAddress("", "es"), "");
}

TEST(ServerRequestPathTest, FanArtNamesArePlainFileNames) {
    struct Case {
        std::string name;
        bool ok;
    };
    // The limits sit side by side: 128 characters pass and 129 fail. A dot is fine inside a name,
    // but not first and not doubled.
    const Case cases[] = {
        {"a.png", true},         {"Fan_Art-02.jpeg", true}, {"7", true},
        {"", false},             {".env", false},           {"../secret.png", false},
        {"a..png", false},       {"dir/a.png", false},      {"dir\\a.png", false},
        {"a.png?x=1", false},    {"a.png#top", false},      {"a b.png", false},
        {"%2e%2e", false},       {"-rf.png", false},        {"caf\xc3\xa9.png", false},
        {std::string(128, 'a'), true}, {std::string(129, 'a'), false},
    };
    for (const Case& c : cases) EXPECT_EQ(RequestPath::IsFanArtName(c.name), c.ok) << c.name;
    EXPECT_EQ(RequestPath::FanArtAddress("https://game.example", "a.png"), "https://game.example/assets/fanarts/a.png");
    EXPECT_EQ(RequestPath::FanArtAddress("https://game.example", "../../etc/passwd"), "");
}

TEST(ServerRequestPathTest, MaskSecretsHidesTheCredentialLinkCodesAndReceipts) {
    EXPECT_EQ(ServerManager::MaskSecrets(
                  R"({"hash":"h","token":"t","idtoken":"i","purchaseToken":"p","orderId":"o","coins":5})"),
              R"({"hash":"***","token":"***","idtoken":"***","purchaseToken":"***","orderId":"***","coins":5})");
}

class ServerRequestPathWorld : public ServerWorld {};

TEST_F(ServerRequestPathWorld, MaskSecretsHidesTheStoredCredentialInAnyText) {
    // The credential is found by its value here, since this text has no JSON key to go by, and
    // both occurrences must go.
    ProtectedStorage::Set("Zq-secret-77");
    EXPECT_EQ(ServerManager::MaskSecrets("POST /api/v3/saveprogress/12/Zq-secret-77 (Zq-secret-77)"),
              "POST /api/v3/saveprogress/12/*** (***)");
    ProtectedStorage::Clear();
    PlayerPrefs::SetString("hash", "old-clear-9");  // an old install's copy, not yet moved
    EXPECT_EQ(ServerManager::MaskSecrets("x old-clear-9 y"), "x *** y");
}

TEST_F(ServerRequestPathWorld, AServerCredentialThatLooksLikeAPathStaysOneSegment) {
    MakeManagers(false);
    LoginWith(R"({"id":"12","hash":"a/../b?c#d e"})");
    ASSERT_TRUE(client->loggedIn);
    // The slashes, question mark, hash sign and space are escaped while the dots stay, so "a/../b"
    // becomes "a%2F..%2Fb" and cannot split the path.
    const std::string purchase = "/api/v3/purchase/12/a%2F..%2Fb%3Fc%23d%20e";
    server.Answer(purchase, Json("ok"));
    client->SendPurchase();
    Settle();
    EXPECT_EQ(Paths(), (std::vector<std::string>{kRegister, purchase}));
    EXPECT_EQ(PlayerPrefs::GetInt("removeAdsServerSent"), 1);
}

TEST_F(ServerRequestPathWorld, AStoredPlayerIdThatIsNotAWholeNumberIsNotSent) {
    PlayerPrefs::SetString("playerid", "../../admin");
    ProtectedStorage::Set("cred");
    MakeManagers(false);
    // The refused id leaves its segment empty, hence the double slash; the credential is still
    // sent. The reply's numeric 7 then replaces the bad stored text.
    server.Answer("/api/v3/register//cred", Json(R"({"id":7})"));
    client->LoginToServer(false);
    Settle();
    EXPECT_EQ(Paths(), (std::vector<std::string>{"/api/v3/register//cred"}));
    EXPECT_EQ(PlayerPrefs::GetString("playerid"), "7");
}

TEST_F(ServerRequestPathWorld, HostileValuesFromTheServerNeverReachARequestPath) {
    MakeManagers(false);
    // The lookup goes to the same local server, so its requests also show up in Paths().
    UseGeoService(server.Url(""));
    // A lookup that names a hostile country: it is kept as data, but no flag path is made of it.
    server.Answer("/ipgeo", Json(R"({"country_name":"X","country_code2":"../../api/v3/unlink","continent_code":"EU"})"));
    LoginWith(R"({"id":"12","hash":"h"})");
    EXPECT_EQ(AdsManager::GetCountryCodeFromPrefs(), "../../api/v3/unlink");
    client->StartCoroutine(client->GetFlagTexture(AdsManager::GetCountryCodeFromPrefs()));
    // A fan-art list with names that try to leave the fan-art folder.
    server.Answer("/api/v2/getfanarts", Json(R"({"fanarts":["../../api/v3/unlink/12/h","ok.png"]})"));
    client->GetFanArts();
    Settle();
    for (const std::string& path : Paths()) {
        EXPECT_EQ(path.find(".."), std::string::npos) << path;
        EXPECT_EQ(path.find("unlink"), std::string::npos) << path;
    }
    EXPECT_EQ(ServerManager::FanArtPictureURL("../../api/v3/unlink/12/h"), "");
    EXPECT_EQ(ServerManager::FanArtPictureURL("ok.png"), server.Url("/assets/fanarts/ok.png"));
}
