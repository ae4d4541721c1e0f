#pragma once

// TQVPJPlaylistExporter: writes the JSON playlist (.qvpj, .json): the playlist's value tree
// indented by two spaces, UTF-8 without a byte-order mark.
//
// Threads: one thread at a time per object.

#include "playlist/storage/BasePlaylistExporter.h"

class TQVPJPlaylistExporter : public TBasePlaylistExporter {
public:
    static const TClassInfo& ClassInfo();

    using TBasePlaylistExporter::TBasePlaylistExporter;

    void SavePlaylist(const Ref<IPlaylist>& iPlaylist, const QString& iFilename,
        const Ref<IProgressIndicator>& iProgressIndicator) override;

protected:
    ~TQVPJPlaylistExporter() override = default;
};
