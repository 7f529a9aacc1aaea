#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A scripted HTTP server on 127.0.0.1 for the tests of web clients. It listens on a free port from
// construction to destruction, records every request it gets and answers each path by its script.
// Link test_support_http to use it.
class LocalHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        std::string contentType = "text/plain";
        int delayMs = 0;                  // waited before answering; cut short when the server stops
        bool closeWithoutAnswer = false;  // after the delay the connection is closed, nothing sent
        bool chunked = false;             // the body goes in chunks, with no Content-Length
    };
    struct Request {
        std::string method;
        std::string path;   // as sent, still encoded
        std::string query;  // as sent, without the "?"
        std::string contentType;
        std::string body;
        // The fields of a form body, decoded, in the order they were sent.
        std::vector<std::pair<std::string, std::string>> form;
    };

    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int port() const;
    // "http://127.0.0.1:<port>" followed by pathAndQuery.
    std::string Url(const std::string& pathAndQuery) const;
    // Adds a reply to the script of a path: its replies are used in order, the last one repeats.
    // A path without a script is answered 404.
    void Answer(const std::string& path, Reply reply);
    // The requests received so far, in arrival order.
    std::vector<Request> requests() const;

    // A port on 127.0.0.1 where nothing listens: bound to a free port, then closed.
    static int ClosedPort();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
