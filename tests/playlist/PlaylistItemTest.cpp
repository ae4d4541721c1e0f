// The item base: defaults, change details, the XML and JSON forms with their older forms,
// save filters, the error check, walking and what the base refuses.

#include "PlaylistTestSupport.h"

#include "playlist/BaseCueDataItem.h"
#include "playlist/Envelope.h"
#include "playlist/PlaylistItem.h"
#include "playlist/TrackCueDataItem.h"
#include "playlist/FilePlaylistItem.h"

#include "core/Mutex.h"
#include "core/PersistentStorageIntf.h"
#include "core/SimpleXMLIntf.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"

#include "support/TestSupport.h"

#include <QLocale>

#include <functional>
#include <thread>

namespace {

// The plain base as a concrete kind.
class TPlainItem : public TPlaylistItem {
public:
    // The static is built on the first call. The class ID "Dummy" is what the XML writes as Class,
    // and the description "Dummy" becomes the title of a new item.
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TPlainItem, TPlaylistItem>("TPlainItem",
            Attributes(ClassIDAttribute("Dummy"), ClassDescriptionAttribute("Dummy")));
        return sInfo;
    }
    using TPlaylistItem::TPlaylistItem;
};

// A marker that would run actions when reached.
class TActionMarker : public TBaseCueDataItem, public IActionsCueDataItem {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TActionMarker, TBaseCueDataItem>(
            "TActionMarker", Attributes(ClassIDAttribute("Action")));
        return sInfo;
    }
    using TBaseCueDataItem::TBaseCueDataItem;
    // An empty list is enough, because the tests need a marker that offers the interface, not one
    // that does anything.
    Ref<IActionList> GetActions() override { return {}; }
    void ExecuteActions(std::int32_t) override { }
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        // The action interface is added in this class, so the base cannot hand out a pointer to
        // it. It is tried first and everything else goes on to the base; without this step a query
        // would not find the marker's actions.
        if (QueryInterfaceOf<IActionsCueDataItem>(this, iIID, oObject) == S_OK)
            return S_OK;
        return TBaseCueDataItem::QueryInterface(iIID, oObject);
    }
};

// Lists the direct children in document order, so a test can check the order of elements as well
// as their presence.
QStringList ChildNames(const Ref<ISXMLNode>& iNode)
{
    QStringList names;
    Ref<ISXMLNodeList> children = iNode->GetChildNodes();
    for (int i = 0; i < children->GetCount(); ++i)
        names << children->GetItem(i)->GetNodeName();
    return names;
}

Ref<ISXMLNode> Parse(const QString& iXML)
{
    // The document reference ends with this statement, so callers hold just the root node and rely
    // on it staying usable by itself.
    return CreateXMLDocFromXML(iXML)->GetDocumentElement();
}

class PlaylistItemTest : public PlaylistTest {
protected:
    Ref<IPlaylistItem> NewPlain()
    {
        return Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(NewObject<TPlainItem>(Instance())));
    }
    Ref<IFilePlaylistItem> NewFile()
    {
        return Ref<IFilePlaylistItem>(
            static_cast<IFilePlaylistItem*>(NewObject<TFilePlaylistItem>(Instance())));
    }
    // The example item: a music file with a hard fixed time, one option, one attribute and
    // two cue positions.
    Ref<IFilePlaylistItem> ExampleFile()
    {
        Ref<IFilePlaylistItem> item = NewFile();
        // One update around all setters makes the example arrive as a single step instead of one
        // change per field.
        item->BeginUpdate();
        item->SetFilename("/music/Summer Song.mp3");
        item->SetTitle("Summer Song");
        item->SetArtist("The Band");
        item->SetItemType(pitMusic);
        item->SetDuration(183.25);
        item->SetTiming(timHard);
        // Fixed times are fractions of a day: 14.0 / 24 is 14:00:00 in the written form.
        item->SetFixTime(14.0 / 24);
        item->SetOptions({ pioNoLogging });
        item->GetAttributes()->SetValue("Year", "1999");
        item->SetCuePosition(ptCueIn, 0.5);
        item->SetCuePosition(ptFadeOut, 180);
        item->EndUpdate();
        return item;
    }
};

TEST_F(PlaylistItemTest, NewItemHoldsItsDescriptionAsTitleAndWritesOnlyThat)
{
    Ref<IPlaylistItem> item = NewPlain();
    EXPECT_EQ(item->GetTitle(), "Dummy");
    EXPECT_EQ(item->GetItemType(), pitUnknown);
    EXPECT_TRUE(item->GetOptions().IsEmpty());
    EXPECT_EQ(item->GetTiming(), timNormal);
    EXPECT_EQ(item->GetColor(), clNone);
    EXPECT_EQ(item->GetDuration(), 0);
    EXPECT_EQ(item->GetSummary(), "Dummy (Dummy)");
    // The title is written even though it is the default one; the other fields at their defaults
    // are left out.
    EXPECT_EQ(item->GetXML(), "<PlaylistItem Class=\"Dummy\"><Title>Dummy</Title></PlaylistItem>");
}

