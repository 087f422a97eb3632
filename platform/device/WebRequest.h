#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

// One HTTP HEAD request on a real socket, run off the main loop with a
// time-out over resolving, connecting, sending and reading the status line.
// Only plain "http://host[:port]/path" addresses are sent; anything else is
// a connection error at once. Poll Done() from a routine; the request may be
// dropped at any time (the worker finishes on its own).
class WebRequest {
public:
    enum class Result { InProgress, Success, ConnectionError, ProtocolError };

    static std::unique_ptr<WebRequest> Head(std::string_view url, double timeoutSeconds);
    ~WebRequest();

    bool Done() const;
    Result GetResult() const;
    int StatusCode() const;

    struct Shared;

private:
    explicit WebRequest(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}
    std::shared_ptr<Shared> shared_;
};

}  // namespace Engine
