/*
 * Runs WebRequest and WebSystem against a local HTTP server inside the test process. A test
 * registers replies by path, sends a request and steps frames until it is done, then checks
 * status, error and content, and often what the server received. The cases cover forms, failed
 * transfers, aborts, coroutines that wait on a request, log masking, and the size limits for text
 * and pictures. Replies must be registered before the request is sent, and a request only moves on
 * while frames are stepped.
 */
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstdint>
#include <functional>
#include <random>

#include "platform/core/Behaviour.h"
#include "platform/web/HostSettings.h"
#include "platform/web/WebRequest.h"
#include "platform/web/WebSystem.h"
#include "support/LocalHttpServer.h"
#include "support/TestWorld.h"

namespace {
using Reply = LocalHttpServer::Reply;

Reply Delayed(int ms) {
    Reply r;
    r.delayMs = ms;
    return r;
}
Reply HangUp() {
    Reply r;
    r.closeWithoutAnswer = true;
    return r;
}
// A chunked reply carries no Content-Length, so a size cap can only be noticed as the bytes come
// in.
Reply Chunked(std::string body, std::string contentType) {
    Reply r;
    r.body = std::move(body);
    r.contentType = std::move(contentType);
    r.chunked = true;
    return r;
}

class WebRequestTest : public TestWorld {
protected:

    // Frames wait on the sockets between them, so a reply is met without a clock.
    void RunUntil(const std::function<bool()>& done, int maxFrames = 2000) {
        // The condition is checked before each frame, so nothing is stepped once it holds. The
        // frame limit turns a request that never ends into a failed check instead of a hang.
        for (int i = 0; i < maxFrames && !done(); ++i) {
            web.WaitForActivity(50);
            Step();
        }
    }
    void RunUntilDone(const std::shared_ptr<WebRequest>& request) {
        RunUntil([&] { return request->isDone(); });
        // A failed ASSERT only leaves this helper. The calling test goes on, so Fetch still
        // returns the unfinished request.
        ASSERT_TRUE(request->isDone());
    }
    std::shared_ptr<WebRequest> Fetch(std::shared_ptr<WebRequest> request) {
        request->Send();
        RunUntilDone(request);
        return request;
    }
    // Starts from a copy of the current settings, so that only the total time-out changes. Call it
    // before sending the requests it is meant for.
    void UseTotalTimeout(float seconds) {
        HostSettings s = HostSettings::Current();
        s.totalTimeout = seconds;
        HostSettings::Set(s);
    }

    // Declared before the web system so that it outlives it: the system's end closes curl's pooled
    // connections, which the server would otherwise wait on when it stops.
    LocalHttpServer server;
    WebSystem& web = *runtime().web();
};

// The generator's sequence is fixed by the C++ standard, so a seed gives the same bytes on each
// run. Each byte is the low eight bits of one draw.
std::vector<std::uint8_t> MakePixels(int width, int height, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<std::uint8_t> rgba(size_t(width) * size_t(height) * 4);
    for (auto& b : rgba) b = std::uint8_t(rng());
    return rgba;
}

// Writes four channels with rows of width * 4 bytes. The callback appends, so the result is
// complete even if the encoder delivers it in pieces.
std::string MakePng(int width, int height, const std::vector<std::uint8_t>& rgba) {
    std::string png;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) { static_cast<std::string*>(context)->append(static_cast<char*>(data), size); },
        &png, width, height, 4, rgba.data(), width * 4);
    return png;
}

std::string MakePng(int width, int height) { return MakePng(width, height, MakePixels(width, height, 7)); }

// A real PNG whose header claims another size: only the header is read before the pixel check.
std::string PngClaiming(std::uint32_t width, std::uint32_t height) {
    std::string png = MakePng(4, 4);
    // In a PNG the width starts at byte 16 and the height at byte 20, after the signature, chunk
    // length and chunk name, each with the highest byte first. A width of 4000 is written as 00 00
    // 0F A0. The pixel data and the header's checksum stay those of the 4 x 4 picture.
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = char(width >> (24 - 8 * i));
        png[20 + i] = char(height >> (24 - 8 * i));
    }
    return png;
}

// Keeps only a weak pointer to its request; the strong one is a local of the coroutine. A test can
// therefore see whether ending the routine lets the request go.
class Downloader : public Behaviour {
public:
    std::string url;
    std::weak_ptr<WebRequest> request;
    std::string text, error;
    bool finished = false;

    Routine Download() {
        auto r = WebRequest::Get(url);
        request = r;
        r->Send();
        co_await r;
        // The results are copied out because the request may be freed once the routine ends. The
        // finished flag comes last, so whoever sees it set can read both strings.
        text = r->text();
        error = r->error();
        finished = true;
    }
};
}  // namespace

