#include "gui/database/common/DBAudioFileExport.h"

#include "app/IdFTPEx.h"
#include "app/IdHTTPEx.h"
#include "core/DummyProgressIndicator.h"
#include "core/Exception.h"
#include "core/FileRoutines.h"
#include "core/InstanceDataIntf.h"
#include "core/ProgressIndicatorIntf.h"
#include "core/Translate.h"
#include "db/intf/DBClientRoutines.h"
#include "gui/framework/ProgressFormIndicator.h"
#include "playlist/intf/ItemTextTemplate.h"
#include "playlist/intf/PlaylistItemIntf.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QUrl>

namespace {

bool StartsWith(const QString& iText, const char* iPrefix)
{
    return iText.startsWith(QLatin1String(iPrefix), Qt::CaseInsensitive);
}

bool IsURL(const QString& iName)
{
    return StartsWith(iName, "http:") || StartsWith(iName, "https:") || StartsWith(iName, "ftp:");
}

void WriteOrFail(QSaveFile& iFile, const char* iData, qint64 iCount)
{
    if (iFile.write(iData, iCount) != iCount)
        throw Exception(QStringLiteral("Cannot write file \"%1\". %2")
                            .arg(iFile.fileName(), iFile.errorString()));
}

void OpenOrFail(QSaveFile& iFile)
{
    if (!iFile.open(QIODevice::WriteOnly))
        throw Exception(QStringLiteral("Cannot create file \"%1\". %2")
                            .arg(iFile.fileName(), iFile.errorString()));
}

void CommitOrFail(QSaveFile& iFile)
{
    if (!iFile.commit())
        throw Exception(QStringLiteral("Cannot write file \"%1\". %2")
                            .arg(iFile.fileName(), iFile.errorString()));
}

// A local file copied block by block into a temporary file that then replaces the
// destination.
void CopyLocalFile(const QString& iSource, const QString& iDestination)
{
    QFile source(iSource);
    if (!source.open(QIODevice::ReadOnly))
        throw Exception(
            QStringLiteral("Cannot open file \"%1\". %2").arg(iSource, source.errorString()));
    QSaveFile target(iDestination);
    OpenOrFail(target);
    QByteArray block(1 << 16, Qt::Uninitialized);
    for (;;) {
        const qint64 count = source.read(block.data(), block.size());
        if (count < 0)
            throw Exception(
                QStringLiteral("Cannot read file \"%1\". %2").arg(iSource, source.errorString()));
        if (count == 0)
            break;
        WriteOrFail(target, block.constData(), count);
    }
    CommitOrFail(target);
}

} // namespace

TDBAudioFileExport::TDBAudioFileExport(const Ref<IInstanceData>& iInstance)
    : fInstance(iInstance)
{
}

TDBAudioFileExport::~TDBAudioFileExport() = default;

bool TDBAudioFileExport::ExportAudioFile(
    const QString& iSource, const QString& iDestination, Ref<IProgressIndicator> iProgress) const
{
    EnsureProgressIndicator(iProgress);
    const Ref<IProgressIndicatorAccess> phase = iProgress->StartProgressWithCount(1, rmNone);
    try {
        Fetch(iSource, iDestination, phase);
        return true;
    } catch (const EProgressAborted&) {
        throw;
    } catch (const Exception& e) {
        if (const Ref<IBaseProgressIndicatorAccess> report
            = Supports<IBaseProgressIndicatorAccess>(phase))
            report->SetError(e.Message());
        return false;
    }
}

void TDBAudioFileExport::Fetch(const QString& iSource, const QString& iDestination,
    const Ref<IProgressIndicatorAccess>& iPhase) const
{
    if (iSource.isEmpty())
        throw Exception(_("No filename given"));
    if (StartsWith(iSource, "ram:"))
        throw Exception(QStringLiteral("Cannot access RAM data from here."));
    if (StartsWith(iSource, "dbserver:")) {
        QString url;
        if (!ResolveDBUrl(fInstance, iSource, apExport, url))
            throw Exception(_("Cannot resolve URL: %1").arg(iSource));
        Download(url, iDestination, iPhase);
        return;
    }
    if (IsURL(iSource)) {
        Download(iSource, iDestination, iPhase);
        return;
    }
    CopyLocalFile(iSource, iDestination);
}

