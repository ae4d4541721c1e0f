// The library's CSV file on a SQLite library made by the test: exported and imported back
// through the classes the database program makes by their IDs, with the settings of the
// configuration; the matching of records to stored items; file names that must stay in
// the library's storages.

#include "LibraryTransferTest.h"

#include "db/transfer/DBLibraryTransferClasses.h"
#include "db/transfer/DBTransferQuestionsIntf.h"
#include "db/transfer/DBLibraryExporterIntf.h"
#include "db/transfer/DBLibraryImporterIntf.h"

#include "playlist/intf/PlaylistIntf.h"

#include "app/IniFileConfiguration.h"
#include "core/DelimitedText.h"
#include "core/FactoryIntf.h"
#include "core/InterfacedObject.h"
#include "core/PersistentStorageIntf.h"
#include "core/StringsIntf.h"
#include "support/QtPrinters.h"

#include <QFile>

#include <set>

namespace {

class TCSVTestQuestions : public TInterfacedObject, public IDBTransferQuestions {
public:
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        return QueryInterfaceOf<IDBTransferQuestions>(this, iIID, oObject);
    }
    bool AskExportFilename(const QString&, const QString&, QString&) override { return false; }
    bool AskTextWithHistory(const Ref<IInstanceData>&, const QString&, const QString&,
        const QString&, QString&) override
    {
        return false;
    }
    bool AskAllowImportURLs(const QString& iFirstURL) override
    {
        Asked << iFirstURL;
        return AllowURLs;
    }
    QStringList Asked;
    bool AllowURLs = false;
};

class CSVLibraryTransferTest : public LibraryTransferTest {
protected:
    void TearDown() override
    {
        SetDBTransferQuestions({});
        LibraryTransferTest::TearDown();
    }

    void SetFormat(const QString& iDelimiter, const QString& iQuote, bool iFilterNewline = false)
    {
        const QString category = QStringLiteral("Quorvane");
        const QString section = QStringLiteral("CSVDBExport");
        fConfig->WriteString(category, section, QStringLiteral("Delimiter"), iDelimiter);
        fConfig->WriteString(category, section, QStringLiteral("QuoteChar"), iQuote);
        fConfig->WriteOnOff(category, section, QStringLiteral("FilterNewline"), iFilterNewline);
    }
    // A file item of the storage's folder (a file made here) of 180 seconds, stored; its ID.
    QString AddFile(const QString& iName, const QString& iTitle, const QString& iArtist,
        const std::function<void(const Ref<IPlaylistItem>&)>& iSetup = {})
    {
        return LibraryTransferTest::AddFile(iName + QStringLiteral(".mp3"), iTitle, iArtist,
            [&iSetup](const Ref<IPlaylistItem>& iItem) {
                iItem->SetDuration(180);
                if (iSetup)
                    iSetup(iItem);
            });
    }
    QString Export(const QString& iClassID, const QString& iName = QStringLiteral("out.csv"))
    {
        const Ref<IDBLibraryExporter> exporter = Supports<IDBLibraryExporter>(
            fInstance->Factory().CreateObjectByClassID(IDBLibraryExporter::IID, iClassID));
        const Ref<IStrings> settings = CreateStrings();
        settings->SetValue(QStringLiteral("Filename"), fDir.File(iName));
        exporter->ExportItems(
            fAccess, fAccess->GetPlaylistItemDataAll(false, nullptr), settings, {});
        return fDir.File(iName);
    }
    QString Write(const QString& iText, const QString& iName = QStringLiteral("in.csv"))
    {
        return WriteBytes("\xEF\xBB\xBF" + iText.toUtf8(), iName);
    }
    TImport Import(const QString& iFile, const QString& iClassID = QStringLiteral("CSV"))
    {
        return LibraryTransferTest::Import(iFile, iClassID);
    }
    static QStringList Titles(const Ref<IPlaylist>& iPlaylist)
    {
        QStringList titles;
        for (int i = 0; i < iPlaylist->GetCount(); ++i)
            titles << iPlaylist->GetItem(i)->GetTitle();
        return titles;
    }
};

