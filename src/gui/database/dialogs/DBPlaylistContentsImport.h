#pragma once

// The import of playlist contents: playlist files of another scheduler turned into hour
// playlists of the current station, without widgets. TDBPlaylistImportSelection is what
// "Import Playlist Contents" chooses (the files, the format, whether a file holds a day or
// an hour, how a day is split into hours), remembered in the preferences (section
// "DBPlaylistImport"); LoadPlaylistContents reads the files into a batch for the preview
// and the batch save.

#include "db/intf/DBSlotPlaylists.h"
#include "playlist/intf/PlaylistStorageIntf.h"
#include "playlist/intf/PlaylistTypes.h"

#include "core/Interface.h"

#include <QList>
#include <QString>
#include <QStringList>

class IFactoryClass;
class IInstanceData;
class IItemLookup;

class TDBPlaylistImportSelection {
public:
    // The importer classes of the factory, one per format entry of the open dialog.
    explicit TDBPlaylistImportSelection(const Ref<IInstanceData>& iInstance);
    ~TDBPlaylistImportSelection();

    static QString StyleCaption(TPlaylistImportStyle iStyle);
    // The preferences' keys: the value's name less "is" and "sm".
    static QString StyleKey(TPlaylistImportStyle iStyle);
    static QString SplitModeKey(TPlaylistSplitMode iMode);

    // The open dialog's filter: "<caption>|<masks>|" per format.
    const QString& Filter() const { return fFilter; }
    int FormatCount() const { return static_cast<int>(fImporters.size()); }
    // The description of the importer class of a filter index (from 1); empty outside.
    QString FormatDescription(int iFilterIndex) const;

    void Load();
    void Store() const;

    QStringList Filenames;
    // From 1, as the open dialog counts; kept as read even beyond the entries.
    int FilterIndex = 1;
    TPlaylistImportStyle Style = isDay;
    TPlaylistSplitMode HourSplitMode = smAutomatic;
    QString HourSplitParameter;

    // A new importer of the chosen format; "Invalid file format." for an index outside
    // the formats.
    Ref<IPlaylistImporter> CreateImporter() const;

private:
    Ref<IInstanceData> fInstance;
    QList<Ref<IFactoryClass>> fImporters;
    QString fFilter;
};

// Every file's playlists for iStation, in file order: a day file (isDay) gives its 24
// hours, each from the hour's part (the importer's LoadPlaylistHour with the split mode);
// an hour file (isHour) one playlist, the whole file. The slot comes from the file's name.
// Raises "Block-level import is not supported." for isBlock, before reading anything, and
// "Cannot determine date/time from filename: %s" for a name that gives no slot. iProgress
// (may be null) gets a counted phase of the files, a step per file captioned with its name.
TDBSlotPlaylists LoadPlaylistContents(const Ref<IInstanceData>& iInstance,
    const TDBPlaylistImportSelection& iSelection, const QString& iStation,
    const Ref<IItemLookup>& iLookup, IProgressIndicator* iProgress);
