#include "platform/services/LocalGameServices.h"

#include <memory>
#include <optional>

#include "ServiceFixture.h"
#include "platform/device/DataFiles.h"
#include "platform/web/HostSettings.h"

namespace {
class LocalGameServicesTest : public ServiceFixture {
protected:
    // A start of the game: a new client over the same account file.
    LocalGameServices& Start(bool failSignIn = false) {
        LocalGameServices::Options o;
        o.accountPath = tmp.File("account.json");
        o.userName = "Ana";
        o.failSignIn = failSignIn;
        // The new client is built before the assignment destroys the old one, so it sees only what
        // the old one had already written to the account file.
        client = std::make_unique<LocalGameServices>(o);
        Register(*client);
        GameServicesClient::Configuration c;
        // Both codes are requested because the sign-in test expects ServerAuthCode and IdToken to
        // be filled.
        c.requestIdToken = true;
        c.requestServerAuthCode = true;
        client->Initialize(c);
        return *client;
    }
    // Returns an empty optional when no answer came, which equals neither true nor false, so a
    // missing answer fails either comparison.
    std::optional<bool> SignIn() {
        std::optional<bool> result;
        client->Authenticate([&result](bool ok) { result = ok; });
        // This tests whether the optional holds a value, not the value itself. An early answer of
        // false would fail here too.
        EXPECT_FALSE(result) << "the answer comes at the next frame";
        Step();
        return result;
    }

    std::unique_ptr<LocalGameServices> client;
};

TEST_F(LocalGameServicesTest, SignInMakesALocalAccountThatStaysSignedIn) {
    Start();
    EXPECT_FALSE(client->IsAuthenticated());
    EXPECT_EQ(client->UserId(), "");
    ASSERT_EQ(SignIn(), true);
    EXPECT_TRUE(client->IsAuthenticated());
    std::string id = client->UserId();
    // rfind with position 0 can match only at the very start, so a result of 0 means that the id
    // begins with the prefix.
    EXPECT_EQ(id.rfind("local-", 0), 0u);
    EXPECT_EQ(client->UserName(), "Ana");
    EXPECT_FALSE(client->ServerAuthCode().empty());
    EXPECT_FALSE(client->IdToken().empty());
    EXPECT_EQ(ModeOf(tmp.File("account.json")), 0600u);
    std::string code = client->ServerAuthCode();
    EXPECT_EQ(TempFolder::Read(tmp.File("account.json")).find(code), std::string::npos)
        << "the link codes are never stored";

    Start();
    EXPECT_TRUE(client->IsAuthenticated()) << "signed in again at the next start";
    EXPECT_EQ(client->UserId(), id);

    client->SignOut();
    EXPECT_FALSE(client->IsAuthenticated());
    EXPECT_EQ(client->ServerAuthCode(), "");
    Start();
    EXPECT_FALSE(client->IsAuthenticated()) << "a sign-out holds across starts";
    ASSERT_EQ(SignIn(), true);
    EXPECT_EQ(client->UserId(), id) << "the same account signs in again";
}

TEST_F(LocalGameServicesTest, SettingMakesSignInFail) {
    Start(true);
    EXPECT_EQ(SignIn(), false);
    EXPECT_FALSE(client->IsAuthenticated());
    EXPECT_EQ(client->UserId(), "");
    EXPECT_EQ(client->UserName(), "");
    // A refused sign-in must leave no account behind, or the next start could find one and count
    // as signed in.
    EXPECT_FALSE(DataFiles::Exists(tmp.File("account.json")));
}

TEST_F(LocalGameServicesTest, SettingsChooseTheOutcome) {
    struct Case {
        const char* setting;
        bool fail, error;
    };
    // The unknown word "no" must be logged as an error and fall back to a sign-in that succeeds.
    const Case cases[] = {{"succeed", false, false}, {"fail", true, false}, {"no", false, true}};
    for (const Case& c : cases) {
        HostSettings s;
        s.signInOutcome = c.setting;
        HostSettings::Set(s);
        // Log lines of earlier cases are still there, so the check looks for growth and not for a
        // fixed count.
        size_t before = logLines().size();
        EXPECT_EQ(LocalGameServices::OptionsFromSettings().failSignIn, c.fail) << c.setting;
        EXPECT_EQ(logLines().size() > before, c.error) << c.setting;
    }
}

TEST_F(LocalGameServicesTest, SignInBeforeInitialisationFails) {
    LocalGameServices::Options o;
    o.accountPath = tmp.File("account.json");
    // Built by hand because Start would call Initialize, the step this test leaves out.
    client = std::make_unique<LocalGameServices>(o);
    Register(*client);
    EXPECT_EQ(SignIn(), false);
}

TEST_F(LocalGameServicesTest, UnreadableAccountFileStartsSignedOut) {
    // JSON cut off in the middle counts as no account, and it must not block a new sign-in.
    TempFolder::Write(tmp.File("account.json"), "{\"id\":");
    Start();
    EXPECT_FALSE(client->IsAuthenticated());
    EXPECT_EQ(SignIn(), true);
}
}  // namespace
