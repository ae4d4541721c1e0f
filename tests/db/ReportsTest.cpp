// The report list without widgets: the columns each report type shows, the cell texts, the
// periods and the request's parameters, the formats offered for saving, and the CSV file
// read back by Python's csv module.

#include "db/reports/ReportCSVWriter.h"
#include "db/reports/ReportCells.h"
#include "db/reports/ReportOutputFormats.h"
#include "db/reports/ReportPeriods.h"
#include "db/reports/ReportRequest.h"

#include "core/DateTimeRoutines.h"
#include "core/TextRoutines.h"
#include "core/PersistentStorageIntf.h"
#include "core/StringsIntf.h"
#include "support/QtPrinters.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

// Rows are written as JSON and turned into the objects that the report code reads, so no library
// is needed. TReportCells is at the centre: it makes the text and the sort key of a cell from a
// row and a column, and the CSV writer is checked against those same texts. Its period, set by
// SetPeriod, is the state that the percent column depends on. Separate tests cover how a period
// becomes days, how a request becomes parameters and which formats a report type offers.
Ref<IPersistentObject> Row(const QString& iJSON)
{
    return JSONToPersistentStorage(iJSON)->AsObject();
}

QString Date(TDateTime iDay)
{
    return DateToISO8601(iDay);
}

} // namespace

TEST(ReportsTest, EachTypeShowsItsColumnsAndSortsByItsOwn)
{
    struct TCase {
        TReportType Type;
        std::vector<int> Columns;
        int Sort;
        bool Ascending;
    };
    // The numbers are column indexes, in display order. The log sorts by its first column upwards,
    // the statistics by a figure downwards: item statistics by 6, the count, the other two by 8,
    // the duration.
    const TCase cases[] = {
        { rtLog, { 0, 1, 2, 3, 4, 8, 10, 11, 12 }, 0, true },
        { rtItemStats, { 1, 2, 3, 4, 5, 6, 8 }, 6, false },
        { rtArtistStats, { 3, 6, 7, 8, 9 }, 8, false },
        { rtItemTypeStats, { 4, 6, 7, 8, 9 }, 8, false },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(ReportTypeKey(c.Type).toStdString());
        EXPECT_EQ(TReportCells::VisibleColumns(c.Type), c.Columns);
        EXPECT_EQ(TReportCells::SortColumn(c.Type), c.Sort);
        EXPECT_EQ(TReportCells::SortAscending(c.Type), c.Ascending);
    }
    EXPECT_EQ(TReportCells::Caption(rcPercent), QStringLiteral("%"));
    EXPECT_EQ(TReportCells::Caption(rcListenersStop), QStringLiteral("Listeners (Stop)"));
    EXPECT_EQ(TReportCells::Width(rcTime), 150);
    EXPECT_EQ(ReportTypeCaption(rtLog), QStringLiteral("On Air Log"));
}

