// The library import's preview over what the CSV importer reports from a file made for the
// shot on a SQLite library made for it: three stored songs changed, two entries new.

#include "DBShotLibrary.h"

#include "gui/database/dialogs/DBImportPreviewForm.h"

#include "db/transfer/DBLibraryImporterIntf.h"
#include "db/transfer/DBLibraryTransferClasses.h"

#include "playlist/intf/PlaylistIntf.h"

#include "core/FactoryIntf.h"
#include "core/PersistentStorageIntf.h"

#include <QFile>
#include <QTabBar>

namespace {

// Adds the importer's two results to the library: stored items the file changes, and entries it
// brings in anew. They are filled once in the constructor and only read from by the shots.
struct TTransferShotLibrary : TShotMusicLibrary {
    Ref<IPlaylist> Modified;
    Ref<IPlaylist> New;

    TTransferShotLibrary()
    {
        // Has to come before the importer is requested by its class ID "CSV" further down, as the
        // factory can only create classes it knows.
        RegisterDBLibraryTransferClasses(Instance->Factory());
        const struct {
            const char* Title;
            const char* Artist;
            double Duration;
        } songs[]
            = { { "Blue River", "The Lanterns", 214.3 }, { "Golden Night", "Mara Quinn", 187.9 },
                  { "Summer Echo", "Northbound", 242.1 }, { "City Light", "Elena Sol", 201.5 } };
        QStringList ids;
        for (const auto& song : songs) {
            const Ref<IPersistentObject> record = CreatePersistentObject();
            record->SetString(QStringLiteral("Class"), QStringLiteral("File"));
            const Ref<IPlaylistItem> item
                = Instance->Factory().CreatePlaylistItemFromPersistentObject(record);
            item->SetTitle(QString::fromUtf8(song.Title));
            item->SetArtist(QString::fromUtf8(song.Artist));
            item->SetDuration(song.Duration);
            // Only the name is stored, "Blue River" becoming Blue_River.mp3 in the library's
            // folder; no such audio file is made.
            item->AsFile()->SetFilename(Folder.File(
                QString::fromUtf8(song.Title).replace(u' ', u'_') + QStringLiteral(".mp3")));
            // The IDs are kept in the order of the songs, because the CSV rows below refer to them
            // by position.
            ids << Access->AddPlaylistItem(item, {});
        }
        const QString file = Folder.File(QStringLiteral("library.csv"));
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        // Rows with an ID point to stored songs. The first changes a title, the second an artist,
        // the third adds a comment, and the fourth repeats the stored title and artist without an
        // external ID, so it doesn't count as a change. The two rows that start with a comma have
        // no ID and are the new entries. The four IDs go in with one arg call, which replaces the
        // markers in a single pass.
        f.write(QStringLiteral("ID,ExternalID,Title,Artist,Comment\r\n"
                               "%1,PG-1001,Blue River (Radio Edit),The Lanterns,-\r\n"
                               "%2,PG-1002,Golden Night,Mara Quinn & Band,-\r\n"
                               "%3,PG-1003,-,-,Live at the Arena\r\n"
                               "%4,,City Light,Elena Sol,-\r\n"
                               ",PG-2001,Morning Fire,Kite Avenue,\r\n"
                               ",PG-2002,Silver Rain,Orchid Club,\r\n")
                    .arg(ids[0], ids[1], ids[2], ids[3])
                    .toUtf8());
        // Closing writes out what QFile still buffers; the importer opens the file by its name and
        // could otherwise read it incomplete.
        f.close();
        // Both playlists are created empty here, since ImportFile is handed them to fill and does
        // not return them.
        Modified = Instance->Factory().CreatePlaylist();
        New = Instance->Factory().CreatePlaylist();
        Supports<IDBLibraryImporter>(Instance->Factory().CreateObjectByClassID(
                                         IDBLibraryImporter::IID, QStringLiteral("CSV")))
            ->ImportFile(Access, file, Modified, New, {});
    }
};

TTransferShotLibrary& TransferLibrary()
{
    static TTransferShotLibrary sLibrary;
    return sLibrary;
}

} // namespace

QWidget* MakeDBImportPreviewShot(const Ref<IInstanceData>& iInstance)
{
    TTransferShotLibrary& library = TransferLibrary();
    return new TDBImportPreviewForm(
        nullptr, iInstance, library.Access, library.Modified, library.New);
}

QWidget* MakeDBImportPreviewNewShot(const Ref<IInstanceData>& iInstance)
{
    // The cast is unchecked and holds because MakeDBImportPreviewShot returns a
    // TDBImportPreviewForm as a plain QWidget. If that function ever wraps the form in another
    // widget, this must change too.
    auto* form = static_cast<TDBImportPreviewForm*>(MakeDBImportPreviewShot(iInstance));
    form->tcItems->setCurrentIndex(1);
    return form;
}
