#pragma once

// TQVPEPlaylistExporter: writes a playlist with its files (.qvpe): every audio file of
// the playlist's file items (inside containers too) is copied beside the playlist file,
// and the playlist is written with bare file names and without database references, so
// that the folder can move to another computer. Files already in the folder are not
// copied; files of one bare name from different folders are copied as "name (2).ext" and
// so on. A failed copy is put to the progress display's question (abort: the export ends
// with "Process aborted." before the playlist file is written; retry; ignore: the next
// file); where the display asks nothing, it stops the export with the reason.
//
// Threads: one thread at a time per object.

#include "playlist/storage/BasePlaylistExporter.h"

class TQVPEPlaylistExporter : public TBasePlaylistExporter {
public:
    static const TClassInfo& ClassInfo();

    using TBasePlaylistExporter::TBasePlaylistExporter;

    void SavePlaylist(const Ref<IPlaylist>& iPlaylist, const QString& iFilename,
        const Ref<IProgressIndicator>& iProgressIndicator) override;

protected:
    ~TQVPEPlaylistExporter() override = default;
};