// Texts with the delimiters, quotes, line breaks and surrounding blanks, rounded numbers,
// attributes of some items only and a dummy come back as they were stored, whatever the
// delimiter and quote the settings give.
TEST_F(CSVLibraryTransferTest, AnExportImportedBackReportsNoChanges)
{
    AddFile(QStringLiteral("a"), QStringLiteral("Rock; Roll, \"Live\""),
        QStringLiteral("  Blank Band  "), [](const Ref<IPlaylistItem>& iItem) {
            iItem->SetComment(QStringLiteral("First line\r\nsecond line\nthird"));
            iItem->SetDuration(183.4567);
            iItem->SetCuePosition(ptCueIn, 1.23456);
            iItem->SetCuePosition(ptFadeOut, 170.0005);
            iItem->SetAmplification(-2.5);
            iItem->AsFile()->SetLevel(ltLoudness, -14.25);
            iItem->GetAttributes()->SetValue(QStringLiteral("Genre"), QStringLiteral("Pop; Rock"));
            iItem->SetExternalID(QStringLiteral("EXT 1"));
        });
    AddFile(QStringLiteral("b"), QStringLiteral("It's \t tabbed"), QStringLiteral("-"),
        [](const Ref<IPlaylistItem>& iItem) {
            iItem->GetAttributes()->SetValue(QStringLiteral("Mood"), QStringLiteral("'calm'"));
        });
    const Ref<IPlaylistItem> dummy = fInstance->Factory().CreateDummyPlaylistItem();
    dummy->SetTitle(QStringLiteral("Placeholder"));
    fAccess->AddPlaylistItem(dummy, {});

    const struct {
        const char* Delimiter;
        const char* Quote;
        QChar Written;
    } formats[]
        = { { "", "\"", u',' }, { ";", "\"", u';' }, { "\\t", "\"", u'\t' }, { ";", "'", u';' } };
    for (const auto& format : formats) {
        SCOPED_TRACE(format.Delimiter + std::string(" ") + format.Quote);
        SetFormat(QString::fromUtf8(format.Delimiter), QString::fromUtf8(format.Quote));
        const QString file = Export(QStringLiteral("CSV"));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        EXPECT_TRUE(bytes.startsWith(QByteArray("\xEF\xBB\xBF") + format.Quote + "ID" + format.Quote
            + char(format.Written.unicode()) + format.Quote + "ExternalID"));
        const TImport imported = Import(file);
        EXPECT_EQ(Titles(imported.Modified), QStringList());
        EXPECT_EQ(Titles(imported.New), QStringList());
    }
}

// Without quotes and with line breaks filtered no quote is written and each item is one
// line; the ID column as each variant writes it; an attribute named like a column takes
// its place.
TEST_F(CSVLibraryTransferTest, TheExportWritesEachVariantsIDsAndTheSettingsForm)
{
    const QString id = AddFile(QStringLiteral("a"), QStringLiteral("Song"), QStringLiteral("Band"),
        [](const Ref<IPlaylistItem>& iItem) {
            iItem->SetComment(QStringLiteral("one\r\ntwo"));
            iItem->GetAttributes()->SetValue(QStringLiteral("Title"), QStringLiteral("Alias"));
        });
    SetFormat(QStringLiteral(";"), QString(), true);
    auto lines = [this](const QString& iClassID) {
        QFile f(Export(iClassID));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromUtf8(f.readAll().mid(3)).split(QStringLiteral("\r\n"));
    };
    const QStringList plain = lines(QStringLiteral("CSV"));
    ASSERT_EQ(plain.size(), 3) << plain.join(u'|').toStdString();
    EXPECT_TRUE(plain[0].startsWith(QStringLiteral("ID;ExternalID;Filename;Title;Artist;Comment;"
                                                   "EndType;Duration;EffectiveDuration;CueIn;")));
    EXPECT_TRUE(plain[0].endsWith(QStringLiteral(";LevelLoudness;Title"))
        || plain[0].contains(
            QStringLiteral(";Amplification;LevelPeak;LevelTruePeak;LevelLoudness")));
    EXPECT_FALSE(plain[1].contains(u'"'));
    const QStringList fields = plain[1].split(u';');
    EXPECT_EQ(fields[0], id);
    EXPECT_EQ(fields[3], QStringLiteral("Alias"));
    EXPECT_EQ(fields[5], QStringLiteral("one two"));
    EXPECT_EQ(fields[7], QStringLiteral("180.000"));
    EXPECT_EQ(plain[2], QString());
    EXPECT_EQ(lines(QStringLiteral("CSVNoIDs"))[1].section(u';', 0, 0), QString());
    EXPECT_EQ(lines(QStringLiteral("CSV0Pad"))[1].section(u';', 0, 0),
        QStringLiteral("%1").arg(id.toInt(), 8, 10, QLatin1Char('0')));

    // No items: the header alone.
    fAccess->DeletePlaylistItem(id);
    EXPECT_EQ(lines(QStringLiteral("CSV")).size(), 2);
}

