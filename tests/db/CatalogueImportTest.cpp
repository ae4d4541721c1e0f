// The delimited catalogue import of another station program on a SQLite library made by
// the test: records naming files relative to the first storage change their stored items
// (as far as the switches allow) and become new items for the others; names that leave
// the storage are refused; a library without a usable storage stops the import.

#include "LibraryTransferTest.h"

#include "db/transfer/DRS2006DBImporter.h"

#include "core/Exception.h"
#include "support/QtPrinters.h"

namespace {

class CatalogueImportTest : public LibraryTransferTest {
protected:
    // A record: artist, title, duration, category, file, album, year, -, end type, ramp, -,
    // -, fade out, -, comment.
    static QByteArray Record(const QStringList& iFields) { return iFields.join(u';').toUtf8(); }
};

TEST_F(CatalogueImportTest, LocaleTimeTextsAreHoursMinutesAndSeconds)
{
    const struct {
        const char* Text;
        double Seconds;
    } cases[] = { { "00:03:25", 205 }, { "3:25", 3 * 3600 + 25 * 60 }, { "0:00:01", 1 }, { "", 0 },
        { "abc", 0 }, { "12", 0 }, { "1:2:3:4", 0 }, { "0:61:00", 0 }, { "25:00", 0 } };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(
            TDRS2006v3DBImporter::LocaleTimeText(QLatin1String(c.Text), u':'), c.Seconds)
            << c.Text;
}

// A stored file keeps what is switched off (and its duration); a new one takes every field
// of its record; quoted fields keep their blanks; a short record shows "?"; a name that
// climbs out of the storage is refused.
TEST_F(CatalogueImportTest, RecordsChangeStoredItemsAndAddTheOthers)
{
    const QString a = fDir.File(QStringLiteral("a.mp3"));
    AddFile(QStringLiteral("a.mp3"), QStringLiteral("Old Title"), QStringLiteral("Old"));
    SetOnOff("DRS2006Import", "ImportTitle", false);
    const QByteArray file
        = Record({ QStringLiteral("\"New Artist\""), QStringLiteral("Ignored"),
              QStringLiteral("00:09:00"), QStringLiteral("Rock"), QStringLiteral("a.mp3"),
              QStringLiteral("Album"), QStringLiteral("2001"), {}, QStringLiteral("F"),
              QStringLiteral("00:00:12"), {}, {}, QStringLiteral("00:03:10"), {},
              QStringLiteral("\"A comment\"") })
        + "\r\n"
        + Record({ QStringLiteral("Band"), QStringLiteral("\"New Song\""),
            QStringLiteral("00:03:25"), QStringLiteral("Pop"), QStringLiteral("sub\\b.mp3"), {}, {},
            {}, {}, QStringLiteral("bad"), {}, {}, {}, {}, {} })
        + "\r\n" + Record(QStringList(14, QStringLiteral("x"))) + "\r\n"
        + Record({ QStringLiteral("Evil"), QStringLiteral("Out"), {}, {},
            QStringLiteral("../../etc/passwd"), {}, {}, {}, {}, {}, {}, {}, {}, {}, {} })
        + "\r\n";
    const TImport imported
        = Import(WriteBytes(file, QStringLiteral("catalogue.txt")), QStringLiteral("DRS2006v3"));

    EXPECT_EQ(imported.Statuses,
        QStringList({ QStringLiteral("Ignored"), QStringLiteral("New Song"), QStringLiteral("?"),
            QStringLiteral("[outside the storage] ../../etc/passwd") }));
    ASSERT_EQ(imported.Modified->GetCount(), 1);
    const Ref<IPlaylistItem> item = imported.ModifiedFile(a);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->GetArtist(), QStringLiteral("New Artist"));
    EXPECT_EQ(item->GetTitle(), QStringLiteral("Old Title"));
    EXPECT_DOUBLE_EQ(item->GetDuration(), 200);
    EXPECT_DOUBLE_EQ(item->GetCuePosition(ptRamp1), 12);
    EXPECT_DOUBLE_EQ(item->GetCuePosition(ptFadeOut), 190);
    EXPECT_EQ(item->GetEndType(), QStringLiteral("F"));
    EXPECT_EQ(item->GetComment(), QStringLiteral("A comment"));
    EXPECT_EQ(item->GetAttributes()->GetValue(QStringLiteral("DRS2006 Category")),
        QStringLiteral("Rock"));
    EXPECT_EQ(item->GetAttributes()->GetValue(QStringLiteral("Year")), QStringLiteral("2001"));

    ASSERT_EQ(imported.New->GetCount(), 1);
    const Ref<IPlaylistItem> added = imported.New->GetItem(0);
    ASSERT_TRUE(added->IsFile());
    EXPECT_EQ(added->AsFile()->GetFilename(), fDir.File(QStringLiteral("sub/b.mp3")));
    EXPECT_EQ(added->GetTitle(), QStringLiteral("New Song"));
    EXPECT_DOUBLE_EQ(added->GetDuration(), 205);
    EXPECT_DOUBLE_EQ(added->GetCuePosition(ptRamp1), 0);
    EXPECT_EQ(imported.Warnings->GetCount(), 1);
}

// Without a storage nothing is imported.
TEST_F(CatalogueImportTest, ALibraryWithoutAStorageStopsTheImport)
{
    const QString file = WriteBytes(QByteArray("a;b;c"), QStringLiteral("catalogue.txt"));
    fDB->Connect()
        ->PrepareStatement(QStringLiteral("DELETE FROM storages"))
        ->ExecuteUpdatePrepared();
    fAccess = fConnection->CreateAccessWithAuthentication(fConnection->GetDefaultAuthData(), true);
    try {
        Import(file, QStringLiteral("DRS2006v3"));
        ADD_FAILURE() << "imported without a storage";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("The database has no storage."));
    }
}

// An empty delimiter setting stops the import at its first record.
TEST_F(CatalogueImportTest, AnEmptyDelimiterStopsTheImport)
{
    fConfig->WriteString(QStringLiteral("Quorvane"), QStringLiteral("DRS2006Import"),
        QStringLiteral("Delimiter"), QString());
    const QString file = WriteBytes(QByteArray("a;b;c\r\n"), QStringLiteral("catalogue.txt"));
    try {
        Import(file, QStringLiteral("DRS2006v3"));
        ADD_FAILURE() << "imported without a delimiter";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("No delimiter is set for the import."));
    }
}

} // namespace
