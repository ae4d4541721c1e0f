// The batch export of hour playlists on a SQLite library: the file names of the hours,
// the checks before a run, and in every format that can also be read, files that read
// back as the stored hours.

#include "SQLLibraryTest.h"

#include "db/transfer/DBBatchPlaylistExport.h"

#include "core/FactoryIntf.h"
#include "playlist/intf/PlaylistIntf.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Both sides of a run are fixed here: Store writes an hour under station "1", and Settings asks
// for station "1", 5 March 2024, hours 14 and 15, so a stored slot has to lie in that range to be
// exported.
class DBBatchPlaylistExportTest : public SQLLibraryTest {
protected:
    Ref<IFactory> Factory() { return fInstance->Instance()->GetFactory(); }
    void Store(TDateTime iSlot, const QStringList& iTitles)
    {
        const Ref<IPlaylist> hour = Factory()->CreatePlaylist();
        QDir().mkpath(fDir.Path() + QStringLiteral("/audio"));
        // Opening a temporary QFile for writing is enough to create an empty file, and it closes
        // at the end of the statement. Nothing can be read from such audio, so title and duration
        // are set by hand.
        for (const QString& title : iTitles) {
            // Formats that take the audio along copy the files.
            QFile(fDir.Path() + QStringLiteral("/audio/") + title + QStringLiteral(".mp3"))
                .open(QIODevice::WriteOnly);
            const Ref<IPlaylistItem> item = Factory()->CreateFilePlaylistItem(
                fDir.Path() + QStringLiteral("/audio/") + title + QStringLiteral(".mp3"), {});
            item->SetTitle(title);
            item->SetDuration(180);
            hour->Add(item);
        }
        fAccess->SavePlaylist(QStringLiteral("1"), iSlot, 0, hour);
    }
    // Keeps the playlist order, so comparing two lists checks count, titles and sequence at once.
    static QStringList Titles(const Ref<IPlaylist>& iList)
    {
        QStringList titles;
        for (std::int32_t i = 0; i < iList->GetCount(); ++i)
            titles << iList->GetItem(i)->GetTitle();
        return titles;
    }
    TDBBatchPlaylistExportSettings Settings()
    {
        TDBBatchPlaylistExportSettings s;
        s.Station = QStringLiteral("1");
        s.FirstDay = s.LastDay = QDate(2024, 3, 5);
        // Written in descending order, while the export test expects the 14 o'clock file first:
        // the order given here must not reach the result.
        s.Hours = { 15, 14 };
        s.OutputFolder = fDir.Path() + QStringLiteral("/out");
        return s;
    }
};

TEST_F(DBBatchPlaylistExportTest, ChecksComeInOrderBeforeARun)
{
    struct TCase {
        QString Folder;
        QString Format;
        std::set<int> Hours;
        QString Message;
    };
    // Each of the first three rows fills in one setting more, so the message shows which check ran
    // first. Hour 30 counts as no hour at all, hour 0 is a valid choice, and an empty message
    // means the run may start.
    const TCase cases[] = {
        { "", "", {}, "Please choose an output folder." },
        { "/tmp", "", {}, "Please enter a filename format." },
        { "/tmp", "%Y", {}, "Please select at least one hour." },
        { "/tmp", "%Y", { 30 }, "Please select at least one hour." },
        { "/tmp", "%Y", { 0 }, "" },
    };
    for (const TCase& c : cases) {
        TDBBatchPlaylistExportSettings s;
        s.OutputFolder = c.Folder;
        s.FilenameFormat = c.Format;
        s.Hours = c.Hours;
        EXPECT_EQ(ValidateBatchPlaylistExport(s), c.Message);
    }
}

TEST_F(DBBatchPlaylistExportTest, EveryReadableFormatReadsBackTheStoredHours)
{
    Store(EncodeDateTime(2024, 3, 5, 14), { "One", "Two" });
    Store(EncodeDateTime(2024, 3, 5, 15), { "Three" });
    const std::vector<TPlaylistExportFormat> formats = PlaylistExportFormats(Factory());
    ASSERT_FALSE(formats.empty());
    // readBack counts the formats that went through an importer. Its lower bound at the end keeps
    // the test from passing when importers go missing and the loop merely skips.
    int readBack = 0, index = 0;
    for (const TPlaylistExportFormat& format : formats) {
        Ref<IFactoryClass> importerClass;
        // The format's extension carries its dot and the storage class is asked without it, hence
        // mid(1). The first match wins.
        for (const Ref<IFactoryClass>& c : Factory()->GetClasses(IPlaylistImporter::IID))
            if (Supports<IFileStorageClass>(c)->SupportsExtension(format.Extension.mid(1))) {
                importerClass = c;
                break;
            }
        TDBBatchPlaylistExportSettings s = Settings();
        s.Extension = format.Extension;
        // A folder per format, since two formats with one extension would write the same file
        // names.
        s.OutputFolder += u'/' + QString::number(index++);
        QDir().mkpath(s.OutputFolder);
        const Ref<IPlaylistExporter> exporter
            = Supports<IPlaylistExporter>(format.Class->CreateInstance(fInstance->Instance()));
        const QStringList files
            = ExportSlotPlaylists(fInstance->Instance(), fAccess, s, exporter, nullptr);
        // Has to be an ASSERT, as files[0] and files[1] are read right after it.
        ASSERT_EQ(files.size(), 2) << format.Caption.toStdString();
        EXPECT_EQ(QFileInfo(files[0]).fileName(), "2024-03-05-14" + format.Extension);
        EXPECT_EQ(QFileInfo(files[1]).fileName(), "2024-03-05-15" + format.Extension);
        // A format that can only be written has had its file count and names checked by now.
        if (!importerClass)
            continue;
        const Ref<IPlaylistImporter> importer
            = Supports<IPlaylistImporter>(importerClass->CreateInstance(fInstance->Instance()));
        EXPECT_EQ(Titles(importer->LoadPlaylist(files[0], nullptr, {}, nullptr)),
            (QStringList { "One", "Two" }))
            << format.Caption.toStdString();
        EXPECT_EQ(
            Titles(importer->LoadPlaylist(files[1], nullptr, {}, nullptr)), QStringList { "Three" })
            << format.Caption.toStdString();
        ++readBack;
    }
    // The native formats, their JSON forms and the M3U ones.
    EXPECT_GE(readBack, 7);
}

} // namespace
