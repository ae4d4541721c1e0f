// The library's item list: the cells, sort keys and text filter of its columns over rows
// as "GET /items" answers them (tables of cases, odd and empty values included), and the
// list itself on a SQLite library made by the test: what a row shows after the load, the
// header sorts by value, UpdateItem takes out a row that left the filter, AddItem rows
// carry their effective duration, and files dropped from outside arrive without their
// side-cars.

#include "DBLibraryGuiTest.h"

#include "gui/database/common/DBItemColumns.h"
#include "gui/database/common/DBItemTextFilter.h"
#include "gui/database/common/DBItemTreeView.h"

#include "playlist/intf/PlaylistIntf.h"

#include "core/DateTimeRoutines.h"
#include "core/FactoryIntf.h"
#include "core/PersistentStorageIntf.h"
#include "core/StandardAttribute.h"
#include "core/StandardAttributeList.h"
#include "core/StringsIntf.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMenu>
#include <QTest>
#include <QHeaderView>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

Ref<IPersistentObject> Row(const char* iJSON)
{
    return JSONToPersistentStorage(QString::fromUtf8(iJSON))->AsObject();
}

// Album and Released are added before a test makes columns or a view, because the columns are
// built from the instance's attributes.
class DBItemTreeViewGuiTest : public DBLibraryGuiTest {
protected:
    void SetUp() override
    {
        DBLibraryGuiTest::SetUp();
        AddAttribute("Album", akSingleLine);
        AddAttribute("Released", akDate);
    }
    QString Add(const QString& iTitle, const QString& iArtist, double iDuration,
        const QString& iFolder = QString())
    {
        return fAccess->AddPlaylistItem(NewItem(iTitle, iArtist, iDuration), iFolder);
    }
    // The tests that need rows call SetItemFilter on it first; the fixed size gives clicks and
    // drops a real area to land on.
    std::unique_ptr<TDBItemTreeView> View()
    {
        auto view = std::make_unique<TDBItemTreeView>(
            nullptr, QStringLiteral("1"), fAccess, fInstance->Instance());
        view->resize(900, 300);
        return view;
    }
    // Goes through the model, so the texts come in the order shown and rows hidden by the text
    // filter are left out.
    static QStringList Column(const TDBItemTreeView& iView, int iColumn)
    {
        QStringList texts;
        for (int i = 0; i < iView.model()->rowCount(); ++i)
            texts.append(iView.model()->index(i, iColumn).data().toString());
        return texts;
    }
    // Captions stay as their names, and "db7" is given as the library's own database, which
    // decides whether a server file shows as a bare path.
    TDBItemColumns Columns() const
    {
        return TDBItemColumns(
            fInstance->GetStandardAttributes(), [](const QString& iName) { return iName; },
            QStringLiteral("db7"));
    }
};

