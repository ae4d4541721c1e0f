#pragma once

// TQVPPlaylistExporter: writes the playlist file (.qvp): the playlist's element with every
// field as the root of a UTF-8 XML document, indented. It only reads the playlist (the
// element is built under the playlist's read lock), so it is handed the live playlist.
//
// Threads: one thread at a time per object.

#include "playlist/storage/BasePlaylistExporter.h"

class TQVPPlaylistExporter : public TBasePlaylistExporter, public virtual IReadingPlaylistExporter {
public:
    static const TClassInfo& ClassInfo();

    using TBasePlaylistExporter::TBasePlaylistExporter;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    void SavePlaylist(const Ref<IPlaylist>& iPlaylist, const QString& iFilename,
        const Ref<IProgressIndicator>& iProgressIndicator) override;

protected:
    ~TQVPPlaylistExporter() override = default;
};
