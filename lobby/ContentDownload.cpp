/*
 * Runs one HTTP transfer on its own worker thread and judges the outcome before handing it over.
 * The constructor starts Run, which drives a curl multi handle; curl calls OnData with the body
 * and OnProgress with the length, and both reach the transfer's state through Sink. Cancellation,
 * progress and completion cross threads as atomics. The plain strings (error_, detail_, body_,
 * sha256_) belong to the worker until it stores done_, so read them only once Done() is true. Run
 * sets done_ last on both of its exits.
 */
#include "lobby/ContentDownload.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>

namespace {
std::once_flag g_curlStarted;

// What the transfer's callbacks share with the worker.
struct Sink {
    // These three point into the ContentDownload, which outlives the worker because its destructor
    // joins the thread.
    const std::atomic<bool>* cancel;
    std::atomic<int64_t>* received;
    std::atomic<int64_t>* announced;
    int fd = -1;  // the file, or -1: into body
    std::string* body = nullptr;
    EVP_MD_CTX* sha = nullptr;
    int64_t limit = 0;
    bool tooLarge = false;
    bool writeFailed = false;
    int writeErrno = 0;
};

// Returning less than length makes curl stop with a write error, so the real reason is left in
// tooLarge or writeFailed for Run to find.
size_t OnData(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const size_t length = size * count;
    if (sink->cancel->load()) return 0;
    // Tested before anything is stored: with a limit of 1000 and 900 bytes received, a block of
    // 200 is refused whole.
    const int64_t after = sink->received->load() + int64_t(length);
    if (after > sink->limit) {
        sink->tooLarge = true;
        return 0;
    }
    if (sink->fd >= 0) {
        // write may take only part of the block or be interrupted by a signal; the loop carries on
        // from where it stopped.
        for (size_t written = 0; written < length;) {
            const ssize_t n = ::write(sink->fd, data + written, length - written);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                sink->writeFailed = true;
                sink->writeErrno = errno;
                return 0;
            }
            written += size_t(n);
        }
    } else {
        sink->body->append(data, length);
    }
    // Hashed and counted only after the whole block is stored, so the hash and the count cover the
    // same bytes.
    EVP_DigestUpdate(sink->sha, data, length);
    sink->received->store(after);
    return length;
}

int OnProgress(void* user, curl_off_t total, curl_off_t, curl_off_t, curl_off_t) {
    auto* sink = static_cast<Sink*>(user);
    // A total of 0 means the server gave no length; announced then keeps its value.
    if (total > 0) sink->announced->store(int64_t(total));
    return sink->cancel->load() ? 1 : 0;
}

// High half of each byte first: 0x3f gives "3f", and a SHA-256 of 32 bytes gives 64 characters.
// The digits must stay lower-case because Run compares the hash as text.
std::string Hex(const unsigned char* bytes, unsigned length) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned i = 0; i < length; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

// The shift drops the remainder, so one and a half megabytes print as "1 MB".
std::string MegaBytes(int64_t bytes) { return std::to_string(bytes >> 20) + " MB"; }
}  // namespace

