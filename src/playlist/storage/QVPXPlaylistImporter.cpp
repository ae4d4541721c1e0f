/*
 * Parses a package in BeginImport and answers loads from the document kept in fDocument, so
 * loading hour after hour does not parse the file again. A load of the whole file is the filtered
 * load with -1 for both hour and block. The filter becomes an XPath expression; each element it
 * selects is read into a playlist of its own and appended to one result. BeginImport has to run
 * before a load, as without a document the result is an empty playlist.
 */
#include "playlist/storage/QVPXPlaylistImporter.h"

#include "playlist/storage/StorageAttributes.h"

#include "core/SimpleXMLIntf.h"
#include "core/UpdateScope.h"

const TClassInfo& TQVPXPlaylistImporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TQVPXPlaylistImporter, TBasePlaylistImporter>("TQVPXPlaylistImporter",
            Attributes(ClassIDAttribute("QVPX"), ClassDescriptionAttribute("Playlist Package"),
                SupportsExtensionAttribute("qvpx"), SupportsHourFilterAttribute(),
                SupportsBlockFilterAttribute()));
    return sInfo;
}

TQVPXPlaylistImporter::~TQVPXPlaylistImporter() = default;

void TQVPXPlaylistImporter::BeginImport(const QString& iFilename, const Ref<IItemLookup>& iLookup)
{
    TBasePlaylistImporter::BeginImport(iFilename, iLookup);
    // Dropped before parsing, so that a throw from CreateXMLDocFromFile cannot leave an earlier
    // package to be served by a later load.
    fDocument = nullptr;
    fDocument = CreateXMLDocFromFile(iFilename);
}

Ref<IPlaylist> TQVPXPlaylistImporter::DoLoadPlaylist(const QString& iFilename,
    const Ref<IItemLookup>& iLookup, TFileImportTasks iFileImportTasks,
    const Ref<IProgressIndicator>& iProgressIndicator)
{
    return DoLoadPlaylistFiltered(iFilename, -1, -1, iLookup, iFileImportTasks, iProgressIndicator);
}

Ref<IPlaylist> TQVPXPlaylistImporter::DoLoadPlaylistFiltered(const QString&, std::int32_t iHour,
    std::int32_t iBlock, const Ref<IItemLookup>&, TFileImportTasks, const Ref<IProgressIndicator>&)
{
    Ref<IPlaylist> result = NewPlaylist();
    Ref<ISXMLNode> root = fDocument ? fDocument->GetDocumentElement() : nullptr;
    if (!root)
        return result;
    // Hour 7 with block -1 selects the elements with Hour "7"; hour 7 with block 30 needs both
    // attributes to match. The values are compared as text, so "07" in the file would not match 7.
    // A block given without an hour is not looked at, and all playlists are selected.
    QString path = QStringLiteral("/Playlists/Playlist");
    if (iHour >= 0 && iBlock < 0)
        path = QStringLiteral("/Playlists/Playlist[@Hour=\"%1\"]").arg(iHour);
    else if (iHour >= 0)
        path = QStringLiteral("/Playlists/Playlist[@Hour=\"%1\" and @Block=\"%2\"]")
                   .arg(iHour)
                   .arg(iBlock);
    Ref<ISXMLNodeList> selected = root->SelectNodes(path);
    TUpdateScope update(result.get());
    for (int i = 0; i < selected->GetCount(); ++i) {
        Ref<IPlaylist> part = NewPlaylist();
        part->LoadFromXML(selected->GetItem(i));
        result->Append(part, true);
    }
    update.End();
    return result;
}
