/*
 * Streams the source into a QSaveFile in pieces of at most 1 MiB and turns each failed step into
 * an Exception naming the path and Qt's error text.
 */
#include "gui/database/library/DBLibraryFileCopy.h"

#include "core/Exception.h"

#include <QFile>
#include <QSaveFile>

void CopyLibraryFileReplacing(const QString& iSource, const QString& iDestination)
{
    QFile source(iSource);
    if (!source.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("%1: %2").arg(iSource, source.errorString()));
    // An exception before commit() destroys this object uncommitted, which drops the temporary
    // file.
    QSaveFile destination(iDestination);
    if (!destination.open(QIODevice::WriteOnly))
        throw Exception(QStringLiteral("%1: %2").arg(iDestination, destination.errorString()));
    constexpr qint64 kChunk = 1 << 20;
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(kChunk);
        // An empty read alone does not prove a failure, so the error state decides.
        if (chunk.isEmpty() && source.error() != QFileDevice::NoError)
            throw Exception(QStringLiteral("%1: %2").arg(iSource, source.errorString()));
        if (destination.write(chunk) != chunk.size())
            throw Exception(QStringLiteral("%1: %2").arg(iDestination, destination.errorString()));
    }
    if (!destination.commit())
        throw Exception(QStringLiteral("%1: %2").arg(iDestination, destination.errorString()));
}
