#include "db/transfer/CarmenDBImporters.h"

#include "db/DBAccessIntf.h"

#include "playlist/PlaylistItemIntf.h"

#include "playlist/storage/StorageAttributes.h"

#include "core/ClassAttributes.h"
#include "core/DummyProgressIndicator.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"

#include <optional>

namespace {

// A time column in seconds; none for a null or unreadable value.
std::optional<double> CarmenSeconds(const TDBTableRow& iRow, const char* iColumn)
{
    const auto found = iRow.constFind(QLatin1String(iColumn));
    if (found == iRow.constEnd())
        return std::nullopt;
    bool ok = false;
    const double value = found->trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return value / 1000;
}

// Where a time column sets a cue: at its value, or at the duration less it.
enum class TCarmenCueFrom { Start, End };

struct TCarmenCue {
    const char* Column;
    TCuePositionType Type;
    TCarmenCueFrom From;
};

// The stored item of the row's file and a copy of it to change; false when the library
// does not hold the file.
bool CarmenStoredItem(const Ref<IDBAccess>& iDatabase, const TDBTableRow& iRow,
    Ref<IPlaylistItem>& oStored, Ref<IPlaylistItem>& oItem)
{
    const QString path = iRow.value(QStringLiteral("path"));
    if (path.isEmpty() || !iDatabase)
        return false;
    oStored = iDatabase->ReverseLookup(path);
    if (!oStored)
        return false;
    oItem = Supports<IPlaylistItem>(oStored->Clone());
    return true;
}

// The cues of the row; iAboveZero: only values above 0 count.
void SetCarmenCues(const Ref<IPlaylistItem>& iItem, const TDBTableRow& iRow,
    std::initializer_list<TCarmenCue> iCues, bool iAboveZero)
{
    if (!iItem->IsCueable())
        return;
    const double duration = iItem->GetDuration();
    for (const TCarmenCue& cue : iCues) {
        const std::optional<double> seconds = CarmenSeconds(iRow, cue.Column);
        if (!seconds || (iAboveZero && *seconds <= 0))
            continue;
        iItem->SetCuePosition(
            cue.Type, cue.From == TCarmenCueFrom::Start ? *seconds : duration - *seconds);
    }
}

void ReportCarmenItem(const Ref<IPlaylistItem>& iStored, const Ref<IPlaylistItem>& iItem,
    QString& oStatus, const TItemCallback& iCallbackModified)
{
    if (!iItem->Equals(iStored))
        iCallbackModified(iItem);
    oStatus = iItem->GetSummary();
}

} // namespace

const TClassInfo& TBaseMDBDBImporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TBaseMDBDBImporter, TBaseDBImporter>("TBaseMDBDBImporter");
    return sInfo;
}

void TBaseMDBDBImporter::ImportWithCallback(const Ref<IDBAccess>& iDatabase,
    const QString& iFilename, const TItemCallback& iCallbackModified,
    const TItemCallback& iCallbackNew, const Ref<IProgressIndicator>& iProgress)
{
    Ref<IProgressIndicator> progress = iProgress;
    EnsureProgressIndicator(progress);
    const QList<TDBTableRow> rows = GetDBTableRowSource()->ReadTable(iFilename, GetTableName());
    const Ref<ISimpleProgressIndicatorAccess> steps
        = progress->StartSimpleProgress(rows.size(), rmNumber);
    const Ref<IBaseProgressIndicatorAccess> texts = Supports<IBaseProgressIndicatorAccess>(steps);
    for (const TDBTableRow& row : rows) {
        QString status;
        ImportDataSet(iDatabase, row, status, iCallbackNew, iCallbackModified);
        if (texts && !status.isEmpty())
            texts->SetCurrentItem(status);
        steps->StepIt();
    }
}

const TClassInfo& TBaseCarmenDBImporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TBaseCarmenDBImporter, TBaseMDBDBImporter>("TBaseCarmenDBImporter");
    return sInfo;
}

const TClassInfo& TCarmenDigitalDBImporter::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TCarmenDigitalDBImporter, TBaseCarmenDBImporter>(
        "TCarmenDigitalDBImporter",
        Attributes(ClassIDAttribute("CarmenDigital"),
            ClassDescriptionAttribute("Carmen digital.mdb"), SupportsExtensionAttribute("mdb")));
    return sInfo;
}

void TCarmenDigitalDBImporter::ImportDataSet(const Ref<IDBAccess>& iDatabase,
    const TDBTableRow& iRow, QString& oStatus, const TItemCallback&,
    const TItemCallback& iCallbackModified)
{
    Ref<IPlaylistItem> stored;
    Ref<IPlaylistItem> item;
    if (!CarmenStoredItem(iDatabase, iRow, stored, item))
        return;
    item->SetArtist(iRow.value(QStringLiteral("Artiest")));
    item->SetTitle(iRow.value(QStringLiteral("Titel")));
    SetCarmenCues(item, iRow,
        { { "Intro", ptRamp1, TCarmenCueFrom::Start },
            { "StartPos", ptCueIn, TCarmenCueFrom::Start },
            { "Outtro", ptOutro, TCarmenCueFrom::End },
            { "OuttroMix", ptFadeOut, TCarmenCueFrom::End } },
        true);
    item->SetExternalID(iRow.value(QStringLiteral("TrackID")));
    const Ref<IStrings> attributes = item->GetAttributes();
    const std::pair<const char*, const char*> columns[] = { { "Composer", "Componist" },
        { "Year", "Jaartal" }, { "Language", "Taal" }, { "Tempo", "Tempo" }, { "Genre", "Genre" } };
    for (const auto& [name, column] : columns)
        attributes->SetValue(_(name), iRow.value(QLatin1String(column)));
    ReportCarmenItem(stored, item, oStatus, iCallbackModified);
}

const TClassInfo& TCarmenJinglesDBImporter::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TCarmenJinglesDBImporter, TBaseCarmenDBImporter>(
        "TCarmenJinglesDBImporter",
        Attributes(ClassIDAttribute("CarmenJingles"),
            ClassDescriptionAttribute("Carmen jingles.mdb"), SupportsExtensionAttribute("mdb")));
    return sInfo;
}

void TCarmenJinglesDBImporter::ImportDataSet(const Ref<IDBAccess>& iDatabase,
    const TDBTableRow& iRow, QString& oStatus, const TItemCallback&,
    const TItemCallback& iCallbackModified)
{
    Ref<IPlaylistItem> stored;
    Ref<IPlaylistItem> item;
    if (!CarmenStoredItem(iDatabase, iRow, stored, item))
        return;
    item->SetArtist(iRow.value(QStringLiteral("Titel")));
    item->SetTitle(iRow.value(QStringLiteral("Omschrijving")));
    SetCarmenCues(item, iRow,
        { { "Intro", ptRamp1, TCarmenCueFrom::Start }, { "Outtro", ptOutro, TCarmenCueFrom::End },
            { "Mix", ptFadeOut, TCarmenCueFrom::End } },
        false);
    item->SetExternalID(iRow.value(QStringLiteral("IDtext")));
    const Ref<IStrings> attributes = item->GetAttributes();
    attributes->SetValue(_("Tempo"), iRow.value(QStringLiteral("Tempo")));
    attributes->SetValue(
        QStringLiteral("Carmen Jingle Category"), iRow.value(QStringLiteral("Categorie")));
    ReportCarmenItem(stored, item, oStatus, iCallbackModified);
}
