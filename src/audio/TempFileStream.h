#pragma once

// A file stream whose file goes with it: the file is closed and deleted when the stream
// is freed (a deletion that fails is ignored). Downloads and caches keep their bytes in
// one.

#include <QFile>

class TTempFileStream : public QFile {
public:
    // Opens (creating) iFilename for reading and writing; raises EBassAudio when it
    // cannot, with the file system's reason.
    explicit TTempFileStream(const QString& iFilename);
    // Opens an existing file (a finished download) with iMode; raises as above.
    TTempFileStream(const QString& iFilename, QIODevice::OpenMode iMode);
    ~TTempFileStream() override;
};
