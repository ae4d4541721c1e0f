#pragma once

// THTTPRequest: one HTTP/1.x request as the server read it. THTTPLimits: how much and how
// slowly a client may send before the server refuses it.

#include <QByteArray>
#include <QList>
#include <QString>

#include <chrono>
#include <cstdint>
#include <memory>

class QFile;

struct THTTPHeader {
    QByteArray Name;
    QByteArray Value;
};

class THTTPRequest {
public:
    // The request line as received, without its line end.
    QByteArray RequestLine;
    QByteArray Method;
    QByteArray Target;
    QByteArray Version;
    // The target's path, percent-decoded as UTF-8.
    QString Document;
    // The target's query text as sent (after "?"), not decoded.
    QByteArray Query;
    QList<THTTPHeader> Headers;
    // The body in memory; empty when it went to BodyFile.
    QByteArray Body;
    // A multipart body over THTTPLimits::MemoryBodyBytes: an unnamed temporary file, open
    // for reading and writing, that goes away with the request.
    std::shared_ptr<QFile> BodyFile;

    // The first header of that name (ignoring case); empty when there is none.
    QByteArray Header(const QByteArray& iName) const;
    bool HasHeader(const QByteArray& iName) const;
    // The Content-Type without its parameters, and its charset parameter.
    QByteArray MediaType() const;
    QByteArray CharSet() const;
    // Whether the client keeps the connection open after the reply.
    bool KeepAlive() const;
};

struct THTTPLimits {
    // The request line and the headers together.
    std::int64_t MaxHeaderBytes = 64 * 1024;
    std::int64_t MaxBodyBytes = 64 * 1024 * 1024;
    // A multipart/form-data body (an upload) larger than this, or sent chunked, is written
    // to a temporary file in SpoolFolder (the system's when empty) instead of memory; -1
    // keeps every body in memory.
    std::int64_t MemoryBodyBytes = -1;
    QString SpoolFolder;
    // From the first byte of a request to the end of its headers.
    std::chrono::milliseconds HeaderTimeout { 10000 };
    // The longest wait for the next bytes of a body.
    std::chrono::milliseconds BodyTimeout { 30000 };
    // An idle keep-alive connection is closed after this.
    std::chrono::milliseconds IdleTimeout { 30000 };
    // A whole request, from its first byte to the end of its body, within RequestTimeout
    // plus the time that MinBytesPerSecond allows for what it sent: a client that trickles
    // its request gets 408 however short its single pauses are.
    std::chrono::milliseconds RequestTimeout { 60000 };
    std::int64_t MinBytesPerSecond = 4096;
};
