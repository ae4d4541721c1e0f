#include "db/transfer/LineBasedDBLibraryExporter.h"

#include "db/transfer/DBTransferQuestionsIntf.h"

#include "db/DBAccessIntf.h"

#include "playlist/PlaylistItemIntf.h"

#include "core/Exception.h"
#include "core/StringsIntf.h"
#include "core/TextEncoding.h"
#include "core/Translate.h"

#include <QSaveFile>

const TClassInfo& TLineBasedDBLibraryExporter::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TLineBasedDBLibraryExporter, TInstanceObject>(
        "TLineBasedDBLibraryExporter");
    return sInfo;
}

HRESULT TLineBasedDBLibraryExporter::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IDBLibraryExporter>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TInstanceObject::QueryInterface(iIID, oObject);
}

QString TLineBasedDBLibraryExporter::ItemID(
    const Ref<IDBAccess>& iDatabase, const Ref<IPlaylistItem>& iItem)
{
    return iDatabase && iDatabase->GetOptions().Contains(dboUseExternalIDs)
        ? iItem->GetExternalID()
        : iItem->GetDatabaseID();
}

bool TLineBasedDBLibraryExporter::SetupInteractive(const Ref<IStrings>& ioSettings)
{
    const Ref<IDBTransferQuestions> questions = GetDBTransferQuestions();
    if (!questions)
        return false;
    const QString extension = GetDefaultExtension();
    const QString filter
        = GetObjectClassDescription() + u'|' + QStringLiteral("*.") + extension + u'|';
    QString filename = ioSettings->GetValue(QStringLiteral("Filename"));
    if (!questions->AskExportFilename(filter, extension, filename))
        return false;
    ioSettings->SetValue(QStringLiteral("Filename"), filename);
    return true;
}

void TLineBasedDBLibraryExporter::ExportItems(const Ref<IDBAccess>& iDatabase,
    const QList<Ref<IPlaylistItem>>& iItems, const QString& iFilename)
{
    QStringList lines;
    DoGenerateHeader(lines);
    for (const Ref<IPlaylistItem>& item : iItems)
        lines << DoGenerateLine(iDatabase, item);
    QByteArray text;
    for (const QString& line : lines)
        text += StringToAnsi(line) + "\r\n";
    QSaveFile file(iFilename);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        throw Exception(_("Cannot write %1: %2").arg(iFilename, file.errorString()));
}
