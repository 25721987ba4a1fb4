/*
 * Runs a small HTTP responder on a background thread and makes the bytes it can serve: tar
 * archives, manifests and their hashes. The test thread fills the route table with Set, and the
 * server thread copies the matching route under the same mutex before it answers, so routes may
 * change while the server runs. A held answer sleeps on a condition variable that Release or the
 * destructor wakes. The helpers below the server share no state with it, so package tests can use
 * them without starting one.
 */
#pragma once
// A real HTTP server on 127.0.0.1 (an ephemeral port) for the content-download tests, and helpers that make
// package bytes, good or crafted. The server answers one connection at a time from a table of routes; a route
// can answer an error status, cut the connection part way through its body, or hold there until released.
#include <archive.h>
#include <archive_entry.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

class TestHttpServer {
public:
    // The largest size_t, so std::min against the body's length picks the whole body and the route
    // neither cuts nor holds.
    static constexpr size_t kAll = size_t(-1);
    struct Route {
        int status = 200;
        std::string body;
        size_t cutAfter = kAll;   // close the connection after this many bytes of the body
        size_t holdAfter = kAll;  // wait after this many bytes until Release()
    };

    TestHttpServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel choose a free one; getsockname then reads back which, and Base()
        // is built from it.
        address.sin_port = 0;
        socklen_t length = sizeof address;
        // If a step fails, port_ stays 0 and no thread starts, which is why the destructor asks
        // joinable() first. Listening begins before the thread does, so an early client waits in
        // the backlog instead of being refused.
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd_, 16) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    // The order matters. stop_ and Release end both the accept loop and a held answer, the join
    // waits for the thread to leave, and the socket is closed last so that Serve does not poll a
    // descriptor that is gone.
    ~TestHttpServer() {
        stop_ = true;
        Release();
        if (thread_.joinable()) thread_.join();
        ::close(fd_);
    }
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int port() const { return port_; }
    // Replaces an earlier route for the path. An answer already under way keeps the copy it took.
    void Set(const std::string& path, Route route) {
        std::lock_guard lock(mutex_);
        routes_[path] = std::move(route);
    }
    // Not const, because operator[] adds a zero for a path nobody has asked for. Paths without a
    // route are counted too.
    int Requests(const std::string& path) {
        std::lock_guard lock(mutex_);
        return counts_[path];
    }
    // A latch: once released, later holds pass straight through for the life of this server.
    void Release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        wake_.notify_all();
    }

private:
    // The 50 ms poll keeps the loop from blocking in accept, so an idle server notices stop_ soon
    // after it is set.
    void Serve() {
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            const int connection = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0) continue;
            Answer(connection);
            ::close(connection);
        }
    }
    // send may take part of the bytes, hence the loop. MSG_NOSIGNAL turns a client that has hung
    // up into an error return; otherwise SIGPIPE could end the whole test process.
    static void Send(int connection, const std::string& bytes) {
        for (size_t sent = 0; sent < bytes.size();) {
            const ssize_t n = ::send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += size_t(n);
        }
    }
    void Answer(int connection) {
        std::string request;
        char buffer[4096];
        // Reads up to the blank line that ends the headers. A client that stays silent for two
        // seconds or closes early gets no reply, and its request is not counted.
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
            pollfd p{connection, POLLIN, 0};
            if (::poll(&p, 1, 2000) <= 0) return;
            const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
            if (n <= 0) return;
            request.append(buffer, size_t(n));
        }
        // The path lies between the first two spaces. For "GET /a.pkg HTTP/1.1" start is 4 and the
        // next space is at 10, giving the six characters "/a.pkg"; a query string would be part of
        // the key.
        const size_t start = request.find(' ') + 1;
        const std::string path = request.substr(start, request.find(' ', start) - start);
        Route route{404, "no such file"};
        {
            // The lock covers the count and the copy but not the sending, so a held answer does
            // not block Set or Requests.
            std::lock_guard lock(mutex_);
            ++counts_[path];
            if (auto it = routes_.find(path); it != routes_.end()) route = it->second;
        }
        const char* reason = route.status == 200 ? "OK" : route.status == 404 ? "Not Found" : "Error";
        // Content-Length states the full body even when cutAfter sends less, and that is how the
        // client can tell that the transfer broke off.
        Send(connection, "HTTP/1.1 " + std::to_string(route.status) + " " + reason + "\r\nContent-Length: " +
                             std::to_string(route.body.size()) + "\r\nConnection: close\r\n\r\n");
        // With a body of 100 bytes, cutAfter 60 and holdAfter 20, end is 60 and hold is 20: 20
        // bytes go out, the server waits, 40 more follow, and the connection closes 40 short.
        const size_t end = std::min(route.body.size(), route.cutAfter);
        const size_t hold = std::min(end, route.holdAfter);
        Send(connection, route.body.substr(0, hold));
        if (hold < end) {
            std::unique_lock lock(mutex_);
            // Waiting gives up the mutex, so Release can take it. Testing stop_ as well lets the
            // destructor finish during a hold.
            wake_.wait(lock, [this] { return released_ || stop_.load(); });
            lock.unlock();
            Send(connection, route.body.substr(hold, end - hold));
        }
    }

    int fd_ = -1;
    int port_ = 0;
    // Atomic because Serve reads it without taking the mutex.
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool released_ = false;
    std::map<std::string, Route> routes_;
    std::map<std::string, int> counts_;
    std::thread thread_;
};

