// The Access catalogue import on a SQLite library made by the test: the rows of the music
// and jingle tables, fed through the row source (no writer of Access files exists here),
// change the stored items of their files; the mdbtools reader runs "mdb-export" with an
// argument list and reads its CSV (a stand-in program on the PATH, made by the test).

#include "LibraryTransferTest.h"

#include "db/transfer/DBTableRowSourceIntf.h"
#include "db/transfer/MDBToolsRowSource.h"

#include "core/Exception.h"
#include "core/InterfacedObject.h"
#include "support/QtPrinters.h"

#include <QFileDevice>

namespace {

class TFedRowSource : public TInterfacedObject, public IDBTableRowSource {
public:
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        return QueryInterfaceOf<IDBTableRowSource>(this, iIID, oObject);
    }
    QList<TDBTableRow> ReadTable(const QString& iFilename, const QString& iTable) override
    {
        Asked << iFilename + u':' + iTable;
        return Rows;
    }
    QStringList Asked;
    QList<TDBTableRow> Rows;
};

class AccessCatalogueImportTest : public LibraryTransferTest {
protected:
    void SetUp() override
    {
        LibraryTransferTest::SetUp();
        if (IsSkipped())
            return;
        SetDBTableRowSource(fRows);
    }
    void TearDown() override
    {
        SetDBTableRowSource({});
        LibraryTransferTest::TearDown();
    }
    Ref<TFedRowSource> fRows { new TFedRowSource };
};

// Music rows: artist, title, external ID, attributes and the cues above 0 (the outro and
// the fade-out from the end); a row of a file the library lacks changes nothing; the same
// rows again report nothing once the change is stored.
TEST_F(AccessCatalogueImportTest, MusicRowsChangeTheStoredItemsOfTheirFiles)
{
    const QString a = fDir.File(QStringLiteral("a.mp3"));
    AddFile(QStringLiteral("a.mp3"), QStringLiteral("Old"), QStringLiteral("Old"),
        [](const Ref<IPlaylistItem>& iItem) { iItem->SetCuePosition(ptCueIn, 3); });
    const QString b = fDir.File(QStringLiteral("b.mp3"));
    AddFile(QStringLiteral("b.mp3"), QStringLiteral("B"), QStringLiteral("B"),
        [](const Ref<IPlaylistItem>& iItem) { iItem->SetCuePosition(ptOutro, 150); });
    fRows->Rows = {
        { { QStringLiteral("path"), a }, { QStringLiteral("Artiest"), QStringLiteral("Artist") },
            { QStringLiteral("Titel"), QStringLiteral("Title") },
            { QStringLiteral("Intro"), QStringLiteral("12500") },
            { QStringLiteral("StartPos"), QStringLiteral("0") },
            { QStringLiteral("Outtro"), QStringLiteral("4000") },
            { QStringLiteral("TrackID"), QStringLiteral("T1") },
            { QStringLiteral("Componist"), QStringLiteral("Bach") },
            { QStringLiteral("Jaartal"), QStringLiteral("1999") } },
        { { QStringLiteral("path"), fDir.File(QStringLiteral("missing.mp3")) },
            { QStringLiteral("Titel"), QStringLiteral("Missing") } },
        { { QStringLiteral("path"), b }, { QStringLiteral("Artiest"), QStringLiteral("B") },
            { QStringLiteral("Titel"), QStringLiteral("B") },
            { QStringLiteral("Outtro"), QStringLiteral("0") },
            { QStringLiteral("OuttroMix"), QStringLiteral("10000") } },
        {},
    };
    const QString file = fDir.File(QStringLiteral("Carmen digital.mdb"));
    const TImport imported = Import(file, QStringLiteral("CarmenDigital"));
    EXPECT_EQ(fRows->Asked, QStringList({ file + QStringLiteral(":audio") }));
    EXPECT_EQ(imported.New->GetCount(), 0);
    ASSERT_EQ(imported.Modified->GetCount(), 2);
    EXPECT_EQ(imported.Statuses.size(), 4);
    EXPECT_FALSE(imported.Statuses[0].isEmpty());

    const Ref<IPlaylistItem> item = imported.ModifiedFile(a);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->GetArtist(), QStringLiteral("Artist"));
    EXPECT_EQ(item->GetTitle(), QStringLiteral("Title"));
    EXPECT_EQ(item->GetExternalID(), QStringLiteral("T1"));
    EXPECT_DOUBLE_EQ(item->GetCuePosition(ptRamp1), 12.5);
    EXPECT_DOUBLE_EQ(item->GetCuePosition(ptCueIn), 3) << "0 leaves the cue";
    EXPECT_DOUBLE_EQ(item->GetCuePosition(ptOutro), 196);
    EXPECT_EQ(item->GetAttributes()->GetValue(QStringLiteral("Composer")), QStringLiteral("Bach"));
    EXPECT_EQ(item->GetAttributes()->GetValue(QStringLiteral("Year")), QStringLiteral("1999"));
    const Ref<IPlaylistItem> second = imported.ModifiedFile(b);
    ASSERT_TRUE(second);
    EXPECT_DOUBLE_EQ(second->GetCuePosition(ptOutro), 150);
    EXPECT_DOUBLE_EQ(second->GetCuePosition(ptFadeOut), 190);

    fAccess->UpdatePlaylistItems(imported.Modified, nullptr);
    const TImport again = Import(file, QStringLiteral("CarmenDigital"));
    EXPECT_EQ(again.Modified->GetCount(), 0);
}

