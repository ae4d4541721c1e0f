/*
 * Keeps the choices for importing playlist files and carries out the import.
 * TDBPlaylistImportSelection collects the available importers, reads and writes the last choices
 * in the configuration, and creates the importer for the chosen format. LoadPlaylistContents takes
 * such a selection, derives each file's time slot from its name and returns the playlists by
 * station and slot. It returns a list only when all files went through; an exception on the way
 * discards what was loaded before.
 */
#include "gui/database/dialogs/DBPlaylistContentsImport.h"

#include "playlist/intf/ItemFactoryRoutines.h"
#include "playlist/intf/PlaylistListIntf.h"

#include "core/ConfigurationIntf.h"
#include "core/DateTimeRoutines.h"
#include "core/EnumRoutines.h"
#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/InstanceObjectIntf.h"
#include "core/ProgressIndicatorIntf.h"
#include "core/Translate.h"

#include <QDate>
#include <QFileInfo>

namespace {

const QString kContentsImportCategory = QStringLiteral("preferences");
const QString kContentsImportSection = QStringLiteral("DBPlaylistImport");

// The enumeration value's name less its prefix.
template <class T> QString ContentsImportKey(T iValue, const char* iPrefix)
{
    QString key = EnumValueToKey(&EnumTypeInfo<T>(), iValue);
    // The name "isDay" less "is" gives "Day". These keys are stored in the configuration, so
    // renaming an enumeration value makes Load miss the stored choice and fall back to the
    // default.
    if (key.startsWith(QLatin1String(iPrefix)))
        key.remove(0, static_cast<qsizetype>(qstrlen(iPrefix)));
    return key;
}

} // namespace

// The importer list is filled while fFilter is initialized. Members are initialized in the order
// of their declaration, so fImporters has to be declared before fFilter.
TDBPlaylistImportSelection::TDBPlaylistImportSelection(const Ref<IInstanceData>& iInstance)
    : fInstance(iInstance)
    , fFilter(GetPlaylistImporterFormats(iInstance, &fImporters))
{
}

TDBPlaylistImportSelection::~TDBPlaylistImportSelection() = default;

QString TDBPlaylistImportSelection::StyleCaption(TPlaylistImportStyle iStyle)
{
    switch (iStyle) {
    case isDay:
        return _("One file per day");
    case isHour:
        return _("One file per hour");
    case isBlock:
        return _("One file per block");
    }
    return QString();
}

QString TDBPlaylistImportSelection::StyleKey(TPlaylistImportStyle iStyle)
{
    return ContentsImportKey(iStyle, "is");
}

QString TDBPlaylistImportSelection::SplitModeKey(TPlaylistSplitMode iMode)
{
    return ContentsImportKey(iMode, "sm");
}

QString TDBPlaylistImportSelection::FormatDescription(int iFilterIndex) const
{
    // Filter indexes count from 1: index 1 is the first importer, and 0 or a number past the last
    // gives an empty description.
    if (iFilterIndex < 1 || iFilterIndex > fImporters.size())
        return QString();
    return fImporters[iFilterIndex - 1]->GetClassDescription();
}

void TDBPlaylistImportSelection::Load()
{
    const Ref<IConfiguration> config = fInstance->GetConfig();
    // Without a configuration the fields keep their current values.
    if (!config)
        return;
    // Taken over unchecked, as the importers may differ from those of the last run;
    // FormatDescription and CreateImporter check the range on use.
    FilterIndex = config->ReadInteger(
        kContentsImportCategory, kContentsImportSection, QStringLiteral("FilterIndex"), 1);
    const QString style = config->ReadString(kContentsImportCategory, kContentsImportSection,
        QStringLiteral("ImportStyle"), QStringLiteral("Day"));
    // Set before the search, so an unknown stored key ends as one file per day. The comparison is
    // case-sensitive.
    Style = isDay;
    for (const TPlaylistImportStyle s : { isDay, isHour, isBlock })
        if (StyleKey(s) == style)
            Style = s;
    const QString mode = config->ReadString(kContentsImportCategory, kContentsImportSection,
        QStringLiteral("HourSplitMode"), QStringLiteral("Automatic"));
    HourSplitMode = smAutomatic;
    // Walks the modes by number, so they must be consecutive, with smAutomatic first and
    // smExactTitleRemove last; a mode outside these bounds would be stored but not found again.
    for (int m = smAutomatic; m <= smExactTitleRemove; ++m)
        if (SplitModeKey(static_cast<TPlaylistSplitMode>(m)) == mode)
            HourSplitMode = static_cast<TPlaylistSplitMode>(m);
    HourSplitParameter = config->ReadString(
        kContentsImportCategory, kContentsImportSection, QStringLiteral("HourSplitParameter"), {});
}

