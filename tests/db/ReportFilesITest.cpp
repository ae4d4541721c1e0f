// The collecting-society files of a real play log, as the report page saves them: a SQLite
// library made by the test with items and their attributes, plays logged through the
// play-log route, the report rows as the route answers them, and each format's file
// compared byte for byte with its golden file in tests/db/data/reports. The files are in
// the legacy code page (iconv reads them as windows-1252), fixed columns count bytes, and
// an item deleted after the report was generated is written from its row.

#include "db/reports/ReportRequest.h"
#include "db/reports/SocietyReportFile.h"
#include "db/reports/SocietyReportLines.h"
#include "db/reports/SocietyReportParameters.h"

#include "db/BaseSQLDBConnection.h"
#include "db/intf/DBAccessIntf.h"
#include "db/DBTestInstance.h"
#include "db/PlayLogSupport.h"
#include "db/SQLLibraryTest.h"
#include "db/SQLMusicDatabases.h"

#include "playlist/intf/PlaylistItemIntf.h"

#include "core/FactoryIntf.h"
#include "core/PersistentStorageIntf.h"
#include "core/StringsIntf.h"
#include "support/QtPrinters.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// Each test starts from the same small library and play log, which SetUp builds before its body
// runs: three items and four plays, the café item played twice. Rows fetches the report through
// the request route, Parameters prepares a format's settings, and Write saves a file and hands
// back its raw bytes. From there the bytes go to ExpectGolden, to Iconv or to checks at fixed
// offsets. The expected values, golden files included, rest on SetUp's texts, times and durations,
// so a change there shifts them all.
class ReportFilesTest : public SQLLibraryTest {
protected:
    void SetUp() override
    {
        SQLLibraryTest::SetUp();
        // Texts that strain the writers: letters outside ASCII that windows-1252 holds in one byte
        // each, a semicolon in the album and quotation marks in the publisher.
        fCafe = AddItem(QStringLiteral("Über alles"), QStringLiteral("Café Müller"), 215.2,
            { { "Composer", "Jörg Strauß" }, { "ISRC", "DEA123456789" }, { "Label", "Blue Note" },
                { "Label Code", "LC01234" }, { "Catalog", "CAT-1" }, { "Country", "DE" },
                { "Year", "1999" }, { "Album", "Grün; live" }, { "Release Date", "1999-05-01" },
                { "Publisher", "Pub \"One\"" }, { "NumArtists", "2" }, { "Lyricist", "Ann Lee" } });
        // The title is longer than the 40 bytes the GEMAGVL title column has, and the item lasts
        // more than an hour.
        fLong = AddItem(QString(50, u'x'), QStringLiteral("Earth, Wind"), 3725.6, {});
        fGone = AddItem(QStringLiteral("Gone"), QStringLiteral("Nobody"), 60, {});
        Play(fCafe, "2026-03-02T10:00:00", 205.9, "A");
        Play(fLong, "2026-03-02T11:30:00", 3725.4, "B");
        Play(fGone, "2026-03-02T12:00:00", 59.6, "A");
        // A second play of the café item, so the log has four rows and the item statistics three.
        // It starts 30 seconds before midnight and lasts 45, so it ends at 00:00:15 the next day.
        Play(fCafe, "2026-03-03T23:59:30", 45, "A");
    }

