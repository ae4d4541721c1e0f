// The namespaced XML library import on a SQLite library made by the test: songs and links
// of an export written here (its own prefixes for the namespaces) change the stored items
// of their files and become new items for the others, with the attribute map of the
// configuration.

#include "LibraryTransferTest.h"

#include "support/QtPrinters.h"

namespace {

class XMLLibraryImportTest : public LibraryTransferTest {
protected:
    void SetUp() override
    {
        LibraryTransferTest::SetUp();
        if (IsSkipped())
            return;
        const QString category = QStringLiteral("Quorvane");
        const QString section = QStringLiteral("GSelectorImportAttributes");
        fConfig->WriteString(
            category, section, QStringLiteral("Tempo"), QStringLiteral("gs_s:Info/@tempo"));
        fConfig->WriteString(
            category, section, QStringLiteral("Mood"), QStringLiteral("gs_s:Mood"));
        fConfig->WriteString(
            category, section, QStringLiteral("$ICONFILENAME"), QStringLiteral("gs_s:Picture"));
    }
    // An export whose records are iRecords; the file's own prefixes: "r", "s", "l", "m".
    QString WriteExport(const QString& iRecords)
    {
        const QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                           "<r:GSelector xmlns:r=\"GSelectorSchemaGS\" "
                                           "xmlns:s=\"SongSchemaGS\" xmlns:l=\"LinkSchemaGS\" "
                                           "xmlns:m=\"PEContentSchemaGS\">")
            + iRecords + QStringLiteral("</r:GSelector>");
        return WriteBytes(xml.toUtf8(), QStringLiteral("export.xml"));
    }
};

// Songs: a stored file's item takes external ID, artist, title, cues (seconds and
// minutes:seconds; a missing one 0), end type and the mapped attributes (a path that finds
// nothing leaves its attribute, an empty node empties it, the icon file name replaces the
// icon); a file the library lacks inside the storage becomes a new item; records without
// media or file name, and files outside the storages, give nothing.
TEST_F(XMLLibraryImportTest, SongsChangeStoredItemsAndAddTheOthers)
{
    const QString a = fDir.File(QStringLiteral("a.mp3"));
    const QString b = fDir.File(QStringLiteral("b.mp3"));
    AddFile(QStringLiteral("a.mp3"), QStringLiteral("Old"), QStringLiteral("Old"),
        [](const Ref<IPlaylistItem>& iItem) {
            iItem->SetCuePosition(ptRamp2, 7);
            iItem->GetAttributes()->SetValue(QStringLiteral("Mood"), QStringLiteral("Calm"));
            iItem->SetIconData(QByteArray("icon"));
        });
    const QString c = fDir.File(QStringLiteral("c.mp3"));
    AddFile(QStringLiteral("c.mp3"), QStringLiteral("C"), QStringLiteral("C"),
        [](const Ref<IPlaylistItem>& iItem) {
            iItem->GetAttributes()->SetValue(QStringLiteral("Mood"), QStringLiteral("Calm"));
        });
    QFile(fDir.File(QStringLiteral("b.mp3"))).open(QIODevice::WriteOnly);
    const TImport imported = Import(
        WriteExport(QStringLiteral(
            "<s:Song><m:Media fileName=\"%1\" ID=\"G1\" intro1=\"12.5\" hookStart=\"1:02.250\" "
            "hookEnd=\"65\" ending=\"F\"/><s:Artist name=\"Artist A\"/><s:Title name=\"Title A\"/>"
            "<s:Info tempo=\"fast\"/><s:Picture>%4</s:Picture></s:Song>"
            "<s:Song><s:Title name=\"No media\"/></s:Song>"
            "<s:Song><m:Media fileName=\"\" ID=\"G3\"/></s:Song>"
            "<s:Song><m:Media fileName=\"/etc/passwd\" ID=\"G4\"/></s:Song>"
            "<s:Song><m:Media fileName=\"%2\" ID=\"G2\" intro2=\"bad\"/>"
            "<s:Title name=\"Title B\"/></s:Song>"
            "<s:Song><m:Media fileName=\"%3\" ID=\"G5\"/><s:Artist name=\"C\"/>"
            "<s:Title name=\"C\"/><s:Mood/><s:Picture>/etc/x.png</s:Picture></s:Song>")
                        .arg(a, b, c, fDir.File(QStringLiteral("art/a.png")))),
        QStringLiteral("GSelector"));

    ASSERT_EQ(imported.Modified->GetCount(), 2);
    ASSERT_TRUE(imported.ModifiedFile(c));
    EXPECT_EQ(
        imported.ModifiedFile(c)->GetAttributes()->GetValue(QStringLiteral("Mood")), QString());
    const Ref<IPlaylistItem> item = imported.ModifiedFile(a);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->GetExternalID(), QStringLiteral("G1"));
    EXPECT_EQ(item->GetArtist(), QStringLiteral("Artist A"));
    EXPECT_EQ(item->GetTitle(), QStringLiteral("Title A"));
    EXPECT_DOUBLE_EQ(item->GetCuePosition(ptRamp1), 12.5);
    EXPECT_DOUBLE_EQ(item->GetCuePosition(ptRamp2), 0);
    EXPECT_DOUBLE_EQ(item->GetCuePosition(ptHookIn), 62.25);
    EXPECT_DOUBLE_EQ(item->GetCuePosition(ptHookFade), 65);
    EXPECT_EQ(item->GetEndType(), QStringLiteral("F"));
    EXPECT_EQ(item->GetAttributes()->GetValue(QStringLiteral("Tempo")), QStringLiteral("fast"));
    EXPECT_EQ(item->GetAttributes()->GetValue(QStringLiteral("Mood")), QStringLiteral("Calm"));
    EXPECT_EQ(item->GetIconFilename(), fDir.File(QStringLiteral("art/a.png")));
    EXPECT_TRUE(item->GetIconData().isEmpty());

    ASSERT_EQ(imported.New->GetCount(), 1);
    const Ref<IPlaylistItem> added = imported.New->GetItem(0);
    ASSERT_TRUE(added->IsFile());
    EXPECT_EQ(added->AsFile()->GetFilename(), b);
    EXPECT_TRUE(added->GetDatabaseID().isEmpty());
    EXPECT_EQ(added->GetTitle(), QStringLiteral("Title B"));
    EXPECT_EQ(added->GetExternalID(), QStringLiteral("G2"));
    EXPECT_EQ(imported.ModifiedFile(c)->GetIconFilename(), QString()) << "outside the storages";
    EXPECT_EQ(imported.Warnings->GetCount(), 2);
}

