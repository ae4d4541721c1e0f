#pragma once

// TQVPJPlaylistExporter: writes the JSON playlist (.qvpj, .json): the playlist's value tree
// indented by two spaces, UTF-8 without a byte-order mark. It only reads the playlist (its
// value tree is built under the playlist's read lock), so it is handed the live playlist.
//
// Threads: one thread at a time per object.

#include "playlist/storage/BasePlaylistExporter.h"

class TQVPJPlaylistExporter : public TBasePlaylistExporter,
                              public virtual IReadingPlaylistExporter {
public:
    static const TClassInfo& ClassInfo();

    using TBasePlaylistExporter::TBasePlaylistExporter;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    void SavePlaylist(const Ref<IPlaylist>& iPlaylist, const QString& iFilename,
        const Ref<IProgressIndicator>& iProgressIndicator) override;

protected:
    ~TQVPJPlaylistExporter() override = default;
};
