/*
 * Drives HostSettings through its static Load, Set and Current calls and checks what ends up in
 * force. Each test writes a settings.ini below a temporary XDG_CONFIG_HOME, sets environment
 * variables where it needs them, calls Load, then reads Current and the log lines kept by the test
 * world. The order matters: file and variables must be in place before Load. Set is held to the
 * same rules for addresses, time-outs and the store key path.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "platform/web/HostSettings.h"
#include "support/TestWorld.h"

namespace {
// Each name here is saved and put back. The constructor clears only the last three, because the
// first is pointed at the temporary folder.
const char* const kVariables[] = {"XDG_CONFIG_HOME", "CLOISTER_SERVER_URL", "CLOISTER_GEO_URL",
                                  "CLOISTER_GEO_KEY"};

// A config folder of the test's own, and an environment without the game's variables; both are
// put back as they were afterwards.
class HostSettingsTest : public TestWorld {
protected:
    HostSettingsTest() {
        // An unset variable is saved as nullopt, apart from one set to empty text, because Load
        // treats the two differently. Both else branches in this class belong to the inner if.
        for (const char* name : kVariables)
            if (const char* v = getenv(name)) saved_[name] = v;
            else saved_[name] = std::nullopt;
        // mkdtemp writes the folder's final name over the X's, so the pattern must be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/cloister-settings-XXXXXX";
        folder_ = mkdtemp(pattern);
        setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
        for (const char* name : {"CLOISTER_SERVER_URL", "CLOISTER_GEO_URL", "CLOISTER_GEO_KEY"}) unsetenv(name);
    }
    ~HostSettingsTest() override {
        for (const auto& [name, value] : saved_)
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        // With an error code, a folder that cannot be removed does not throw out of the
        // destructor, which would end the whole test run.
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    // The temporary stream closes at the end of its statement, so the text is on disk before Load
    // reads it. Opening it truncates the file, so a test can write new settings again and again.
    void WriteSettings(const std::string& text) {
        std::filesystem::create_directories(folder_ + "/cloister");
        std::ofstream(folder_ + "/cloister/settings.ini") << text;
    }
    // Counts lines and not occurrences, so a result of 1 shows both that the message came and that
    // it was not repeated.
    int LinesContaining(const std::string& fragment) const {
        int n = 0;
        for (const auto& l : logLines()) n += l.find(fragment) != std::string::npos;
        return n;
    }

    std::string folder_;

private:
    std::map<std::string, std::optional<std::string>> saved_;
};
}  // namespace

TEST_F(HostSettingsTest, WithoutFileOrEnvironmentTheGameIsOfflineWithTheShippedKey) {
    HostSettings::Load();
    const HostSettings& s = HostSettings::Current();
    EXPECT_EQ(s.serverUrl, "");
    EXPECT_EQ(s.geoUrl, "");
    EXPECT_EQ(s.geoKey, "5d0e7b13c92f4a68b1e0d7c43f9a2e61");
    EXPECT_FLOAT_EQ(s.connectTimeout, 10.0f);
    EXPECT_FLOAT_EQ(s.totalTimeout, 30.0f);
}

TEST_F(HostSettingsTest, ReadsKeyValueLinesWithCommentsAndSpaces) {
    // Mixes CRLF and LF endings, an empty line, a leading tab and uneven spaces around the equals
    // sign. The server address also ends in a slash followed by spaces; both are gone from the
    // value expected below.
    WriteSettings(
        "# hosts of this install\r\n"
        "\n"
        "  server_url =  https://game.example.com/  \r\n"
        "geo_url=https://geo.example.com\n"
        "\tgeo_key = 00112233445566778899aabbccddeeff\n"
        "connect_timeout = 2.5\n"
        "total_timeout = 12\n"
        "store_public_key = /keys/store.pem\n"
        "store_outcome = pending\n"
        "sign_in_outcome = fail\n");

    HostSettings::Load();

    const HostSettings& s = HostSettings::Current();
    EXPECT_EQ(s.serverUrl, "https://game.example.com");
    EXPECT_EQ(s.geoUrl, "https://geo.example.com");
    EXPECT_EQ(s.geoKey, "00112233445566778899aabbccddeeff");
    EXPECT_FLOAT_EQ(s.connectTimeout, 2.5f);
    EXPECT_FLOAT_EQ(s.totalTimeout, 12.0f);
    EXPECT_EQ(s.storePublicKey, "/keys/store.pem");
    EXPECT_EQ(s.storeOutcome, "pending");
    EXPECT_EQ(s.signInOutcome, "fail");
}

TEST_F(HostSettingsTest, EnvironmentOverridesTheFile) {
    WriteSettings(
        "server_url = https://file.example.com\n"
        "geo_url = https://geo-file.example.com\n"
        "geo_key = filekey\n");
    // Plain http passes here because the host is a loopback address. No variable is set for the
    // geo address, so the file's value must survive: the override works key by key.
    setenv("CLOISTER_SERVER_URL", "http://127.0.0.1:8080", 1);
    setenv("CLOISTER_GEO_KEY", "envkey", 1);

    HostSettings::Load();

    EXPECT_EQ(HostSettings::Current().serverUrl, "http://127.0.0.1:8080");
    EXPECT_EQ(HostSettings::Current().geoUrl, "https://geo-file.example.com");
    EXPECT_EQ(HostSettings::Current().geoKey, "envkey");

    // A variable that is set but empty switches the server off.
    setenv("CLOISTER_SERVER_URL", "", 1);
    // The file still names a server, so the empty result shows that an empty variable overrides it
    // and does not count as unset.
    HostSettings::Load();
    EXPECT_EQ(HostSettings::Current().serverUrl, "");
}

TEST_F(HostSettingsTest, MalformedLinesAreIgnoredWithALogLineEach) {
    WriteSettings(
        "server_url = https://game.example.com\n"
        "geo_key ffeeddccbbaa99887766554433221100\n"
        "= https://nameless.example.com\n"
        "colour = blue\n"
        "connect_timeout = soon\n"
        "total_timeout = -1\n"
        "geo_url = https://geo.example.com\n");

    HostSettings::Load();

    const HostSettings& s = HostSettings::Current();
    EXPECT_EQ(s.serverUrl, "https://game.example.com");
    EXPECT_EQ(s.geoUrl, "https://geo.example.com");
    EXPECT_EQ(s.geoKey, "5d0e7b13c92f4a68b1e0d7c43f9a2e61");
    EXPECT_FLOAT_EQ(s.connectTimeout, 10.0f);
    EXPECT_FLOAT_EQ(s.totalTimeout, 30.0f);
    for (int line : {2, 3, 4, 5, 6}) EXPECT_EQ(LinesContaining("line " + std::to_string(line)), 1) << line;
    EXPECT_EQ(LinesContaining("line 1"), 0);
    EXPECT_EQ(LinesContaining("line 7"), 0);
    EXPECT_EQ(LinesContaining("ffeeddccbbaa99887766554433221100"), 0);
}

TEST_F(HostSettingsTest, AddressesMustBeHttpsExceptToThisMachine) {
    struct Case {
        const char* address;
        bool allowed;
    } cases[] = {
        {"https://game.example.com", true},
        {"HTTPS://game.example.com:8443/base", true},
        {"https://10.1.2.3", true},
        {"http://game.example.com", false},
        {"http://10.1.2.3", false},
        {"http://127.0.0.1", true},
        {"http://127.255.3.4:8080/api", true},
        {"http://128.0.0.1", false},
        {"http://0177.0.0.1", false},
        {"http://127.1", false},
        {"http://127.0.0.256", false},
        {"http://localhost:3000", true},
        {"HTTP://LocalHost/", true},
        {"http://[::1]:9000/x", true},
        {"http://[::2]", false},
        {"http://::1", false},
        {"http://127.0.0.1.example.com", false},
        {"http://localhost.example.com", false},
        {"http://localhost@evil.example.com", false},
        {"http://127.0.0.1:80@evil.example.com/", false},
        {"http://evil.example.com#@127.0.0.1", false},
        {"http://127.0.0.1\\@evil.example.com", false},
        {"http://127.0.0.1:80x", false},
        {"http://127.0.0.1:", false},
        {"https://", false},
        {"https:///path", false},
        {"ftp://127.0.0.1", false},
        {"file:///etc/passwd", false},
        {"127.0.0.1:8080", false},
        {"https://game.example.com/a b", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(HostSettings::IsAllowedAddress(c.address), c.allowed) << c.address;
}

TEST_F(HostSettingsTest, RefusedAddressIsLeftEmptyWithOneClearLine) {
    WriteSettings(
        "server_url = http://game.example.com\n"
        "geo_url = https://geo.example.com\n");
    // The file's geo address is valid, yet the result is empty: a refused variable does not fall
    // back to the file. The log names the source of each refusal, the file's key or the variable.
    setenv("CLOISTER_GEO_URL", "http://10.0.0.1", 1);

    HostSettings::Load();

    EXPECT_EQ(HostSettings::Current().serverUrl, "");
    EXPECT_EQ(HostSettings::Current().geoUrl, "");
    EXPECT_EQ(LinesContaining("server_url refused"), 1);
    EXPECT_EQ(LinesContaining("CLOISTER_GEO_URL refused"), 1);
}

TEST_F(HostSettingsTest, SetChecksAddressesAsLoadDoes) {
    // Set also trims the final slash, and empties a refused address without rejecting the rest of
    // the settings.
    HostSettings s;
    s.serverUrl = "http://127.0.0.1:8080/";
    s.geoUrl = "http://geo.example.com";
    HostSettings::Set(s);

    EXPECT_EQ(HostSettings::Current().serverUrl, "http://127.0.0.1:8080");
    EXPECT_EQ(HostSettings::Current().geoUrl, "");
}


namespace {

// A timeout is kept only from 0.1 s to 600 s; outside, the line is refused and the default stays.
TEST_F(HostSettingsTest, TimeoutsOutsideTheSaneRangeAreRefused) {
    // Both ends are inclusive, with 0.09 and 600.5 just outside. The nan row matters because every
    // ordered comparison with it is false, so a test for "too small or too large" alone would let
    // it through.
    struct Case {
        const char* value;
        bool kept;
    } cases[] = {{"0.1", true}, {"0.09", false}, {"600", true}, {"600.5", false}, {"1e30", false},
                 {"0", false},  {"inf", false},  {"nan", false}, {"45", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        WriteSettings(std::string("connect_timeout = ") + c.value + "\ntotal_timeout = " + c.value + "\n");
        HostSettings::Load();
        const float expected = c.kept ? std::stof(c.value) : 0.0f;
        EXPECT_FLOAT_EQ(HostSettings::Current().connectTimeout, c.kept ? expected : 10.0f);
        EXPECT_FLOAT_EQ(HostSettings::Current().totalTimeout, c.kept ? expected : 30.0f);
    }
    // The last row left both time-outs at 45, so 10 and 30 here show that Set puts in the defaults
    // and does not keep the earlier values.
    HostSettings far;
    far.connectTimeout = 1e30f;
    far.totalTimeout = 0.01f;
    HostSettings::Set(far);
    EXPECT_FLOAT_EQ(HostSettings::Current().connectTimeout, 10.0f);
    EXPECT_FLOAT_EQ(HostSettings::Current().totalTimeout, 30.0f);
}

// The receipts' key names one file wherever the game was started: a relative path is refused, and the
// data folder's key is used.
TEST_F(HostSettingsTest, ARelativeStoreKeyPathIsRefused) {
    for (const char* path : {"store.pem", "../store.pem", "./keys/store.pem"}) {
        SCOPED_TRACE(path);
        WriteSettings(std::string("store_public_key = ") + path + "\n");
        HostSettings::Load();
        EXPECT_EQ(HostSettings::Current().storePublicKey, "");
    }
    // The log gathers over the whole test: three loads, one line each. The count is taken before
    // Set is given another relative path.
    EXPECT_EQ(LinesContaining("store_public_key refused: it must be an absolute path"), 3);
    WriteSettings("store_public_key = /keys/store.pem\n");
    HostSettings::Load();
    EXPECT_EQ(HostSettings::Current().storePublicKey, "/keys/store.pem");
    // The absolute path loaded just before is still in force, so the empty result shows that a
    // refused path clears the old one.
    HostSettings relative;
    relative.storePublicKey = "keys/store.pem";
    HostSettings::Set(relative);
    EXPECT_EQ(HostSettings::Current().storePublicKey, "");
}

}  // namespace