ContentDownload::ContentDownload(Request request) : request_(std::move(request)) {
    // curl's global start is not thread-safe; the first transfer, made on the game's thread, does it once.
    std::call_once(g_curlStarted, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    // Made before the thread starts, because both Run and Cancel use the handle.
    multi_ = curl_multi_init();
    worker_ = std::thread([this] { Run(); });
}

// The order matters: the worker uses the multi handle until it ends, so the handle is freed only
// after the join.
ContentDownload::~ContentDownload() {
    Cancel();
    if (worker_.joinable()) worker_.join();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void ContentDownload::Cancel() {
    if (Done()) return;
    // The flag goes first, so that the worker finds it set when the wakeup ends its poll.
    cancel_.store(true);
    if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

// The index's size wins over the announced one: 50 of 200 bytes gives 0.25. The result is capped
// at 1 for a body longer than announced.
float ContentDownload::Progress() const {
    const int64_t total = request_.expectedSize > 0 ? request_.expectedSize : announced_.load();
    if (total <= 0) return 0.0f;
    return float(std::min(1.0, double(received_.load()) / double(total)));
}

// The first reason stays and later ones are ignored. An empty error_ means success, so error must
// not be empty.
void ContentDownload::Fail(std::string error, std::string detail) {
    if (!error_.empty()) return;
    error_ = std::move(error);
    detail_ = std::move(detail);
}

void ContentDownload::Run() {
    auto* multi = static_cast<CURLM*>(multi_);
    const bool toFile = !request_.file.empty();
    Sink sink{&cancel_, &received_, &announced_};
    sink.body = &body_;
    // An expected size of 500 under a maximum of 1000 gives a limit of 500; with no expected size
    // (-1) the maximum alone counts.
    sink.limit = request_.expectedSize >= 0 ? std::min(request_.expectedSize, request_.maxBytes) : request_.maxBytes;
    if (toFile) {
        // Afresh, and never through whatever link may stand under that name.
        ::unlink(request_.file.c_str());
        // O_EXCL makes the open fail if something has taken the name again since the unlink.
        sink.fd = ::open(request_.file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (sink.fd < 0) {
            Fail("the package cannot be written on this device",
                 std::string(std::strerror(errno)) + ": " + request_.file);
            // This early exit must set done_ too, or the game's thread would poll Done() forever.
            done_.store(true, std::memory_order_release);
            return;
        }
    }
    sink.sha = EVP_MD_CTX_new();
    EVP_DigestInit_ex(sink.sha, EVP_sha256(), nullptr);

    char curlError[CURL_ERROR_SIZE] = {};
    CURL* easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_URL, request_.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    // Keeps curl from using signals for its timeouts, which does not go well with several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Turns HTTP answers of 400 and above into an error, so that a server's error page is not
    // stored as the package.
    curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, request_.connectSeconds);
    // Less than one byte a second for stallSeconds ends the transfer with
    // CURLE_OPERATION_TIMEDOUT.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, request_.stallSeconds);
    // Works on the length the server announces; a body without one is bounded by the count in
    // OnData.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(request_.maxBytes));
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Reelwright");
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, curlError);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
    // Without this curl does not call OnProgress at all.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &sink);
    curl_multi_add_handle(multi, easy);

    int running = 1;
    CURLcode result = CURLE_OK;
    bool finished = false;
    while (!cancel_.load()) {
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            finished = true;
            break;
        }
        if (running == 0) {
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &left))
                if (message->msg == CURLMSG_DONE) result = message->data.result;
            finished = true;
            break;
        }
        // Sleeps until the connection has something to do, Cancel wakes it, or a second has
        // passed.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);

    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned digestLength = 0;
    EVP_DigestFinal_ex(sink.sha, digest, &digestLength);
    EVP_MD_CTX_free(sink.sha);
    sha256_ = Hex(digest, digestLength);

    // curl fills the buffer only for some errors; otherwise its general text for the code is used.
    const std::string said = curlError[0] ? curlError : curl_easy_strerror(result);
    const int64_t received = received_.load();
    // The order decides the message. A cancel wins even over a finished transfer, and the sink's
    // own flags come before curl's result, which would show only a write error for them.
    if (!finished || cancel_.load()) {
        Fail("the download was cancelled");
    } else if (sink.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        Fail(request_.expectedSize >= 0 && request_.expectedSize <= request_.maxBytes
                 ? "the package is larger than the server's index says"
                 : "the download is larger than " + MegaBytes(request_.maxBytes));
    } else if (sink.writeFailed) {
        Fail("the package cannot be written on this device",
             std::string(std::strerror(sink.writeErrno)) + ": " + request_.file);
    } else if (result == CURLE_HTTP_RETURNED_ERROR) {
        Fail("the content server answered HTTP " + std::to_string(status), said);
    } else if (result == CURLE_COULDNT_CONNECT || result == CURLE_COULDNT_RESOLVE_HOST) {
        Fail("the content server cannot be reached", said);
    } else if (result == CURLE_OPERATION_TIMEDOUT) {
        Fail("the content server stopped answering", said);
    } else if (result == CURLE_PARTIAL_FILE || result == CURLE_RECV_ERROR || result == CURLE_GOT_NOTHING ||
               result == CURLE_SEND_ERROR) {
        Fail("the connection was cut", said);
    } else if (result != CURLE_OK) {
        Fail(curl_easy_strerror(result), said);
    } else if (request_.expectedSize >= 0 && received != request_.expectedSize) {
        // Only a short body gets here, since OnData refuses a longer one.
        Fail("the package is " + std::to_string(received) + " bytes, the server's index says " +
             std::to_string(request_.expectedSize));
    } else if (!request_.expectedSha256.empty() && sha256_ != request_.expectedSha256) {
        Fail("the package does not match the server's index (SHA-256 " + sha256_ + ")");
    }

    if (sink.fd >= 0) {
        // Forces the bytes to storage before success is reported, as the caller renames the file
        // on the strength of it.
        if (error_.empty() && ::fsync(sink.fd) != 0)
            Fail("the package cannot be written on this device",
                 std::string(std::strerror(errno)) + ": " + request_.file);
        ::close(sink.fd);
    }
    // Runs after the close, so the check opens a complete file, and only when everything before it
    // went well.
    if (error_.empty() && toFile && request_.check)
        if (std::string why = request_.check(request_.file); !why.empty()) Fail(why);
    if (!error_.empty() && toFile) ::unlink(request_.file.c_str());
    if (!error_.empty()) body_.clear();
    // The release store pairs with the acquire in Done() and makes the strings written above
    // visible to the game's thread; nothing may be written after it.
    done_.store(true, std::memory_order_release);
}
