#pragma once

// The M3U writers: a plain list of file names (.m3u in the legacy code page, .m3u8 in
// UTF-8 with a byte-order mark), optionally with "#EXTM3U" and an "#EXTINF" line before
// every file. Items that are not files, and the structure of containers, are written as
// "#Quorvane" directive lines, so that a playlist survives a trip through M3U. Every line
// ends in CR LF; the file is written through a temporary file.
//
// Threads: one thread at a time per object.

#include "playlist/storage/BasePlaylistExporter.h"

class IStrings;

class TBaseM3UPlaylistExporter : public TBasePlaylistExporter {
public:
    static const TClassInfo& ClassInfo();

    using TBasePlaylistExporter::TBasePlaylistExporter;

    void SavePlaylist(const Ref<IPlaylist>& iPlaylist, const QString& iFilename,
        const Ref<IProgressIndicator>& iProgressIndicator) override;

    // Appends the lines of the playlist, containers' contents included.
    void SaveAsM3UData(const Ref<IPlaylist>& iPlaylist, QStringList& ioLines);

protected:
    ~TBaseM3UPlaylistExporter() override = default;

    bool fUTF8 = false;
    bool fExtM3U = false;
};

class TM3UPlaylistExporter : public TBaseM3UPlaylistExporter {
public:
    static const TClassInfo& ClassInfo();

    using TBaseM3UPlaylistExporter::TBaseM3UPlaylistExporter;
};

class TExtM3UPlaylistExporter : public TBaseM3UPlaylistExporter {
public:
    static const TClassInfo& ClassInfo();

    explicit TExtM3UPlaylistExporter(const Ref<IInstanceData>& iInstance);
};

class TM3U8PlaylistExporter : public TBaseM3UPlaylistExporter {
public:
    static const TClassInfo& ClassInfo();

    explicit TM3U8PlaylistExporter(const Ref<IInstanceData>& iInstance);
};

// The length an "#EXTINF" line gives the item, in whole seconds rounded up: its duration,
// shortened to its fade end and then to its cue-out when those are set and shorter.
int M3UExtInfLength(const Ref<IPlaylistItem>& iItem);
