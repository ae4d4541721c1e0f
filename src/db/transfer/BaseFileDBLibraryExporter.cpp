/*
 * Asks for the file to write and later hands it to the descendant. The two steps share only the
 * "Filename" setting, so an export also runs without the question when the caller has filled that
 * in.
 */
#include "db/transfer/BaseFileDBLibraryExporter.h"

#include "db/transfer/DBTransferQuestionsIntf.h"

#include "core/Exception.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"

const TClassInfo& TBaseFileDBLibraryExporter::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TBaseFileDBLibraryExporter, TBaseFileStorage>(
        "TBaseFileDBLibraryExporter");
    return sInfo;
}

HRESULT TBaseFileDBLibraryExporter::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IDBLibraryExporter>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseFileStorage::QueryInterface(iIID, oObject);
}

QString TBaseFileDBLibraryExporter::SaveDialogFilter(
    const TClassInfo& iClass, const QString& iDescription)
{
    // An entry "CSV" with the value "*.csv" adds "CSV|*.csv|"; the bar after the last entry stays.
    QString filter;
    const Ref<IStrings> entries = GetFileFilter(iClass, iDescription);
    for (int i = 0; i < entries->GetCount(); ++i)
        filter += entries->GetName(i) + u'|' + entries->GetValueFromIndex(i) + u'|';
    return filter;
}

bool TBaseFileDBLibraryExporter::SetupInteractive(const Ref<IStrings>& ioSettings)
{
    const Ref<IDBTransferQuestions> questions = GetDBTransferQuestions();
    // False means no installed questions or a declined one; in both cases the settings remain as
    // they were.
    if (!questions)
        return false;
    QString filename = ioSettings->GetValue(QStringLiteral("Filename"));
    if (!questions->AskExportFilename(SaveDialogFilter(ClassType(), GetObjectClassDescription()),
            GetDefaultExtension(ClassType()), filename))
        return false;
    ioSettings->SetValue(QStringLiteral("Filename"), filename);
    return true;
}

void TBaseFileDBLibraryExporter::ExportItems(const Ref<IDBAccess>& iDatabase,
    const Ref<IPersistentArray>& iItems, const Ref<IStrings>& iSettings,
    const Ref<IProgressIndicator>& iProgress)
{
    // Null settings become an empty list, so fSettings is never null for the descendant. The
    // missing file name then raises the exception below.
    fSettings = iSettings ? iSettings : CreateStrings();
    const QString filename = fSettings->GetValue(QStringLiteral("Filename"));
    if (filename.isEmpty())
        throw Exception(_("No file to export to was chosen."));
    DoExportItems(iDatabase, iItems, iProgress, filename);
}
