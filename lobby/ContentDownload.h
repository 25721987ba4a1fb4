#pragma once
// One transfer from the content server: an HTTP(S) GET on a worker thread of its own (libcurl), into memory
// or into a file, its progress read by the game's thread every frame. The game's thread never waits on it;
// it asks Done() once a frame and then reads the result. Destroying a transfer that is still running cancels
// it and joins its thread at once (the worker sleeps in curl's poll, which the cancel wakes).
//
// The body is bounded (maxBytes, and exactly expectedSize when the server's index gave one) and hashed
// (SHA-256) as it arrives. A file is written under the name given, created afresh (never through a link
// already there) and removed again when anything goes wrong; the caller renames it into place.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

class ContentDownload {
public:
    struct Request {
        std::string url;
        std::string file;            // written here; empty: the body is kept in memory
        int64_t maxBytes = 1 << 20;  // a larger body is refused
        int64_t expectedSize = -1;   // when known: the body must be exactly this long
        std::string expectedSha256;  // when known (lower-case hex): the body's hash must match
        // Run on the worker after a good transfer into a file: the reason the file is no good, or "".
        // It must touch nothing the game's thread uses.
        std::function<std::string(const std::string& file)> check;
        long connectSeconds = 10;  // to reach the server
        long stallSeconds = 20;    // a server that sends nothing this long is given up
    };

    explicit ContentDownload(Request request);
    ~ContentDownload();
    ContentDownload(const ContentDownload&) = delete;
    ContentDownload& operator=(const ContentDownload&) = delete;

    const std::string& url() const { return request_.url; }
    // Any thread.
    bool Done() const { return done_.load(std::memory_order_acquire); }
    // 0..1: bytes received of the expected size (or of the length the server announced; 0 when unknown).
    float Progress() const;
    void Cancel();

    // Once Done():
    bool Succeeded() const { return Done() && error_.empty(); }
    // Why it failed, short enough for the player ("the content server answered HTTP 404").
    const std::string& Error() const { return error_; }
    // The transport's own words for the log ("" when the reason says it all).
    const std::string& Detail() const { return detail_; }
    const std::string& Body() const { return body_; }
    int64_t Bytes() const { return received_.load(); }
    const std::string& Sha256() const { return sha256_; }

private:
    void Run();
    void Fail(std::string error, std::string detail = "");

    Request request_;
    void* multi_ = nullptr;  // the curl multi handle whose poll Cancel() wakes
    std::atomic<bool> done_{false};
    std::atomic<bool> cancel_{false};
    std::atomic<int64_t> received_{0};
    std::atomic<int64_t> announced_{0};
    // Written by the worker before done_ is set, read by the game's thread after.
    std::string error_;
    std::string detail_;
    std::string body_;
    std::string sha256_;
    std::thread worker_;
};