TEST(ReportsTest, CellsShowDurationsTypesCountsAndTheShareOfThePeriod)
{
    // Figures come both as JSON numbers and as texts, as ItemDuration does here; both kinds must
    // be read as numbers.
    const Ref<IPersistentObject> row = Row(QStringLiteral(
        R"({"Time":"2026-03-02T10:00:00","Item":"17","Title":"T","ItemType":"Music",)"
        R"("ItemDuration":"205.5","Duration":8640,"Count":3,"ItemCount":2,)"
        R"("ListenersStart":12,"ListenersStop":9,"Studio":"A"})"));
    TReportCells cells;
    struct TCase {
        int Column;
        const char* Text;
    };
    // Checked before a period is set, so the percent cell is empty: there is nothing to take a
    // share of.
    const TCase open[] = {
        { rcID, "17" },
        { rcType, "Music" },
        { rcItemDuration, "0:03:25.500" },
        { rcDuration, "2:24:00.000" },
        { rcCount, "3" },
        { rcItemCount, "2" },
        { rcPercent, "" },
        { rcStudio, "A" },
        { rcListenersStart, "12" },
        { rcListenersStop, "9" },
    };
    for (const TCase& c : open)
        EXPECT_EQ(cells.Text(row, c.Column), QString::fromLatin1(c.Text)) << c.Column;
    // The expected text is made by the formatter instead of being written out, so the check
    // doesn't depend on one date and time style.
    EXPECT_EQ(cells.Text(row, rcTime),
        FormatDateTime(QStringLiteral("ddddd tt"), EncodeDateTime(2026, 3, 2, 10)));
    // The share is the duration over the seconds of the period: 8640 of 86400 is 10.00 for one
    // day, and 8640 of 604800 is 1.43 for seven.
    cells.SetPeriod(1);
    EXPECT_EQ(cells.Text(row, rcPercent), QStringLiteral("10.00"));
    cells.SetPeriod(7);
    EXPECT_EQ(cells.Text(row, rcPercent), QStringLiteral("1.43"));

    // Hours don't wrap at a day: 90000 s is 25:00:00.000.
    const struct {
        double Seconds;
        const char* Text;
    } durations[] = { { 3725, "1:02:05.000" }, { 59.5, "0:00:59.500" }, { 0, "0:00:00.000" },
        { 90000, "25:00:00.000" } };
    for (const auto& d : durations)
        EXPECT_EQ(cells.Text(Row(QStringLiteral(R"({"Duration":%1})").arg(d.Seconds)), rcDuration),
            QString::fromLatin1(d.Text));
    // A type name that isn't known reads as not set and isn't shown as it stands.
    EXPECT_EQ(cells.Text(Row(QStringLiteral(R"({"ItemType":"nonsense"})")), rcType),
        QStringLiteral("(not set)"));
    // A null row gives an empty text.
    EXPECT_EQ(cells.Text({}, rcTitle), QString());
}

TEST(ReportsTest, TimesAndDurationsReadAsTheFormattersWriteThem)
{
    // The list's own quick forms against the general formatters.
    for (double seconds = 0; seconds < 200000; seconds = seconds * 1.37 + 0.0007) {
        EXPECT_EQ(TReportCells::DurationText(seconds),
            FormatTimeValue(QStringLiteral("hhh:nn:ss.zzz"), true, seconds))
            << seconds;
    }
    // Values at the edge of a carry: 86399.9996 s is 0.4 ms short of a day, and rounding could
    // move the seconds, minutes and hours at once. Whichever way the general formatter goes, the
    // quick form must go too. The last value is past 100 hours.
    for (const double seconds : { 0.0005, 0.9995, 59.9999, 86399.9996, 359999.9995, 540000.25 })
        EXPECT_EQ(TReportCells::DurationText(seconds),
            FormatTimeValue(QStringLiteral("hhh:nn:ss.zzz"), true, seconds))
            << seconds;
    // One object serves all the times, so anything it keeps from one row to the next is tested as
    // well. The order matters: a broken time must neither take over the text of the good one
    // before it nor spoil the good one after it, and a day that doesn't exist comes twice in a
    // row.
    TReportCells cells;
    // Times of one day one after another, broken ones of that day among them.
    for (const char* time : { "2026-03-02T10:00:00", "2026-03-02T23:59:59.999",
             "2026-03-02T11:30:15", "2026-03-02T24:00:00", "2026-03-02T10:60:00",
             "2026-03-02T10:00:60", "2026-03-02T10:00:00.5x0", "2026-03-02T1a:00:00",
             "2026-03-02 10:00:00", "2026-03-02T10:00:01", "2026-12-31T00:00:01",
             "1999-02-28T07:08:09.500", "2026-03-03T00:00:00", "2026-03-03T00:00:00.000",
             "2026-02-30T10:00:00", "2026-02-30T10:00:01" }) {
        const Ref<IPersistentObject> row
            = Row(QStringLiteral(R"({"Time":"%1"})").arg(QLatin1String(time)));
        EXPECT_EQ(cells.Text(row, rcTime),
            FormatDateTime(
                QStringLiteral("ddddd tt"), ISO8601ToDateTime(QString::fromLatin1(time), 0)))
            << time;
    }
}