TEST_F(DBItemTreeViewGuiTest, EveryColumnShowsItsFieldAndNothingForAnAbsentOne)
{
    const TDBItemColumns columns = Columns();
    const int album = columns.AttributeColumn(QStringLiteral("Album"));
    const int released = columns.AttributeColumn(QStringLiteral("Released"));
    const int cueIn = columns.FirstMarkerColumn();
    // The markers follow the order of their enumeration, so the enumeration value is the distance
    // from the first marker column.
    const int outro = cueIn + ptOutro;
    const int peak = columns.FirstLevelColumn();
    ASSERT_GE(album, columns.FirstAttributeColumn());
    // Columns 0 to 14 are the fixed fields, with the ending at 14, so the markers start at 15 and,
    // 19 columns later, the levels at 34.
    EXPECT_EQ(columns.FirstMarkerColumn(), 15);
    EXPECT_EQ(columns.FirstLevelColumn() - columns.FirstMarkerColumn(), 17 + 2);
    // A row with a value for nearly every case. 3725 seconds are 1 hour, 2 minutes and 5 seconds;
    // the Filename names db7, so the cell drops everything up to the path; the level -1.25 shows
    // as -1.3, while -1000 counts as no level and shows as nothing.
    const Ref<IPersistentObject> full = Row(R"({"DatabaseID":"12","ExternalID":"E-1",
        "Title":"Song","Artist":"Band","Type":"Jingle","EffectiveDuration":3725,
        "Filename":"dbserver:db7:3:pop/song.mp3","Folders":[{"Name":"Pop"},{"Name":"Rock"}],
        "Created":"2024-03-05T10:20:30","Comment":"one\r\ntwo","EndType":"Fade",
        "Attributes":{"Album":"Blue","Released":"2024-03-05"},
        "Markers":{"CueIn":5,"Outro":75},"Levels":{"Peak":-1.25,"TruePeak":-1000}})");
    const Ref<IPersistentObject> empty = Row(R"({"DatabaseID":"x"})");
    // Here the fields are present but unusable: a type with no such name, a date that is no date,
    // a file of another database, which keeps its full name, and a duration of 0, which shows as
    // nothing.
    const Ref<IPersistentObject> odd = Row(R"({"Type":"NoSuchType","Created":"yesterday",
        "Filename":"dbserver:other:3:pop/song.mp3","EffectiveDuration":0})");
    struct TCase {
        const char* Name;
        Ref<IPersistentObject> Row;
        int Column;
        QString Text;
    };
    const QString created
        = FormatDateTime(QStringLiteral("ddddd t"), EncodeDateTime(2024, 3, 5, 10, 20, 30));
    // Markers drop leading zeros that durations keep: 5 seconds are 0:05 as cue in, while the
    // duration reads 01:02:05. The line break in the comment, two characters, becomes one space.
    const TCase cases[] = {
        { "ID", full, 0, QStringLiteral("12") },
        { "ExternalID", full, 1, QStringLiteral("E-1") },
        { "Title", full, 2, QStringLiteral("Song") },
        { "Artist", full, 3, QStringLiteral("Band") },
        { "Type caption", full, 4, QStringLiteral("Jingle") },
        { "Duration hh:nn:ss", full, 5, QStringLiteral("01:02:05") },
        { "Server file: path in the storage", full, 6, QStringLiteral("pop/song.mp3") },
        { "Two folders", full, 7, QStringLiteral("Pop, Rock") },
        { "Created", full, 8, created },
        { "Comment on one line", full, 13, QStringLiteral("one two") },
        { "Ending", full, 14, QStringLiteral("Fade") },
        { "Cue in trimmed", full, cueIn, QStringLiteral("0:05") },
        { "Outro", full, outro, QStringLiteral("1:15") },
        { "Attribute", full, album, QStringLiteral("Blue") },
        { "Date attribute", full, released,
            FormatAttributeValue(akDate, QStringLiteral("2024-03-05")) },
        { "Level", full, peak, QStringLiteral("-1.3") },
        { "Level without value", full, peak + 1, QString() },
        { "Absent level", full, peak + 2, QString() },
        { "No folders", empty, 7, QString() },
        { "No type", empty, 4, QString() },
        { "No duration", empty, 5, QString() },
        { "No date", empty, 8, QString() },
        { "No attributes", empty, album, QString() },
        { "No markers", empty, cueIn, QString() },
        { "Unknown type is (not set)", odd, 4,
            EnumValueToCaption(&EnumTypeInfo<TPlaylistItemType>(), pitUnknown) },
        { "A date that does not read", odd, 8, QString() },
        { "Zero duration", odd, 5, QString() },
        { "Another database's server file", odd, 6,
            QStringLiteral("dbserver:other:3:pop/song.mp3") },
    };
    for (const TCase& c : cases)
        EXPECT_EQ(columns.CellText(c.Row, c.Column), c.Text) << c.Name;
    // What was worked out is kept in the row.
    EXPECT_EQ(
        full->FindString(QStringLiteral("CacheFilename"), {}), QStringLiteral("pop/song.mp3"));
    // The default of -1 tells a cached 0, for a date that does not read, from a key that was never
    // written.
    EXPECT_EQ(odd->FindNumber(QStringLiteral("CacheCreated"), -1), 0);
}

