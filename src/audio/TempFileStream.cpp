/*
 * Ties a file's life to its stream: the destructor deletes it, even when it was opened without
 * Truncate.
 */
#include "audio/TempFileStream.h"

#include "audio/AudioLibTypes.h"

TTempFileStream::TTempFileStream(const QString& iFilename)
    : TTempFileStream(iFilename, QIODevice::ReadWrite | QIODevice::Truncate)
{
}

TTempFileStream::TTempFileStream(const QString& iFilename, QIODevice::OpenMode iMode)
    : QFile(iFilename)
{
    if (!open(iMode))
        throw EBassAudio(
            QStringLiteral("Cannot %1 file \"%2\". %3")
                .arg(iMode & QIODevice::Truncate ? "create" : "open", iFilename, errorString()));
}

TTempFileStream::~TTempFileStream()
{
    // Closed first, since Windows normally refuses to delete an open file.
    close();
    QFile::remove(fileName());
}