// Links make jingles without an artist; an import of what the library holds already
// reports nothing; a song import of the same file afterwards keeps the type.
TEST_F(XMLLibraryImportTest, LinksMakeJinglesAndAnUnchangedFileReportsNothing)
{
    const QString a = fDir.File(QStringLiteral("a.mp3"));
    const QString id
        = AddFile(QStringLiteral("a.mp3"), QStringLiteral("Old"), QStringLiteral("Band"));
    const QString file = WriteExport(QStringLiteral("<l:Link><m:Media fileName=\"%1\" ID=\"L1\"/>"
                                                    "<l:Title name=\"Station ID\"/></l:Link>")
                                         .arg(a));
    const TImport imported = Import(file, QStringLiteral("GSelectorLink"));
    ASSERT_EQ(imported.Modified->GetCount(), 1);
    const Ref<IPlaylistItem> item = imported.Modified->GetItem(0);
    EXPECT_EQ(item->GetItemType(), pitJingle);
    EXPECT_EQ(item->GetArtist(), QString());
    EXPECT_EQ(item->GetTitle(), QStringLiteral("Station ID"));
    fAccess->UpdatePlaylistItem(item);
    const TImport again = Import(file, QStringLiteral("GSelectorLink"));
    EXPECT_EQ(again.Modified->GetCount(), 0);
    EXPECT_EQ(again.New->GetCount(), 0);
    EXPECT_EQ(fAccess->CreatePlaylistItem(id, false)->GetItemType(), pitJingle);

    // The same file as a song then keeps the jingle's type and takes the song's artist.
    const TImport song = Import(WriteExport(QStringLiteral("<s:Song><m:Media fileName=\"%1\" "
                                                           "ID=\"L1\"/><s:Artist name=\"Singer\"/>"
                                                           "</s:Song>")
                                                .arg(a)),
        QStringLiteral("GSelector"));
    ASSERT_EQ(song.Modified->GetCount(), 1);
    EXPECT_EQ(song.Modified->GetItem(0)->GetItemType(), pitJingle);
    EXPECT_EQ(song.Modified->GetItem(0)->GetArtist(), QStringLiteral("Singer"));
    EXPECT_EQ(song.Modified->GetItem(0)->GetTitle(), QStringLiteral("Station ID"));
}

} // namespace
