#include "app/IdFTPEx.h"

#include "core/InstanceDataIntf.h"
#include "core/Translate.h"
#include "platform/net/FTPClient.h"
#include "platform/net/NetError.h"

#include <algorithm>

namespace {

// The transfer may pause this long, but never less than 30 s.
constexpr std::int32_t MinTransferTimeout = 30000;

} // namespace

TIdFTPEx::TIdFTPEx(const Ref<IInstanceData>& iInstance, std::int32_t iReadTimeout)
    : fInstance(iInstance)
    , fConnectTimeout(iReadTimeout)
    , fTransferTimeout(std::max(iReadTimeout, MinTransferTimeout))
{
}

void TIdFTPEx::Get(const QString& iHost, std::uint16_t iPort, const QString& iRemoteFile,
    const QString& iLocalFile, const QString& iUser, const QString& iPassword)
{
    TFTPDownload download;
    download.Host = iHost;
    download.Port = iPort;
    download.RemoteFile = iRemoteFile;
    download.LocalFile = iLocalFile;
    download.UserName = iUser;
    download.Password = iPassword;
    download.ConnectTimeoutMs = fConnectTimeout;
    download.TransferTimeoutMs = fTransferTimeout;
    download.LowSpeedLimit = LowSpeedLimit;
    download.LowSpeedTimeMs = fTransferTimeout;
    download.OfferTLS = fOfferTLS;
    try {
        TFTPClient().Download(download);
    } catch (const ENetError& e) {
        throw EFTPError(e.Message());
    }
}

void TIdFTPEx::DownloadFileFTP(const Ref<IInstanceData>& iInstance, const QString& iHost,
    const QString& iPort, const QString& iRemoteFile, const QString& iLocalFile,
    const QString& iUser, const QString& iPassword, bool iOfferTLS)
{
    bool isNumber = false;
    const qlonglong port = iPort.trimmed().toLongLong(&isNumber);
    if (isNumber && (port < 0 || port > 65535))
        throw EFTPError(_("Invalid FTP port: %1").arg(iPort));
    TIdFTPEx ftp(iInstance, 10000);
    ftp.SetOfferTLS(iOfferTLS);
    ftp.Get(iHost, isNumber && port > 0 ? std::uint16_t(port) : std::uint16_t(21), iRemoteFile,
        iLocalFile, iUser, iPassword);
}