TEST(ReportsTest, AFilesRowReadsAsTheListsCellsWhateverItsMembersLookLike)
{
    // One after another through the same cells, as a file reads them: members in another
    // order than the row before, numbers as texts and texts as numbers, figures that are no
    // numbers, missing members, and members that were asked for as values of their own.
    std::vector<Ref<IPersistentObject>> rows {
        Row(QStringLiteral(R"({"Time":"2026-03-02T10:00:00","Item":"17","Title":"T",)"
                           R"("Artist":"A","ItemType":"Music","ItemDuration":"205.5",)"
                           R"("Studio":"S","Duration":61.25,"PlaybackID":"p",)"
                           R"("ListenersStart":12,"ListenersStop":9})")),
        Row(QStringLiteral(R"({"ListenersStop":"7","Duration":"12.5","Item":18,"Title":1.5,)"
                           R"("Time":"2026-03-02T11:00:00.250","Count":"4","ItemCount":2.6})")),
        Row(QStringLiteral(R"({"Artist":null,"Title":true,"Duration":"x","Count":[1],)"
                           R"("ItemType":"nonsense","ListenersStart":" 3 "})")),
        Row(QStringLiteral(R"({"Time":"","Item":"","Studio":{"a":1}})")),
        Row(QStringLiteral(R"({})")),
    };
    Ref<IPersistentObject> asked = Row(QStringLiteral(
        R"({"Time":"2026-03-03T00:00:01","Title":"V","Duration":30,"ListenersStart":5})"));
    (void)asked->GetValue(QStringLiteral("Title"));
    (void)asked->GetValue(QStringLiteral("Duration"));
    rows.push_back(asked);
    // JSON has no infinity or NaN, so these figures are set on a finished row. Title and Artist
    // get them too, though they are shown as text.
    rows[3]->SetNumber(QStringLiteral("Duration"), std::numeric_limits<double>::infinity());
    rows[3]->SetNumber(QStringLiteral("ItemDuration"), -std::numeric_limits<double>::infinity());
    rows[3]->SetNumber(QStringLiteral("Count"), std::nan(""));
    rows[3]->SetNumber(QStringLiteral("Title"), std::nan(""));
    rows[3]->SetNumber(QStringLiteral("Artist"), std::numeric_limits<double>::infinity());
    // The first row comes again at the end, so a complete row follows the awkward ones and the
    // checks after the loop know what to expect.
    rows.push_back(rows.front());
    std::vector<int> columns(kReportColumnCount);
    for (int c = 0; c < kReportColumnCount; ++c)
        columns[std::size_t(c)] = c;
    // Two objects, so that what RowTexts leaves behind in one can't help or hide a mistake of Text
    // in the other. Both need the same period for the percent column to agree.
    TReportCells file;
    TReportCells list;
    file.SetPeriod(2);
    list.SetPeriod(2);
    // The same list is filled again for each row, so a cell whose member is missing must be
    // overwritten, or the text of the row before would show through.
    QStringList texts(kReportColumnCount);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        file.RowTexts(rows[r], columns, texts);
        for (int c = 0; c < kReportColumnCount; ++c)
            EXPECT_EQ(texts[c], list.Text(rows[r], c)) << "row " << r << " column " << c;
    }
    // The list now holds the last row, the repeated first one. Its 61.25 s of the 172800 s in two
    // days is 0.035 percent, shown as 0.04.
    EXPECT_EQ(texts[rcID], QStringLiteral("17"));
    EXPECT_EQ(texts[rcPercent], QStringLiteral("0.04"));
}

TEST(ReportsTest, TimesAndFiguresSortByValue)
{
    // No period is set, so the percent cells have no text; their keys must still put the two rows
    // in order.
    TReportCells cells;
    const Ref<IPersistentObject> early = Row(QStringLiteral(
        R"({"Time":"2026-03-02T09:00:00","Duration":9.5,"Count":9,"ItemDuration":"59"})"));
    const Ref<IPersistentObject> late = Row(QStringLiteral(
        R"({"Time":"2026-03-02T10:00:00","Duration":10.25,"Count":10,"ItemDuration":"100"})"));
    for (const int column : { rcTime, rcDuration, rcCount, rcItemDuration, rcPercent }) {
        // The keys are texts, compared by the natural order that reads digits as numbers. Plain
        // text order would put 9.5 after 10.25 and 59 after 100.
        const QString a = cells.SortKey(early, column);
        const QString b = cells.SortKey(late, column);
        EXPECT_LT(CompareFilenamesNaturally(a, b), 0)
            << column << ' ' << a.toStdString() << ' ' << b.toStdString();
    }
}

