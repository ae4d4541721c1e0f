#pragma once

// The program's FTP client: binary downloads in passive mode with the connect time-out
// given, and a transfer time-out and a lowest speed as well, so that a server that stops
// answering or trickles never blocks a file open for long.
//
// Threads: a client serves one thread at a time; the download routine runs on any.

#include "core/Exception.h"
#include "core/Interface.h"

#include <QString>

#include <cstdint>

class IInstanceData;

class EFTPError : public Exception {
public:
    using Exception::Exception;
};

class TIdFTPEx {
public:
    // Bytes a second the data must keep up, averaged over the transfer time-out.
    static constexpr std::int32_t LowSpeedLimit = 1024;

    TIdFTPEx(const Ref<IInstanceData>& iInstance, std::int32_t iReadTimeout);

    // Downloads iRemoteFile into iLocalFile (replaced whole, once the file has arrived);
    // an empty user logs in as "anonymous". Raises EFTPError.
    void Get(const QString& iHost, std::uint16_t iPort, const QString& iRemoteFile,
        const QString& iLocalFile, const QString& iUser, const QString& iPassword);

    // Asks the server for TLS and uses it where the server offers it.
    void SetOfferTLS(bool iValue) { fOfferTLS = iValue; }

    // A download with a 10,000 ms connect time-out; iPort as a number, 21 when it is none,
    // an error above 65535.
    static void DownloadFileFTP(const Ref<IInstanceData>& iInstance, const QString& iHost,
        const QString& iPort, const QString& iRemoteFile, const QString& iLocalFile,
        const QString& iUser, const QString& iPassword, bool iOfferTLS = false);

    std::int32_t GetConnectTimeout() const { return fConnectTimeout; }
    std::int32_t GetTransferTimeout() const { return fTransferTimeout; }

private:
    Ref<IInstanceData> fInstance;
    std::int32_t fConnectTimeout;
    std::int32_t fTransferTimeout;
    bool fOfferTLS = false;
};
