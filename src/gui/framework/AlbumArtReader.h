#pragma once

// Reads the picture embedded in an audio file (the attached picture of ID3v2, FLAC, MP4
// and Vorbis tags, as libavformat exposes it). Stands in for the metadata reader of the
// audio engine until that exists. Any thread.

#include <QByteArray>
#include <QString>

#include <functional>

// True with the MIME type and bytes of the first embedded picture; false when the file
// has none. Raises Exception when the file cannot be opened.
bool ReadEmbeddedPicture(const QString& iFilename, QString& oMimeType, QByteArray& oData);

using TAlbumArtReader
    = std::function<bool(const QString& iFilename, QString& oMimeType, QByteArray& oData)>;
