/*
 * Sends one HTTP HEAD request from a detached thread and publishes the outcome through two atomics
 * that the caller polls. Head parses the address first, and only an accepted one gets a thread,
 * where Run resolves, connects, sends and reads up to the first line end. The WebRequest and its
 * thread share one Shared block, and whichever lets go last frees it.
 */
#include "platform/device/WebRequest.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace Engine {

struct WebRequest::Shared {
    std::atomic<int> result{static_cast<int>(Result::InProgress)};
    std::atomic<int> status{0};
};

namespace {

struct Address {
    std::string host, port = "80", path = "/";
};

bool ParseHttp(std::string_view url, Address& out) {
    constexpr std::string_view scheme = "http://";
    if (!url.starts_with(scheme) || url.size() > 2048) return false;
    url.remove_prefix(scheme.size());
    const size_t slash = url.find('/');
    std::string_view authority = url.substr(0, slash);
    if (slash != std::string_view::npos) out.path = std::string(url.substr(slash));
    const size_t colon = authority.rfind(':');
    if (colon != std::string_view::npos) {
        out.port = std::string(authority.substr(colon + 1));
        authority = authority.substr(0, colon);
        if (out.port.empty() || out.port.find_first_not_of("0123456789") != std::string::npos) return false;
    }
    out.host = std::string(authority);
    // Both strings go into the request text, where a space or line break would change its
    // structure. The unsigned cast lets bytes above 0x7f pass; as negative chars they would
    // compare below the space.
    for (char c : out.host + out.path)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
    return !out.host.empty();
}

using Clock = std::chrono::steady_clock;

int MillisLeft(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // Clamped because poll takes a negative time-out as "wait forever"; zero makes it check once
    // and return.
    return left > 0 ? static_cast<int>(left) : 0;
}

bool WaitFor(int fd, short events, Clock::time_point deadline) {
    pollfd p{fd, events, 0};
    const int ready = ::poll(&p, 1, MillisLeft(deadline));
    return ready > 0 && (p.revents & events);
}

WebRequest::Result Run(const Address& a, double timeoutSeconds, int& status) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(static_cast<long long>(timeoutSeconds * 1000));
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(a.host.c_str(), a.port.c_str(), &hints, &found) != 0 || !found)
        return WebRequest::Result::ConnectionError;
    int fd = -1;
    // Tries the resolved addresses in order until one connects. The sockets are non-blocking, so
    // connect normally reports EINPROGRESS and the wait happens in poll, against one deadline
    // shared by all the attempts.
    for (addrinfo* ai = found; ai && fd < 0; ai = ai->ai_next) {
        fd = ::socket(ai->ai_family, ai->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, ai->ai_protocol);
        if (fd < 0) continue;
        if (::connect(fd, ai->ai_addr, ai->ai_addrlen) == 0) break;
        int error = 0;
        socklen_t len = sizeof error;
        // A socket also turns writable when its connection attempt fails, so SO_ERROR has to be
        // read to tell the two apart.
        if (errno != EINPROGRESS || !WaitFor(fd, POLLOUT, deadline) ||
            ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len) != 0 || error != 0) {
            ::close(fd);
            fd = -1;
        }
    }
    ::freeaddrinfo(found);
    if (fd < 0) return WebRequest::Result::ConnectionError;
    const std::string request = "HEAD " + a.path + " HTTP/1.1\r\nHost: " + a.host + "\r\nConnection: close\r\n\r\n";
    size_t sent = 0;
    // One send may take only part of the text. If the loop stops early, the read loop below is
    // skipped, the reply stays empty and the result is a connection error.
    while (sent < request.size()) {
        if (!WaitFor(fd, POLLOUT, deadline)) break;
        const ssize_t n = ::send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
    }
    std::string reply;
    // Only the status line matters, so reading stops at the first line end, or once 4096 bytes
    // have come without one.
    while (sent == request.size() && reply.find("\r\n") == std::string::npos && reply.size() < 4096) {
        if (!WaitFor(fd, POLLIN, deadline)) break;
        char buffer[512];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        reply.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    const size_t eol = reply.find("\r\n");
    if (eol == std::string::npos) return WebRequest::Result::ConnectionError;
    // "HTTP/1.x NNN reason"
    const std::string line = reply.substr(0, eol);
    // "HTTP/1.1 404" is the shortest form accepted: 12 characters, a space at index 8 and the code
    // at 9 to 11. It gives status 404 and ProtocolError, while a 301 counts as Success because
    // redirects are not followed.
    if (!line.starts_with("HTTP/") || line.size() < 12 || line[8] != ' ') return WebRequest::Result::ProtocolError;
    const std::string code = line.substr(9, 3);
    if (code.find_first_not_of("0123456789") != std::string::npos) return WebRequest::Result::ProtocolError;
    status = std::stoi(code);
    return status >= 400 ? WebRequest::Result::ProtocolError : WebRequest::Result::Success;
}

}  // namespace

std::unique_ptr<WebRequest> WebRequest::Head(std::string_view url, double timeoutSeconds) {
    auto shared = std::make_shared<Shared>();
    Address address;
    if (!ParseHttp(url, address)) {
        // A rejected address is finished from the start: no thread runs and the status code stays
        // 0.
        shared->result = static_cast<int>(Result::ConnectionError);
    } else {
        // Everything is captured by value, so the thread can outlive both this call and the
        // WebRequest.
        std::thread([shared, address, timeoutSeconds] {
            int status = 0;
            const Result result = Run(address, timeoutSeconds, status);
            // Stored before the result, since Done() looks at the result: a caller that sees the
            // request finished also sees its status code.
            shared->status = status;
            shared->result = static_cast<int>(result);
        }).detach();
    }
    return std::unique_ptr<WebRequest>(new WebRequest(std::move(shared)));
}

WebRequest::~WebRequest() = default;

bool WebRequest::Done() const { return GetResult() != Result::InProgress; }

WebRequest::Result WebRequest::GetResult() const { return static_cast<Result>(shared_->result.load()); }

int WebRequest::StatusCode() const { return shared_->status.load(); }

}  // namespace Engine
