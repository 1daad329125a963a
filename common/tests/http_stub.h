#pragma once
// A plain HTTP server on 127.0.0.1 for the tests: answers each request with
// what the handler returns and records the requests.
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace common::testing {

struct HttpRequest {
    std::string method, path, headers, body;
};
struct HttpReply {
    int status = 200;
    std::string contentType = "text/xml; charset=utf-8";
    std::string body;
};

class HttpStub {
public:
    explicit HttpStub(std::function<HttpReply(const HttpRequest&)> handler);
    ~HttpStub();
    std::string Url(const std::string& path = "/") const;
    std::vector<HttpRequest> Requests();

private:
    void Loop();
    void Serve(int fd);

    std::function<HttpReply(const HttpRequest&)> handler_;
    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::mutex m_;
    std::vector<HttpRequest> requests_;
    std::thread thread_;
};

}  // namespace common::testing