TEST_F(WebRequestTest, FormPostSendsEncodedFieldsInTheOrderAdded) {
    server.Answer("/api/v3/register/", {200, "{\"id\":7}"});
    WebForm form;
    form.AddField("device", "abc 1");
    form.AddField("name", "Zo\xC3\xAB & \"Bob\"");
    form.AddField("note", "a=b+c/d?e~._-");
    form.AddField("pais", "");

    auto r = Fetch(WebRequest::Post(server.Url("/api/v3/register/"), form));

    EXPECT_EQ(r->error(), "");
    EXPECT_EQ(r->responseCode(), 200);
    EXPECT_EQ(r->text(), "{\"id\":7}");
    auto got = server.requests();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "POST");
    EXPECT_EQ(got[0].contentType, "application/x-www-form-urlencoded");
    // Spaces become +, and the two UTF-8 bytes of the accented letter become %C3%AB. The empty
    // last field keeps its name and equals sign.
    EXPECT_EQ(got[0].body, "device=abc+1&name=Zo%C3%AB+%26+%22Bob%22&note=a%3Db%2Bc%2Fd%3Fe~._-&pais=");
    std::vector<std::pair<std::string, std::string>> expected = {
        {"device", "abc 1"}, {"name", "Zo\xC3\xAB & \"Bob\""}, {"note", "a=b+c/d?e~._-"}, {"pais", ""}};
    // The server's decoded fields must equal the original text, which checks the round trip as
    // well as the exact bytes above.
    EXPECT_EQ(got[0].form, expected);
}

TEST_F(WebRequestTest, GetReturnsTheBodyText) {
    server.Answer("/api/v2/getfanarts", {200, "{\"fanarts\":[\"a.png\"]}"});

    auto r = Fetch(WebRequest::Get(server.Url("/api/v2/getfanarts?apiKey=k")));

    EXPECT_EQ(r->error(), "");
    EXPECT_EQ(r->responseCode(), 200);
    EXPECT_EQ(r->text(), "{\"fanarts\":[\"a.png\"]}");
    auto got = server.requests();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "GET");
    EXPECT_EQ(got[0].path, "/api/v2/getfanarts");
    EXPECT_EQ(got[0].query, "apiKey=k");
}