TEST_F(PlaylistItemTest, SettersRaiseTheirOwnDetailOnlyOnARealChange)
{
    Ref<IPlaylistItem> item = NewPlain();
    // Set before the recorder is attached, so the first recorded change is the one to 10.002
    // below.
    item->SetDuration(10);
    TChangeRecorder changes(item.get());

    // Durations are kept to three decimals. 10.0004 rounds to 10.000, which equals the stored
    // value, so nothing is raised; 10.0016 further down rounds to 10.002 and is a real change.
    item->SetDuration(10.0004);
    item->SetTitle("Dummy");
    EXPECT_TRUE(changes.fChanges.empty());
    EXPECT_EQ(item->GetDuration(), 10);

    item->SetDuration(10.0016);
    EXPECT_EQ(item->GetDuration(), 10.002);

    // One outer update: one change with the union of the details.
    item->BeginUpdate();
    item->SetComment("c");
    item->SetColor(0x00FF00);
    item->GetAttributes()->SetValue("Mood", "Calm");
    item->GetVolumeEnvelope()->AddPoint(1, -3);
    item->EndUpdate();
    // Outside the update this raises its own change, and it reports the full set of details rather
    // than one bit for the fixed time.
    item->SetFixTime(0.5);
    // Three changes: the duration, the merged update and the fixed time. The attribute write shows
    // up in the merged mask as cdPIItemData.
    ASSERT_EQ(changes.fChanges.size(), 3u);
    EXPECT_EQ(changes.fChanges[0], cdPIDuration);
    EXPECT_EQ(changes.fChanges[1], cdPIComment | cdPIColor | cdPIItemData | cdPIVolumeEnvelope);
    EXPECT_EQ(changes.fChanges[2], AllPlaylistItemChangedDetails);

    // A change made through a point of the envelope reaches the item as well.
    changes.fChanges.clear();
    // The item is not touched directly: the point has to notify its envelope, and the envelope its
    // item.
    item->GetVolumeEnvelope()->GetItem(0)->SetValue(-6);
    ASSERT_EQ(changes.fChanges.size(), 1u);
    EXPECT_EQ(changes.fChanges[0], cdPIVolumeEnvelope);
}

// An item whose envelope and marker list were never asked for has none made yet: copies
// and loads into it and out of it must behave as if it had empty ones.
TEST_F(PlaylistItemTest, EnvelopeAndMarkersFollowCopiesAndLoadsWhetherMadeYetOrNot)
{
    // Builds a fresh item on each call, so no transfer sees a source or target that an earlier one
    // has changed.
    auto full = [this] {
        Ref<IFilePlaylistItem> item = NewFile();
        item->GetVolumeEnvelope()->AddPoint(2, -6);
        item->GetAttributes()->SetValue("Year", "1999");
        item->GetCueData()->Add(Ref<IInterface>(
            static_cast<ITrackCueDataItem*>(NewObject<TTrackCueDataItem>(Instance(), 5.0))));
        return item;
    };
    // Both reference texts are taken up front. They must differ, otherwise the comparisons below
    // would pass even if a transfer did nothing.
    const QString fullXML = full()->GetXML();
    const QString emptyXML = NewFile()->GetXML();
    ASSERT_NE(fullXML, emptyXML);

    using TTransfer = std::function<void(IFilePlaylistItem*, const Ref<IFilePlaylistItem>&)>;
    // Four ways to move the content of one item into another, by copy, XML and JSON. Each runs in
    // both directions: full into fresh, then fresh into full.
    const std::pair<const char*, TTransfer> transfers[] = {
        { "AssignCopy", [](auto* t, const auto& s) { t->AssignCopy(s); } },
        { "Assign", [](auto* t, const auto& s) { t->Assign(s); } },
        { "LoadFromXML",
            [](auto* t, const auto& s) { t->LoadFromXML(s->GetXMLDoc()->GetDocumentElement()); } },
        { "Load", [](auto* t, const auto& s) { t->Load(s->Save()); } },
    };
    for (const auto& [name, transfer] : transfers) {
        SCOPED_TRACE(name);
        Ref<IFilePlaylistItem> filled = NewFile();
        transfer(filled.get(), full());
        // Compared before the getters below are called, because asking for the envelope or the
        // markers makes them and would hide a transfer that had not.
        EXPECT_EQ(filled->GetXML(), fullXML);
        ASSERT_EQ(filled->GetVolumeEnvelope()->GetCount(), 1);
        EXPECT_EQ(filled->GetCueData()->GetCount(), 1);
        EXPECT_EQ(filled->GetAttributes()->GetValue("Year"), "1999");
        // The envelope made for the copy reports to its item.
        TChangeRecorder changes(filled.get());
        // A copied envelope that was not connected to its new owner would hold the right points
        // and still fail here, since the item would raise no change.
        filled->GetVolumeEnvelope()->AddPoint(3, -1);
        ASSERT_EQ(changes.fChanges.size(), 1u);
        EXPECT_EQ(changes.fChanges[0], cdPIVolumeEnvelope);

        // The opposite direction: the source has no envelope or markers made yet, and that must
        // clear what the target holds rather than be skipped as nothing to copy.
        Ref<IFilePlaylistItem> emptied = full();
        transfer(emptied.get(), NewFile());
        EXPECT_EQ(emptied->GetXML(), emptyXML);
        EXPECT_EQ(emptied->GetVolumeEnvelope()->GetCount(), 0);
        EXPECT_EQ(emptied->GetCueData()->GetCount(), 0);
        EXPECT_EQ(emptied->GetAttributes()->GetCount(), 0);
    }
    // Clone takes no existing target, so it is checked apart from the table, again with a full and
    // a fresh source.
    EXPECT_EQ(Supports<IFilePlaylistItem>(full()->Clone())->GetXML(), fullXML);
    EXPECT_EQ(Supports<IFilePlaylistItem>(NewFile()->Clone())->GetXML(), emptyXML);
}