    QString AddItem(const QString& iTitle, const QString& iArtist, double iDuration,
        const std::vector<std::pair<const char*, const char*>>& iAttributes)
    {
        // The counter goes up before use, so each item gets a file name of its own: 1.wav, 2.wav
        // and so on.
        return AddLibraryItem(fAccess, fInstance->Factory(),
            fDir.File(QStringLiteral("%1.wav").arg(++fFiles)), iTitle, iArtist, iDuration,
            iAttributes);
    }
    void Play(const QString& iItem, const char* iTime, double iDuration, const char* iStudio)
    {
        LogPlay(fAccess, iItem, QString::fromLatin1(iTime), iDuration, QString::fromLatin1(iStudio),
            QStringLiteral("p%1").arg(++fPlays));
    }
    // The rows of a report over March 2026, in the route's order.
    std::vector<Ref<IPersistentObject>> Rows(TReportType iType)
    {
        TReportRequest request;
        request.Type = iType;
        request.HasFirstDay = request.HasLastDay = true;
        request.FirstDay = EncodeDateTime(2026, 3, 1);
        request.LastDay = EncodeDateTime(2026, 3, 31);
        // The request goes through the library's own route instead of being put together by hand,
        // so the tests also cover the parameters that TReportRequest produces.
        const Ref<IPersistentArray> reply
            = fAccess
                  ->ProcessRequest(QStringLiteral("GET"), QStringLiteral("/playlistlog"),
                      request.Parameters(), {}, nullptr)
                  ->AsArray();
        std::vector<Ref<IPersistentObject>> rows;
        for (int i = 0; i < reply->GetCount(); ++i)
            rows.push_back(reply->GetItem(i)->AsObject());
        return rows;
    }
    // Starts from the format's defaults and sets the given values over them by name. Names are
    // read as UTF-8 because one of them, the album column of SUISA, has an umlaut.
    static Ref<IStrings> Parameters(
        TOutputFormat iFormat, const std::vector<std::pair<const char*, const char*>>& iValues = {})
    {
        Ref<IStrings> parameters = SocietyParameterDefaults(iFormat);
        for (const auto& [name, value] : iValues)
            parameters->SetValue(QString::fromUtf8(name), QString::fromUtf8(value));
        return parameters;
    }
    // The file name comes from the format alone, so a second call for the same format in one test
    // writes to the same path. The open is checked with EXPECT because a fatal ASSERT can't be
    // used in a function that returns a value.
    QByteArray Write(TOutputFormat iFormat, const Ref<IStrings>& iParameters,
        const std::vector<Ref<IPersistentObject>>& iRows)
    {
        const QString file
            = fDir.File(OutputFormatKey(iFormat) + u'.' + OutputFormatExtension(iFormat));
        WriteSocietyReportFile(file, iFormat, iParameters, iRows, fAccess, nullptr);
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    // The file as iconv reads it in the legacy code page.
    static QString Iconv(const QByteArray& iBytes)
    {
        QProcess iconv;
        iconv.start(QStringLiteral("iconv"),
            { QStringLiteral("-f"), QStringLiteral("WINDOWS-1252"), QStringLiteral("-t"),
                QStringLiteral("UTF-8") });
        EXPECT_TRUE(iconv.waitForStarted(30000));
        iconv.write(iBytes);
        // iconv reads its input to the end; without this close it would keep waiting and the wait
        // below would time out.
        iconv.closeWriteChannel();
        EXPECT_TRUE(iconv.waitForFinished(30000));
        EXPECT_EQ(iconv.exitCode(), 0) << iconv.readAllStandardError().toStdString();
        return QString::fromUtf8(iconv.readAllStandardOutput());
    }
    // Compared with the golden file; a difference leaves the file written beside the
    // test's folder for a look.
    void ExpectGolden(const QByteArray& iBytes, const QString& iName)
    {
        QFile golden(QStringLiteral(QUORVANE_TEST_DATA_DIR "/reports/") + iName);
        // ASSERT leaves this function but not the test that called it, so the remaining formats
        // are still compared.
        ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << iName.toStdString();
        const QByteArray expected = golden.readAll();
        if (iBytes != expected) {
            // The process ID in the name keeps test runs at the same time from overwriting each
            // other's file.
            const QString keep
                = QStringLiteral("/tmp/quorvane-%1-%2.actual").arg(getpid()).arg(iName);
            QFile actual(keep);
            if (actual.open(QIODevice::WriteOnly))
                actual.write(iBytes);
            ADD_FAILURE() << iName.toStdString() << " differs; written to " << keep.toStdString();
        }
    }

    // The IDs of the three items as AddLibraryItem returns them; Play and DeletePlaylistItem take
    // them.
    QString fCafe;
    QString fLong;
    QString fGone;
    int fFiles = 0;
    int fPlays = 0;
};

} // namespace