TEST(ReportsTest, PeriodsStartTheWeekOnTheDatabasesFirstDay)
{
    struct TCase {
        TPredefinedPeriod Period;
        TDateTime Today;
        int FirstDayOfWeek;
        const char* First;
        const char* Last;
    };
    // Both days carry a time of day, which must not reach the period's first and last day.
    const TDateTime sunday = EncodeDateTime(2026, 12, 27, 15, 30);
    const TDateTime wednesday = EncodeDateTime(2026, 12, 30, 8);
    // Week day 1 is Monday and 7 is Sunday. Sunday 27 December thus closes the week begun on the
    // 21st in the first case and opens the one that runs to 2 January in the other. The month
    // cases cover a leap February, a 31st whose previous month is shorter, and a January that goes
    // back to the year before.
    const TCase cases[] = {
        { ppToday, wednesday, 1, "2026-12-30", "2026-12-30" },
        { ppYesterday, EncodeDateTime(2026, 3, 1), 1, "2026-02-28", "2026-02-28" },
        { ppThisWeek, sunday, 1, "2026-12-21", "2026-12-27" },
        { ppThisWeek, wednesday, 7, "2026-12-27", "2027-01-02" },
        { ppThisWeek, sunday, 7, "2026-12-27", "2027-01-02" },
        { ppLastWeek, wednesday, 1, "2026-12-21", "2026-12-27" },
        { ppThisMonth, EncodeDateTime(2028, 2, 10), 1, "2028-02-01", "2028-02-29" },
        { ppLastMonth, EncodeDateTime(2026, 3, 31), 1, "2026-02-01", "2026-02-28" },
        { ppLastMonth, EncodeDateTime(2026, 1, 15), 1, "2025-12-01", "2025-12-31" },
        { ppThisYear, wednesday, 1, "2026-01-01", "2026-12-31" },
        { ppLastYear, wednesday, 1, "2025-01-01", "2025-12-31" },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(PredefinedPeriodCaption(c.Period).toStdString() + " from "
            + Date(c.Today).toStdString() + " week day " + std::to_string(c.FirstDayOfWeek));
        const TReportDays days = PredefinedPeriodDays(c.Period, c.Today, c.FirstDayOfWeek);
        EXPECT_FALSE(days.Open);
        EXPECT_EQ(Date(days.FirstDay), QString::fromLatin1(c.First));
        EXPECT_EQ(Date(days.LastDay), QString::fromLatin1(c.Last));
    }
    // The whole time has no first and last day; Open says so.
    EXPECT_TRUE(PredefinedPeriodDays(ppOverall, wednesday, 1).Open);
}

TEST(ReportsTest, TheRequestSendsOnlyWhatApplies)
{
    struct TCase {
        const char* Name;
        TReportRequest Request;
        const char* Parameters;
        double Period;
    };
    // With neither day set, no day is sent and the period is 0.
    TReportRequest overall;
    overall.Type = rtArtistStats;
    // The type is left at its default, which is sent as Log. The last day has a time of 23:59, yet
    // the day alone is sent, and the period counts both ends: the 21st to the 27th is 7 days.
    TReportRequest week;
    week.HasFirstDay = week.HasLastDay = true;
    week.FirstDay = EncodeDateTime(2026, 12, 21);
    week.LastDay = EncodeDateTime(2026, 12, 27, 23, 59);
    week.Item = QStringLiteral("42");
    week.ItemType = QStringLiteral("Music");
    // One open end is enough for a period of 0. The artist is two blanks, which isn't empty, so it
    // is sent untrimmed, while the empty item is left out.
    TReportRequest blanks;
    blanks.Type = rtItemStats;
    blanks.HasLastDay = true;
    blanks.LastDay = EncodeDateTime(2026, 1, 31);
    blanks.Artist = QStringLiteral("  ");
    const TCase cases[] = {
        { "Overall", overall, "type=ArtistStats", 0 },
        { "a week and filters", week,
            "type=Log|firstday=2026-12-21|lastday=2026-12-27|item=42|itemtype=Music", 7 },
        { "open start, artist of blanks", blanks,
            "type=ItemStats|lastday=2026-01-31|artist=  ", 0 },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Joining the parameters checks their order as well as their values.
        EXPECT_EQ(
            c.Request.Parameters()->Join(QStringLiteral("|")), QString::fromLatin1(c.Parameters));
        EXPECT_EQ(c.Request.PeriodDays(), c.Period);
    }
}