TEST_F(PlaylistItemTest, AttributesNotMadeYetReadAndSetByKeyAsAnEmptyList)
{
    Ref<IFilePlaylistItem> made = NewFile();
    // Called for its effect alone: it makes the empty list, so that reading by key can be compared
    // between an item with a list and one without.
    made->GetAttributes();
    EXPECT_EQ(NewFile()->GetField("Attributes"), made->GetField("Attributes"));
    EXPECT_EQ(NewFile()->GetValue("Attributes"), made->GetValue("Attributes"));

    Ref<IFilePlaylistItem> item = NewFile();
    TChangeRecorder changes(item.get());
    // Writing the text of an empty list to an item without one is no change and must not be
    // reported as such.
    item->SetField("Attributes", made->GetField("Attributes"));
    EXPECT_TRUE(changes.fChanges.empty());
    // The text form is Name=Value; setting it has to make the list first and then raise one
    // change.
    item->SetField("Attributes", "Mood=Calm");
    EXPECT_EQ(item->GetAttributes()->GetValue("Mood"), "Calm");
    EXPECT_EQ(changes.fChanges.size(), 1u);
}

// Copies between kinds copy the fields of the nearest class both are, in either direction.
TEST_F(PlaylistItemTest, CopiesBetweenKindsCarryTheCommonFields)
{
    Ref<IPlaylistItem> plain = NewPlain();
    plain->SetTitle("Jingle");
    plain->SetArtist("Station");
    plain->SetDuration(7.5);
    plain->SetColor(0x00FF00);
    plain->SetTiming(timSoft);
    plain->SetOptions({ pioNoLogging });
    Ref<IFilePlaylistItem> file = NewFile();
    // The file name has no counterpart in the plain item, so copying from the plain item must
    // leave it alone, as the last check shows.
    file->SetFilename("/music/a.mp3");
    file->AssignCopy(plain);
    Ref<IPlaylistItem> back = NewPlain();
    // The file item's extra fields have no place in the plain one; the copy must succeed and carry
    // just the shared fields.
    back->AssignCopy(file);
    // The file reference is converted first, since both elements of the list need the same type.
    for (const Ref<IPlaylistItem>& item : { Ref<IPlaylistItem>(file), back }) {
        EXPECT_EQ(item->GetTitle(), "Jingle");
        EXPECT_EQ(item->GetArtist(), "Station");
        EXPECT_EQ(item->GetDuration(), 7.5);
        EXPECT_EQ(item->GetColor(), 0x00FF00);
        EXPECT_EQ(item->GetTiming(), timSoft);
        EXPECT_EQ(item->GetOptions(), TPlaylistItemOptions { pioNoLogging });
    }
    EXPECT_EQ(file->GetFilename(), "/music/a.mp3");
}