// Writes the same four settings that Load reads, under the same names. The file names are not
// remembered.
void TDBPlaylistImportSelection::Store() const
{
    const Ref<IConfiguration> config = fInstance->GetConfig();
    if (!config)
        return;
    config->WriteInteger(kContentsImportCategory, kContentsImportSection,
        QStringLiteral("FilterIndex"), FilterIndex);
    config->WriteString(kContentsImportCategory, kContentsImportSection,
        QStringLiteral("ImportStyle"), StyleKey(Style));
    config->WriteString(kContentsImportCategory, kContentsImportSection,
        QStringLiteral("HourSplitMode"), SplitModeKey(HourSplitMode));
    config->WriteString(kContentsImportCategory, kContentsImportSection,
        QStringLiteral("HourSplitParameter"), HourSplitParameter);
}

// Creates a new importer on each call and never returns null: a bad index and a class that isn't a
// playlist importer both end in the same exception.
Ref<IPlaylistImporter> TDBPlaylistImportSelection::CreateImporter() const
{
    if (FilterIndex < 1 || FilterIndex > fImporters.size())
        throw Exception(_("Invalid file format."));
    const Ref<IPlaylistImporter> importer
        = Supports<IPlaylistImporter>(fImporters[FilterIndex - 1]->CreateInstance(fInstance));
    if (!importer)
        throw Exception(_("Invalid file format."));
    return importer;
}

TDBSlotPlaylists LoadPlaylistContents(const Ref<IInstanceData>& iInstance,
    const TDBPlaylistImportSelection& iSelection, const QString& iStation,
    const Ref<IItemLookup>& iLookup, IProgressIndicator* iProgress)
{
    // Checked before an importer is created or progress is started, so the code below deals only
    // with hour and day files.
    if (iSelection.Style == isBlock)
        throw Exception(_("Block-level import is not supported."));
    const Ref<IPlaylistImporter> importer = iSelection.CreateImporter();
    const TFileImportTasks tasks = iInstance->GetFactory()->GetDefaultImportTasks();
    // Progress counts files, not hours. Without an indicator both progress and step stay null, and
    // the import runs silently.
    const Ref<IProgressIndicatorAccess> progress = iProgress
        ? iProgress->StartProgressWithCount(
            static_cast<std::int32_t>(iSelection.Filenames.size()), rmNumber)
        : nullptr;
    TDBSlotPlaylists list;
    for (const QString& file : iSelection.Filenames) {
        const Ref<IProgressIndicator> step = progress
            ? progress->CreateProgressIndicator(QFileInfo(file).fileName(), false, acAlways)
            : nullptr;
        TDateTime slot = 0;
        std::int32_t block = 0;
        // A name that yields no slot ends the whole import instead of skipping the file. The block
        // number is only there to satisfy the call.
        if (!importer->FilenameToSlot(file, iSelection.Style, slot, block))
            throw Exception(_("Cannot determine date/time from filename: %1").arg(file));
        if (iSelection.Style == isHour) {
            // An hour file gives a single entry, with the slot taken from its name as it is.
            list.push_back({ iStation, slot, importer->LoadPlaylist(file, iLookup, tasks, step) });
            continue;
        }
        // Only the date of the slot counts for a day file; its time of day is dropped and replaced
        // by the hours 0 to 23.
        const QDate day = DateTimeToQDate(slot);
        // The file is passed to the importer once per hour, and every result becomes an entry, so
        // two day files give 48 entries. All 24 calls for a file share its one progress step.
        for (std::int32_t hour = 0; hour < 24; ++hour)
            list.push_back({ iStation, EncodeDateTime(day.year(), day.month(), day.day(), hour),
                importer->LoadPlaylistHour(file, hour, iSelection.HourSplitMode,
                    iSelection.HourSplitParameter, iLookup, tasks, step) });
    }
    return list;
}
