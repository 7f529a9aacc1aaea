/*
 * Serves scripted replies with httplib on a thread of its own and records what clients sent.
 * Impl::Handle notes the request and picks the path's next reply under the mutex, waits out the
 * delay with the mutex released, then answers or cuts the connection. The mutex guards the
 * scripts, counts, requests and stop flag, which the handlers share with the test's calls and the
 * destructor. The destructor wakes delayed handlers before it stops the server and joins the
 * thread.
 */
#include "support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <map>
#include <mutex>
#include <thread>

namespace {
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decodes on its own rather than with httplib's parser, which sorts the fields.
std::string DecodeComponent(std::string_view s) {
    // A percent sign without two hex digits after it stays as it is. "%2B" gives 2 * 16 + 11 = 43,
    // a plus sign, which does not then become a space because the output is not decoded again.
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() && HexValue(s[i + 1]) >= 0 && HexValue(s[i + 2]) >= 0) {
            out += char(HexValue(s[i + 1]) * 16 + HexValue(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Splits before decoding, so an encoded "&" or "=" stays inside its field. "a=1&b&c=x%20y" gives
// (a, 1), (b, empty) and (c, "x y"); a trailing "&" adds no field, while "&&" adds one with an
// empty name and value.
std::vector<std::pair<std::string, std::string>> DecodeForm(std::string_view body) {
    std::vector<std::pair<std::string, std::string>> fields;
    while (!body.empty()) {
        size_t amp = body.find('&');
        std::string_view pair = body.substr(0, amp);
        size_t eq = pair.find('=');
        fields.emplace_back(DecodeComponent(pair.substr(0, eq)),
                            eq == std::string_view::npos ? std::string() : DecodeComponent(pair.substr(eq + 1)));
        if (amp == std::string_view::npos) break;
        body.remove_prefix(amp + 1);
    }
    return fields;
}

int PortOf(const sockaddr_storage& a) {
    if (a.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(a).sin_port);
    if (a.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(a).sin6_port);
    return -1;
}

// httplib always answers a handled request, so the server's end of the connection is found among
// the process's sockets by its two ports and shut: the client then sees the connection close
// with nothing received.
void ShutConnection(const httplib::Request& req) {
    long maxFd = sysconf(_SC_OPEN_MAX);
    for (int fd = 0; fd < maxFd; ++fd) {
        sockaddr_storage local{}, peer{};
        socklen_t localLen = sizeof local, peerLen = sizeof peer;
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLen) != 0) continue;
        if (PortOf(local) != req.local_port) continue;
        // The listening socket shares the local port but has no peer, so it is passed over here.
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLen) != 0) continue;
        if (PortOf(peer) != req.remote_port) continue;
        // Shut down, not closed: the descriptor still belongs to httplib, and its number could be
        // reused under it.
        shutdown(fd, SHUT_RDWR);
        return;
    }
}
}  // namespace

struct LocalHttpServer::Impl {
    httplib::Server server;
    std::thread thread;
    int port = -1;
    mutable std::mutex mutex;
    std::condition_variable stopCv;
    bool stopping = false;
    std::map<std::string, std::vector<Reply>> scripts;
    std::map<std::string, size_t> served;
    std::vector<Request> requests;

    void Handle(const httplib::Request& req, httplib::Response& res) {
        Request record;
        record.method = req.method;
        size_t q = req.target.find('?');
        record.path = req.target.substr(0, q);
        if (q != std::string::npos) record.query = req.target.substr(q + 1);
        record.contentType = req.get_header_value("Content-Type");
        record.body = req.body;
        if (record.contentType.starts_with("application/x-www-form-urlencoded")) record.form = DecodeForm(req.body);

        Reply reply;
        reply.status = 404;
        {
            std::lock_guard lock(mutex);
            auto it = scripts.find(record.path);
            if (it != scripts.end() && !it->second.empty()) {
                size_t& n = served[record.path];
                // The index stops at the last reply: with two replies, successive requests use 0,
                // 1, 1 and so on. The reply is copied, so it can be used below without the mutex.
                reply = it->second[std::min(n, it->second.size() - 1)];
                ++n;
            }
            // Recorded before the delay, so a test can see a request whose answer is still held
            // back.
            requests.push_back(std::move(record));
        }
        if (reply.delayMs > 0) {
            std::unique_lock lock(mutex);
            // The wait gives the mutex up while it sleeps and tests the flag first, so a request
            // handled during the stop is not delayed.
            stopCv.wait_for(lock, std::chrono::milliseconds(reply.delayMs), [this] { return stopping; });
        }
        if (reply.closeWithoutAnswer) {
            ShutConnection(req);
            return;
        }
        res.status = reply.status;
        if (reply.chunked) {
            // httplib calls the provider after Handle has returned, so it owns a copy of the body.
            // A body of 2500 bytes goes out in pieces of 1024, 1024 and 452, and the call at
            // offset 2500 ends it.
            res.set_chunked_content_provider(reply.contentType,
                                             [body = reply.body](size_t offset, httplib::DataSink& sink) {
                                                 if (offset >= body.size()) {
                                                     sink.done();
                                                     return true;
                                                 }
                                                 size_t n = std::min<size_t>(1024, body.size() - offset);
                                                 return sink.write(body.data() + offset, n);
                                             });
        } else {
            res.set_content(reply.body, reply.contentType.c_str());
        }
    }
};

LocalHttpServer::LocalHttpServer() : impl_(std::make_unique<Impl>()) {
    // A client that gives up mid-answer must not kill the test program when the server writes on.
    std::signal(SIGPIPE, SIG_IGN);
    Impl* impl = impl_.get();
    auto handler = [impl](const httplib::Request& req, httplib::Response& res) { impl->Handle(req, res); };
    impl->server.Get(".*", handler);
    impl->server.Post(".*", handler);
    impl->server.set_keep_alive_timeout(1);
    // Bound here rather than on the thread, so the port is known when the constructor returns. A
    // failed bind gives a negative port, and the wait below is skipped.
    impl->port = impl->server.bind_to_any_port("127.0.0.1");
    impl->thread = std::thread([impl] { impl->server.listen_after_bind(); });
    // stop() does nothing to a server that is not running yet, so the destructor could wait for
    // ever on a thread that starts listening after it; the port itself already accepts.
    while (impl->port > 0 && !impl->server.is_running()) std::this_thread::yield();
}

LocalHttpServer::~LocalHttpServer() {
    {
        // Set under the mutex, so that a handler about to sleep cannot miss the wake-up.
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->stopCv.notify_all();
    impl_->server.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

int LocalHttpServer::port() const { return impl_->port; }

std::string LocalHttpServer::Url(const std::string& pathAndQuery) const {
    return "http://127.0.0.1:" + std::to_string(impl_->port) + pathAndQuery;
}

void LocalHttpServer::Answer(const std::string& path, Reply reply) {
    std::lock_guard lock(impl_->mutex);
    impl_->scripts[path].push_back(std::move(reply));
}

std::vector<LocalHttpServer::Request> LocalHttpServer::requests() const {
    // The list is copied under the mutex, because handlers may be adding to it.
    std::lock_guard lock(impl_->mutex);
    return impl_->requests;
}

int LocalHttpServer::ClosedPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose; getsockname has to read the chosen number before the socket
    // is closed.
    addr.sin_port = 0;
    int port = -1;
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
        socklen_t len = sizeof addr;
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0) port = ntohs(addr.sin_port);
    }
    close(fd);
    return port;
}