TEST_F(PlaylistItemTest, EnvelopeAndMarkersHoldTheItemsLockWhenItChanges)
{
    // Two paths are covered. Children that already exist must be given the new lock when the item
    // gets it, and children made later must take the lock the item holds by then.
    for (const bool madeBefore : { true, false }) {
        SCOPED_TRACE(madeBefore ? "made before" : "made after");
        Ref<IFilePlaylistItem> item = NewFile();
        if (madeBefore) {
            item->GetVolumeEnvelope();
            item->GetCueData();
        }
        Ref<IMutex> shared(new TMutex);
        item->SetSharedLock(shared);
        const Ref<IEnvelope> envelope = item->GetVolumeEnvelope();
        const Ref<ICueData> cueData = item->GetCueData();
        // Both flags start as true, so the test passes just when the thread really tried and was
        // turned away.
        bool envelopeFree = true;
        bool cueDataFree = true;
        shared->Lock();
        // The attempt comes from another thread because this one holds the lock, and its own
        // attempt would not show whether others are kept out. The join makes the flags readable
        // here afterwards.
        std::thread([&] {
            // A timeout of 0 answers at once instead of waiting for a lock that is not released
            // until the thread has ended. EndUpdate is called only after a successful begin, which
            // keeps the pair balanced.
            if ((envelopeFree = envelope->BeginUpdateWithTimeout(0)))
                envelope->EndUpdate();
            if ((cueDataFree = cueData->BeginUpdateWithTimeout(0)))
                cueData->EndUpdate();
        }).join();
        shared->Unlock();
        EXPECT_FALSE(envelopeFree);
        EXPECT_FALSE(cueDataFree);
    }
}

TEST_F(PlaylistItemTest, NewItemsTakeTheDescriptionInTheLanguageOfTheirTime)
{
    // The hook is global. The destructor clears it even if the test leaves early through an
    // exception, so later tests do not get German titles.
    struct TResetHook {
        ~TResetHook() { SetTranslateHook(nullptr); }
    } reset;
    EXPECT_EQ(NewFile()->GetTitle(), "File");
    SetTranslateHook(
        [](const QString& iText) { return iText == "File" ? QStringLiteral("Datei") : iText; });
    // The description is translated when the item is made. A text cached from the first item above
    // would still give "File" here.
    EXPECT_EQ(NewFile()->GetTitle(), "Datei");
    // The hook passes texts other than "File" through unchanged, so the plain item's summary stays
    // as it was.
    EXPECT_EQ(NewPlain()->GetSummary(), "Dummy (Dummy)");
    SetTranslateHook(nullptr);
    EXPECT_EQ(NewFile()->GetTitle(), "File");
}

TEST_F(PlaylistItemTest, ExampleFileItemWritesItsChildrenInOrderAndReadsBack)
{
    Ref<IFilePlaylistItem> item = ExampleFile();
    Ref<ISXMLDocument> document = item->GetXMLDoc();
    Ref<ISXMLNode> root = document->GetDocumentElement();
    EXPECT_EQ(root->GetNodeName(), "PlaylistItem");
    EXPECT_EQ(root->GetAttribute("Class"), "File");
    // The order is part of the stored form. Fields at their defaults, such as the comment and the
    // color, do not appear.
    EXPECT_EQ(ChildNames(root),
        QStringList({ "Filename", "Title", "Artist", "Type", "Duration", "Timing", "Options",
            "Attributes", "FixTime", "Markers" }));
    EXPECT_EQ(root->GetChildNodeText("Type"), "Music");
    // Durations and positions are written with three decimals, so 183.25 becomes "183.250" and 0.5
    // becomes "0.500".
    EXPECT_EQ(root->GetChildNodeText("Duration"), "183.250");
    EXPECT_EQ(root->GetChildNodeText("FixTime"), "14:00:00");
    EXPECT_EQ(root->SelectNode("Options")->GetXML(), "<Options><NoLogging/></Options>");
    EXPECT_EQ(root->SelectNode("Attributes")->GetXML(),
        "<Attributes><Item><Name>Year</Name><Value>1999</Value></Item></Attributes>");
    EXPECT_EQ(root->SelectNode("Markers")->GetXML(),
        "<Markers><Marker Type=\"CueIn\" Position=\"0.500\"/>"
        "<Marker Type=\"FadeOut\" Position=\"180.000\"/></Markers>");

    Ref<IFilePlaylistItem> fromXML = NewFile();
    fromXML->LoadFromXML(root);
    EXPECT_TRUE(fromXML->Equals(item));
    // Compared without a tolerance: reading "14:00:00" has to give exactly the same double as 14.0
    // / 24.
    EXPECT_EQ(fromXML->GetFixTime(), 14.0 / 24);
    EXPECT_EQ(fromXML->GetCuePosition(ptFadeOut), 180);

    Ref<IFilePlaylistItem> fromJSON = NewFile();
    fromJSON->Load(item->Save());
    EXPECT_TRUE(fromJSON->Equals(item));
    // Besides being equal, the item read from JSON must write the same XML text, including the
    // order of the children.
    EXPECT_EQ(fromJSON->GetXML(), item->GetXML());
}

