#pragma once

// TBasePlaylistExporter: the base of every playlist exporter; each format writes the
// playlist in SavePlaylist. Text formats for people write their lines with SaveAnsiLines:
// the legacy code page, CR LF after every line, through a temporary file renamed into
// place, so a failed write leaves the old file as it was.
//
// Threads: one thread at a time per object.

#include "playlist/storage/BaseFileStorage.h"

class TBasePlaylistExporter : public TBaseFileStorage, public virtual IPlaylistExporter {
public:
    static const TClassInfo& ClassInfo();

    using TBaseFileStorage::TBaseFileStorage;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

protected:
    ~TBasePlaylistExporter() override = default;

    // Writes the lines, each followed by CR LF, in the legacy code page; raises with the
    // reason when the file cannot be written.
    static void SaveAnsiLines(const QString& iFilename, const QStringList& iLines);
};
