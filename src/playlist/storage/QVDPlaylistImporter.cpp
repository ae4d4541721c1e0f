/*
 * Opens a desktop file as XML, picks out one playlist element and lets a new playlist load itself
 * from it. Everything else in the desktop is ignored, and the lookup, task and progress arguments
 * are not used.
 */
#include "playlist/storage/QVDPlaylistImporter.h"

#include "playlist/storage/StorageAttributes.h"

#include "core/Exception.h"
#include "core/SimpleXMLIntf.h"

const TClassInfo& TQVDPlaylistImporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TQVDPlaylistImporter, TBasePlaylistImporter>("TQVDPlaylistImporter",
            Attributes(ClassIDAttribute("QVD"), ClassDescriptionAttribute("Desktop"),
                SupportsExtensionAttribute("qvd"), SupportsExtensionAttribute("qvt")));
    return sInfo;
}

Ref<IPlaylist> TQVDPlaylistImporter::DoLoadPlaylist(const QString& iFilename,
    const Ref<IItemLookup>&, TFileImportTasks, const Ref<IProgressIndicator>&)
{
    Ref<ISXMLDocument> document = CreateXMLDocFromFile(iFilename);
    Ref<ISXMLNode> root = document->GetDocumentElement();
    // The path starts with a slash, so it counts from the document and must name the root element
    // too. A document without a root ends in the same exception as one without a playlist.
    Ref<ISXMLNode> element
        = root ? root->SelectNode(QStringLiteral("/Quorvane/PlaybackControl/Playlist")) : nullptr;
    if (!element)
        throw Exception(QStringLiteral("Cannot find playlist in desktop file."));
    Ref<IPlaylist> playlist = NewPlaylist();
    playlist->LoadFromXML(element);
    return playlist;
}