TEST_F(PlaylistItemTest, ExampleFileItemPassesOutsideReaders)
{
    testsupport::TempDir dir;
    Ref<IFilePlaylistItem> item = ExampleFile();
    item->GetXMLDoc()->SaveToFile(dir.File("item.xml"), true);
    // Needs xmllint on the machine, and jq further down. Foreign parsers catch output that this
    // program's own reader would accept although it is malformed.
    TToolResult xml = RunTool("xmllint",
        { "--xpath",
            "concat(/PlaylistItem/@Class,'|',/PlaylistItem/FixTime,'|',"
            "/PlaylistItem/Attributes/Item/Value)",
            dir.File("item.xml") });
    // Stops here if the tool fails and shows its error output, since comparing an empty result
    // would say little.
    ASSERT_EQ(xml.ExitCode, 0) << xml.Errors.toStdString();
    // The tool ends its output with a line break, hence the trim.
    EXPECT_EQ(QString::fromUtf8(xml.Output).trimmed(), "File|14:00:00|1999");

    testsupport::WriteFileBytes(
        dir.File("item.json"), PersistentStorageToJSONUtf8(item->Save(), false));
    // With -r, jq prints the joined string without quotes. Numbers have no padding in JSON, so the
    // duration reads 183.25 instead of the 183.250 in XML, and markers are members named by their
    // type.
    TToolResult json = RunTool("jq",
        { "-r",
            "[.Class, .Type, .FixTime, (.Duration|tostring), "
            "(.Markers.CueIn|tostring)]|join(\"|\")",
            dir.File("item.json") });
    ASSERT_EQ(json.ExitCode, 0) << json.Errors.toStdString();
    EXPECT_EQ(QString::fromUtf8(json.Output).trimmed(), "File|Music|14:00:00|183.25|0.5");
}

TEST_F(PlaylistItemTest, NumbersAndTimesAreWrittenTheSameInEveryLocale)
{
    // A default-constructed QLocale is a copy of the current default, which makes it the value to
    // restore.
    const QLocale saved;
    // German uses a decimal comma, so a writer that followed the default locale would give
    // "183,250".
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Ref<IFilePlaylistItem> item = ExampleFile();
    item->GetVolumeEnvelope()->AddPoint(1.5, -2.5);
    const QString xml = item->GetXML();
    // Restored before the checks, so a failure cannot leave the German default to other tests. It
    // also means that the comma read below is accepted without a German locale being set.
    QLocale::setDefault(saved);
    EXPECT_TRUE(xml.contains("<Duration>183.250</Duration>"));
    EXPECT_TRUE(xml.contains("<FixTime>14:00:00</FixTime>"));
    EXPECT_TRUE(xml.contains("Position=\"1.500\" Value=\"-2.5\""));

    // Older files written with a comma read back alike.
    Ref<IPlaylistItem> read = NewPlain();
    read->LoadFromXML(Parse("<PlaylistItem Class=\"Dummy\"><Duration>183,250</Duration>"
                            "</PlaylistItem>"));
    EXPECT_EQ(read->GetDuration(), 183.25);
}

struct TLegacyCase {
    const char* Name;
    // The inner XML of the item; the test wraps it in a PlaylistItem element.
    const char* Children;
    const char* Artist;
    TTiming Timing;
    // A fraction of a day, as in the item: 06:30:00 is 6.5 / 24, about 0.270833.
    double FixTime;
    // The text form of the list, one Name=Value per line, each line closed by a carriage return
    // and a line feed.
    const char* Attributes;
    const char* IconFilename;
    // Taken as a C string, so expected icon bytes must not contain a zero byte.
    const char* IconData;
};

void PrintTo(const TLegacyCase& iCase, std::ostream* oStream)
{
    *oStream << iCase.Name;
}

class LegacyFormTest : public PlaylistItemTest,
                       public ::testing::WithParamInterface<TLegacyCase> { };

TEST_P(LegacyFormTest, ReadsAsTheCurrentForm)
{
    const TLegacyCase& c = GetParam();
    Ref<IPlaylistItem> item = NewPlain();
    // Left-over values that loading must remove. If LoadFromXML merged instead of replacing,
    // "Stale" and the old icon name would show up in the rows that expect empty fields.
    item->GetAttributes()->SetValue("Stale", "1");
    item->SetIconFilename("/stale.png");
    item->LoadFromXML(Parse(QStringLiteral("<PlaylistItem Class=\"Dummy\">%1</PlaylistItem>")
                                .arg(QString::fromUtf8(c.Children))));
    EXPECT_EQ(item->GetArtist(), c.Artist);
    EXPECT_EQ(item->GetTiming(), c.Timing);
    // The table gives 06:30:00 with twelve decimals, so an exact comparison would fail on the
    // cut-off digits.
    EXPECT_NEAR(item->GetFixTime(), c.FixTime, 1e-9);
    EXPECT_EQ(item->GetAttributes()->GetText(), c.Attributes);
    EXPECT_EQ(item->GetIconFilename(), c.IconFilename);
    EXPECT_EQ(item->GetIconData(), QByteArray(c.IconData));
}

