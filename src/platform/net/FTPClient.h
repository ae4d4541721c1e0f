#pragma once

// Downloads of single files over FTP on libcurl: binary transfers in passive mode.
//
// Every stage is bounded: the connection by ConnectTimeoutMs, each answer of the server
// and each stall of the data by TransferTimeoutMs, and the data by a lowest speed
// (LowSpeedLimit bytes a second, averaged over LowSpeedTimeMs), so that a server that
// answers slowly or trickles never blocks the caller for long. The local file is written
// to a temporary file beside it and renamed into place once the whole file has arrived;
// a failed download leaves the local file as it was.
//
// Threads: a client serves one thread at a time.

#include <QString>

#include <cstdint>

struct TFTPDownload {
    QString Host;
    std::uint16_t Port = 21;
    QString RemoteFile; // as the server names it; relative to the login folder unless it begins
                        // with "/"
    QString LocalFile;
    QString UserName; // "anonymous" when empty
    QString Password; // an anonymous password when empty
    std::int32_t ConnectTimeoutMs = 10000;
    std::int32_t TransferTimeoutMs = 30000;
    std::int32_t LowSpeedLimit = 1024; // bytes a second; 0: none
    std::int32_t LowSpeedTimeMs = 60000;
    // Asks the server for TLS (AUTH TLS) and uses it when the server offers it; a server
    // that offers it with a certificate that does not verify fails the download.
    bool OfferTLS = false;
};

class TFTPClient {
public:
    TFTPClient();

    // Raises ENetError for a connection, login or transfer failure.
    void Download(const TFTPDownload& iDownload);

    // The password sent for an anonymous login.
    static constexpr const char* AnonymousPassword = "anonymous@example.org";
};