// A file item's line is written from its record, any other item's from the item: each
// line is the one its item gives, whatever the record holds or leaves out (no title, blanks,
// markers, levels, several attributes, a colour, no file at all), and in every variant.
TEST_F(CSVLibraryTransferTest, EachRecordWritesTheLineOfItsItem)
{
    AddFile(QStringLiteral("full"), QStringLiteral("Full, \"quoted\""), QStringLiteral(" x "),
        [](const Ref<IPlaylistItem>& iItem) {
            iItem->SetComment(QStringLiteral("a\r\nb"));
            iItem->SetDuration(183.4567);
            iItem->SetCuePosition(ptCueIn, 1.5);
            iItem->SetCuePosition(ptCueOut, 170.25);
            iItem->SetCuePosition(ptFadeOut, 165);
            iItem->SetAmplification(-2.5);
            iItem->SetEndType(QStringLiteral("Fade"));
            iItem->SetExternalID(QStringLiteral("E1"));
            iItem->AsFile()->SetLevel(ltPeak, -0.5);
            iItem->AsFile()->SetLevel(ltTruePeak, -0.25);
            iItem->AsFile()->SetLevel(ltLoudness, -14.125);
            iItem->GetAttributes()->SetValue(QStringLiteral("Genre"), QStringLiteral("Pop"));
            iItem->GetAttributes()->SetValue(QStringLiteral("Mood"), QStringLiteral("calm"));
        });
    AddFile(QStringLiteral("bare"), QString(), QString(),
        [](const Ref<IPlaylistItem>& iItem) { iItem->SetDuration(0); });
    AddFile(QStringLiteral("one attribute"), QStringLiteral("One"), QStringLiteral("A"),
        [](const Ref<IPlaylistItem>& iItem) {
            iItem->GetAttributes()->SetValue(QStringLiteral("Title"), QStringLiteral("Alias"));
        });
    AddFile(QStringLiteral("coloured"), QStringLiteral("Red"), QStringLiteral("B"),
        [](const Ref<IPlaylistItem>& iItem) { iItem->SetColor(0x0000FF); });
    const Ref<IPlaylistItem> dummy = fInstance->Factory().CreateDummyPlaylistItem();
    dummy->SetTitle(QStringLiteral("Placeholder"));
    fAccess->AddPlaylistItem(dummy, {});

    const Ref<IPersistentArray> records = fAccess->GetPlaylistItemDataAll(false, nullptr);
    // A record of a file named as the library stores it, in its storage.
    const Ref<IPersistentObject> stored = records->GetItem(0)->Clone()->AsObject();
    stored->SetString(QStringLiteral("Filename"), QStringLiteral("/storages/1/files/sub/s.mp3"));
    records->Add(stored);
    // The same records with a member no line reads: each is made into its item.
    const Ref<IPersistentArray> asItems = CreatePersistentArray();
    for (int i = 0; i < records->GetCount(); ++i) {
        const Ref<IPersistentObject> record = records->GetItem(i)->Clone()->AsObject();
        record->SetString(QStringLiteral("Unread"), QStringLiteral("x"));
        asItems->Add(record);
    }
    const auto written = [this](const QString& iClassID, const Ref<IPersistentArray>& iRecords) {
        const Ref<IDBLibraryExporter> exporter = Supports<IDBLibraryExporter>(
            fInstance->Factory().CreateObjectByClassID(IDBLibraryExporter::IID, iClassID));
        const Ref<IStrings> settings = CreateStrings();
        settings->SetValue(QStringLiteral("Filename"), fDir.File(QStringLiteral("lines.csv")));
        exporter->ExportItems(fAccess, iRecords, settings, {});
        QFile f(fDir.File(QStringLiteral("lines.csv")));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromUtf8(f.readAll());
    };
    for (const char* variant : { "CSV", "CSV0Pad", "CSVNoIDs" }) {
        SCOPED_TRACE(variant);
        const QString fromRecords = written(QLatin1String(variant), records);
        EXPECT_EQ(fromRecords, written(QLatin1String(variant), asItems));
        EXPECT_EQ(fromRecords.count(QStringLiteral("\r\n")), 8) << fromRecords.toStdString();
        EXPECT_TRUE(fromRecords.contains(fDir.File(QStringLiteral("sub/s.mp3"))));
    }
}