// Repeated artists are joined with ", ". A fixed time without a Timing element implies timHard,
// while an explicit Soft stays; an unreadable time becomes 0 but still sets timHard. A UserData
// entry without a name is dropped. Picture data without a file name gets "unknown" plus the
// extension as its name; when a file name is present, it is used and the data is ignored.
INSTANTIATE_TEST_SUITE_P(Forms, LegacyFormTest,
    ::testing::Values(
        TLegacyCase { "RepeatedArtist", "<Artist>A</Artist><Title>T</Title><Artist>B</Artist>",
            "A, B", timNormal, 0, "", "", "" },
        TLegacyCase { "NoBacktimingOption", "<Options><NoBacktiming/></Options>", "", timExcluded,
            0, "", "", "" },
        TLegacyCase { "SoftFixedTimeOption", "<Options><SoftFixedTime/></Options>", "", timSoft, 0,
            "", "", "" },
        TLegacyCase { "FixTimeWithoutTiming", "<FixTime>06:30:00</FixTime>", "", timHard,
            0.270833333333, "", "", "" },
        TLegacyCase { "FixTimeKeepsASoftTiming", "<Timing>Soft</Timing><FixTime>12:00:00</FixTime>",
            "", timSoft, 0.5, "", "", "" },
        TLegacyCase {
            "InvalidFixTimeIsMidnight", "<FixTime>later</FixTime>", "", timHard, 0, "", "", "" },
        TLegacyCase { "UserData",
            "<UserData><Item><Name>Year</Name><Value>1999</Value></Item>"
            "<Item><Value>orphan</Value></Item></UserData>",
            "", timNormal, 0, "Year=1999\r\n", "", "" },
        TLegacyCase { "PictureData",
            "<Picture><Extension>.png</Extension><Data>iVBORw==</Data></Picture>", "", timNormal, 0,
            "", "unknown.png", "\x89PNG" },
        TLegacyCase { "PictureFilename",
            "<Picture><Filename>/logos/a.jpg</Filename><Data>iVBORw==</Data></Picture>", "",
            timNormal, 0, "", "/logos/a.jpg", "" }),
    [](const auto& iInfo) { return std::string(iInfo.param.Name); });

TEST_F(PlaylistItemTest, FixedTimeIsWrittenOnlyForFixedTimingsAndOutsideTheTimingFilter)
{
    Ref<IPlaylistItem> item = NewPlain();
    // The timing is still timNormal, so the value is held by the item but neither form writes it.
    item->SetFixTime(0.25);
    EXPECT_FALSE(item->GetXML().contains("FixTime"));
    EXPECT_FALSE(item->Save()->AsObject()->FindValue("FixTime"));

    // Switching to a fixed timing brings out the value set earlier: 0.25 of a day is 06:00:00.
    item->SetTiming(timSoft);
    item->SetFixTimeFrame(120);
    EXPECT_TRUE(item->GetXML().contains("<FixTime>06:00:00</FixTime>"));
    // FindNumber is given 0 as its fallback, so 120 can come just from the stored frame.
    EXPECT_EQ(item->Save()->AsObject()->FindNumber("FixTimeFrame", 0), 120);

    item->SetTiming(timHard);
    // The timing is hard at this point, so it is the filter that keeps the fixed time out, not the
    // rule for normal timing.
    const QString filtered = item->GetFilteredXML(pidTiming);
    EXPECT_FALSE(filtered.contains("Timing"));
    EXPECT_FALSE(filtered.contains("FixTime<"));
    // The closing bracket keeps the separate FixTimeFrame element from matching.
    EXPECT_FALSE(filtered.contains("<FixTime>"));
    EXPECT_FALSE(item->Save(pidTiming)->AsObject()->FindValue("FixTime"));

    // Assigning copies the fixed time, which is not in the field table.
    Ref<IPlaylistItem> copy = NewPlain();
    copy->Assign(item);
    EXPECT_EQ(copy->GetFixTime(), 0.25);
    EXPECT_TRUE(copy->Equals(item));
}

