/*
 * Loads and saves a playlist as the root element of an XML document, and splits file names. Both
 * splitting functions cut at the same delimiter, so folder and bare name together cover the whole
 * input.
 */
#include "playlist/storage/NativePlaylistXML.h"

#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/InstanceAccess.h"
#include "core/SimpleXMLIntf.h"

namespace {

qsizetype LastDelimiter(const QString& iFilename)
{
    // Gives -1 when neither separator occurs; the callers add 1, so the folder is then empty and
    // the bare name is the whole input. For "a\b/c.qvp" it gives 3, hence "a/b/" and "c.qvp".
    return std::max(
        iFilename.lastIndexOf(QLatin1Char('/')), iFilename.lastIndexOf(QLatin1Char('\\')));
}

} // namespace

Ref<IPlaylist> LoadNativePlaylistXML(const Ref<IInstanceData>& iInstance, const QString& iFilename)
{
    Ref<ISXMLDocument> document = CreateXMLDocFromFile(iFilename);
    Ref<ISXMLNode> root = document->GetDocumentElement();
    if (!root)
        throw Exception(QStringLiteral("The file \"%1\" holds no playlist.").arg(iFilename));
    Ref<IPlaylist> playlist = InstanceFactory(iInstance)->CreatePlaylist();
    playlist->LoadFromXML(root);
    return playlist;
}

void SaveNativePlaylistXML(const Ref<IPlaylist>& iPlaylist, const QString& iFilename)
{
    Ref<ISXMLDocument> document = CreateXMLDoc();
    document->SetDocumentElement(iPlaylist->SaveAsXML(document, 0));
    document->SaveToFile(iFilename, true);
}

QString NativeFolderOf(const QString& iFilename)
{
    QString folder = iFilename.left(LastDelimiter(iFilename) + 1);
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return folder;
}

QString NativeBareName(const QString& iFilename)
{
    return iFilename.mid(LastDelimiter(iFilename) + 1);
}
