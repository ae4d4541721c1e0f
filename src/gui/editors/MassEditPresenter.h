#pragma once

// TMassEditPresenter: what the mass edit dialog shows and does, without widgets. It holds
// the playlist whose items are edited, reads the fields the dialog opens with (a field
// that differs between the items opens empty, the type "(not set)"), and runs one
// operation at a time over every item in playlist order inside one update of the
// playlist, each item a nested step of the run's progress. The items change at once;
// nothing is undone. Exports report per item ("OK", "not a file", "not from a database"
// or the error's message) and go on with the next item; every other operation stops at
// its first failure, the items before it keeping their changes; an abort ends any run.
//
// The value suggestions of an attribute are the options of a drop-down standard attribute
// of that name, the values the database knows and the values of the edited items, sorted
// and each once; all but the items' values are fetched once per name.
//
// Threads: made and asked on the main thread; Run may run on the progress window's worker
// (the items and the playlist take their own locks).

#include "core/Interface.h"
#include "core/TextRoutines.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

class IDBAccess;
class IInstanceData;
class IPlaylist;
class IPlaylistItem;
class IProgressIndicator;

enum TMassEditOperation {
    meoTitle,
    meoArtist,
    meoEndType,
    meoItemType,
    meoComment,
    meoAttribute,
    meoColor,
    meoAmplification,
    meoDuration,
    meoAutoCueIn,
    meoAutoFadeOut,
    meoAutoCueOut,
    meoAutoCueAll,
    meoLoudness,
    meoRereadTag,
    meoRereadQMD,
    meoRereadDatabase,
    meoExportTag,
    meoExportQMD,
    meoExportDatabase,
};

// The values the Apply buttons write.
struct TMassEditValues {
    QString Title;
    QString Artist;
    QString EndType;
    int ItemType = 0;
    QString Comment;
    QString AttributeName;
    QString AttributeValue;
    TColor Color = clNone;
    int Amplification = 0;
};

// What the dialog opens with.
struct TMassEditPrefill {
    QString Title;
    QString Artist;
    QString EndType;
    // pitUnknown ("(not set)") where the items differ.
    int ItemType = 0;
    // Sorted, each once.
    QStringList AttributeNames;
};

class TMassEditPresenter {
public:
    TMassEditPresenter(const Ref<IInstanceData>& iInstance, const Ref<IPlaylist>& iPlaylist,
        bool iAllowDatabaseImportExport, const Ref<IDBAccess>& iDBAccess);
    ~TMassEditPresenter();

    const Ref<IPlaylist>& Playlist() const { return fPlaylist; }
    bool AllowDatabaseImportExport() const { return fAllowDatabase; }
    TMassEditPrefill Prefill() const;

    // The progress window's title and whether it stays open when done.
    static QString OperationTitle(TMassEditOperation iOperation);
    static bool IsExport(TMassEditOperation iOperation);
    static bool KeepsProgressOpen(TMassEditOperation iOperation);

    // Runs the operation over every item; per item, the result shown (empty for the
    // operations that report none). Raises what stops the run.
    QStringList Run(TMassEditOperation iOperation, const TMassEditValues& iValues,
        const Ref<IProgressIndicator>& iProgress);
    // Normalizes every file item by the configured method.
    void Normalize(const Ref<IProgressIndicator>& iProgress);
    // Whether a run (or Normalize) has completed: the caller's OK says something changed.
    bool Applied() const { return fApplied; }

    // The suggestions for the attribute; iDatabaseValues fetches the database's values
    // (once per name). Empty for an empty name.
    QStringList AttributeValues(
        const QString& iName, const std::function<QStringList()>& iDatabaseValues);
    // The database's values of the attribute (a request to its default station); empty
    // without a database.
    static QStringList DatabaseAttributeValues(
        const Ref<IDBAccess>& iDBAccess, const QString& iName);
    const Ref<IDBAccess>& DBAccess() const { return fDBAccess; }

private:
    // One item's part of the run; the result text for the exports.
    QString RunForItem(TMassEditOperation iOperation, const TMassEditValues& iValues,
        const Ref<IPlaylistItem>& iItem, const Ref<IProgressIndicator>& iProgress);
    void AutoCue(const Ref<IPlaylistItem>& iItem, TMassEditOperation iOperation);
    void KeepingDatabase(const Ref<IPlaylistItem>& iItem, const std::function<void()>& iRead);

    Ref<IInstanceData> fInstance;
    Ref<IPlaylist> fPlaylist;
    bool fAllowDatabase;
    Ref<IDBAccess> fDBAccess;
    bool fApplied = false;
    // Per attribute name: the standard options and the database's values, sorted, each once.
    QHash<QString, QStringList> fAttributeValues;
};
