#include "audio/TempFileStream.h"

#include "core/AudioLibTypes.h"

TTempFileStream::TTempFileStream(const QString& iFilename)
    : QFile(iFilename)
{
    if (!open(QIODevice::ReadWrite | QIODevice::Truncate))
        throw EBassAudio(
            QStringLiteral("Cannot create file \"%1\". %2").arg(iFilename, errorString()));
}

TTempFileStream::~TTempFileStream()
{
    close();
    QFile::remove(fileName());
}