// A library whose file is written in several pieces: the byte-order mark once at the start,
// every line whole (texts beyond ASCII, line breaks and quotes across the pieces' seams),
// read back without a change.
TEST_F(CSVLibraryTransferTest, ALargeExportIsOneFileThatReadsBackUnchanged)
{
    constexpr int kItems = 60;
    auto comment = [](int iItem) {
        return QStringLiteral("Zeile \"%1\" über\r\n").arg(iItem).repeated(700 + iItem).chopped(2);
    };
    for (int i = 0; i < kItems; ++i)
        AddFile(QStringLiteral("big%1").arg(i), QStringLiteral("Größe %1").arg(i),
            QStringLiteral("Band"),
            [&](const Ref<IPlaylistItem>& iItem) { iItem->SetComment(comment(i)); });
    const QString file = Export(QStringLiteral("CSV"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF\"ID\""));
    EXPECT_EQ(bytes.indexOf("\xEF\xBB\xBF", 1), -1);
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    const QString text = QString::fromUtf8(bytes.mid(3));
    ASSERT_GT(text.size(), 3 * 256 * 1024);
    EXPECT_EQ(text.toUtf8(), bytes.mid(3)) << "valid UTF-8 throughout";
    QStringList fields;
    TDelimitedTextReader reader(text);
    ASSERT_TRUE(reader.Next(fields));
    std::set<int> seen;
    while (reader.Next(fields)) {
        ASSERT_GE(fields.size(), 6) << seen.size();
        ASSERT_TRUE(fields[3].startsWith(QStringLiteral("Größe ")))
            << fields[3].left(40).toStdString();
        const int item = fields[3].mid(6).toInt();
        EXPECT_TRUE(seen.insert(item).second);
        EXPECT_EQ(fields[5], comment(item)) << item;
    }
    EXPECT_EQ(seen.size(), std::size_t(kItems));
    const TImport imported = Import(file);
    EXPECT_EQ(Titles(imported.Modified), QStringList());
    EXPECT_EQ(Titles(imported.New), QStringList());
}