TEST_F(ReportFilesTest, EachFormatWritesItsGoldenFileInTheLegacyCodePage)
{
    // Both row sets are fetched before the deletion below, since the writer has to manage with
    // rows older than the library's present state.
    const std::vector<Ref<IPersistentObject>> log = Rows(rtLog);
    const std::vector<Ref<IPersistentObject>> stats = Rows(rtItemStats);
    ASSERT_EQ(log.size(), 4u);
    ASSERT_EQ(stats.size(), 3u);
    // The report was generated; then the item of one row left the library.
    fAccess->DeletePlaylistItem(fGone);

    struct TCase {
        // FromLog picks the rows: one per play for the formats of the log, one per item for the
        // formats of the item statistics.
        TOutputFormat Format;
        bool FromLog;
        std::vector<std::pair<const char*, const char*>> Parameters;
        const char* Golden;
    };
    const TCase cases[] = {
        { ofGEMAGVL, true, { { "Reporter", "radio-x1" }, { "Station", "Ünïcode" } },
            "gemagvl.txt" },
        { ofSUISA, true,
            { { "Sender", "Radio X" }, { "Komponist", "Composer" }, { "ISRC", "ISRC" },
                { "Titel des Tonträgers (Albumtitel)", "Album" } },
            "suisa.csv" },
        { ofGramo, true, {}, "gramo.txt" },
        { ofUPFR, true, {}, "upfr.csv" },
        { ofZAMP, false, {}, "zamp.csv" },
        { ofZAiKS, false, {}, "zaiks.csv" },
        { ofCREDIDAM, false, {}, "credidam.csv" },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Golden);
        const QByteArray bytes
            = Write(c.Format, Parameters(c.Format, c.Parameters), c.FromLog ? log : stats);
        ExpectGolden(bytes, QString::fromLatin1(c.Golden));
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
        const QString text = Iconv(bytes);
        // Equal counts show that the conversion has neither lost nor added a line end.
        EXPECT_EQ(text.count(QStringLiteral("\r\n")), bytes.count("\r\n"));
        // GEMAGVL writes upper case, so the accented letters must have been raised too. UPFR is
        // left to its golden file.
        if (c.Format == ofGEMAGVL) {
            EXPECT_TRUE(text.contains(QStringLiteral("CAFÉ MÜLLER")));
        } else if (c.Format != ofUPFR) {
            EXPECT_TRUE(text.contains(QStringLiteral("Café Müller"))) << text.toStdString();
        }
    }
}

TEST_F(ReportFilesTest, FixedColumnsCountBytesOfTheCodePage)
{
    const std::vector<Ref<IPersistentObject>> log = Rows(rtLog);
    for (const TOutputFormat format : { ofGEMAGVL, ofGramo }) {
        const QByteArray bytes = Write(format, Parameters(format), log);
        const QList<QByteArray> lines = bytes.split('\n');
        // Four rows ending in CR LF split into five pieces, the last one empty. Each piece keeps
        // its CR, hence the 1 added to the record length below.
        ASSERT_EQ(lines.size(), 5);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(lines[i].size(), (format == ofGEMAGVL ? 303 : 293) + 1) << i;
        if (format == ofGEMAGVL) {
            // 3:25.9 played of an item of 215.2 s; the title cut to 40 after upper case.
            EXPECT_EQ(lines[0].mid(49, 9), QByteArray("000000325"));
            // The item's own length: 215.2 s is 3 min 35 s, the fraction dropped.
            EXPECT_EQ(lines[0].mid(201, 5), QByteArray("00335"));
            // The literal is split after \xDC because B and E are hex digits and would be read as
            // part of the escape.
            EXPECT_EQ(lines[0].mid(59, 40),
                QByteArray("\xDC"
                           "BER ALLES")
                    .leftJustified(40));
            EXPECT_EQ(lines[1].mid(59, 40), QByteArray(40, 'X'));
            // An hour and more as whole minutes.
            EXPECT_EQ(lines[1].mid(49, 9), QByteArray("000006205"));
            // The start and the end of a play over midnight.
            EXPECT_EQ(lines[3].mid(291, 12), QByteArray("235930000015"));
        } else {
            // Over an hour: minutes of the hour.
            EXPECT_EQ(lines[1].mid(10, 13), QByteArray("11:30:0002:05"));
        }
    }
}

