#pragma once

// The exporters of the file lists of another station program, each plain and shuffled
// (the items in a shuffled order): the album ("RadugaAlbum", "Raduga Album" and
// "ShuffledRadugaAlbum", "Raduga Album, shuffled"; *.alb), one line per item holding its
// audio file, and the rotation ("RadugaRotation", "Raduga Rotation" and
// "ShuffledRadugaRotation", "Raduga Rotation, shuffled"; *.rotation), a "[playlist]"
// section with the number of entries, "NextIndex=1" and "File<n>=<file>" entries numbered
// from 1. An item that is no file stops the export before a file is written. Written in
// the legacy code page.
//
// Threads: one export at a time per object.

#include "db/transfer/LineBasedDBLibraryExporter.h"

class TBaseRadugaAlbumDBExporter : public TLineBasedDBLibraryExporter {
public:
    static const TClassInfo& ClassInfo();
    using TLineBasedDBLibraryExporter::TLineBasedDBLibraryExporter;

    // The file of a file item; raises for any other item.
    static QString ExportedFilename(const Ref<IPlaylistItem>& iItem);

protected:
    ~TBaseRadugaAlbumDBExporter() override = default;

    QString DoGenerateLine(
        const Ref<IDBAccess>& iDatabase, const Ref<IPlaylistItem>& iItem) override;
};

class TRadugaAlbumDBExporter : public TBaseRadugaAlbumDBExporter {
public:
    static const TClassInfo& ClassInfo();
    using TBaseRadugaAlbumDBExporter::TBaseRadugaAlbumDBExporter;

protected:
    ~TRadugaAlbumDBExporter() override = default;
};

class TShuffledRadugaAlbumDBExporter : public TBaseRadugaAlbumDBExporter {
public:
    static const TClassInfo& ClassInfo();
    using TBaseRadugaAlbumDBExporter::TBaseRadugaAlbumDBExporter;

protected:
    ~TShuffledRadugaAlbumDBExporter() override = default;
    bool GetShuffle() override { return true; }
};

class TBaseRadugaRotationDBExporter : public TLineBasedDBLibraryExporter {
public:
    static const TClassInfo& ClassInfo();
    using TLineBasedDBLibraryExporter::TLineBasedDBLibraryExporter;

protected:
    ~TBaseRadugaRotationDBExporter() override = default;

    void BeginExport(const Ref<IDBAccess>& iDatabase) override;
    void DoGenerateHeader(const Ref<IDBAccess>& iDatabase, const QList<Ref<IPlaylistItem>>& iItems,
        QStringList& ioLines) override;
    QString DoGenerateLine(
        const Ref<IDBAccess>& iDatabase, const Ref<IPlaylistItem>& iItem) override;

private:
    // The number of the last written entry.
    int fIndex = 0;
};

class TRadugaRotationDBExporter : public TBaseRadugaRotationDBExporter {
public:
    static const TClassInfo& ClassInfo();
    using TBaseRadugaRotationDBExporter::TBaseRadugaRotationDBExporter;

protected:
    ~TRadugaRotationDBExporter() override = default;
};

class TShuffledRadugaRotationDBExporter : public TBaseRadugaRotationDBExporter {
public:
    static const TClassInfo& ClassInfo();
    using TBaseRadugaRotationDBExporter::TBaseRadugaRotationDBExporter;

protected:
    ~TShuffledRadugaRotationDBExporter() override = default;
    bool GetShuffle() override { return true; }
};
