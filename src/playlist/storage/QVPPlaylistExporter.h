#pragma once

// TQVPPlaylistExporter: writes the playlist file (.qvp): the playlist's element with every
// field as the root of a UTF-8 XML document, indented.
//
// Threads: one thread at a time per object.

#include "playlist/storage/BasePlaylistExporter.h"

class TQVPPlaylistExporter : public TBasePlaylistExporter {
public:
    static const TClassInfo& ClassInfo();

    using TBasePlaylistExporter::TBasePlaylistExporter;

    void SavePlaylist(const Ref<IPlaylist>& iPlaylist, const QString& iFilename,
        const Ref<IProgressIndicator>& iProgressIndicator) override;

protected:
    ~TQVPPlaylistExporter() override = default;
};
