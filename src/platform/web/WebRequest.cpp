/*
 * Carries one web request from set-up to result. Send configures a curl easy handle and hands it
 * to the WebSystem; while that drives the transfer, curl calls OnHeader and OnBody, and at the end
 * the system calls Finish, which picks the error text and decodes a picture. The handle holds raw
 * pointers to this object and its buffers, so each way of ending, destruction included, goes
 * through ReleaseTransfer.
 */
#include "platform/web/WebRequest.h"

#include <curl/curl.h>
#include <stb_image.h>

#include <cmath>

#include "platform/core/Log.h"
#include "platform/web/HostSettings.h"
#include "platform/web/WebSystem.h"

// curl may write up to CURL_ERROR_SIZE bytes into the buffer. The header gives a plain 256 because
// it does not include curl, so the sizes are compared here.
static_assert(CURL_ERROR_SIZE <= 256, "the error buffer of WebRequest is too small");

namespace {
constexpr const char* kClass = "WebRequest";

CURL* AsEasy(void* e) { return static_cast<CURL*>(e); }

// HostSettings keeps timeouts at 0.1 seconds or more, so the result is at least 100. It must not
// reach 0, which curl does not read as a time limit of zero.
long Millis(float seconds) { return std::lround(seconds * 1000.0f); }

// The address without its query or fragment, which may carry a key.
std::string DefaultLogPath(const std::string& url) {
    size_t cut = url.find_first_of("?#");
    return cut == std::string::npos ? url : url.substr(0, cut) + "?...";
}

// The reason may be empty, as HTTP/2 sends none; the text is then just "HTTP/1.1 404".
std::string StatusText(long status, const std::string& reason) {
    std::string text = "HTTP/1.1 " + std::to_string(status);
    if (!reason.empty()) text += " " + reason;
    return text;
}
}  // namespace

// logPath_ is built from url_, so url_ must stay declared before it in the class.
WebRequest::WebRequest(Method method, std::string url)
    : method_(method), url_(std::move(url)), logPath_(DefaultLogPath(url_)) {}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    // The constructor is private, which rules out make_shared.
    return std::shared_ptr<WebRequest>(new WebRequest(Method::Get, std::move(url)));
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, const WebForm& form) {
    auto request = std::shared_ptr<WebRequest>(new WebRequest(Method::Post, std::move(url)));
    request->postBody_ = form.Encode();
    return request;
}

std::shared_ptr<WebRequest> WebRequest::GetPicture(std::string url) { return GetPicture(std::move(url), PictureLimits{}); }

std::shared_ptr<WebRequest> WebRequest::GetPicture(std::string url, PictureLimits limits) {
    auto request = std::shared_ptr<WebRequest>(new WebRequest(Method::Get, std::move(url)));
    request->isPicture_ = true;
    request->limits_ = limits;
    return request;
}

WebRequest::~WebRequest() { ReleaseTransfer(); }

void WebRequest::SetLogPath(std::string masked) { logPath_ = std::move(masked); }

void WebRequest::Send() {
    // Abort and FailNow set done_, so a request ended before it was sent cannot be started
    // afterwards.
    if (sent_ || done_) {
        Log::Debug(kClass, "Send ignored: the request was already sent or aborted");
        return;
    }
    sent_ = true;
    Log::Debug(kClass, std::string(methodName()) + " " + logPath_);

    WebSystem* system = WebSystem::Current();
    if (!system) return FailNow("no web system is running");
    CURL* easy = curl_easy_init();
    if (!easy) return FailNow("the transfer could not be created");
    // Stored before any option is set, so that FailNow below frees the handle.
    easy_ = easy;

    const HostSettings& settings = HostSettings::Current();
    bool ok = curl_easy_setopt(easy, CURLOPT_URL, url_.c_str()) == CURLE_OK;
    ok &= curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
    ok &= curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
    ok &= curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
    ok &= curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Millis(settings.connectTimeout)) == CURLE_OK;
    ok &= curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Millis(settings.totalTimeout)) == CURLE_OK;
    // Keeps curl from using signals for its timeouts, which do not mix well with threads.
    ok &= curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
    ok &= curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, curlError_.data()) == CURLE_OK;
    // Lets WebSystem::OnFrameBegin get from a finished handle back to its request.
    ok &= curl_easy_setopt(easy, CURLOPT_PRIVATE, this) == CURLE_OK;
    ok &= curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebRequest::OnBody) == CURLE_OK;
    ok &= curl_easy_setopt(easy, CURLOPT_WRITEDATA, this) == CURLE_OK;
    ok &= curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &WebRequest::OnHeader) == CURLE_OK;
    ok &= curl_easy_setopt(easy, CURLOPT_HEADERDATA, this) == CURLE_OK;
    if (method_ == Method::Post) {
        ok &= curl_easy_setopt(easy, CURLOPT_POSTFIELDS, postBody_.c_str()) == CURLE_OK;
        ok &= curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(postBody_.size())) == CURLE_OK;
    }
    // An announced length past the cap stops the transfer before the body; OnBody counts the rest.
    if (std::size_t cap = byteCap()) ok &= curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(cap)) == CURLE_OK;
    if (!ok) return FailNow("the transfer could not be set up");
    if (!system->Add(this, easy)) return FailNow("the transfer could not be started");
    // Set only once Add has succeeded; after a failed Add, ReleaseTransfer frees the handle
    // without calling Remove.
    system_ = system;
}

std::size_t WebRequest::byteCap() const { return isPicture_ ? limits_.maxBytes : maxTextBytes_; }