TEST_F(DBItemTreeViewGuiTest, NumbersAndDatesSortByValueTextsNaturally)
{
    const TDBItemColumns columns = Columns();
    const auto key
        = [&](const char* iJSON, int iColumn) { return columns.SortKey(Row(iJSON), iColumn); };
    struct TCase {
        const char* Name;
        TDBQueryRows::TSortKey Key;
        bool IsNumber;
        double Number;
        QString Text;
    };
    // Missing values still need a place in a sort by number: an ID that is no number, a missing
    // date and a missing marker count as 0, but a missing level as -1000, far below a level such
    // as -1.25, where 0 would put it above.
    const TCase cases[] = {
        { "ID as a number", key(R"({"DatabaseID":"10"})", 0), true, 10, {} },
        { "ID not a number", key(R"({"DatabaseID":"abc"})", 0), true, 0, {} },
        { "Type ordinal", key(R"({"Type":"Jingle"})", 4), true, pitJingle, {} },
        { "Duration", key(R"({"EffectiveDuration":12.5})", 5), true, 12.5, {} },
        { "No date sorts as 0", key(R"({})", 8), true, 0, {} },
        { "Date", key(R"({"Updated":"2024-01-01T00:00:00"})", 9), true, EncodeDateTime(2024, 1, 1),
            {} },
        { "Absent marker", key(R"({})", columns.FirstMarkerColumn()), true, 0, {} },
        { "Absent level", key(R"({})", columns.FirstLevelColumn()), true, -1000, {} },
        { "Title as text", key(R"({"Title":"x9"})", 2), false, 0, QStringLiteral("x9") },
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(c.Key.IsNumber, c.IsNumber) << c.Name;
        EXPECT_DOUBLE_EQ(c.Key.Number, c.Number) << c.Name;
        EXPECT_EQ(c.Key.Text, c.Text) << c.Name;
    }
}

TEST_F(DBItemTreeViewGuiTest, TheTextFilterMatchesTheChosenCellsByPrefixOrAnywhere)
{
    const TDBItemColumns columns = Columns();
    // The words are spread over the fields: "submarine" is inside one title, at the start of
    // another and in a comment, "beatles" is not at the start of an artist, and one row has
    // letters beyond ASCII.
    const std::vector<Ref<IPersistentObject>> rows {
        Row(R"({"DatabaseID":"1","Title":"Yellow Submarine","Artist":"The Beatles",
            "EffectiveDuration":160,"Comment":"submarine","Attributes":{"Album":"Revolver"}})"),
        Row(R"({"DatabaseID":"2","Title":"Submarine","Artist":"Rockers",
            "EffectiveDuration":200})"),
        Row(R"({"DatabaseID":"12","ExternalID":"EX9","Title":"Help","Artist":"the beatles"})"),
        Row(R"({"DatabaseID":"4","Title":"ÄRGER","Artist":"Die Ärzte"})"),
    };
    const TDatabaseSearchFields artistTitle { dbsfArtist, dbsfTitle };
    struct TCase {
        const char* Name;
        QString Text;
        TDatabaseSearchFields Fields;
        QStringList Kept;
    };
    // Without full text a cell has to begin with the typed text, so "beatles" misses "The Beatles"
    // while "the beat" finds it. With advanced search each word may match in a field of its own:
    // "yellow" in the title and "beatles" in the artist. The text "lesyel" would be found only if
    // "The Beatles" and "Yellow Submarine" were joined without a border.
    const TCase cases[] = {
        { "Blanks around, any case, a prefix", QStringLiteral("  BEATLES "), artistTitle, {} },
        { "Prefix of the artist", QStringLiteral(" the BEAT"), artistTitle,
            { QStringLiteral("1"), QStringLiteral("12") } },
        { "Anywhere with full text", QStringLiteral("marine"),
            artistTitle | TDatabaseSearchFields { dbsfFullText },
            { QStringLiteral("1"), QStringLiteral("2") } },
        { "Two words, each in any field", QStringLiteral("yellow beatles"),
            artistTitle | TDatabaseSearchFields { dbsfAdvanced, dbsfFullText },
            { QStringLiteral("1") } },
        { "Without advanced the words are one", QStringLiteral("yellow beatles"),
            artistTitle | TDatabaseSearchFields { dbsfFullText }, {} },
        { "The comment takes no part", QStringLiteral("submarine"),
            TDatabaseSearchFields { dbsfComment }, {} },
        { "ID", QStringLiteral("1"), TDatabaseSearchFields { dbsfID },
            { QStringLiteral("1"), QStringLiteral("12") } },
        { "External ID", QStringLiteral("ex"), TDatabaseSearchFields { dbsfExternalID },
            { QStringLiteral("12") } },
        { "Duration as shown", QStringLiteral("00:02:40"), TDatabaseSearchFields { dbsfDuration },
            { QStringLiteral("1") } },
        { "Attributes", QStringLiteral("revo"), TDatabaseSearchFields { dbsfStandardAttributes },
            { QStringLiteral("1") } },
        { "Empty keeps all", QStringLiteral("   "), artistTitle,
            { QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("12"),
                QStringLiteral("4") } },
        { "Letters beyond ASCII in any case", QStringLiteral("ärger"), artistTitle,
            { QStringLiteral("4") } },
        { "Not across two cells", QStringLiteral("lesyel"),
            artistTitle | TDatabaseSearchFields { dbsfFullText }, {} },
        { "A prefix of the second cell", QStringLiteral("ye"), artistTitle,
            { QStringLiteral("1") } },
    };
    // Alone, and with the texts the rows keep from key to key, made once by an empty filter
    // (as the rows load) and kept through every change of the fields.
    std::vector<QString> kept(rows.size());
    const TDBItemTextFilter loading(columns, QString(), {});
    // The second argument receives the text kept for the row; an empty filter keeps each row, so
    // all four are filled here.
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_TRUE(loading.Keeps(rows[i], kept[i]));
    // Both passes must give the same IDs. In the second the kept texts go from case to case while
    // the fields change, so a text made for one choice of fields alone would show up as a wrong
    // result.
    for (const bool keeping : { false, true })
        for (const TCase& c : cases) {
            const TDBItemTextFilter filter(columns, c.Text, c.Fields);
            QStringList ids;
            for (std::size_t i = 0; i < rows.size(); ++i)
                if (keeping ? filter.Keeps(rows[i], kept[i]) : filter.Keeps(rows[i]))
                    ids.append(rows[i]->FindString(QStringLiteral("DatabaseID"), {}));
            EXPECT_EQ(ids, c.Kept) << c.Name << (keeping ? " (kept)" : "");
        }
}

