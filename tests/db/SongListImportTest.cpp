// The song-list import of 45 and 50 columns on a SQLite library made by the test: the
// records of a list written here change the stored items of their files, and only those.

#include "LibraryTransferTest.h"

#include "support/QtPrinters.h"

namespace {

class SongListImportTest : public LibraryTransferTest {
protected:
    // A record of iCount fields, empty but for those given (a value with a blank quoted
    // unless iQuote is false).
    static QByteArray Record(
        int iCount, const QList<std::pair<int, QString>>& iValues, bool iQuote = true)
    {
        QStringList fields(iCount);
        for (const auto& [column, value] : iValues)
            fields[column] = iQuote && value.contains(u' ') ? u'"' + value + u'"' : value;
        return fields.join(u',').toLocal8Bit();
    }
    QString Stored(const QString& iName) { return fDir.File(iName); }
};

// The old layout: the header and lines of a wrong column count are skipped with their
// notes, a file the library lacks gives nothing, and a record changes artist, title,
// comment, the cue marks (in thousandths) and the attributes of its stored item.
TEST_F(SongListImportTest, TheOldLayoutChangesTheStoredItemsOfItsFiles)
{
    AddFile(QStringLiteral("a.mp3"), QStringLiteral("Old Title"), QStringLiteral("Old Artist"),
        [](const Ref<IPlaylistItem>& iItem) {
            iItem->GetAttributes()->SetValue(QStringLiteral("Album"), QStringLiteral("Gone"));
        });
    AddFile(QStringLiteral("same.mp3"), QStringLiteral("Same"), QStringLiteral("Band"));
    const QString a = Stored(QStringLiteral("a.mp3"));
    const QByteArray lines[] = {
        Record(45, { { 0, QStringLiteral("ID") }, { 1, QStringLiteral("filename") } }),
        Record(44, { { 1, a } }),
        // An unquoted artist with a blank splits into 46 fields.
        Record(45, { { 1, a }, { 14, QStringLiteral("Two Words") } }, false),
        Record(45, { { 1, Stored(QStringLiteral("missing.mp3")) }, { 15, QStringLiteral("X") } }),
        Record(45,
            { { 1, a }, { 14, QStringLiteral("New Artist") }, { 15, QStringLiteral("New, Title") },
                { 29, QStringLiteral("A \"\"quoted\"\" note") }, { 21, QStringLiteral("ISRC1") },
                { 25, QStringLiteral("1999") }, { 26, QStringLiteral("Pop") },
                { 36, QStringLiteral("&c=1500&f=183250&x=190000&i=12000") } }),
        Record(45,
            { { 1, Stored(QStringLiteral("same.mp3")) }, { 14, QStringLiteral("Band") },
                { 15, QStringLiteral("Same") } }),
    };
    QByteArray file;
    for (const QByteArray& line : lines)
        file += line + "\r\n";
    SetOnOff("SAM4Import", "ImportAttributes", true);
    const TImport imported
        = Import(WriteBytes(file, QStringLiteral("list.csv")), QStringLiteral("SAM4"));

    EXPECT_EQ(imported.New->GetCount(), 0);
    EXPECT_EQ(imported.Statuses,
        QStringList({ QString(), QStringLiteral("[wrong column count]"),
            QStringLiteral("[wrong column count]"), QString(), a,
            Stored(QStringLiteral("same.mp3")) }));
    ASSERT_EQ(imported.Modified->GetCount(), 1);
    const Ref<IPlaylistItem> item = imported.ModifiedFile(a);
    ASSERT_TRUE(item);
    EXPECT_FALSE(item->GetDatabaseID().isEmpty());
    EXPECT_EQ(item->GetArtist(), QStringLiteral("New Artist"));
    EXPECT_EQ(item->GetTitle(), QStringLiteral("New, Title"));
    EXPECT_EQ(item->GetComment(), QStringLiteral("A \"quoted\" note"));
    EXPECT_DOUBLE_EQ(item->GetCuePosition(ptCueIn), 1.5);
    EXPECT_DOUBLE_EQ(item->GetCuePosition(ptFadeOut), 183.25);
    EXPECT_DOUBLE_EQ(item->GetCuePosition(ptStartNext), 190);
    EXPECT_DOUBLE_EQ(item->GetCuePosition(ptRamp1), 12);
    const Ref<IStrings> attributes = item->GetAttributes();
    // An empty album column clears the album.
    EXPECT_EQ(attributes->GetValue(QStringLiteral("Album")), QString());
    EXPECT_EQ(attributes->GetValue(QStringLiteral("ISRC")), QStringLiteral("ISRC1"));
    EXPECT_EQ(attributes->GetValue(QStringLiteral("Year")), QStringLiteral("1999"));
    EXPECT_EQ(attributes->GetValue(QStringLiteral("Genre")), QStringLiteral("Pop"));
    EXPECT_EQ(attributes->GetValue(QStringLiteral("SAM4 Songtype")), QString());
}

// The new layout with switches off: the song type goes to its attribute, the header shows
// "(skipped)", and what is switched off stays as stored (fade-out off takes the start-next
// mark with it; cue in off ignores "c=").
TEST_F(SongListImportTest, TheNewLayoutKeepsWhatItsSwitchesLeaveOut)
{
    AddFile(QStringLiteral("b.mp3"), QStringLiteral("Title"), QStringLiteral("Artist"),
        [](const Ref<IPlaylistItem>& iItem) {
            iItem->SetCuePosition(ptCueIn, 2);
            iItem->SetCuePosition(ptFadeOut, 150);
        });
    const QString b = Stored(QStringLiteral("b.mp3"));
    struct TCase {
        const char* Switch;
        bool On;
    };
    for (const TCase& c : { TCase { "ImportTitle", false }, TCase { "ImportCueIn", false },
             TCase { "ImportFadeOut", false }, TCase { "ImportAttributes", false },
             TCase { "ImportSongtype", true } })
        SetOnOff("SAM4Import", c.Switch, c.On);
    const QByteArray file = Record(50, { { 0, QStringLiteral("songID") } }) + "\n"
        + Record(50,
            { { 1, QStringLiteral("New Artist") }, { 2, QStringLiteral("New Title") }, { 6, b },
                { 9, QStringLiteral("S") }, { 21, QStringLiteral("Album") },
                { 41, QStringLiteral("c=1500 f=183250 x=190000 i=5250") } })
        + "\n";
    const TImport imported
        = Import(WriteBytes(file, QStringLiteral("new.csv")), QStringLiteral("SAM4New"));

    EXPECT_EQ(imported.Statuses,
        QStringList({ QStringLiteral("(skipped)"), QStringLiteral("New Artist") }));
    ASSERT_EQ(imported.Modified->GetCount(), 1);
    const Ref<IPlaylistItem> item = imported.ModifiedFile(b);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->GetArtist(), QStringLiteral("New Artist"));
    EXPECT_EQ(item->GetTitle(), QStringLiteral("Title"));
    EXPECT_DOUBLE_EQ(item->GetCuePosition(ptCueIn), 2);
    EXPECT_DOUBLE_EQ(item->GetCuePosition(ptFadeOut), 150);
    EXPECT_DOUBLE_EQ(item->GetCuePosition(ptStartNext), 0);
    EXPECT_DOUBLE_EQ(item->GetCuePosition(ptRamp1), 5.25);
    EXPECT_EQ(
        item->GetAttributes()->GetValue(QStringLiteral("SAM4 Songtype")), QStringLiteral("S"));
    EXPECT_EQ(item->GetAttributes()->IndexOfName(QStringLiteral("Album")), -1);
}

} // namespace