// Jingle rows use their time columns in every row: "Mix" 0 puts the fade-out at the end;
// a null value leaves its cue.
TEST_F(AccessCatalogueImportTest, JingleRowsUseTheirTimesInEveryRow)
{
    const QString a = fDir.File(QStringLiteral("id.mp3"));
    AddFile(QStringLiteral("id.mp3"), QStringLiteral("Old"), QStringLiteral("Old"),
        [](const Ref<IPlaylistItem>& iItem) {
            iItem->SetCuePosition(ptRamp1, 4);
            iItem->SetCuePosition(ptOutro, 150);
        });
    fRows->Rows
        = { { { QStringLiteral("path"), a }, { QStringLiteral("Titel"), QStringLiteral("Station") },
            { QStringLiteral("Omschrijving"), QStringLiteral("Top of the hour") },
            { QStringLiteral("Mix"), QStringLiteral("0") },
            { QStringLiteral("Intro"), QStringLiteral("0") },
            { QStringLiteral("IDtext"), QStringLiteral("J9") },
            { QStringLiteral("Categorie"), QStringLiteral("ID") } } };
    const TImport imported
        = Import(fDir.File(QStringLiteral("Carmen jingles.mdb")), QStringLiteral("CarmenJingles"));
    EXPECT_EQ(fRows->Asked.value(0).endsWith(QStringLiteral(":Jingles")), true);
    ASSERT_EQ(imported.Modified->GetCount(), 1);
    const Ref<IPlaylistItem> item = imported.Modified->GetItem(0);
    EXPECT_EQ(item->GetArtist(), QStringLiteral("Station"));
    EXPECT_EQ(item->GetTitle(), QStringLiteral("Top of the hour"));
    EXPECT_EQ(item->GetExternalID(), QStringLiteral("J9"));
    EXPECT_DOUBLE_EQ(item->GetCuePosition(ptFadeOut), 200);
    EXPECT_DOUBLE_EQ(item->GetCuePosition(ptRamp1), 0);
    EXPECT_DOUBLE_EQ(item->GetCuePosition(ptOutro), 150) << "null leaves the cue";
    EXPECT_EQ(item->GetAttributes()->GetValue(QStringLiteral("Carmen Jingle Category")),
        QStringLiteral("ID"));
}

// The mdbtools reader: "mdb-export" gets the file and the table as arguments of their
// own (a name with blanks and a semicolon stays one argument, nothing runs a shell); its
// CSV becomes the rows, an empty field a null; a failing export stops with its error;
// without the program the message says what is missing.
TEST(MDBToolsRowSourceTest, RunsMdbExportWithAnArgumentListAndReadsItsCSV)
{
    testsupport::TempDir tools;
    const QString log = tools.File(QStringLiteral("args.log"));
    const QString script = tools.File(QStringLiteral("mdb-export"));
    {
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral(
            "#!/bin/sh\n"
            "for a in \"$@\"; do printf '%s\\n' \"$a\" >> '%1'; done\n"
            "if [ \"$5\" = Missing ]; then echo 'no table Missing' >&2; exit 1; fi\n"
            "printf 'path,Titel,Intro\\n\"/m/a.mp3\",\"A, \"\"quoted\"\"\nline\",12000\\n"
            "\"/m/b.mp3\",,\\n'\n")
                    .arg(log)
                    .toUtf8());
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", tools.Path().toUtf8() + ':' + path);
    const Ref<IDBTableRowSource> source = GetDBTableRowSource();
    const QString file = QStringLiteral("/data/Carmen digital; rm -rf x.mdb");
    const QList<TDBTableRow> rows = source->ReadTable(file, QStringLiteral("audio"));
    QFile args(log);
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(args.readAll()).split(u'\n', Qt::SkipEmptyParts),
        QStringList({ QStringLiteral("-D"), QStringLiteral("%Y-%m-%d %H:%M:%S"),
            QStringLiteral("--"), file, QStringLiteral("audio") }));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].value(QStringLiteral("Titel")), QStringLiteral("A, \"quoted\"\nline"));
    EXPECT_EQ(rows[0].value(QStringLiteral("Intro")), QStringLiteral("12000"));
    EXPECT_EQ(rows[1].value(QStringLiteral("path")), QStringLiteral("/m/b.mp3"));
    EXPECT_FALSE(rows[1].contains(QStringLiteral("Intro")));
    try {
        source->ReadTable(file, QStringLiteral("Missing"));
        ADD_FAILURE() << "read a missing table";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("no table Missing")))
            << e.Message().toStdString();
    }

    qputenv("PATH", tools.File(QStringLiteral("none")).toUtf8());
    try {
        source->ReadTable(file, QStringLiteral("audio"));
        ADD_FAILURE() << "read without the program";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("mdb-export")))
            << e.Message().toStdString();
    }
    qputenv("PATH", path);
}

} // namespace
