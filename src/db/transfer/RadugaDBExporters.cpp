/*
 * Writes items as plain file names (album) or as numbered entries below a section header
 * (rotation). Both formats take the name from ExportedFilename, so both refuse items that are no
 * files in the same way. The two base classes hold the formatting, and the concrete classes add
 * their registration data and, for the shuffled ones, the GetShuffle override. The rotation format
 * also keeps a running number, which BeginExport must reset before the first line is generated.
 */
#include "db/transfer/RadugaDBExporters.h"

#include "playlist/intf/PlaylistItemIntf.h"

#include "playlist/storage/StorageAttributes.h"

#include "core/ClassAttributes.h"
#include "core/Exception.h"
#include "core/Translate.h"

const TClassInfo& TBaseRadugaAlbumDBExporter::ClassInfo()
{
    // Registered without a class ID, description or extension; the concrete classes below supply
    // those.
    static const TClassInfo sInfo
        = TClassInfo::Of<TBaseRadugaAlbumDBExporter, TLineBasedDBLibraryExporter>(
            "TBaseRadugaAlbumDBExporter");
    return sInfo;
}

QString TBaseRadugaAlbumDBExporter::ExportedFilename(const Ref<IPlaylistItem>& iItem)
{
    // Checked before AsFile is used. The exception leaves DoGenerateLine as well, so one such item
    // ends the export instead of being left out, which would make the rotation's entry count
    // wrong.
    if (!iItem->IsFile())
        throw Exception(_("Error: Cannot export the item \"%1\" - only files are supported.")
                            .arg(iItem->GetTitle()));
    return iItem->AsFile()->GetFilename();
}

QString TBaseRadugaAlbumDBExporter::DoGenerateLine(
    const Ref<IDBAccess>&, const Ref<IPlaylistItem>& iItem)
{
    return ExportedFilename(iItem);
}

const TClassInfo& TRadugaAlbumDBExporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TRadugaAlbumDBExporter, TBaseRadugaAlbumDBExporter>(
            "TRadugaAlbumDBExporter",
            Attributes(ClassIDAttribute("RadugaAlbum"), ClassDescriptionAttribute("Raduga Album"),
                SupportsExtensionAttribute("alb")));
    return sInfo;
}

const TClassInfo& TShuffledRadugaAlbumDBExporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TShuffledRadugaAlbumDBExporter, TBaseRadugaAlbumDBExporter>(
            "TShuffledRadugaAlbumDBExporter",
            Attributes(ClassIDAttribute("ShuffledRadugaAlbum"),
                ClassDescriptionAttribute("Raduga Album, shuffled"),
                SupportsExtensionAttribute("alb")));
    return sInfo;
}

const TClassInfo& TBaseRadugaRotationDBExporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TBaseRadugaRotationDBExporter, TLineBasedDBLibraryExporter>(
            "TBaseRadugaRotationDBExporter");
    return sInfo;
}

void TBaseRadugaRotationDBExporter::BeginExport(const Ref<IDBAccess>& iDatabase)
{
    TLineBasedDBLibraryExporter::BeginExport(iDatabase);
    // The object can serve several exports in turn; without the reset a second export after one of
    // 10 items would begin with "File11".
    fIndex = 0;
}

void TBaseRadugaRotationDBExporter::DoGenerateHeader(
    const Ref<IDBAccess>& iDatabase, const QList<Ref<IPlaylistItem>>& iItems, QStringList& ioLines)
{
    // Lines of the base class come first, so "[playlist]" follows whatever it adds.
    TLineBasedDBLibraryExporter::DoGenerateHeader(iDatabase, iItems, ioLines);
    ioLines << QStringLiteral("[playlist]")
            << QStringLiteral("NumberOfEntries=%1").arg(iItems.size())
            << QStringLiteral("NextIndex=1");
}

QString TBaseRadugaRotationDBExporter::DoGenerateLine(
    const Ref<IDBAccess>&, const Ref<IPlaylistItem>& iItem)
{
    // Raised before use, so the first entry is "File1". Lines must be generated once per item and
    // in output order, or the numbers no longer fit.
    ++fIndex;
    // The file name is put in last: a name that itself holds "%1" is then not taken for a place
    // marker by a later arg call.
    return QStringLiteral("File%1=%2")
        .arg(fIndex)
        .arg(TBaseRadugaAlbumDBExporter::ExportedFilename(iItem));
}

const TClassInfo& TRadugaRotationDBExporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TRadugaRotationDBExporter, TBaseRadugaRotationDBExporter>(
            "TRadugaRotationDBExporter",
            Attributes(ClassIDAttribute("RadugaRotation"),
                ClassDescriptionAttribute("Raduga Rotation"),
                SupportsExtensionAttribute("rotation")));
    return sInfo;
}

const TClassInfo& TShuffledRadugaRotationDBExporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TShuffledRadugaRotationDBExporter, TBaseRadugaRotationDBExporter>(
            "TShuffledRadugaRotationDBExporter",
            Attributes(ClassIDAttribute("ShuffledRadugaRotation"),
                ClassDescriptionAttribute("Raduga Rotation, shuffled"),
                SupportsExtensionAttribute("rotation")));
    return sInfo;
}
