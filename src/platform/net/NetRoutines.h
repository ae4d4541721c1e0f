#pragma once

// Routines shared by the clients of this layer.

#include <QString>

#include <chrono>
#include <functional>

struct curl_slist;

// The address with its user name and password replaced by "***" ("http://***@host/a");
// every address that is logged, shown or reported passes through it. Addresses without
// credentials are returned as they are.
QString RedactURL(const QString& iURL);
// The address without its user name and password and without the query parameters that
// carry secrets (token, key, password, signature, session and the like, by name without
// regard to case), for addresses that are logged, shown or used as a visible key of
// streams whose credentials often travel in the query ("http://host/live?x=1").
QString StripURLSecrets(const QString& iURL);

// Sets up libcurl once per process; every client calls it before its first transfer.
void InitializeCurl();

// Frees a libcurl string list: the deleter of a std::unique_ptr<curl_slist, ...>.
struct TCurlSlistFree {
    void operator()(curl_slist* iList) const;
};

// A TCP connection to the first address of the host that takes it before the deadline,
// tried while iGoOn() answers true: its socket (non-blocking, closed on exec; the caller
// closes it), or -1 with oReason in the resolver's or the system's words.
int ConnectTCP(const QByteArray& iHost, int iPort, std::chrono::steady_clock::time_point iDeadline,
    const std::function<bool()>& iGoOn, QString& oReason);