TEST(ReportsTest, SavingOffersTheFormatsOfTheGeneratedType)
{
    const auto keys = [](TReportType iType) {
        QStringList k;
        for (const TOutputFormat f : OutputFormatsFor(iType))
            k << OutputFormatKey(f);
        return k.join(u',');
    };
    // CSV comes first for each type; the society formats belong to the log or to the item
    // statistics, and the other two types have CSV alone.
    EXPECT_EQ(keys(rtLog), QStringLiteral("CSV,GEMAGVL,SUISA,Gramo,UPFR"));
    EXPECT_EQ(keys(rtItemStats), QStringLiteral("CSV,ZAMP,ZAiKS,CREDIDAM"));
    EXPECT_EQ(keys(rtArtistStats), QStringLiteral("CSV"));
    EXPECT_EQ(keys(rtItemTypeStats), QStringLiteral("CSV"));
    EXPECT_EQ(OutputFormatOfKey(QStringLiteral("GEMAGVL")), ofGEMAGVL);
    // A key that isn't known falls back to CSV.
    EXPECT_EQ(OutputFormatOfKey(QStringLiteral("nonsense")), ofCSV);
    EXPECT_EQ(OutputFormatExtension(ofGramo), QStringLiteral("txt"));
    EXPECT_EQ(OutputFormatCaption(ofZAiKS), QStringLiteral("ZAiKS/ZPAV"));
}

namespace {

// The rows of the CSV file as Python's csv module reads them.
QList<QStringList> ReadWithPython(const QString& iFile)
{
    QProcess python;
    // The utf-8-sig encoding takes off the byte order mark, and newline='' leaves line breaks to
    // the csv module, so a CR LF inside a field survives. JSON carries the rows back, with letters
    // outside ASCII escaped, so the console's encoding doesn't matter.
    python.start(QStringLiteral("python3"),
        { QStringLiteral("-c"),
            QStringLiteral("import csv, json, sys\n"
                           "with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:\n"
                           "    print(json.dumps(list(csv.reader(f))))\n"),
            iFile });
    EXPECT_TRUE(python.waitForFinished(60000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    QList<QStringList> rows;
    for (const QJsonValue& row : QJsonDocument::fromJson(python.readAllStandardOutput()).array()) {
        QStringList fields;
        for (const QJsonValue& field : row.toArray())
            fields << field.toString();
        rows << fields;
    }
    return rows;
}

// One difficulty a row: a comma, quotation marks, a line break, a formula and a lone hyphen. The
// formula's row uses j as the raw string's delimiter because its text contains a closing bracket
// followed by a quotation mark, which would end a plain raw string. Tests address these rows by
// position, so their order counts.
std::vector<Ref<IPersistentObject>> AwkwardRows()
{
    return {
        Row(QStringLiteral(R"({"Artist":"Earth, Wind & Fire","Count":3,"ItemCount":2,)"
                           R"("Duration":4320})")),
        Row(QStringLiteral(R"({"Artist":"The \"Best\" Band","Count":2,"ItemCount":1,)"
                           R"("Duration":3725})")),
        Row(QStringLiteral(R"({"Artist":"Two\r\nLines","Count":1,"ItemCount":1,"Duration":59.5})")),
        Row(QStringLiteral(R"j({"Artist":"=HYPERLINK(\"x\")","Count":1,"ItemCount":1,)j"
                           R"j("Duration":1})j")),
        Row(QStringLiteral(R"({"Artist":"-","Count":1,"ItemCount":1,"Duration":1})")),
    };
}

// Writes with the columns of the artist statistics and returns the file's bytes. The writer gets a
// row count and a function that fetches a row by index, not the rows themselves.
QByteArray Save(const QString& iFile, const TReportCells& iCells,
    const std::vector<Ref<IPersistentObject>>& iRows, bool iSafe)
{
    TReportCSVWriter::Save(
        iFile, iCells, TReportCells::VisibleColumns(rtArtistStats), int(iRows.size()),
        [&](int i) { return iRows[std::size_t(i)]; }, iSafe);
    QFile f(iFile);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

} // namespace

TEST(ReportsTest, TheCSVFileReadsBackAsTheVisibleCells)
{
    testsupport::TempDir dir;
    const std::vector<Ref<IPersistentObject>> rows = AwkwardRows();
    TReportCells cells;
    // One day, so the 4320 s of the first row are 5.00 percent.
    cells.SetPeriod(1);
    const QString file = dir.File(QStringLiteral("artists.csv"));
    const QByteArray bytes = Save(file, cells, rows, false);

    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"
                                 "Artist,Count,Item Count,Duration,%\r\n"));
    // Every line ends with CR LF; the one line break inside a field is the field's own.
    EXPECT_EQ(bytes.count("\r\n"), 1 + int(rows.size()) + 1);
    // Equal counts mean that no line feed stands without its carriage return.
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
    // A field is quoted where its content calls for it, here for the comma; the figures beside it
    // stay bare.
    EXPECT_TRUE(bytes.contains("\"Earth, Wind & Fire\",3,2,1:12:00.000,5.00\r\n"));
    EXPECT_TRUE(bytes.contains("\"The \"\"Best\"\" Band\","));