TEST_F(PlaylistItemTest, SideCarFilterLeavesOutFileNamesAndTheDatabaseLink)
{
    Ref<IFilePlaylistItem> item = ExampleFile();
    item->SetBackupFilename("/backup/a.mp3");
    item->SetCacheFilename("/cache/a.mp3");
    item->SetDatabase("Main");
    item->SetDatabaseID("42");
    item->SetExternalID("X-7");
    const QString xml = item->GetFilteredXML(pidSideCarFilter);
    // The bare "Filename" matches any element whose name contains it. That works because no
    // maximum-age file name is set on this item.
    for (const char* name :
        { "Filename", "BackupFilename", "CacheFilename", "<Database>", "DatabaseID" })
        EXPECT_FALSE(xml.contains(QLatin1String(name))) << name;
    // The external ID is not part of the database link and has to stay.
    EXPECT_TRUE(xml.contains("<ExternalID>X-7</ExternalID>"));
    // The filtered form is a single line.
    EXPECT_FALSE(xml.contains('\n'));
}

TEST_F(PlaylistItemTest, ErrorCheckFollowsTheOptions)
{
    Ref<IPlaylistItem> item = NewPlain();
    EXPECT_EQ(item->ErrorCheck(), "");
    item->SetOptions({ pioErrorCheckError });
    EXPECT_EQ(item->ErrorCheck(), "Item marked as erroneous in options");
    // With both options set, ignoring wins over the forced error.
    item->SetOptions({ pioErrorCheckError, pioErrorCheckIgnore });
    EXPECT_EQ(item->ErrorCheck(), "");
    // Both options are still set, so the consistency check gives an empty list for an item marked
    // this way too.
    EXPECT_EQ(item->ConsistencyCheck()->GetCount(), 0);
}

TEST_F(PlaylistItemTest, TraverseVisitsTheItemOnlyWhenAsked)
{
    Ref<IPlaylistItem> item = NewPlain();
    int calls = 0;
    // The plain item has no children, so leaving out the item itself leaves nothing to visit.
    item->Traverse([&](const Ref<IPlaylistItem>&) { ++calls; }, false);
    EXPECT_EQ(calls, 0);
    QStringList order;
    // The first callback runs before an item's children and the second after them. Without
    // children the two calls follow each other directly.
    item->TraverseEx([&](const Ref<IPlaylistItem>& i) { order << "before " + i->GetTitle(); },
        [&](const Ref<IPlaylistItem>& i) { order << "after " + i->GetTitle(); }, {}, true);
    EXPECT_EQ(order, QStringList({ "before Dummy", "after Dummy" }));
}

TEST_F(PlaylistItemTest, TheBaseRefusesPlaybackAndCueing)
{
    Ref<IPlaylistItem> item = NewPlain();
    EXPECT_FALSE(item->IsPlayable());
    EXPECT_FALSE(item->IsCueable());
    EXPECT_FALSE(item->IsFile());
    EXPECT_EQ(item->GetPadding(), 0);
    // ExceptionText runs the call and returns the message of what it throws, so these checks pin
    // the exact wording.
    EXPECT_EQ(ExceptionText([&] { item->SetFadeDuration(1); }), "Item is not playable");
    EXPECT_EQ(ExceptionText([&] { item->GetCueData(); }), "Item is not cueable");
    // Reading the envelope works on a plain item, as the setter test shows, so the refusal comes
    // from setting it.
    EXPECT_EQ(ExceptionText([&] { item->SetVolumeEnvelope(item->GetVolumeEnvelope()); }),
        "Item is not cueable");
    EXPECT_EQ(ExceptionText([&] { item->AutoSearchPosition(ptCueIn); }),
        "Item does not support auto cue");
    // No action list class is installed: no actions, and nothing to strip.
    EXPECT_FALSE(item->GetStartActions());
    // Must return quietly although GetCueData throws for this kind of item, so it cannot ask for
    // the markers unconditionally.
    item->StripUntrustedActions();
    EXPECT_TRUE(NewFile()->IsFile());
}

TEST_F(PlaylistItemTest, UntrustedItemsLoseTheirActionMarkers)
{
    Ref<IFilePlaylistItem> item = NewFile();
    // This is the item's own list, not a copy: markers added here belong to the item, and their
    // removal is visible through the same reference.
    Ref<ICueData> markers = item->GetCueData();
    markers->Add(
        Ref<IInterface>(static_cast<ICueDataItem*>(NewObject<TActionMarker>(Instance(), 5.0))));
    // A harmless marker beside the action marker, to show that stripping picks by interface
    // instead of emptying the list.
    markers->Add(Ref<IInterface>(
        static_cast<ITrackCueDataItem*>(NewObject<TTrackCueDataItem>(Instance(), 9.0))));
    item->StripUntrustedActions();
    ASSERT_EQ(markers->GetCount(), 1);
    EXPECT_TRUE(Supports<ITrackCueDataItem>(markers->GetItem(0)));
}

