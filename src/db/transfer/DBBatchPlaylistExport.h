#pragma once

// The batch export of hour playlists: the stored hours of a station's sub-playlist over a
// range of days and a set of hours, each written to its own file in one of the playlist
// export formats, named by a template of date and time placeholders ("%Y-%M-%D-%h" gives
// 2024-03-05-14).

#include "core/DateTimeRoutines.h"
#include "core/Interface.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <set>
#include <vector>

class IDBAccess;
class IFactory;
class IFactoryClass;
class IInstanceData;
class IPlaylistExporter;
class IProgressIndicator;

// One entry of the format list: an exporter class and one of its file filter lines.
struct TPlaylistExportFormat {
    QString Caption;
    Ref<IFactoryClass> Class;
    QString Extension; // with the dot: ".qvp"
};
// Every file filter line of every playlist exporter class, in the factory's order (none
// without a factory).
std::vector<TPlaylistExportFormat> PlaylistExportFormats(const Ref<IFactory>& iFactory);

struct TDBBatchPlaylistExportSettings {
    QString Station;
    int SubPlaylist = 0;
    QDate FirstDay;
    QDate LastDay;
    std::set<int> Hours; // 0 to 23
    QString OutputFolder;
    QString FilenameFormat = QStringLiteral("%Y-%M-%D-%h");
    QString Extension; // with the dot
};

// The message of the first check that fails, empty when all pass: "Please choose an
// output folder.", "Please enter a filename format.", "Please select at least one hour.".
QString ValidateBatchPlaylistExport(const TDBBatchPlaylistExportSettings& iSettings);

// The file of the hour iSlot: the folder, a "/" and the template expanded for the time,
// then the extension.
QString BatchPlaylistExportFileName(const Ref<IInstanceData>& iInstance,
    const TDBBatchPlaylistExportSettings& iSettings, TDateTime iSlot);

// Writes the hours in time order (an hour that was never stored as the database gives
// an empty slot) and answers the files written. iProgress (may be null) gets a counted
// phase of days x hours steps, each captioned with its file. Errors raise; the files
// written before stay.
QStringList ExportSlotPlaylists(const Ref<IInstanceData>& iInstance, const Ref<IDBAccess>& iAccess,
    const TDBBatchPlaylistExportSettings& iSettings, const Ref<IPlaylistExporter>& iExporter,
    IProgressIndicator* iProgress);
