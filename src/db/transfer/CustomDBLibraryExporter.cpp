/*
 * Exports library items as text lines in a format the user types. SetupInteractive puts the typed
 * template into the settings under "Format", and DoGenerateLine reads it back from fSettings for
 * each item, so both must use the same key.
 */
#include "db/transfer/CustomDBLibraryExporter.h"

#include "db/transfer/DBTransferQuestionsIntf.h"

#include "playlist/intf/ItemTextTemplate.h"

#include "playlist/storage/StorageAttributes.h"

#include "core/ClassAttributes.h"
#include "core/DateTimeRoutines.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"

const TClassInfo& TCustomDBLibraryExporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TCustomDBLibraryExporter, TLineBasedDBLibraryExporter>(
            "TCustomDBLibraryExporter",
            Attributes(ClassIDAttribute("CustomText"),
                ClassDescriptionAttribute("Text file (custom format)"),
                SupportsExtensionAttribute("txt")));
    return sInfo;
}

bool TCustomDBLibraryExporter::SetupInteractive(const Ref<IStrings>& ioSettings)
{
    if (!TLineBasedDBLibraryExporter::SetupInteractive(ioSettings))
        return false;
    const Ref<IDBTransferQuestions> questions = GetDBTransferQuestions();
    QString format;
    // With no questions installed the answer counts as a cancel, and "Format" is written only
    // after a True answer.
    if (!questions
        || !questions->AskTextWithHistory(fInstance, _("Library Export"), _("Enter output format"),
            QStringLiteral("CustomDBTextExport"), format))
        return false;
    ioSettings->SetValue(QStringLiteral("Format"), format);
    return true;
}

QString TCustomDBLibraryExporter::DoGenerateLine(
    const Ref<IDBAccess>&, const Ref<IPlaylistItem>& iItem)
{
    // The time is taken anew for each line, so time placeholders can differ between the lines of
    // one export.
    return ExpandTextTemplate(
        fSettings->GetValue(QStringLiteral("Format")), fInstance, iItem, 0, QString(), Now(), 0);
}
