// Music templates with their blocks, entries and soft filters, and transition rules and
// templates: both stored forms, the tolerant readers and assignment.

#include "SchedulerTestSupport.h"

#include "scheduler/model/DBMusicBlockConfigItem.h"
#include "scheduler/model/DBMusicTemplate.h"
#include "scheduler/model/DBTransitionRule.h"
#include "scheduler/model/DBTransitionTemplate.h"

#include "playlist/storage/PlaylistImportSettings.h"

#include "core/StringsIntf.h"

namespace {

// Checks how music templates, transition rules and transition templates are stored, read and
// copied, and when a rule applies. The fixture pairs a builder that fills a template with a
// checker that expects exactly those values, so the two have to be changed together. The
// round-trip test sends one filled template through XML, JSON and Assign into the same checker.
// Other tests feed hand-written text to the readers to pin down defaults, limits and precedence.
// The last one drives the matching function with a small in-memory list, so no playlist is needed.
class MusicTemplateTest : public SchedulerTest {
protected:
    Ref<IDBMusicTemplate> NewMusicTemplate()
    {
        return Ref<IDBMusicTemplate>(
            static_cast<IDBMusicTemplate*>(NewObject<TDBMusicTemplate>(Instance())));
    }
    Ref<IDBMusicBlockConfigItem> NewEntry(const QString& iFolder)
    {
        // The folder is set at once, even when it is empty, so an entry never keeps whatever
        // folder a new one starts with.
        Ref<IDBMusicBlockConfigItem> entry(
            static_cast<IDBMusicBlockConfigItem*>(NewObject<TDBMusicBlockConfigItem>(Instance())));
        entry->SetFolder(iFolder);
        return entry;
    }
    Ref<IDBTransitionRule> NewRule()
    {
        return Ref<IDBTransitionRule>(
            static_cast<IDBTransitionRule*>(NewObject<TDBTransitionRule>(Instance())));
    }
    // A template with entries in blocks 1 and 5, soft filters, import settings and a rule.
    Ref<IDBMusicTemplate> FilledTemplate()
    {
        // Blocks 1 and 5 are filled and those between stay empty, so a reader that closes up the
        // gaps or shifts block numbers is noticed.
        Ref<IDBMusicTemplate> music = NewMusicTemplate();
        music->SetName(QStringLiteral("Hits"));
        Ref<IDBMusicBlockConfigItem> entry = NewEntry(QStringLiteral("12"));
        entry->SetRecursive(true);
        Ref<IStrings> attributes = CreateStrings();
        attributes->SetValue(QStringLiteral("Tempo"), QStringLiteral("fast"));
        entry->SetAttributes(attributes);
        // Plain positional initialisation: the order of the fields in the filter structures
        // decides what each number means. The 10 is the penalty read back later, and the second
        // value leaves its text empty to cover that form as well.
        entry->SetSoftAttributeFilters({ { QStringLiteral("Mood"), 2, 10,
            { { QStringLiteral("happy"), QStringLiteral("i"), 2, 70 },
                { QStringLiteral("calm"), QString(), 0, 30 } } } });
        entry->SetOpener(QStringLiteral("301"));
        music->GetBlockConfig(1)->Add(entry);
        // This entry names one item directly and has no folder or soft filters, which also gives
        // the storage test an entry that must write no filter element.
        Ref<IDBMusicBlockConfigItem> specific = NewEntry(QString());
        specific->SetMode(imSpecificItem);
        specific->SetItem(QStringLiteral("44"));
        music->GetBlockConfig(5)->Add(specific);
        music->GetBlockConfig(5)->SetSource(msHybrid);
        music->GetImportSettings()->SetSourceFolder(QStringLiteral("/srv/logs"));
        // Only the attribute name is set; the rule's other values stay as a new rule has them, and
        // the checker relies on that for the folder.
        Ref<IDBTransitionRule> rule = NewRule();
        rule->SetItem1AttributeName(QStringLiteral("Genre"));
        music->GetTransitionRules()->Add(rule);
        return music;
    }
    // The ASSERT macros require a void function and leave only this one when they fail; the
    // calling test carries on. They guard the indexed reads that follow, so a missing entry ends
    // the check instead of reading past the end.
    void ExpectFilled(const Ref<IDBMusicTemplate>& iMusic)
    {
        EXPECT_EQ(iMusic->GetName(), "Hits");
        ASSERT_EQ(iMusic->GetBlockConfig(1)->GetCount(), 1);
        Ref<IDBMusicBlockConfigItem> entry = iMusic->GetBlockConfig(1)->GetItem(0);
        EXPECT_EQ(entry->GetFolder(), "12");
        EXPECT_TRUE(entry->GetRecursive());
        EXPECT_EQ(entry->GetAttributes()->GetValue(QStringLiteral("Tempo")), "fast");
        EXPECT_EQ(entry->GetOpener(), "301");
        const TSoftAttributeFilterArray filters = entry->GetSoftAttributeFilters();
        ASSERT_EQ(filters.size(), 1u);
        EXPECT_EQ(filters[0].Name, "Mood");
        EXPECT_EQ(filters[0].Penalty, 10);
        ASSERT_EQ(filters[0].Values.size(), 2u);
        EXPECT_EQ(filters[0].Values[0], (TSoftAttributeFilterValue { "happy", "i", 2, 70 }));
        ASSERT_EQ(iMusic->GetBlockConfig(5)->GetCount(), 1);
        EXPECT_EQ(iMusic->GetBlockConfig(5)->GetSource(), msHybrid);
        EXPECT_EQ(iMusic->GetBlockConfig(5)->GetItem(0)->GetMode(), imSpecificItem);
        EXPECT_EQ(iMusic->GetBlockConfig(5)->GetItem(0)->GetItem(), "44");
        // Blocks next to the filled ones show a shift by one, and 16 is the last valid block.
        for (int b : { 2, 3, 4, 6, 16 })
            EXPECT_EQ(iMusic->GetBlockConfig(b)->GetCount(), 0) << b;
        EXPECT_EQ(iMusic->GetImportSettings()->GetSourceFolder(), "/srv/logs");
        ASSERT_EQ(iMusic->GetTransitionRules()->GetCount(), 1);
        EXPECT_EQ(iMusic->GetTransitionRules()->GetItem(0)->GetItem1AttributeName(), "Genre");
        // The builder never sets this folder. It is the starting value of a new rule and must come
        // through storage and assignment as well.
        EXPECT_EQ(iMusic->GetTransitionRules()->GetItem(0)->GetFolder(), "Unsorted");
    }
};

TEST_F(MusicTemplateTest, RoundTripsThroughXMLJSONAndAssignment)
{
    Ref<IDBMusicTemplate> music = FilledTemplate();
    // Both texts are produced before any copy is made and are used again below for counting
    // elements.
    const QString xml = music->GetXML(true);
    const QString json = music->Save()->AsJSon(true);
    {
        // The braces end each trace with its copy, so a failure inside the shared checker names
        // just the form that was being tested.
        SCOPED_TRACE("XML");
        Ref<IDBMusicTemplate> copy = NewMusicTemplate();
        LoadXML(copy, xml);
        ExpectFilled(copy);
    }
    {
        SCOPED_TRACE("JSON");
        Ref<IDBMusicTemplate> copy = NewMusicTemplate();
        LoadJSON(copy, json);
        ExpectFilled(copy);
    }
    {
        SCOPED_TRACE("Assign");
        Ref<IDBMusicTemplate> copy = NewMusicTemplate();
        copy->Assign(Ref<ISerializable>(music.get()));
        ExpectFilled(copy);
    }
    // Sixteen numbered blocks in XML; an entry without filters writes none.
    EXPECT_EQ(xml.count(QStringLiteral("<BlockConfig ")), 16);
    // The space that ends the search text above keeps the BlockConfigItem elements out of the
    // count. Empty blocks are written too, which is how the total reaches 16 with only two blocks
    // filled.
    EXPECT_TRUE(xml.contains(QStringLiteral("Block=\"16\"")));
    EXPECT_EQ(xml.count(QStringLiteral("SoftAttributeFilters")), 2); // open and close tag
    EXPECT_EQ(json.count(QStringLiteral("SoftAttributeFilters")), 1);
    // Import settings always stand in JSON; no rules write no rule list.
    Ref<IDBMusicTemplate> empty = NewMusicTemplate();
    EXPECT_TRUE(empty->Save()->AsJSon().contains(QStringLiteral("\"ImportSettings\"")));
    EXPECT_FALSE(empty->GetXML().contains(QStringLiteral("TransitionRules")));
}

TEST_F(MusicTemplateTest, BlockNumbersAndTolerantReading)
{
    // JSON: 20 blocks fill 16; 3 fill 3.
    for (int count : { 20, 3 }) {
        QStringList blocks;
        // Each block gets one entry whose folder is its own number, so the folder later tells
        // which array element landed in a block. JSON blocks carry no number: the first element is
        // block 1.
        for (int i = 0; i < count; ++i)
            blocks << QStringLiteral("{\"Items\":[{\"Folder\":\"%1\"}]}").arg(i + 1);
        Ref<IDBMusicTemplate> music = NewMusicTemplate();
        LoadJSON(music, QStringLiteral("{\"BlockConfig\":[%1]}").arg(blocks.join(u',')));
        for (int b = 1; b <= 16; ++b)
            EXPECT_EQ(music->GetBlockConfig(b)->GetCount(), b <= count ? 1 : 0)
                << count << " " << b;
        // With three blocks given, block 16 is empty and has no item to ask, hence the test of the
        // count first. With 20 given it must hold folder "16", which shows that the surplus at the
        // end was dropped rather than written over the last block.
        EXPECT_EQ(music->GetBlockConfig(16)->GetCount()
                ? music->GetBlockConfig(16)->GetItem(0)->GetFolder()
                : QString(),
            count == 20 ? "16" : "");
    }
    // XML: blocks 0, 17 and "x" are ignored; the later of two block 5 elements wins.
    Ref<IDBMusicTemplate> music = NewMusicTemplate();
    LoadXML(music,
        QStringLiteral(
            "<TDBMusicTemplate><BlockConfig Block=\"0\"><BlockConfigItem "
            "Folder=\"a\"/></BlockConfig>"
            "<BlockConfig Block=\"17\"><BlockConfigItem/></BlockConfig>"
            "<BlockConfig Block=\"x\"><BlockConfigItem/></BlockConfig>"
            "<BlockConfig Block=\"5\"><BlockConfigItem Folder=\"first\"/></BlockConfig>"
            "<BlockConfig Block=\"5\"><BlockConfigItem Folder=\"second\"/>"
            "<BlockConfigItem><SoftAttributeFilters><Filter Name=\"Mood\">"
            "<FilterValue Value=\"up\"/></Filter></SoftAttributeFilters></BlockConfigItem>"
            "</BlockConfig></TDBMusicTemplate>"));
    // Block 5 must hold two entries, not three: the second element replaces the contents of the
    // first instead of adding to them. The zero counts elsewhere show that the bad block numbers
    // did not end up in some other block.
    for (int b = 1; b <= 16; ++b)
        EXPECT_EQ(music->GetBlockConfig(b)->GetCount(), b == 5 ? 2 : 0) << b;
    EXPECT_EQ(music->GetBlockConfig(5)->GetItem(0)->GetFolder(), "second");
    const TSoftAttributeFilterArray filters
        = music->GetBlockConfig(5)->GetItem(1)->GetSoftAttributeFilters();
    ASSERT_EQ(filters.size(), 1u);
    // Only the value text was given. The missing parts become an empty string, 0 and 100.
    EXPECT_EQ(filters[0].Values.at(0), (TSoftAttributeFilterValue { "up", "", 0, 100 }));
    // JSON values without numbers take the same defaults.
    LoadJSON(music,
        QStringLiteral(
            "{\"BlockConfig\":[{\"Items\":[{\"SoftAttributeFilters\":"
            "[{\"Name\":\"Mood\",\"Values\":[{\"Value\":\"up\"}]},{\"Name\":\"x\"}]}]}]}"));
    // The same template is reused. The first JSON block goes to block 1, which the XML above had
    // left empty.
    const TSoftAttributeFilterArray fromJSON
        = music->GetBlockConfig(1)->GetItem(0)->GetSoftAttributeFilters();
    ASSERT_EQ(fromJSON.size(), 2u);
    EXPECT_EQ(fromJSON[0].Values.at(0), (TSoftAttributeFilterValue { "up", "", 0, 100 }));
    // A filter without a value list is kept with no values; it is neither dropped nor refused.
    EXPECT_TRUE(fromJSON[1].Values.empty());
    // Import-settings keys straight in the object are read; "ImportSettings" then wins.
    LoadJSON(music, QStringLiteral("{\"SourceFolder\":\"/a\"}"));
    EXPECT_EQ(music->GetImportSettings()->GetSourceFolder(), "/a");
    LoadJSON(music,
        QStringLiteral("{\"SourceFolder\":\"/a\",\"ImportSettings\":{\"SourceFolder\":\"/b\"}}"));
    EXPECT_EQ(music->GetImportSettings()->GetSourceFolder(), "/b");
    // A soft-filter number beyond 32 bits fails the read.
    EXPECT_EQ(ExceptionText([&] {
        // 9999999999 is above 4294967295, so it fits no 32-bit integer, signed or unsigned. The
        // read must raise an error and not store a wrapped number.
        LoadJSON(music,
            QStringLiteral("{\"BlockConfig\":[{\"Items\":[{\"SoftAttributeFilters\":"
                           "[{\"Name\":\"x\",\"Priority\":9999999999}]}]}]}"));
    }),
        "Range check error");
    // Asking for block 17 directly is an error, although the XML reader passes over an element
    // with that number.
    EXPECT_EQ(ExceptionText([&] { music->GetBlockConfig(17); }), "Range check error");
}

TEST_F(MusicTemplateTest, TransitionRulesAndTemplates)
{
    // A new rule writes only its folder; a stored rule without attributes reads the
    // defaults with an empty folder, whatever class it names.
    EXPECT_EQ(NewRule()->GetXML(), "<TransitionRule Folder=\"Unsorted\"/>");
    Ref<IDBTransitionTemplate> transitions(
        static_cast<IDBTransitionTemplate*>(NewObject<TDBTransitionTemplate>(Instance())));
    transitions->SetName(QStringLiteral("Evening"));
    // A template without rules writes no rule list, matching what music templates do.
    EXPECT_FALSE(transitions->GetXML().contains(QStringLiteral("Rules")));
    EXPECT_TRUE(transitions->GetXML().contains(QStringLiteral("Class=\"TDBTransitionTemplate\"")));
    LoadXML(transitions,
        QStringLiteral("<TDBTransitionTemplate Name=\"Evening\"><Rules>"
                       "<TransitionRule Class=\"Whatever\"/><TransitionRule MusicItemCount=\"3\" "
                       "MatchArtist=\"true\"/></Rules></TDBTransitionTemplate>"));
    // The first rule names a class that does not exist and must still load, since the element name
    // alone decides what is created here.
    ASSERT_EQ(transitions->GetRules()->GetCount(), 2);
    Ref<IDBTransitionRule> plain = transitions->GetRules()->GetItem(0);
    EXPECT_EQ(plain->GetMusicItemCount(), 1);
    EXPECT_EQ(plain->GetMinAheadCount(), 0);
    // A new rule starts with the folder "Unsorted", but a stored one without that attribute reads
    // as empty. Loading therefore has to clear the starting value, or the rule would gain a folder
    // it was never saved with.
    EXPECT_EQ(plain->GetFolder(), "");
    EXPECT_FALSE(plain->GetRecursive());
    EXPECT_TRUE(transitions->GetRules()->GetItem(1)->GetMatchArtist());
    Ref<IDBTransitionTemplate> fromJSON(
        static_cast<IDBTransitionTemplate*>(NewObject<TDBTransitionTemplate>(Instance())));
    LoadJSON(fromJSON, transitions->Save()->AsJSon());
    // The first rule has an empty folder and the second has values of its own, so equality covers
    // both the defaults and the changed values after the trip through JSON.
    EXPECT_TRUE(fromJSON->Equals(Ref<ISerializable>(transitions.get())));
    EXPECT_EQ(fromJSON->GetRules()->GetCount(), 2);
}

// Items as (is music, genre).
class TCandidates : public ITransitionCandidates {
public:
    // Public, so a test fills it directly. The index passed to the methods below is not checked
    // and has to lie between 0 and Count() - 1.
    std::vector<std::pair<bool, QString>> fItems;
    std::int32_t Count() const override { return static_cast<std::int32_t>(fItems.size()); }
    bool IsMusic(std::int32_t i) const override
    {
        return fItems[static_cast<std::size_t>(i)].first;
    }
    // The attribute name is ignored: whatever a rule asks for, it gets the item's one stored text.
    QString Attribute(std::int32_t i, const QString&) const override
    {
        return fItems[static_cast<std::size_t>(i)].second;
    }
};

TEST_F(MusicTemplateTest, RuleMatching)
{
    TCandidates items;
    items.fItems = { { true, "Rock" }, { true, "" }, { true, "Pop" }, { true, "Pop" } };
    Ref<IDBTransitionRule> rule = NewRule();
    rule->SetItem1AttributeName(QStringLiteral("Genre"));
    // An empty wanted value matches any value that is not empty.
    EXPECT_TRUE(TransitionRuleMatches(rule, items, 1, 1));
    // The rule looks at the item just before the given position. Position 1 follows "Rock" and
    // matched; position 2 follows the item with the empty genre and does not.
    EXPECT_FALSE(TransitionRuleMatches(rule, items, 2, 2));
    rule->SetItem1AttributeValue(QStringLiteral("Pop"));
    // Position 3 follows item 2, which is "Pop", while position 1 follows "Rock".
    EXPECT_TRUE(TransitionRuleMatches(rule, items, 3, 3));
    EXPECT_FALSE(TransitionRuleMatches(rule, items, 1, 1));
    // Two music items must stand ahead: not before the last one.
    rule->SetItem1AttributeName(QString());
    rule->SetMinAheadCount(2);
    // Items 2 and 3 lie ahead of position 2, but only item 3 lies ahead of position 3. The wanted
    // value is still "Pop" and item 1 has no genre, so this match also shows that an empty
    // attribute name switches the comparison off.
    EXPECT_TRUE(TransitionRuleMatches(rule, items, 2, 2));
    EXPECT_FALSE(TransitionRuleMatches(rule, items, 3, 3));
    // The run before the gap must be long enough, and a rule without folder never acts.
    rule->SetMinAheadCount(0);
    // The ahead count was put back to 0 first, because otherwise position 3 would fail for that
    // reason. Two music items stand before position 2 and three before position 3, so only the
    // latter reaches the required 3.
    rule->SetMusicItemCount(3);
    EXPECT_FALSE(TransitionRuleMatches(rule, items, 2, 2));
    EXPECT_TRUE(TransitionRuleMatches(rule, items, 3, 3));
    // Position 3 matched a moment ago and nothing else has changed, so the empty folder alone
    // turns the result to false.
    rule->SetFolder(QString());
    EXPECT_FALSE(TransitionRuleMatches(rule, items, 3, 3));
}

} // namespace