// The duration cell writes its digits itself within a day; what it writes is what the
// time format gives, at every quarter of a second, at the halves either side of a whole
// second, and past a day or for no number at all.
TEST_F(DBItemTreeViewGuiTest, TheDurationCellReadsAsTheTimeFormatWritesIt)
{
    const auto general = [](double iSeconds) {
        return FormatTimeValue(QStringLiteral("hh:nn:ss"), false, iSeconds);
    };
    // The values sit where rounding is decided. 1.5 and 2.5 together tell rounding to even, which
    // gives 2 for both, from rounding up, which gives 2 and 3; 86399.5 is half a second short of a
    // full day.
    std::vector<double> values { -0.6, -0.4, 1e-9, 0.5, 1.5, 2.5, 59.5, 3599.5, 86399.4999, 86399.5,
        86400, 90061.25, 1e7, std::nan(""), std::numeric_limits<double>::infinity() };
    // A step of 7 quarters is 1.75 seconds, so all four fractions come in turn: 0.25, 2.0, 3.75,
    // 5.5.
    for (int quarter = 1; quarter < 4 * 86400; quarter += 7)
        values.push_back(quarter / 4.0);
    for (int second = 0; second < 86400; second += 13) {
        values.push_back(std::nextafter(second + 0.5, 0.0));
        values.push_back(std::nextafter(second + 0.5, 1e9));
    }
    // Counts every difference but reports just the first four, so that one wrong rule does not
    // flood the output with thousands of lines.
    int wrong = 0;
    for (const double value : values)
        if (TDBItemColumns::DurationText(value) != general(value) && ++wrong < 5)
            ADD_FAILURE() << value << ": " << TDBItemColumns::DurationText(value).toStdString()
                          << " and not " << general(value).toStdString();
    EXPECT_EQ(wrong, 0);
    // Zero is tested apart from the list because its cell stays empty instead of showing a time.
    EXPECT_EQ(TDBItemColumns::DurationText(0), QString());
}