    const QList<QStringList> read = ReadWithPython(file);
    ASSERT_EQ(read.size(), int(rows.size()) + 1);
    EXPECT_EQ(read[0],
        QStringList({ QStringLiteral("Artist"), QStringLiteral("Count"),
            QStringLiteral("Item Count"), QStringLiteral("Duration"), QStringLiteral("%") }));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        QStringList visible;
        for (const int column : TReportCells::VisibleColumns(rtArtistStats))
            visible << cells.Text(rows[r], column);
        // The header is row 0 of what Python read, so row r of the report is found at r + 1.
        EXPECT_EQ(read[int(r) + 1], visible) << r;
    }
}

TEST(ReportsTest, SpreadsheetSafeOutputWritesFormulaLikeCellsAsText)
{
    testsupport::TempDir dir;
    const std::vector<Ref<IPersistentObject>> rows = AwkwardRows();
    TReportCells cells;
    const QByteArray plain = Save(dir.File(QStringLiteral("plain.csv")), cells, rows, false);
    // The formula's quotes come from the quotation marks in it, not from the equals sign; the lone
    // hyphen is written bare.
    EXPECT_TRUE(plain.contains("\r\n\"=HYPERLINK(\"\"x\"\")\",1,1,"));
    EXPECT_TRUE(plain.contains("\r\n-,1,1,"));

    const QString file = dir.File(QStringLiteral("safe.csv"));
    const QByteArray safe = Save(file, cells, rows, true);
    // The safe form puts an apostrophe before the text and quotes the field, even the hyphen,
    // which had no quotes before.
    EXPECT_TRUE(safe.contains("\r\n\"'=HYPERLINK(\"\"x\"\")\",1,1,"));
    EXPECT_TRUE(safe.contains("\r\n\"'-\",1,1,"));
    // The other cells, the header among them, are as before.
    EXPECT_TRUE(safe.contains("\"Earth, Wind & Fire\",3,2,"));
    const QList<QStringList> read = ReadWithPython(file);
    ASSERT_EQ(read.size(), int(rows.size()) + 1);
    // To a CSV reader the apostrophe is part of the value, so a safe file doesn't read back as the
    // cells of the list. Indexes 4 and 5 are the fourth and fifth rows after the header.
    EXPECT_EQ(read[4][0], QStringLiteral("'=HYPERLINK(\"x\")"));
    EXPECT_EQ(read[5][0], QStringLiteral("'-"));
}

TEST(ReportsTest, AnEmptyReportIsTheHeaderAndAnUnwritablePathRaises)
{
    testsupport::TempDir dir;
    TReportCells cells;
    // With no rows the byte order mark and the header line are still written.
    EXPECT_EQ(Save(dir.File(QStringLiteral("empty.csv")), cells, {}, false),
        QByteArray("\xEF\xBB\xBF"
                   "Artist,Count,Item Count,Duration,%\r\n"));
    // The folder doesn't exist and isn't made. The error must come although there are no rows to
    // write; with a count of 0 the function's null row isn't needed.
    EXPECT_ANY_THROW(TReportCSVWriter::Save(
        dir.File(QStringLiteral("missing/x.csv")), cells, { rcArtist }, 0,
        [](int) { return Ref<IPersistentObject>(); }, false));
}
