/*
 * Writes stored hour playlists to files, one for each chosen hour of each day in a range.
 * PlaylistExportFormats lists the exporters and extensions to choose from, and
 * ValidateBatchPlaylistExport checks the settings. ExportSlotPlaylists does not call that check
 * itself; it walks the days and hours and takes each name from BatchPlaylistExportFileName. Both
 * the check and the export ignore hours outside 0 to 23.
 */
#include "db/transfer/DBBatchPlaylistExport.h"

#include "db/intf/DBAccessIntf.h"
#include "playlist/intf/PlaylistStorageIntf.h"
#include "playlist/intf/PlaylistVersionInfoIntf.h"

#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/InstanceObjectIntf.h"
#include "core/ProgressIndicatorIntf.h"
#include "core/StringsIntf.h"
#include "core/TextTemplate.h"
#include "core/Translate.h"

std::vector<TPlaylistExportFormat> PlaylistExportFormats(const Ref<IFactory>& iFactory)
{
    std::vector<TPlaylistExportFormat> formats;
    if (!iFactory)
        return formats;
    for (const Ref<IFactoryClass>& c : iFactory->GetClasses(IPlaylistExporter::IID)) {
        const Ref<IFileStorageClass> storage = Supports<IFileStorageClass>(c);
        // A class without IFileStorageClass leaves the filter null, which ends the loop below
        // before its first pass, so it adds no format.
        const Ref<IStrings> filter = storage ? storage->GetFileFilter() : nullptr;
        for (int i = 0; filter && i < filter->GetCount(); ++i) {
            const QString mask = filter->GetValueFromIndex(i);
            const qsizetype dot = mask.lastIndexOf(u'.');
            // The extension runs from the mask's last dot up to a following ";": "*.qvp" gives
            // ".qvp", and a mask without a dot gives an empty one.
            formats.push_back(
                { filter->GetName(i), c, dot < 0 ? QString() : mask.mid(dot).section(u';', 0, 0) });
        }
    }
    return formats;
}

QString ValidateBatchPlaylistExport(const TDBBatchPlaylistExportSettings& iSettings)
{
    if (iSettings.OutputFolder.trimmed().isEmpty())
        return _("Please choose an output folder.");
    if (iSettings.FilenameFormat.isEmpty())
        return _("Please enter a filename format.");
    // One hour in range is enough; others are passed over without a message.
    for (const int hour : iSettings.Hours)
        if (hour >= 0 && hour <= 23)
            return QString();
    return _("Please select at least one hour.");
}

QString BatchPlaylistExportFileName(const Ref<IInstanceData>& iInstance,
    const TDBBatchPlaylistExportSettings& iSettings, TDateTime iSlot)
{
    QString folder = iSettings.OutputFolder;
    // Separators are unified before the end is tested, so "D:\Out\" and "D:/Out" both become
    // "D:/Out/".
    folder.replace(u'\\', u'/');
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder + ExpandTextTemplate(iSettings.FilenameFormat, iInstance, 0, QString(), iSlot, 0)
        + iSettings.Extension;
}

QStringList ExportSlotPlaylists(const Ref<IInstanceData>& iInstance, const Ref<IDBAccess>& iAccess,
    const TDBBatchPlaylistExportSettings& iSettings, const Ref<IPlaylistExporter>& iExporter,
    IProgressIndicator* iProgress)
{
    std::vector<int> hours;
    for (const int hour : iSettings.Hours)
        if (hour >= 0 && hour <= 23)
            hours.push_back(hour);
    // Both end days count: 5 to 7 March is 2 + 1 = 3 days. A last day before the first gives 0,
    // and nothing is written.
    const qint64 days = std::max<qint64>(0, iSettings.FirstDay.daysTo(iSettings.LastDay) + 1);
    const Ref<IProgressIndicatorAccess> progress = iProgress
        ? iProgress->StartProgressWithCount(
            static_cast<std::int32_t>(days * static_cast<qint64>(hours.size())), rmNumber)
        : nullptr;
    QStringList written;
    for (qint64 d = 0; d < days; ++d) {
        const QDate day = iSettings.FirstDay.addDays(d);
        for (const int hour : hours) {
            const TDateTime slot = EncodeDateTime(day.year(), day.month(), day.day(), hour);
            const QString file = BatchPlaylistExportFileName(iInstance, iSettings, slot);
            const Ref<IProgressIndicator> step
                = progress ? progress->CreateProgressIndicator(file, false, acAlways) : nullptr;
            Ref<IPlaylistVersionInfo> version;
            const Ref<IPlaylist> playlist
                = iAccess->GetPlaylist(slot, iSettings.Station, iSettings.SubPlaylist, version);
            // Set before saving, so that the exporter gets the playlist with its base time at the
            // slot.
            playlist->SetBaseTime(slot);
            iExporter->SavePlaylist(playlist, file, step);
            written << file;
        }
    }
    return written;
}