// One entry of a crafted archive.
struct RawEntry {
    enum class Kind { File, Symlink, Hardlink, Folder };
    std::string path;
    std::string data;  // a file's bytes, or a link's target
    Kind kind = Kind::File;
};

// A tar archive of the entries, in memory, whatever their names.
inline std::string TarOf(const std::vector<RawEntry>& entries) {
    // The archive, headers and padding included, has to fit in these 8 MiB.
    std::vector<char> buffer(size_t(8) << 20);
    size_t used = 0;
    archive* a = archive_write_new();
    archive_write_set_format_pax_restricted(a);
    archive_write_open_memory(a, buffer.data(), buffer.size(), &used);
    for (const RawEntry& e : entries) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, e.path.c_str());
        archive_entry_set_perm(entry, 0644);
        const bool file = e.kind == RawEntry::Kind::File;
        // A hard link goes in as a regular file; the target set below is what makes it a link in
        // the archive.
        archive_entry_set_filetype(entry, e.kind == RawEntry::Kind::Symlink  ? AE_IFLNK
                                          : e.kind == RawEntry::Kind::Folder ? AE_IFDIR
                                                                             : AE_IFREG);
        if (e.kind == RawEntry::Kind::Symlink) archive_entry_set_symlink(entry, e.data.c_str());
        if (e.kind == RawEntry::Kind::Hardlink) archive_entry_set_hardlink(entry, e.data.c_str());
        // The size belongs to the header and must be set before it is written. Links and folders
        // state 0 because no data follows them.
        archive_entry_set_size(entry, file ? la_int64_t(e.data.size()) : 0);
        archive_write_header(a, entry);
        if (file && !e.data.empty()) archive_write_data(a, e.data.data(), e.data.size());
        archive_entry_free(entry);
    }
    // Closing flushes buffered blocks and the end-of-archive marker, so used is read after it.
    archive_write_close(a);
    archive_write_free(a);
    return std::string(buffer.data(), used);
}

// nlohmann::json makes an object here because each inner list is a pair that starts with a string.
// The files are listed by name alone.
inline std::string ManifestOf(const std::string& machine, const std::vector<std::string>& files, int version = 1) {
    return nlohmann::json{{"machine", machine}, {"version", version}, {"files", files}}.dump();
}

inline std::string Sha256Hex(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    static const char digits[] = "0123456789abcdef";
    std::string out;
    // High half first: the byte 0xA7 becomes "a7", and the 32 bytes of a SHA-256 digest become 64
    // lower-case digits.
    for (unsigned i = 0; i < length; ++i) {
        out += digits[digest[i] >> 4];
        out += digits[digest[i] & 15];
    }
    return out;
}

// The stream-buffer iterator keeps whitespace and binary bytes as they are. A file that cannot be
// opened reads as an empty string.
inline std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
// Replaces what the file held. The temporary stream closes at the end of the statement, so the
// bytes are written out before the caller goes on.
inline void WriteAll(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}
