/*
 * Gives each caller an object of its own over data that several callers share. The constructor
 * only stores what it is given, so the table's reference for the key must already have been
 * counted for this wrapper. The destructor gives that reference back.
 */
#include "audio/FileManagerFileData.h"

#include "audio/FileManager.h"

#include "core/InstanceAccess.h"
#include "core/SystemLogIntf.h"

const TClassInfo& TFileManagerFileData::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TFileManagerFileData, TUpdateObject>("TFileManagerFileData");
    return sInfo;
}

TFileManagerFileData::TFileManagerFileData(const Ref<IInstanceData>& iInstance,
    TFileManager* iFileManager, const QString& iCacheID, const QString& iFilename,
    std::int64_t iOriginalSize, TDateTime iOriginalDate, const Ref<IFileData>& iChildFileData)
    : TUpdateObject(iInstance)
    , fFileManagerRef(static_cast<IFileManager*>(iFileManager))
    , fFileManager(iFileManager)
    , fCacheID(iCacheID)
    , fFilename(iFilename)
    , fOriginalSize(iOriginalSize)
    , fOriginalDate(iOriginalDate)
    , fChildFileData(iChildFileData)
{
}

TFileManagerFileData::~TFileManagerFileData()
{
    // Dropped before the key is released, so that this wrapper does not keep the shared data alive
    // beyond that call.
    fChildFileData = nullptr;
    try {
        // fFileManager is a plain pointer. It is still valid here because fFileManagerRef, like
        // every member, is destroyed only after this body has run.
        fFileManager->ReleaseFileData(fCacheID);
    } catch (const std::exception& iError) {
        // An exception that left a destructor would end the program, so a failed release is only
        // logged, and passes silently without a system log.
        if (Ref<ISystemLog> log = InstanceSystemLog(fInstance))
            log->Log(lcError, QString::fromUtf8(iError.what()), {}, false);
    }
}

HRESULT TFileManagerFileData::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IFileData>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TUpdateObject::QueryInterface(iIID, oObject);
}

QString TFileManagerFileData::GetSummary()
{
    return fChildFileData->GetSummary() + QStringLiteral(" (cached)");
}
