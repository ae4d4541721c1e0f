#pragma once

// The M3U readers: .m3u in the legacy code page (optionally with percent-escaped file
// lines) and .m3u8 in UTF-8 (a byte-order mark is skipped). A line that does not begin
// with "#" names a file, relative to the playlist's folder ("\" read as "/"; file: URLs
// read as paths; other URLs kept as they are). "#Quorvane" directive lines carry the items
// that are not files, container structure, database IDs, included playlists, and a fixed
// time, colour or item type for the next item; "#EXTINF" lines of two schedulers' forms
// carry artist, title, duration and cue positions. A line that fails becomes a dummy
// "M3U IMPORT ERROR: <line>" with the reason in its attribute "Error Message"; the rest
// loads. A playlist that includes itself, directly or through others, or includes more
// than 16 levels deep, fails at that line; containers nested deeper than 256 levels fail
// the whole file.
//
// Threads: one thread at a time per object.

#include "playlist/storage/BasePlaylistImporter.h"

#include <QStringList>

class TBaseM3UPlaylistImporter : public TBasePlaylistImporter {
public:
    static const TClassInfo& ClassInfo();

    using TBasePlaylistImporter::TBasePlaylistImporter;

    // Reads lines from iNext on into the playlist until an end directive or the end of
    // the lines; iNext is left after the last line read.
    void LoadFromM3UData(const Ref<IPlaylist>& iPlaylist, const QStringList& iLines,
        qsizetype& ioNext, TFileImportTasks iFileImportTasks);

protected:
    ~TBaseM3UPlaylistImporter() override = default;

    Ref<IPlaylist> DoLoadPlaylist(const QString& iFilename, const Ref<IItemLookup>& iLookup,
        TFileImportTasks iFileImportTasks,
        const Ref<IProgressIndicator>& iProgressIndicator) override;

    bool fUTF8 = false;
    bool fURLEncoded = false;

private:
    struct TPending;

    // One line; false when it ends the current level.
    bool LoadLine(const Ref<IPlaylist>& iPlaylist, const QStringList& iLines, qsizetype& ioNext,
        const QString& iLine, TFileImportTasks iFileImportTasks, TPending& ioPending);
    void AddItem(
        const Ref<IPlaylist>& iPlaylist, const Ref<IPlaylistItem>& iItem, TPending& ioPending);
    void LoadRegionContainer(const Ref<IPlaylist>& iPlaylist, const QStringList& iLines,
        qsizetype& ioNext, const QString& iTitle, TFileImportTasks iFileImportTasks);
    void Include(const Ref<IPlaylist>& iPlaylist, const QString& iFilename);
    // A file line as a path or address.
    QString ExpandFileLine(const QString& iLine) const;
    // The lookup of an ID line: the database of that unique ID when one is named (none
    // when the instance has no such database), else the import's.
    Ref<IItemLookup> IDLookup(const QString& iDatabaseID);
    // What an ID line that cannot be looked up leaves: a dummy titled with the reason,
    // artist "Error".
    Ref<IPlaylistItem> ErrorDummy(const QString& iTitle);

    QString fFolder;
    int fDepth = 0; // container levels being read
    Ref<IItemLookup> fLookup; // the import's
};

class TM3UPlaylistImporter : public TBaseM3UPlaylistImporter {
public:
    static const TClassInfo& ClassInfo();

    using TBaseM3UPlaylistImporter::TBaseM3UPlaylistImporter;
};

class TUrlEncodedM3UPlaylistImporter : public TBaseM3UPlaylistImporter {
public:
    static const TClassInfo& ClassInfo();

    explicit TUrlEncodedM3UPlaylistImporter(const Ref<IInstanceData>& iInstance);
};

class TM3U8PlaylistImporter : public TBaseM3UPlaylistImporter {
public:
    static const TClassInfo& ClassInfo();

    explicit TM3U8PlaylistImporter(const Ref<IInstanceData>& iInstance);
};
