#pragma once

// File import: what a file becomes when it is dropped on a playlist, opened or imported,
// and how a file item is filled from everything that can be learnt about its file. The
// instance's factory runs both for IFactory's CreatePlaylistItemFromFile and
// CreateFilePlaylistItem, handing in what it knows beyond IFactory (TFileImportHost).
//
// ImportPlaylistItemFromFile, by the file's extension (letter case ignored):
// - ".txt": a dummy item titled by the file name, whose lines "#TITLE ...", "#ARTIST ..."
//   and "#DURATION ..." set title, artist and duration; the other lines, each ended by
//   CR LF, are its comment;
// - ".qcp": a cartwall page item naming the file, titled by the page's "Caption" when the
//   file reads as XML, else by the file name;
// - a playlist file: an embedded-playlist item whose playlist loads the file. A file that
//   is already being read inside itself, or too deep a nesting, is refused
//   (playlist/PlaylistFileGuard.h);
// - an address the host finds endless (an HTTP or HTTPS answer that only the end of the
//   connection ends: a live stream): an endless stream item of the address;
// - any other file: ImportFilePlaylistItem.
//
// ImportFilePlaylistItem runs the import tasks: a database item for the same file when
// one is found; else a new file item named and titled after the file, the external ID and
// artist/title taken from the file name as the factory's options say, then the metadata
// readers (QMD, the program's own tag record, duration, native tags), album art, cue
// points from a "~seconds" suffix or "[a-b-c-d]" bracket numbers in the file name,
// loudness, automatic cue points, a "<file>.cue" sheet or "<file>.csv" marker list, the
// QMD side-car file, and the backup and cache paths of the factory's rules. Everything
// after the file name steps is best effort: a failure there ends it silently and the item
// keeps what was set so far.
//
// Threads: the caller's. Numbers in file names are read with "." whatever the locale.

#include "playlist/intf/ContainerItemIntf.h"

#include "core/InstanceTypes.h"

#include <functional>

class IFactory;
class IInstanceData;

// What the import asks of the factory beyond IFactory.
struct TFileImportHost {
    IFactory& Factory;
    Ref<IInstanceData> Instance;
    // New, empty items of the factory's kinds.
    std::function<Ref<IFilePlaylistItem>()> CreateFileItem;
    std::function<Ref<IEmbeddedPlaylistPlaylistItem>()> CreateEmbeddedPlaylistItem;
    std::function<Ref<ICartwallPagePlaylistItem>()> CreateCartwallPageItem;
    // The first file item a database knows for the file; null when none does.
    std::function<Ref<IFilePlaylistItem>(const QString& iFilename)> ReverseLookup;
    // The backup and cache names the factory's rules give the file (empty: none).
    std::function<void(const QString& iFilename, QString& oBackup, QString& oCache)>
        BackupAndCacheNames;
    // Whether the name is an HTTP or HTTPS address whose answer only the end of the
    // connection ends (a live stream); none: no name is.
    std::function<bool(const QString& iFilename)> IsEndlessAddress;
};

Ref<IPlaylistItem> ImportPlaylistItemFromFile(const TFileImportHost& iHost,
    const QString& iFilename, TFileImportTasks iTasks, const Ref<IItemLookup>& iLookup);

Ref<IFilePlaylistItem> ImportFilePlaylistItem(
    const TFileImportHost& iHost, const QString& iFilename, TFileImportTasks iTasks);