TEST_F(DBItemTreeViewGuiTest, TheListLoadsSortsFiltersAndUpdatesItsRows)
{
    const QString folder = fAccess->CreateFolder(QStringLiteral("Pop"), QStringLiteral("root"));
    // Song 10 is added before Song 9, so the order of adding cannot pass for the sorted order
    // checked below.
    const QString ten = Add(QStringLiteral("Song 10"), QStringLiteral("Band"), 300, folder);
    const QString nine = Add(QStringLiteral("Song 9"), QStringLiteral("Band"), 120, folder);
    Add(QStringLiteral("Elsewhere"), QStringLiteral("Other"), 60);
    const auto view = View();
    view->show();
    const Ref<IStrings> filter = CreateStrings();
    filter->Add(QStringLiteral("folder=") + folder);
    view->SetItemFilter(filter);
    EXPECT_EQ(view->Parameters()->GetValue(QStringLiteral("sorted")), QStringLiteral("false"));
    // Sorted by title first, naturally: 9 before 10.
    EXPECT_EQ(Column(*view, 2), (QStringList { "Song 9", "Song 10" }));
    EXPECT_EQ(Column(*view, 5), (QStringList { "00:02:00", "00:05:00" }));
    EXPECT_EQ(Column(*view, 7), (QStringList { "Pop", "Pop" }));
    EXPECT_TRUE(view->isColumnHidden(15)) << "markers hidden";
    EXPECT_EQ(view->header()->sectionSize(2), 300);
    // The duration header, twice: by value, the longest first.
    view->HeaderClicked(5);
    // One click sorts ascending, 120 before 300, which looks the same as the order by title; the
    // second click turns it round and makes the difference visible.
    view->HeaderClicked(5);
    EXPECT_EQ(Column(*view, 2), (QStringList { "Song 10", "Song 9" }));

    view->SetTextFilter(QStringLiteral("song 1"), { dbsfTitle });
    EXPECT_EQ(Column(*view, 2), (QStringList { "Song 10" }));
    EXPECT_EQ(view->GetAllItemData()->GetCount(), 2) << "hidden rows stay loaded";
    // Both rows are shown again before the next part, so a row that is missing there was taken out
    // by UpdateItem and not by the text.
    view->SetTextFilter(QString(), { dbsfTitle });

    // Song 10 leaves the folder on the server: its row goes.
    fAccess->DeleteAllItemsFromFolder(folder);
    // The folder was emptied as a whole, so Song 9 is put back; Song 10 still exists in the
    // library but no longer meets the folder filter.
    fAccess->AddItemToFolder(nine, folder);
    const Ref<IPlaylistItem> item = fAccess->CreatePlaylistItem(ten, false);
    view->UpdateItem(item);
    EXPECT_EQ(Column(*view, 2), (QStringList { "Song 9" }));
    // Song 9, renamed on the server, shows its new title.
    const Ref<IPlaylistItem> renamed = fAccess->CreatePlaylistItem(nine, false);
    renamed->SetTitle(QStringLiteral("Song Nine"));
    // Stored before the list is told, so the row gets the new title whether it is built from the
    // item or from the library.
    fAccess->UpdatePlaylistItem(renamed);
    view->UpdateItem(renamed);
    EXPECT_EQ(Column(*view, 2), (QStringList { "Song Nine" }));
}

