/*
 * Gives exporters their class information and interface lookup, and a shared routine that writes a
 * list of lines as one encoded file. An empty list gives an empty file.
 */
#include "playlist/storage/BasePlaylistExporter.h"

#include "core/Exception.h"
#include "core/TextEncoding.h"

#include <QSaveFile>

const TClassInfo& TBasePlaylistExporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TBasePlaylistExporter, TBaseFileStorage>("TBasePlaylistExporter",
            Attributes(ClassTypeDescriptionAttribute("Playlist file export filter")));
    return sInfo;
}

HRESULT TBasePlaylistExporter::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IPlaylistExporter>(this, iIID, oObject) == S_OK)
        return S_OK;
    if (QueryInterfaceOf<IPlaylistStorage>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseFileStorage::QueryInterface(iIID, oObject);
}

void TBasePlaylistExporter::SaveAnsiLines(const QString& iFilename, const QStringList& iLines)
{
    QString text;
    for (const QString& line : iLines)
        text += line + QLatin1String("\r\n");
    // Encoded before the write, because the check below compares the count written with the count
    // of bytes, not characters.
    const QByteArray bytes = StringToAnsi(text);
    QSaveFile file(iFilename);
    // The chain stops at the first failure, so commit, which replaces the target, is reached only
    // after a complete write.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw Exception(
            QStringLiteral("Cannot create file \"%1\". %2").arg(iFilename, file.errorString()));
}