TEST_F(PlaylistItemTest, FileItemLevelsAndMaxAgeSurviveTheSideCarFilter)
{
    Ref<IFilePlaylistItem> item = ExampleFile();
    item->SetBackupFilename("/backup/a.mp3");
    item->SetCacheFilename("/cache/a.mp3");
    item->SetDatabaseID("42");
    item->SetMaxAge(90);
    item->SetMaxAgeFilename("/news/now.mp3");
    // The true peak is deliberately not set, so that the written and the read forms can show how a
    // missing measurement is treated.
    item->SetLevel(ltPeak, -1.25);
    item->SetLevel(ltLoudness, -14.5);
    const QString xml = item->GetFilteredXML(pidSideCarFilter);
    // The brackets matter here: the item has a MaxAgeFilename that must survive, and a bare
    // "Filename" would match it.
    for (const char* name : { "<Filename>", "BackupFilename", "CacheFilename", "DatabaseID" })
        EXPECT_FALSE(xml.contains(QLatin1String(name))) << name;
    EXPECT_TRUE(xml.contains("<MaxAge>90</MaxAge>"));
    EXPECT_TRUE(xml.contains("<MaxAgeFilename>/news/now.mp3</MaxAgeFilename>"));
    // Levels appear in the order of their type with three decimals, and the unmeasured true peak
    // has no element at all.
    EXPECT_TRUE(xml.contains("<Levels><Peak>-1.250</Peak><Loudness>-14.500</Loudness></Levels>"))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains("<Markers>"));
    EXPECT_FALSE(item->GetFilteredXML(pidLevels).contains("Levels"));

    // Both forms read the levels back; unmeasured ones stay unmeasured.
    Ref<IFilePlaylistItem> fromXML = NewFile();
    // Loaded from the unfiltered document, which is why the backup file name is expected back
    // below.
    fromXML->LoadFromXML(item->GetXMLDoc()->GetDocumentElement());
    Ref<IFilePlaylistItem> fromJSON = NewFile();
    fromJSON->Load(item->Save());
    for (const Ref<IFilePlaylistItem>& read : { fromXML, fromJSON }) {
        EXPECT_DOUBLE_EQ(read->GetLevel(ltPeak), -1.25);
        // The missing element must read as LevelNotMeasured, not as 0, which would be a real
        // level.
        EXPECT_DOUBLE_EQ(read->GetLevel(ltTruePeak), LevelNotMeasured);
        EXPECT_DOUBLE_EQ(read->GetLevel(ltLoudness), -14.5);
        EXPECT_EQ(read->GetMaxAge(), 90);
        EXPECT_EQ(read->GetBackupFilename(), "/backup/a.mp3");
        EXPECT_TRUE(read->Equals(item));
    }
    // Assigning copies the levels.
    Ref<IFilePlaylistItem> copy = NewFile();
    copy->Assign(item);
    EXPECT_DOUBLE_EQ(copy->GetLevel(ltLoudness), -14.5);
}

TEST_F(PlaylistItemTest, FileItemReadsOldFormsAndChecksItsName)
{
    Ref<IFilePlaylistItem> item = NewFile();
    // Gives the item a level beforehand, so the load has to replace -3 with the -1.5 from the
    // file.
    item->SetLevel(ltPeak, -3);
    // An older form: URL stands in for Filename and a decimal comma is accepted. The unreadable
    // "loud" leaves the true peak unmeasured, and the unknown Other element is skipped without an
    // error.
    item->LoadFromXML(Parse("<PlaylistItem Class=\"File\"><URL>http://radio.example/a.mp3</URL>"
                            "<Levels><Peak>-1,5</Peak><TruePeak>loud</TruePeak><Other>1</Other>"
                            "</Levels></PlaylistItem>"));
    EXPECT_EQ(item->GetFilename(), "http://radio.example/a.mp3");
    EXPECT_DOUBLE_EQ(item->GetLevel(ltPeak), -1.5);
    EXPECT_DOUBLE_EQ(item->GetLevel(ltTruePeak), LevelNotMeasured);
    EXPECT_DOUBLE_EQ(item->GetLevel(ltLoudness), LevelNotMeasured);
    EXPECT_FALSE(NewFile()->GetXML().contains("Levels"));
    // A URL satisfies the check as well as a path does; the fresh item in the next check has
    // neither and gets the message.
    EXPECT_EQ(item->ConsistencyCheck()->GetCount(), 0);
    EXPECT_EQ(
        NewFile()->ConsistencyCheck()->GetText().trimmed(), "Filename/URL must not be empty.");
}

} // namespace
