#include "audio/CachedFileData.h"

#include "audio/StreamFileData.h"
#include "audio/TempFileStream.h"
#include "audio/AudioLibTypes.h"
#include "core/ConfigurationIntf.h"
#include "core/SimpleThread.h"
#include "core/SystemLogIntf.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"
#include "core/InstanceDataIntf.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <vector>

const TClassInfo& TCachedFileData::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TCachedFileData, TUpdateObject>("TCachedFileData");
    return sInfo;
}

TCachedFileData::TCachedFileData(const Ref<IInstanceData>& iInstance, const QString& iFilename,
    bool iCache, bool iMemory, bool iLockStream)
    : TUpdateObject(iInstance)
    , fFilename(iFilename)
    , fLockStream(iLockStream)
    , fOrigStream(std::make_unique<QFile>(iFilename))
{
    if (!fOrigStream->open(QIODevice::ReadOnly))
        throw EBassAudio(QStringLiteral("Cannot open file \"%1\". %2")
                             .arg(iFilename, fOrigStream->errorString()));
    fOrigStreamSize = fOrigStream->size();
    fCurrentStream
        = Ref<IFileData>(NewObject<TStreamFileData>(iInstance, fOrigStream.get(), false));
    if (!iCache) {
        fCacheFinished = true;
        return;
    }
    if (!iMemory) {
        const QString suffix = QFileInfo(iFilename).suffix();
        fTempFilename
            = iInstance->GetTempFilename(suffix.isEmpty() ? QStringLiteral(".tmp") : u'.' + suffix);
    }
    std::int32_t priority = 1;
    if (Ref<IConfiguration> config = iInstance->GetConfig())
        priority = config->ReadInteger(QStringLiteral("bass"), QStringLiteral("General"),
            QStringLiteral("FileCacheThreadPriority"), 1);
    fCacheThread = std::make_unique<TSimpleThread>(
        true, [this] { CacheFile(); },
        QStringLiteral("CacheThread %1").arg(QFileInfo(iFilename).fileName()));
    fCacheThread->SetPriority(TThreadPriority(std::clamp(priority, 0, 6)));
    fCacheThread->Start();
}

TCachedFileData::~TCachedFileData()
{
    fCacheThread.reset();
    fCurrentStream = nullptr;
    fOrigStream.reset();
    // A cache file is a temporary file stream: freeing it deletes the file.
    fCacheStream.reset();
}

HRESULT TCachedFileData::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IFileData>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TUpdateObject::QueryInterface(iIID, oObject);
}

void TCachedFileData::CacheFile()
{
    CopyToCache();
    fCacheFinished = true;
}

void TCachedFileData::CopyToCache()
{
    try {
        QFile source(fFilename);
        if (!source.open(QIODevice::ReadOnly))
            throw EBassAudio(source.errorString());
        std::unique_ptr<QIODevice> copy;
        if (!fTempFilename.isEmpty()) {
            copy = std::make_unique<TTempFileStream>(fTempFilename);
        } else {
            auto buffer = std::make_unique<QBuffer>();
            buffer->buffer().reserve(qsizetype(fOrigStreamSize));
            buffer->open(QIODevice::ReadWrite);
            copy = std::move(buffer);
        }
        std::vector<char> block(CopyBlockSize);
        std::int64_t copied = 0;
        for (;;) {
            if (TSimpleThread::Current()->Terminated())
                return;
            const qint64 n = source.read(block.data(), CopyBlockSize);
            if (n < 0)
                throw EBassAudio(source.errorString());
            if (n == 0)
                break;
            if (copy->write(block.data(), n) != n)
                throw EBassAudio(copy->errorString());
            copied += n;
        }
        if (copied != fOrigStreamSize)
            return; // the file changed meanwhile: reads stay on the source
        TUpdateScope update(this);
        fCacheStream = std::move(copy);
        fCurrentStream
            = Ref<IFileData>(NewObject<TStreamFileData>(fInstance, fCacheStream.get(), false));
        fCopyInUse = true;
        if (!fLockStream)
            fOrigStream->close();
        update.End();
    } catch (const Exception& e) {
        LogCacheError(e.Message());
    } catch (const std::exception& e) {
        LogCacheError(QString::fromUtf8(e.what()));
    }
}

void TCachedFileData::LogCacheError(const QString& iMessage)
{
    if (Ref<ISystemLog> log = fInstance->GetSystemLog())
        log->Log(lcWarning, _("Error caching %1: %2").arg(fFilename, iMessage), {}, false);
}

std::int64_t TCachedFileData::GetSize()
{
    return fOrigStreamSize;
}

std::int64_t TCachedFileData::GetDownloadPosition()
{
    return GetSize();
}

void TCachedFileData::WaitForPosition(std::int64_t) { }

std::int32_t TCachedFileData::Read(std::int64_t iOffset, void* iBuffer, std::int32_t iCount)
{
    TReadScope read(this);
    return fCurrentStream->Read(iOffset, iBuffer, iCount);
}

bool TCachedFileData::IsIncomplete()
{
    return false;
}

QString TCachedFileData::GetSummary()
{
    return QStringLiteral("Source: %1, target: %2")
        .arg(fFilename, fTempFilename.isEmpty() ? QStringLiteral("RAM") : fTempFilename);
}

bool TCachedFileData::IsCopyInUse()
{
    TReadScope read(this);
    return fCopyInUse;
}
