#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/web/Picture.h"
#include "platform/web/WebForm.h"

class WebSystem;

// One web request: a GET, a form POST or a picture download, over http or https with the peer's
// certificate verified. Make it, Send() it, then await it from a routine (`co_await request`) or
// poll isDone(); the web system finishes it at the start of a frame. It ends with an error text
// when the transport fails (no connection, the time-outs of HostSettings, a refused protocol), when
// the server answers with a status of 400 or more ("HTTP/1.1 500 Internal Server Error"; the body
// is kept), when a text reply passes the cap set on it, and for a picture when a limit or the
// decoding fails. Releasing the last reference to a request in flight aborts it.
class WebRequest {
public:
    enum class Method { Get, Post };
    // Limits of a picture download. Bytes are counted while downloading (the transfer stops past
    // the cap); the pixel count is read from the picture's header before anything is decoded.
    struct PictureLimits {
        std::size_t maxBytes = 8u << 20;
        std::uint64_t maxPixels = 2048ull * 2048ull;
    };

    static std::shared_ptr<WebRequest> Get(std::string url);
    static std::shared_ptr<WebRequest> Post(std::string url, const WebForm& form);
    static std::shared_ptr<WebRequest> GetPicture(std::string url);
    static std::shared_ptr<WebRequest> GetPicture(std::string url, PictureLimits limits);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // What the debug log shows in place of the address: callers put a masked form here when the
    // address holds a secret. Without it the log shows the address without its query.
    void SetLogPath(std::string masked);
    // Caps the body of a text reply: past `maxBytes` the transfer stops while the body arrives and the
    // request ends with an error text. 0 (the default) leaves text replies uncapped. Before Send().
    void SetMaxTextBytes(std::size_t maxBytes) { maxTextBytes_ = maxBytes; }
    // Starts the transfer on the engine's web system. Without one, or when the transfer cannot be
    // set up, the request is done at once with an error text.
    void Send();
    // Stops the transfer; the request is done with the error text "Request aborted".
    void Abort();
    // Ends the request at once with this error text, without (or instead of) a transfer.
    void FailNow(std::string error);

    bool isDone() const { return done_; }
    bool isAborted() const { return aborted_; }
    // The HTTP status, 0 when no answer arrived.
    long responseCode() const { return status_; }
    // The body as received (bytes, for a picture).
    const std::string& text() const { return body_; }
    // Empty when the request succeeded.
    const std::string& error() const { return error_; }
    // The decoded picture of a picture download that succeeded, else null.
    const std::shared_ptr<const Picture>& picture() const { return picture_; }

    Method method() const { return method_; }
    const std::string& url() const { return url_; }

private:
    friend class WebSystem;
    WebRequest(Method method, std::string url);
    // Called by the web system when curl has finished the transfer with this result code.
    void Finish(int curlCode);
    void Decode();
    // The byte cap of the body in force, 0 for none.
    std::size_t byteCap() const;
    void ReleaseTransfer();
    const char* methodName() const { return method_ == Method::Post ? "POST" : "GET"; }
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self);

    Method method_;
    std::string url_;
    std::string logPath_;
    std::string postBody_;  // must outlive the transfer: curl does not copy it
    bool isPicture_ = false;
    PictureLimits limits_;
    std::size_t maxTextBytes_ = 0;

    void* easy_ = nullptr;          // the curl transfer, while in flight
    WebSystem* system_ = nullptr;   // the system running it, while in flight
    std::array<char, 256> curlError_{};
    bool sent_ = false;
    bool done_ = false;
    bool aborted_ = false;
    bool overByteCap_ = false;
    long status_ = 0;
    std::string reason_;  // the status line's reason phrase
    std::string body_;
    std::string error_;
    std::shared_ptr<const Picture> picture_;
};