TEST_F(WebRequestTest, StatusFromFourHundredIsAnErrorAndTheBodyIsKept) {
    // The 302 row shows that a plain GET hands the redirect back as its result, without error.
    // From 400 on the error is the status line, while the body stays readable.
    struct Case {
        int status;
        std::string error;
    } cases[] = {
        {200, ""},
        {204, ""},
        {302, ""},
        {400, "HTTP/1.1 400 Bad Request"},
        {404, "HTTP/1.1 404 Not Found"},
        {500, "HTTP/1.1 500 Internal Server Error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        std::string path = "/status/" + std::to_string(c.status);
        // A 204 reply has no body by definition, so none is registered or expected.
        std::string body = c.status == 204 ? "" : "body of " + std::to_string(c.status);
        server.Answer(path, {c.status, body});
        auto r = Fetch(WebRequest::Get(server.Url(path)));
        EXPECT_EQ(r->responseCode(), c.status);
        EXPECT_EQ(r->error(), c.error);
        EXPECT_EQ(r->text(), body);
    }
}

TEST_F(WebRequestTest, TransportFailuresEndWithAnErrorTextAndNoStatus) {
    // The limit of 0.3 s is far below the 5000 ms the slow reply is held back, so the time-out
    // comes first by a wide margin.
    UseTotalTimeout(0.3f);
    server.Answer("/slow", Delayed(5000));
    server.Answer("/hangup", HangUp());
    // The fragment is looked for inside the error text. An empty one is found in any string, so
    // the last row only requires that there is some error.
    struct Case {
        std::string name, url, fragment;
    } cases[] = {
        {"slow reply past the total time-out", server.Url("/slow"), "timed out"},
        {"nothing listening", "http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()) + "/", "connect"},
        {"connection closed without an answer", server.Url("/hangup"), "Empty reply"},
        {"protocol other than http and https", "ftp://127.0.0.1:" + std::to_string(server.port()) + "/", "ftp"},
        {"not an address", "::nonsense::", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = Fetch(WebRequest::Get(c.url));
        EXPECT_NE(r->error(), "");
        EXPECT_NE(r->error().find(c.fragment), std::string::npos) << r->error();
        // A status of 0 tells a transport failure from an HTTP error, which carries the server's
        // code.
        EXPECT_EQ(r->responseCode(), 0);
        EXPECT_EQ(r->text(), "");
    }
}

TEST_F(WebRequestTest, AbortEndsTheRequestAndFreesTheTransfer) {
    server.Answer("/slow", Delayed(5000));
    auto r = WebRequest::Get(server.Url("/slow"));
    r->Send();
    // Waits until the server has seen the request, so that the abort hits a transfer under way and
    // not one still waiting to start.
    RunUntil([&] { return !server.requests().empty(); });
    ASSERT_EQ(web.inFlight(), 1);

    r->Abort();

    EXPECT_TRUE(r->isDone());
    EXPECT_TRUE(r->isAborted());
    EXPECT_EQ(r->error(), "Request aborted");
    EXPECT_EQ(web.inFlight(), 0);
    // Further frames must not complete the request a second time or replace its error.
    Step(3);
    EXPECT_EQ(r->error(), "Request aborted");
}

TEST_F(WebRequestTest, WithoutAWebSystemARequestFailsAtOnce) {
    runtime().Detach(Runtime::Facility::Web);
    auto r = WebRequest::Get(server.Url("/"));
    r->Send();
    // No frame is stepped after Send: the failure must be there when the call returns, or code
    // waiting for it would wait forever.
    EXPECT_TRUE(r->isDone());
    EXPECT_NE(r->error(), "");
}

TEST_F(WebRequestTest, RoutineAwaitingARequestResumesInTheFrameItCompletes) {
    server.Answer("/ipgeo", {200, "{\"country_code2\":\"ES\"}"});
    auto* d = Make("lookup")->AddComponent<Downloader>();
    d->url = server.Url("/ipgeo");
    d->StartCoroutine("GetCountryCode", d->Download());
    // The routine has already run to its first wait inside StartCoroutine, so the request exists
    // before any frame is stepped.
    ASSERT_FALSE(d->request.expired());

    // The condition runs between frames. A request that is done while the routine has not finished
    // means the routine missed the frame of completion. Once the routine is over the weak pointer
    // may be empty, hence the check on r.
    bool resumedLate = false;
    RunUntil([&] {
        auto r = d->request.lock();
        if (r && r->isDone() && !d->finished) resumedLate = true;
        return d->finished;
    });

    EXPECT_TRUE(d->finished);
    EXPECT_FALSE(resumedLate);
    EXPECT_EQ(d->text, "{\"country_code2\":\"ES\"}");
    EXPECT_EQ(d->error, "");
}

TEST_F(WebRequestTest, StoppingTheRoutineReleasesAndAbortsItsRequest) {
    server.Answer("/slow", Delayed(5000));
    auto* d = Make("lookup")->AddComponent<Downloader>();
    d->url = server.Url("/slow");
    d->StartCoroutine("GetCountryCode", d->Download());
    RunUntil([&] { return !server.requests().empty(); });
    ASSERT_EQ(web.inFlight(), 1);

    d->StopAllCoroutines();

    // Stopping destroys the routine's local pointer, the last owner. Both checks hold without
    // another frame, so the release and the abort happen within the call.
    EXPECT_TRUE(d->request.expired());
    EXPECT_EQ(web.inFlight(), 0);
}

TEST_F(WebRequestTest, LogShowsMethodAndMaskedPathButNeverTheSecret) {
    server.Answer("/api/v3/register/7/s3cr3th4sh", {200, "{}"});
    server.Answer("/ipgeo", {200, "{}"});
    WebForm form;
    form.AddField("device", "d");
    auto post = WebRequest::Post(server.Url("/api/v3/register/7/s3cr3th4sh"), form);
    // Here the secret is part of the path, so the caller supplies a masked path before Send. The
    // GET needs none: its secret is in the query, which the log leaves out.
    post->SetLogPath("/api/v3/register/7/***");
    auto get = WebRequest::Get(server.Url("/ipgeo?apiKey=0123456789abcdef"));
    post->Send();
    get->Send();
    RunUntil([&] { return post->isDone() && get->isDone(); });
    ASSERT_EQ(post->error(), "");
    ASSERT_EQ(get->error(), "");

    EXPECT_TRUE(Logged("POST /api/v3/register/7/***"));
    EXPECT_TRUE(Logged("GET " + server.Url("/ipgeo")));
    // Goes through every line logged so far, not only the two expected ones, so a secret in a
    // completion message would be caught too.
    for (const auto& line : logLines()) {
        EXPECT_EQ(line.find("s3cr3th4sh"), std::string::npos) << line;
        EXPECT_EQ(line.find("0123456789abcdef"), std::string::npos) << line;
    }
}

TEST_F(WebRequestTest, PictureDownloadChecksStatusBytesAndPixelsBeforeDecoding) {
    std::string noisy = MakePng(64, 64);  // random pixels: the file cannot be smaller than the cap below
    // The caps are inclusive: a file of exactly noisy.size() bytes and 64 * 64 = 4096 pixels
    // arrives, while one less on either cap refuses it. Empty braces take the default limits,
    // which 4000 x 4000 = 16,000,000 pixels exceed. The 404 and 301 rows send a valid picture, so
    // only the status can be what refuses them.
    struct Case {
        std::string name;
        Reply reply;
        WebRequest::PictureLimits limits;
        std::string fragment;  // empty: the picture arrives
    } cases[] = {
        {"within every limit", {200, noisy, "image/png"}, {noisy.size(), 64 * 64}, ""},
        {"announced length past the byte cap", {200, noisy, "image/png"}, {noisy.size() - 1, 64 * 64}, "bytes"},
        {"unannounced length past the byte cap",
         Chunked(noisy, "image/png"),
         {noisy.size() - 1, 64 * 64},
         "bytes"},
        {"pixels past the cap", {200, noisy, "image/png"}, {noisy.size(), 64 * 64 - 1}, "pixels"},
        {"header claiming a huge picture", {200, PngClaiming(4000, 4000), "image/png"}, {}, "pixels"},
        {"failed status", {404, noisy, "image/png"}, {}, "HTTP/1.1 404"},
        {"redirect, not followed", {301, noisy, "image/png"}, {}, "HTTP/1.1 301"},
        {"not a picture", {200, "<html>hello</html>", "text/html"}, {}, "not a picture"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A path of its own for each row keeps one row's reply from answering another.
        std::string path = "/static/flags/" + std::to_string(n++) + "_64.png";
        server.Answer(path, c.reply);
        auto r = Fetch(WebRequest::GetPicture(server.Url(path), c.limits));
        if (c.fragment.empty()) {
            EXPECT_EQ(r->error(), "");
            ASSERT_NE(r->picture(), nullptr);
            EXPECT_EQ(r->picture()->width(), 64);
            EXPECT_EQ(r->picture()->height(), 64);
        } else {
            EXPECT_NE(r->error().find(c.fragment), std::string::npos) << r->error();
            EXPECT_EQ(r->picture(), nullptr);
        }
    }
}

TEST_F(WebRequestTest, ATextReplyPastItsCapEndsWithAnError) {
    const std::string body(1000, 'x');
    // A cap of 0 means no limit. With a body of 1000 bytes, a cap of 1000 lets it through and 999
    // refuses it, whether or not the length was announced.
    struct Case {
        std::string name;
        Reply reply;
        std::size_t cap;
        bool arrives;
    } cases[] = {
        {"no cap", {200, body}, 0, true},
        {"exactly the cap", {200, body}, body.size(), true},
        {"announced length past the cap", {200, body}, body.size() - 1, false},
        {"unannounced length past the cap", Chunked(body, "text/plain"), body.size() - 1, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = "/reply/" + std::to_string(n++);
        server.Answer(path, c.reply);
        auto request = WebRequest::Get(server.Url(path));
        // Set before Fetch, which sends the request at once.
        request->SetMaxTextBytes(c.cap);
        auto r = Fetch(request);
        if (c.arrives) {
            EXPECT_EQ(r->error(), "");
            EXPECT_EQ(r->text(), body);
        } else {
            EXPECT_EQ(r->error(), "reply larger than " + std::to_string(c.cap) + " bytes");
            // What arrived before the cap was passed is dropped, so the caller never sees a
            // cut-off text.
            EXPECT_EQ(r->text(), "");
        }
    }
}

TEST_F(WebRequestTest, PictureKeepsItsPixelsRowsFromTheTop) {
    // Width and height differ, so swapped sizes would show. Comparing all 3 * 2 * 4 = 24 random
    // bytes also catches flipped rows, swapped channels or colours changed by alpha.
    std::vector<std::uint8_t> rgba = MakePixels(3, 2, 11);
    server.Answer("/flag.png", {200, MakePng(3, 2, rgba), "image/png"});

    auto r = Fetch(WebRequest::GetPicture(server.Url("/flag.png")));

    ASSERT_NE(r->picture(), nullptr) << r->error();
    EXPECT_EQ(r->picture()->width(), 3);
    EXPECT_EQ(r->picture()->height(), 2);
    EXPECT_EQ(r->picture()->pixels(), rgba);
}

// Keeps no reference to the web system, unlike the fixture above, because its test destroys that
// system.
class WebSystemTest : public TestWorld {
protected:
    LocalHttpServer server;
};

TEST_F(WebSystemTest, EndingTheSystemAbortsTheRequestsInFlight) {
    server.Answer("/slow", Delayed(5000));
    WebSystem* web = runtime().web();
    auto r = WebRequest::Get(server.Url("/slow"));
    r->Send();
    // Steps until the server has the request, so that there is a transfer in flight to abort.
    for (int i = 0; i < 2000 && server.requests().empty(); ++i) {
        web->WaitForActivity(50);
        Step();
    }
    ASSERT_FALSE(server.requests().empty());

    runtime().Destroy(Runtime::Facility::Web);

    // The test still holds the request, which must stay readable after the system that carried it
    // has gone.
    EXPECT_TRUE(r->isDone());
    EXPECT_TRUE(r->isAborted());
}