void TDBAudioFileExport::Download(const QString& iURL, const QString& iDestination,
    const Ref<IProgressIndicatorAccess>& iPhase) const
{
    const QUrl url(iURL);
    const QString protocol = url.scheme().toLower();
    if (protocol == QLatin1String("ftp")) {
        TIdFTPEx::DownloadFileFTP(fInstance, url.host(),
            url.port() > 0 ? QString::number(url.port()) : QStringLiteral("21"), url.path(),
            iDestination, url.userName(), url.password(), false);
        return;
    }
    if (protocol != QLatin1String("http") && protocol != QLatin1String("https"))
        throw Exception(QStringLiteral("Invalid protocol: %1").arg(protocol));

    Ref<IProgressIndicator> indicator
        = iPhase ? iPhase->CreateProgressIndicator(_("Downloading..."), true, acNever) : nullptr;
    EnsureProgressIndicator(indicator);
    Ref<ISimpleProgressIndicatorAccess> transfer;
    QSaveFile file(iDestination);
    OpenOrFail(file);
    THTTPClientRequest request;
    request.URL = iURL;
    request.ReadTimeoutMs = TIdHTTPEx::DefaultReadTimeout;
    AuthorizeDBRequest(fInstance, iURL, request);
    TIdHTTPEx client(fInstance, true, TIdHTTPEx::DefaultReadTimeout);
    std::int64_t received = 0;
    client.Request(
        request, [&](const char* iData, std::int64_t iCount, const THTTPResponseInfo& iInfo) {
            if (!transfer)
                transfer = indicator->StartSimpleProgress(
                    std::max<std::int64_t>(iInfo.ContentLength, 0), rmBytes);
            WriteOrFail(file, iData, iCount);
            received += iCount;
            transfer->SetPosition(received);
        });
    CommitOrFail(file);
}

int TDBAudioFileExport::ExportItems(const QList<Ref<IFilePlaylistItem>>& iItems,
    const QString& iFolder, const QStringList& iNames, bool iWithQMD,
    const Ref<IProgressIndicator>& iProgress) const
{
    Ref<IProgressIndicator> progress = iProgress;
    EnsureProgressIndicator(progress);
    const Ref<IProgressIndicatorAccess> steps
        = progress->StartProgressWithCount(std::int32_t(iItems.size()), rmNumber);
    int failed = 0;
    for (qsizetype i = 0; i < iItems.size(); ++i) {
        const Ref<IFilePlaylistItem>& item = iItems[i];
        const QString name = i < iNames.size() ? iNames[i] : ExtractFileName(item->GetFilename());
        const QString destination = DestinationIn(iFolder, name);
        const Ref<IProgressIndicator> line
            = steps->CreateProgressIndicator(ExtractFileName(destination), true, acNever);
        if (!ExportAudioFile(item->GetFilename(), destination, line)) {
            ++failed;
            continue;
        }
        if (!iWithQMD)
            continue;
        // A side-car file that cannot be written fails its file, named in the export's
        // errors; the next file goes on.
        try {
            item->SetFilename(destination);
            item->SaveQMD();
        } catch (const EProgressAborted&) {
            throw;
        } catch (const std::exception& e) {
            ++failed;
            if (const Ref<IBaseProgressIndicatorAccess> report
                = Supports<IBaseProgressIndicatorAccess>(steps))
                report->SetError(QStringLiteral("%1: %2").arg(
                    ExtractFileName(destination), QString::fromUtf8(e.what())));
        }
    }
    return failed;
}

QStringList TDBAudioFileExport::ExportFileNames(const QList<Ref<IFilePlaylistItem>>& iItems) const
{
    QStringList names;
    for (qsizetype i = 0; i < iItems.size(); ++i)
        names.append(SafeFileName(GetExportFilename(fInstance, iItems[i], i + 1)));
    return names;
}

QString TDBAudioFileExport::SafeFileName(const QString& iName)
{
    try {
        return MakeValidFileName(iName);
    } catch (const Exception&) {
        return QStringLiteral("_");
    }
}

QString TDBAudioFileExport::DestinationIn(const QString& iFolder, const QString& iName)
{
    return IncludeTrailingPathDelimiterOrEmpty(iFolder) + SafeFileName(iName);
}

QString TDBAudioFileExport::ResultText(int iCount, int iFailed)
{
    if (iFailed == 0)
        return _("Successfully exported %1 file(s).").arg(iCount);
    return _("Exported %1 of %2 file(s); %3 failed.")
        .arg(iCount - iFailed)
        .arg(iCount)
        .arg(iFailed);
}