TEST_F(DBItemTreeViewGuiTest, TypingAndErasingTheFilterShowsWhatAFreshFilterKeeps)
{
    for (const char* title : { "Sub", "Submarine", "Sunday", "Blue", "Subway 9" })
        Add(QString::fromUtf8(title), QStringLiteral("Band"), 100);
    const auto view = View();
    view->SetItemFilter({});
    const TDBItemColumns columns = Columns();
    // Works the answer out from scratch: a new filter over all loaded rows, hidden ones included,
    // where the view has gone through every earlier step.
    const auto expected = [&](const QString& iText, TDatabaseSearchFields iFields) {
        const TDBItemTextFilter filter(columns, iText, iFields);
        QStringList titles;
        for (int i = 0; i < view->GetAllItemData()->GetCount(); ++i) {
            const Ref<IPersistentObject> row = view->GetAllItemData()->GetItem(i)->AsObject();
            if (filter.Keeps(row))
                titles.append(row->FindString(QStringLiteral("Title"), {}));
        }
        return titles;
    };
    const TDatabaseSearchFields title { dbsfTitle };
    const TDatabaseSearchFields anywhere { dbsfTitle, dbsfFullText };
    // Keys typed and erased, a change of the fields, and a text that only looks longer.
    const std::pair<const char*, TDatabaseSearchFields> steps[] = { { "s", title }, { "su", title },
        { "sub", title }, { "subw", title }, { "sub", title }, { "su", title }, { "su", anywhere },
        { "sun", anywhere }, { "un", anywhere }, { "u", anywhere }, { "ue", anywhere },
        { "", anywhere }, { "b", title }, { "bl", title } };
    // The one view takes all steps in turn. From "sub" to "subw" it can narrow to Subway 9, but
    // erasing the w has to bring back Sub and Submarine, and "su" with full text is a new filter
    // although the text is unchanged.
    for (const auto& [text, fields] : steps) {
        view->SetTextFilter(QString::fromUtf8(text), fields);
        EXPECT_EQ(Column(*view, 2), expected(QString::fromUtf8(text), fields)) << text;
    }
}

TEST_F(DBItemTreeViewGuiTest, AReloadUnderTheTextFilterKeepsTheClickedRow)
{
    for (const char* title : { "Alpha", "Beta", "Gamma" })
        Add(QString::fromUtf8(title), QStringLiteral("Band"), 100);
    const QString bravo = Add(QStringLiteral("Bravo"), QStringLiteral("Band"), 100);
    const auto view = View();
    view->show();
    view->SetItemFilter({});
    view->SetTextFilter(QStringLiteral("b"), { dbsfTitle });
    ASSERT_EQ(Column(*view, 2), (QStringList { "Beta", "Bravo" }));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
        view->visualRect(view->model()->index(1, 2)).center());
    view->Reload();
    // Without the text filter Bravo is third, at index 2; with it, after Beta, it is at 1. The
    // selection has to be restored by the row shown, and the ID check makes sure that row is
    // Bravo.
    EXPECT_EQ(view->SelectedRows(), (QList<int> { 1 }));
    EXPECT_EQ(view->GetDatabaseID(view->currentIndex().row()), bravo);
}

TEST_F(DBItemTreeViewGuiTest, AnAddedRowCarriesItsEffectiveDuration)
{
    const auto view = View();
    view->SetItemFilter({});
    const Ref<IPlaylistItem> item = NewItem(QStringLiteral("New"), QStringLiteral("Band"), 200);
    // The item was never stored in the library; the ID is set by hand so that the row can be found
    // again.
    item->SetDatabaseID(QStringLiteral("77"));
    item->SetCuePosition(ptCueIn, 10);
    // The cue points lie 10 seconds inside either end of the 200, so the effective duration need
    // not be the full length.
    item->SetCuePosition(ptCueOut, 190);
    view->AddItem(item);
    const int row = view->NodeOfID(QStringLiteral("77"));
    ASSERT_GE(row, 0);
    EXPECT_EQ(view->model()->index(row, 5).data().toString(),
        TDBItemColumns::DurationText(item->GetEffectivePlaybackDuration()));
    EXPECT_EQ(view->model()->index(row, view->Columns().FirstMarkerColumn()).data().toString(),
        QStringLiteral("0:10"));
    EXPECT_EQ(view->SelectedRows(), (QList<int> { row }));
    EXPECT_DOUBLE_EQ(view->GetSelectionEffectiveDuration(), item->GetEffectivePlaybackDuration());
    // Two durations of 0 would also be equal, so the value itself has to be above 0.
    EXPECT_GT(view->GetSelectionEffectiveDuration(), 0);
}

