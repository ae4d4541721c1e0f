#pragma once

// TDBServerTranscoder: a download in another format. With a cache folder, a cached copy
// that is newer than the original is sent as a file; otherwise the original is decoded
// and encoded while it is sent, as a chunked reply that goes out block by block, and,
// with a cache folder, also into a temporary file there that is renamed over the cached
// copy once it is complete (a run that ends early leaves no cache file).
//
// A client that goes away stops the encoding, unless its output is being cached: then
// the encoding runs to its end for the cache and sends nothing more.
//
// Threads: a request thread of the server; one object per transfer.

#include "core/Interface.h"

#include <QString>

#include <functional>

class IInstanceData;
class THTTPResponse;
class TNetSocket;
struct TDBServerTranscodeSettings;

class TDBServerTranscoder {
public:
    using TLog = std::function<void(const QString& iLine)>;

    TDBServerTranscoder(const Ref<IInstanceData>& iInstance, TLog iLog);

    // The cache file of an original for the settings: the folder, the lower-case MD5 of
    // the original's name, "." and the settings' extension.
    static QString CacheFileName(
        const QString& iOriginal, const TDBServerTranscodeSettings& iSettings);

    // Answers the request for iFile: either sets oResponse to send the cached copy, or
    // writes the whole chunked reply on iSocket (oResponse.Sent set; oResponse.Close set
    // when the connection cannot go on).
    void Serve(TNetSocket& iSocket, const QString& iFile,
        const TDBServerTranscodeSettings& iSettings, bool iKeepAlive, THTTPResponse& oResponse);

private:
    Ref<IInstanceData> fInstance;
    TLog fLog;
};
