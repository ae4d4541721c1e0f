#include "encoder/BaseFileLogInterface.h"

#include "core/ClassAttributes.h"
#include "core/FileRoutines.h"
#include "core/PersistentAttributes.h"
#include "core/TextEncoding.h"

#include <QFile>

const TClassInfo& TBaseFileLogInterface::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TBaseFileLogInterface, TBaseLogInterface>(
        "TBaseFileLogInterface",
        Attributes(PersistentFields(
            Field(&TBaseFileLogInterface::fFilename, PersistentStringAttribute("Filename", "")),
            Field(&TBaseFileLogInterface::fOverwrite, PersistentOnOffAttribute("Overwrite", false)),
            Field(&TBaseFileLogInterface::fUTF8Encoding,
                PersistentOnOffAttribute("UTF8Encoding", false)))));
    return sInfo;
}

HRESULT TBaseFileLogInterface::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IBaseFileLogInterface>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseLogInterface::QueryInterface(iIID, oObject);
}

QString TBaseFileLogInterface::GetDescription()
{
    return QStringLiteral("%1 (%2)").arg(GetObjectClassDescription(), fFilename);
}

void TBaseFileLogInterface::WriteLine(
    const QString& iPath, const QString& iText, bool iUTF8, bool iReplace)
{
    const QString line = iText + QStringLiteral("\r\n");
    const QByteArray bytes = iUTF8 ? line.toUtf8() : StringToAnsi(line);
    if (iReplace || iPath.isEmpty() || !QFile::exists(iPath)) {
        SaveFileBytes(iPath, bytes);
        return;
    }
    AppendFileBytes(iPath, bytes);
}