TEST_F(ReportFilesTest, SUISAColumnsFollowTheNamedAttributesAndEmptyReportsKeepTheirHeader)
{
    const auto header = [](const Ref<IStrings>& iParameters) {
        return TSocietyReportLines(ofSUISA, iParameters).Header();
    };
    EXPECT_EQ(header(Parameters(ofSUISA)),
        QByteArray("\"Sendedatum\";\"Sendezeitpunkt\";\"Sendedauer\";\"Titel\";\"Interpret\";"
                   "\"Sender\"\r\n"));
    // Naming an attribute for ISRC adds that column after the six that are there by default.
    EXPECT_EQ(header(Parameters(ofSUISA, { { "ISRC", "ISRC" } })),
        QByteArray("\"Sendedatum\";\"Sendezeitpunkt\";\"Sendedauer\";\"Titel\";\"Interpret\";"
                   "\"Sender\";\"ISRC\"\r\n"));

    for (const TOutputFormat format :
        { ofGEMAGVL, ofGramo, ofZAMP, ofZAiKS, ofSUISA, ofUPFR, ofCREDIDAM }) {
        // With no rows the file must be exactly the header, whatever the format.
        SCOPED_TRACE(OutputFormatKey(format).toStdString());
        EXPECT_EQ(Write(format, Parameters(format), {}),
            TSocietyReportLines(format, Parameters(format)).Header());
    }
    // ZAMP has no header, so its empty report is a file of zero bytes, which Write still expects
    // to open.
    EXPECT_TRUE(TSocietyReportLines(ofZAMP, Parameters(ofZAMP)).Header().isEmpty());
}

TEST_F(ReportFilesTest, UPFRCartsAreSixDigitsOfTheItemID)
{
    const TSocietyReportLines upfr(ofUPFR, {});
    // The item is built from the row alone, so no library is involved. Fields the row lacks come
    // out empty or as 00:00.
    const auto line = [&](const char* iItem) {
        const Ref<IPersistentObject> row = CreatePersistentObject();
        row->SetString(QStringLiteral("Time"), QStringLiteral("2026-03-02T10:00:00"));
        row->SetString(QStringLiteral("Item"), QString::fromLatin1(iItem));
        row->SetString(QStringLiteral("Title"), QStringLiteral("T"));
        return upfr.Line(row, TSocietyReportItem::FromRow(row));
    };
    EXPECT_EQ(line("42"), QByteArray("\"2026-03-02 10:00:00\";000042;001;T;;00:00;00:00;\r\n"));
    // An ID that is no number gives six zeros instead of an error.
    EXPECT_TRUE(line("x7").contains(";000000;"));
}

TEST_F(ReportFilesTest, AnItemIsLoadedOnceForAllItsRowsAndAFailedLoadWritesNothing)
{
    const std::vector<Ref<IPersistentObject>> log = Rows(rtLog);
    const QByteArray gema = Write(ofGEMAGVL, Parameters(ofGEMAGVL), log);
    // Both plays of the café item carry its artist; É and Ü are the single bytes C9 and DC in
    // windows-1252.
    EXPECT_EQ(gema.count("CAF\xC9 M\xDCLLER"), 2);

    const QString file = fDir.File(QStringLiteral("never.txt"));
    // With the table renamed the load itself fails. That differs from a deleted item, which is
    // written from its row: here the writer must throw and leave no file behind.
    fDB->Connect()
        ->PrepareStatement(QStringLiteral("ALTER TABLE items RENAME TO items_gone"))
        ->ExecuteUpdatePrepared();
    EXPECT_ANY_THROW(
        WriteSocietyReportFile(file, ofGEMAGVL, Parameters(ofGEMAGVL), log, fAccess, nullptr));
    EXPECT_FALSE(QFile::exists(file));
}
