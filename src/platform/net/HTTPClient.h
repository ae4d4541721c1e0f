#pragma once

// An HTTP and HTTPS client on libcurl: one request at a time, blocking the calling thread
// for the transfer.
//
// Every request verifies the server's certificate and host name against the system's CA
// store and speaks TLS 1.2 or later. Redirects are followed (at most MaxRedirects), over
// http and https only; credentials (Basic or bearer) go to the original host and port
// only, never to another host a redirect leads to. A request fails when no byte arrives
// for ReadTimeoutMs, and succeeds only on a complete body: a body shorter than its
// announced length or a broken chunked body is a failure. An HTTP status of 400 or more
// is a failure too, with the status line as its message; its body is not delivered.
//
// Threads: a client serves one thread at a time; Abort may be called from any thread.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>

struct THTTPClientRequest {
    QByteArray Method = "GET"; // GET, POST, PUT or any other verb
    QString URL; // without user-info: credentials are the fields below
    // Extra header lines, in order; an "Accept" line replaces the default one.
    QList<QPair<QByteArray, QByteArray>> Headers;
    // The body of a POST or PUT (sent when HasBody, also when empty) and its type (no
    // Content-Type header when empty).
    bool HasBody = false;
    QByteArray Body;
    QByteArray ContentType;
    QString UserAgent; // none when empty
    // Basic credentials, sent with the first request (no wait for a challenge); the
    // password as its UTF-8 bytes.
    QString UserName;
    QString Password;
    // A bearer token, sent as "Authorization: Bearer <token>"; wins over Basic.
    QByteArray BearerToken;
    std::int32_t ReadTimeoutMs = 10000; // also the connect time-out; 0: none
    std::int32_t MaxRedirects = 15;
};

struct THTTPResponseInfo {
    int StatusCode = 0;
    QByteArray StatusLine; // "HTTP/1.1 200 OK"
    std::int64_t ContentLength = -1; // -1: not announced
    bool Chunked = false; // the transfer encoding names "chunked"
    QByteArray ContentType;
    QString EffectiveURL; // after redirects, without user-info
};

class THTTPClient {
public:
    // Receives the body in blocks as it arrives; iInfo describes the final response.
    // Raising from it stops the transfer and the exception reaches the caller of Perform.
    using TBodySink = std::function<void(
        const char* iData, std::int64_t iCount, const THTTPResponseInfo& iInfo)>;
    // Transfer progress: bytes received and sent so far, and the announced totals
    // (0 while unknown).
    using TProgress = std::function<void(std::int64_t iReceived, std::int64_t iReceiveTotal,
        std::int64_t iSent, std::int64_t iSendTotal)>;

    THTTPClient();
    ~THTTPClient();
    THTTPClient(const THTTPClient&) = delete;
    THTTPClient& operator=(const THTTPClient&) = delete;

    // Runs the request, handing the body to iSink; raises ENetError.
    THTTPResponseInfo Perform(const THTTPClientRequest& iRequest, const TBodySink& iSink);
    // Runs the request and returns the whole body; raises ENetError.
    QByteArray Perform(const THTTPClientRequest& iRequest, THTTPResponseInfo* oInfo = nullptr);

    void SetProgress(TProgress iProgress) { fProgress = std::move(iProgress); }
    // Any thread: ends the running transfer (and the next, until ClearAbort) with an error.
    void Abort() { fAborted.store(true); }
    void ClearAbort() { fAborted.store(false); }

private:
    TProgress fProgress;
    std::atomic<bool> fAborted { false };
};
