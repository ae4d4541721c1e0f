#include "app/FileSystemLogInterface.h"

#include "core/ClassAttributes.h"
#include "core/DateTimeRoutines.h"
#include "core/EnumRoutines.h"
#include "core/InstanceDataIntf.h"
#include "core/PersistentAttributes.h"
#include "core/TextEncoding.h"
#include "core/TextTemplate.h"
#include "core/UpdateScope.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kDefaultFilenameFormat = QStringLiteral("SystemLog-%Y-%M-%D.log");

} // namespace

const TClassInfo& TFileSystemLogInterface::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TFileSystemLogInterface, TBaseSystemLogInterface>(
            "TFileSystemLogInterface",
            Attributes(ClassIDAttribute("File"), ClassDescriptionAttribute("System Log File"),
                PersistentFields(Field(&TFileSystemLogInterface::fOutputFolder,
                                     PersistentStringAttribute("OutputFolder", "")),
                    Field(&TFileSystemLogInterface::fFilenameFormat,
                        PersistentStringAttribute("FilenameFormat", kDefaultFilenameFormat)))));
    return sInfo;
}

TFileSystemLogInterface::TFileSystemLogInterface(const Ref<IInstanceData>& iInstance)
    : TBaseSystemLogInterface(iInstance)
    , fFilenameFormat(kDefaultFilenameFormat)
    , fTargetFormat(kDefaultFilenameFormat)
{
}

TFileSystemLogInterface::~TFileSystemLogInterface()
{
    StopWorker();
}

HRESULT TFileSystemLogInterface::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IFileSystemLogInterface>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseSystemLogInterface::QueryInterface(iIID, oObject);
}

QString TFileSystemLogInterface::GetOutputFolder()
{
    return ReadField(fOutputFolder);
}

void TFileSystemLogInterface::SetOutputFolder(const QString& iValue)
{
    UpdateFieldDefault(fOutputFolder, iValue);
}

QString TFileSystemLogInterface::GetFilenameFormat()
{
    return ReadField(fFilenameFormat);
}

void TFileSystemLogInterface::SetFilenameFormat(const QString& iValue)
{
    UpdateFieldDefault(fFilenameFormat, iValue);
}

void TFileSystemLogInterface::IncUpdateState()
{
    {
        std::lock_guard guard(fTargetLock);
        fTargetFolder = fOutputFolder;
        fTargetFormat = fFilenameFormat;
    }
    TBaseSystemLogInterface::IncUpdateState();
}

QString TFileSystemLogInterface::GetDescription()
{
    QString folder = fOutputFolder;
    if (!folder.endsWith('/') && !folder.endsWith('\\'))
        folder += '/';
    return GetObjectClassDescription() + QStringLiteral(" (") + folder + fFilenameFormat + ')';
}

QString TFileSystemLogInterface::FilePath(const Ref<IInstanceData>& iInstance,
    const QString& iFolder, const QString& iFilenameFormat, const QString& iRootFolder,
    TDateTime iTimestamp)
{
    QString folder = QString(iFolder.isEmpty() ? iRootFolder : iFolder).replace('\\', '/');
    if (!folder.endsWith('/'))
        folder += '/';
    return folder
        + ExpandTextTemplate(iFilenameFormat, iInstance, 0, QString(), iTimestamp, 0)
              .replace('\\', '/');
}

void TFileSystemLogInterface::DoLog(const TSystemLogEntry& iEntry)
{
    try {
        // The worker has checked the categories already.
        QString folder;
        QString format;
        {
            std::lock_guard guard(fTargetLock);
            folder = fTargetFolder;
            format = fTargetFormat;
        }
        const QString root = fInstance ? fInstance->GetRootFolder() : QString();
        const QString path
            = FilePath(Ref<IInstanceData>(fInstance), folder, format, root, iEntry.Timestamp);
        if (!QDir().mkpath(QFileInfo(path).absolutePath()))
            return;
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
            return;
        const QString line = FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss"), iEntry.Timestamp)
            + '\t' + TEnum<TLogCategory>::ToCaption(iEntry.LogLevel) + '\t' + iEntry.LogMessage
            + QStringLiteral("\r\n");
        file.write(StringToAnsi(line));
        file.flush();
        file.close();
    } catch (...) {
        // The line is lost; the next entry tries again.
    }
}