// How records find their stored items, and what their values do to them.
TEST_F(CSVLibraryTransferTest, RecordsFindTheirItemsByIDFileExternalIDOrArtistAndTitle)
{
    const QString one = AddFile(QStringLiteral("one"), QStringLiteral("One"), QStringLiteral("A1"),
        [](const Ref<IPlaylistItem>& iItem) { iItem->SetComment(QStringLiteral("c1")); });
    const QString two = AddFile(QStringLiteral("two"), QStringLiteral("Two"), QStringLiteral("A2"));
    const QString three
        = AddFile(QStringLiteral("three"), QStringLiteral("Three"), QStringLiteral("A3"),
            [](const Ref<IPlaylistItem>& iItem) { iItem->SetExternalID(QStringLiteral("EXT3")); });
    const QString four
        = AddFile(QStringLiteral("four"), QStringLiteral("Four Song"), QStringLiteral("The Four"),
            [](const Ref<IPlaylistItem>& iItem) { iItem->SetExternalID(QStringLiteral("EXT4")); });
    const QString file2 = fDir.File(QStringLiteral("two.mp3"));
    const QString text = QStringLiteral(
        "ID,Filename,ExternalID,Artist,Title,Comment,CueIn\r\n"
        "%1,,,,-,,\r\n" // "-" keeps the title, "" empties the comment
        "99999,%2,,,Lost,,\r\n" // an ID that does not load: skipped
        ",%2,,,Two Renamed,,\r\n" // by file name
        ",,EXT3,New Artist,,-,\r\n" // by external ID; an empty title sets it empty
        ",,NOPE,the four,FOUR SONG,x,\r\n" // 404, then by artist and title in any case
        ",,,The Four,four song,y,\r\n" // without an external ID: the stored one kept
        ",,,Nobody,Unknown,,1.5\r\n" // nothing found: a new dummy, the cue an attribute
        ",,,,,,\r\n") // an empty record: nothing
                             .arg(one, file2);
    const TImport imported = Import(Write(text));
    ASSERT_EQ(imported.Modified->GetCount(), 5)
        << Titles(imported.Modified).join(u'|').toStdString();
    EXPECT_EQ(imported.ModifiedItem(one)->GetTitle(), QStringLiteral("One"));
    EXPECT_EQ(imported.ModifiedItem(one)->GetComment(), QString());
    EXPECT_EQ(imported.ModifiedItem(two)->GetTitle(), QStringLiteral("Two Renamed"));
    EXPECT_EQ(imported.ModifiedItem(two)->AsFile()->GetFilename(), file2);
    EXPECT_EQ(imported.ModifiedItem(three)->GetArtist(), QStringLiteral("New Artist"));
    EXPECT_EQ(imported.ModifiedItem(three)->GetTitle(), QString());
    EXPECT_EQ(imported.ModifiedItem(three)->GetExternalID(), QStringLiteral("EXT3"));
    // Both records of the fourth item report it, each from the stored item.
    QStringList fourth;
    for (int i = 0; i < imported.Modified->GetCount(); ++i)
        if (imported.Modified->GetItem(i)->GetDatabaseID() == four)
            fourth << imported.Modified->GetItem(i)->GetComment() + u'='
                    + imported.Modified->GetItem(i)->GetExternalID();
    EXPECT_EQ(fourth, (QStringList { QStringLiteral("x=NOPE"), QStringLiteral("y=EXT4") }));
    ASSERT_EQ(imported.New->GetCount(), 1);
    const Ref<IPlaylistItem> created = imported.New->GetItem(0);
    EXPECT_EQ(created->GetTitle(), QStringLiteral("Unknown"));
    EXPECT_EQ(created->GetItemType(), pitDummy);
    EXPECT_EQ(created->GetDatabaseID(), QString());
    EXPECT_EQ(created->GetAttributes()->GetValue(QStringLiteral("CueIn")), QStringLiteral("1.5"));

    // The exact match finds no item by artist and title: those records are new dummies.
    const TImport exact = Import(Write(text), QStringLiteral("CSVExact"));
    EXPECT_EQ(exact.Modified->GetCount(), 3);
    EXPECT_EQ(Titles(exact.New),
        (QStringList {
            QStringLiteral("FOUR SONG"), QStringLiteral("four song"), QStringLiteral("Unknown") }));
}

// A new item's file must lie in a storage of the library; a URL needs the user's consent,
// asked once per import.
TEST_F(CSVLibraryTransferTest, NewItemsFilesStayInsideTheStorages)
{
    AddFile(QStringLiteral("kept"), QStringLiteral("Kept"), QStringLiteral("K"));
    QFile(fDir.File(QStringLiteral("new.mp3"))).open(QIODevice::WriteOnly);
    const QString inside = fDir.File(QStringLiteral("new.mp3"));
    const QString text = QStringLiteral("Filename,Title\r\n"
                                        "%1,Inside\r\n"
                                        "%2,Climbing\r\n"
                                        "/etc/passwd,Elsewhere\r\n"
                                        "C:\\Windows\\win.ini,Windows\r\n"
                                        "http://127.0.0.1:9/a.mp3,URL 1\r\n"
                                        "ftp://127.0.0.1:9/b.mp3,URL 2\r\n")
                             .arg(inside, fDir.Path() + QStringLiteral("/sub/../../outside.mp3"));
    const QString file = Write(text);
    TImport imported = Import(file);
    EXPECT_EQ(Titles(imported.New), QStringList { QStringLiteral("Inside") });
    EXPECT_EQ(imported.New->GetItem(0)->AsFile()->GetFilename(), inside);
    EXPECT_EQ(imported.Warnings->GetCount(), 5);

    Ref<TCSVTestQuestions> questions(new TCSVTestQuestions);
    SetDBTransferQuestions(questions);
    imported = Import(file);
    EXPECT_EQ(Titles(imported.New), QStringList { QStringLiteral("Inside") });
    EXPECT_EQ(questions->Asked, QStringList { QStringLiteral("http://127.0.0.1:9/a.mp3") });
    questions->AllowURLs = true;
    imported = Import(file);
    EXPECT_EQ(Titles(imported.New),
        (QStringList {
            QStringLiteral("Inside"), QStringLiteral("URL 1"), QStringLiteral("URL 2") }));
    EXPECT_EQ(questions->Asked.size(), 2);
}

} // namespace
