/*
 * Drives the transfers in flight through one curl multi handle. A request enters through Add and
 * leaves through Remove, or OnFrameBegin takes it out and calls its Finish. The list holds raw
 * pointers and owns nothing, so a request must be off it before it is destroyed; its
 * ReleaseTransfer sees to that.
 */
#include "platform/web/WebSystem.h"

#include <curl/curl.h>

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/web/WebRequest.h"

namespace {
constexpr const char* kClass = "WebSystem";

CURLM* AsMulti(void* m) { return static_cast<CURLM*>(m); }

// curl's process-wide set-up, once, on the main thread before the first transfer.
bool GlobalInit() {
    static const bool ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ok;
}
}  // namespace

WebSystem::WebSystem() {
    if (!GlobalInit()) {
        Log::Error(kClass, "curl could not be initialised; every web request will fail");
        return;
    }
    multi_ = curl_multi_init();
    if (!multi_) Log::Error(kClass, "curl could not be initialised; every web request will fail");
}

WebSystem::~WebSystem() {
    // Abort calls Remove, which erases from inFlight_, so the loop runs over a copy.
    std::vector<WebRequest*> requests = inFlight_;
    for (WebRequest* r : requests) r->Abort();
    inFlight_.clear();
    // Closes the pooled connections too, so a server is not left waiting on them.
    if (multi_) curl_multi_cleanup(AsMulti(multi_));
}

WebSystem* WebSystem::Current() {
    Engine* engine = Engine::Instance();
    return engine ? engine->facilities().web : nullptr;
}

void WebSystem::OnFrameBegin(float) {
    if (!multi_ || inFlight_.empty()) return;
    int running = 0;
    CURLMcode rc = curl_multi_perform(AsMulti(multi_), &running);
    if (rc != CURLM_OK) Log::Debug(kClass, std::string("curl_multi_perform: ") + curl_multi_strerror(rc));
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(AsMulti(multi_), &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        CURL* easy = msg->easy_handle;
        // Copied out now, because curl's message is no longer valid once the handle is removed.
        CURLcode result = msg->data.result;
        char* priv = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &priv);
        auto* request = reinterpret_cast<WebRequest*>(priv);
        // Has to come before Finish, which frees the easy handle.
        curl_multi_remove_handle(AsMulti(multi_), easy);
        std::erase(inFlight_, request);
        if (request) request->Finish(static_cast<int>(result));
    }
}

void WebSystem::WaitForActivity(int maxMs) {
    if (!multi_ || inFlight_.empty()) return;
    curl_multi_poll(AsMulti(multi_), nullptr, 0, std::max(0, maxMs), nullptr);
}

bool WebSystem::Add(WebRequest* request, void* transfer) {
    // Without a multi handle, Send ends the request with an error text.
    if (!multi_) return false;
    if (curl_multi_add_handle(AsMulti(multi_), static_cast<CURL*>(transfer)) != CURLM_OK) return false;
    // Listed only after curl has accepted the handle, so a refused transfer leaves no entry
    // behind.
    inFlight_.push_back(request);
    return true;
}

void WebSystem::Remove(WebRequest* request, void* transfer) {
    if (multi_ && transfer) curl_multi_remove_handle(AsMulti(multi_), static_cast<CURL*>(transfer));
    std::erase(inFlight_, request);
}