// A finished request keeps its result, as Abort then does nothing.
void WebRequest::Abort() {
    if (done_) return;
    ReleaseTransfer();
    aborted_ = true;
    sent_ = true;
    done_ = true;
    error_ = "Request aborted";
    Log::Debug(kClass, std::string(methodName()) + " " + logPath_ + " aborted");
}

void WebRequest::FailNow(std::string error) {
    ReleaseTransfer();
    error_ = std::move(error);
    done_ = true;
    Log::Debug(kClass, std::string(methodName()) + " " + logPath_ + " failed: " + error_);
}

// The handle must leave the multi handle before it is cleaned up. Both pointers are cleared, so a
// second call, such as the destructor's after Finish, does nothing.
void WebRequest::ReleaseTransfer() {
    if (system_) system_->Remove(this, easy_);
    system_ = nullptr;
    if (easy_) curl_easy_cleanup(AsEasy(easy_));
    easy_ = nullptr;
}

void WebRequest::Finish(int curlCode) {
    // The system has already taken the transfer off its list.
    system_ = nullptr;
    // Read now, because ReleaseTransfer below frees the handle.
    curl_easy_getinfo(AsEasy(easy_), CURLINFO_RESPONSE_CODE, &status_);
    auto code = static_cast<CURLcode>(curlCode);
    // Tested first: when OnBody stops the transfer, curl reports only a write error, which would
    // hide the real reason.
    if (overByteCap_ || code == CURLE_FILESIZE_EXCEEDED) {
        error_ = std::string(isPicture_ ? "picture" : "reply") + " larger than " + std::to_string(byteCap()) + " bytes";
        body_.clear();
    } else if (code != CURLE_OK) {
        error_ = curlError_[0] ? std::string(curlError_.data()) : std::string(curl_easy_strerror(code));
    } else if (status_ >= 400 || (isPicture_ && (status_ < 200 || status_ > 299))) {
        // A text reply fails from 400 up, but a picture needs 200 to 299. curl is not told to
        // follow redirects, so a 302 ends a picture request with an error.
        error_ = StatusText(status_, reason_);
    }
    ReleaseTransfer();
    // Decode reports its own failures through error_, so done_ is set only after it.
    if (isPicture_ && error_.empty()) Decode();
    done_ = true;
    if (Log::IsEnabled(kClass)) {
        std::string line = std::string(methodName()) + " " + logPath_ + " -> " + std::to_string(status_);
        if (!error_.empty()) line += " error: " + error_;
        Log::Debug(kClass, line);
    }
}

void WebRequest::Decode() {
    const auto* bytes = reinterpret_cast<const stbi_uc*>(body_.data());
    // stb_image takes the length as an int, so a longer body is clamped.
    int length = body_.size() > size_t(INT32_MAX) ? INT32_MAX : int(body_.size());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(bytes, length, &width, &height, &channels)) {
        error_ = std::string("not a picture (") + stbi_failure_reason() + ")";
        return;
    }
    // The size comes from the header alone, so a small file that claims a huge picture is refused
    // before its pixels are allocated. The product is taken in 64 bits: 65536 x 65536 would not
    // fit in 32.
    if (width <= 0 || height <= 0 || std::uint64_t(width) * std::uint64_t(height) > limits_.maxPixels) {
        error_ = "picture of " + std::to_string(width) + "x" + std::to_string(height) + " is over " +
                 std::to_string(limits_.maxPixels) + " pixels";
        return;
    }
    // The final 4 asks for RGBA whatever the file holds; `channels` still receives the file's own
    // count.
    stbi_uc* rgba = stbi_load_from_memory(bytes, length, &width, &height, &channels, 4);
    if (!rgba) {
        error_ = std::string("picture could not be decoded (") + stbi_failure_reason() + ")";
        return;
    }
    // Copied into a vector, since stb_image's buffer has to go back through stbi_image_free.
    std::vector<std::uint8_t> pixels(rgba, rgba + size_t(width) * size_t(height) * 4);
    stbi_image_free(rgba);
    picture_ = std::make_shared<const Picture>(width, height, std::move(pixels));
}

std::size_t WebRequest::OnBody(char* data, std::size_t size, std::size_t count, void* self) {
    auto* request = static_cast<WebRequest*>(self);
    std::size_t n = size * count;
    std::size_t cap = request->byteCap();
    // A body of exactly the cap passes: with a cap of 10 and 8 bytes held, 2 more are taken and 3
    // stop the transfer. The chunk that goes over is not stored.
    if (cap && request->body_.size() + n > cap) {
        request->overByteCap_ = true;
        return 0;  // stops the transfer
    }
    request->body_.append(data, n);
    return n;
}

// Keeps the reason phrase of the last status line, for the error text of a failed status.
std::size_t WebRequest::OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
    auto* request = static_cast<WebRequest*>(self);
    std::size_t n = size * count;
    std::string_view line(data, n);
    if (line.starts_with("HTTP/")) {
        // Interim replies bring their own status line, so the old phrase is dropped each time.
        request->reason_.clear();
        size_t codeStart = line.find(' ');
        size_t reasonStart = codeStart == std::string_view::npos ? codeStart : line.find(' ', codeStart + 1);
        // In "HTTP/1.1 404 Not Found" the spaces are at 8 and 12, and the phrase starts at 13.
        // Without a second space it stays empty.
        if (reasonStart != std::string_view::npos) {
            std::string_view reason = line.substr(reasonStart + 1);
            while (!reason.empty() && (reason.back() == '\r' || reason.back() == '\n')) reason.remove_suffix(1);
            request->reason_ = reason;
        }
    }
    // Any other count would make curl end the transfer.
    return n;
}