TEST_F(DBItemTreeViewGuiTest, DroppedFilesArriveWithoutTheirSideCars)
{
    const auto view = View();
    view->show();
    QStringList dropped;
    // A drop is preceded by an enter event, as Qt sends them, and counts as taken only when both
    // are accepted. Both go straight to the viewport, which needs no real pointer.
    const auto drop = [&](QMimeData& iData) {
        const QPoint at = view->viewport()->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &iData, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &enter);
        QDropEvent event(at, Qt::CopyAction, &iData, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &event);
        return enter.isAccepted() && event.isAccepted();
    };
    QMimeData files;
    // The choice goes by the extension, and .DBX in capitals shows that case does not matter.
    files.setUrls({ QUrl::fromLocalFile(QStringLiteral("/audio/a.mp3")),
        QUrl::fromLocalFile(QStringLiteral("/audio/a.DBX")),
        QUrl::fromLocalFile(QStringLiteral("/audio/b.qmd")),
        QUrl::fromLocalFile(QStringLiteral("/audio/c.wav")) });
    EXPECT_FALSE(drop(files)) << "refused while no one takes files";
    view->SetOnDropFiles([&](const QStringList& iFiles) { dropped = iFiles; });
    EXPECT_TRUE(drop(files));
    EXPECT_EQ(dropped, (QStringList { "/audio/a.mp3", "/audio/c.wav" }));
}

} // namespace

// The context menu offers by level and selection: a right click on a row selects it
// first; two rows offer "Mass Edit" and no single-row entry; a DJ gets no audio editor;
// an entry runs its handler with the list.
TEST_F(DBItemTreeViewGuiTest, TheContextMenuOffersEntriesByLevelAndSelection)
{
    Add(QStringLiteral("A Song"), QStringLiteral("Band"), 100);
    Add(QStringLiteral("B Song"), QStringLiteral("Band"), 100);
    // Clicks a row with the right button, opens the menu with an event of its own and returns the
    // captions of the visible entries in menu order. The list has to be shown first, as the click
    // aims at the place of a cell.
    const auto offered = [](TDBItemTreeView& iView, int iRow) {
        iView.show();
        const QPoint at = iView.visualRect(iView.model()->index(iRow, 2)).center();
        QTest::mouseClick(iView.viewport(), Qt::RightButton, Qt::NoModifier, at);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, iView.viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(iView.viewport(), &event);
        QStringList captions;
        for (QAction* action : iView.ContextMenu()->actions())
            if (action->isVisible() && !action->isSeparator())
                captions.append(action->text());
        iView.ContextMenu()->hide();
        return captions;
    };
    const auto view = View();
    view->SetItemFilter({});
    ASSERT_EQ(view->RowCount(), 2);
    EXPECT_EQ(offered(*view, 1),
        (QStringList { "Copy", "Show in Explorer", "Export...", "Export with QMD...",
            "Export and open in audio editor...", "Replace audio file", "Convert into dummy",
            "Properties" }));
    EXPECT_EQ(view->SelectedRows(), QList<int> { 1 });
    view->SelectNodes(0, 1, false);
    // The right click lands on a row that is already selected, so both rows stay selected;
    // otherwise the single-row entries would be offered again.
    EXPECT_EQ(offered(*view, 0),
        (QStringList { "Copy", "Export...", "Export with QMD...", "Mass Edit" }));

    int ran = 0;
    view->SetMenuHandler(TDBItemMenuRules::meEditItem, [&](TDBItemTreeView& iSender) {
        EXPECT_EQ(&iSender, view.get());
        ++ran;
    });
    view->MenuEntry(TDBItemMenuRules::meEditItem)->trigger();
    // No handler was set for this entry, so triggering it must do nothing and the count stays at
    // 1.
    view->MenuEntry(TDBItemMenuRules::meMassEditItem)->trigger();
    EXPECT_EQ(ran, 1);

    // The same library through an access at the level of a DJ, who still sees both rows, so what
    // differs is the menu.
    auto djView = std::make_unique<TDBItemTreeView>(
        nullptr, QStringLiteral("1"), SignedIn(ulDJ), fInstance->Instance());
    djView->resize(900, 300);
    djView->SetItemFilter({});
    ASSERT_EQ(djView->RowCount(), 2);
    const QStringList dj = offered(*djView, 0);
    EXPECT_FALSE(dj.contains(QStringLiteral("Export and open in audio editor...")));
    EXPECT_TRUE(dj.contains(QStringLiteral("Properties")));
}
