// The advertising settings as the dialog edits them: the block count and its defaults,
// the row texts, what each user level may do, the alias field and the file round trip.

#include "SchedulerTestSupport.h"

#include "scheduler/model/DBAdvertisingSettingsModel.h"

#include "core/Exception.h"
#include "core/PersistentStorageIntf.h"

namespace {

using AdvertisingSettingsModelTest = SchedulerTest;

// Blocks 5 and 6 are changed, cut off and brought back. They must return with default values, so
// lowering the count may not leave old settings behind for a later raise.
TEST_F(AdvertisingSettingsModelTest, LoweringAndRaisingTheCountGivesNewBlocksTheirDefaults)
{
    TDBAdvertisingSettingsModel model(Instance(), QString(), true);
    ASSERT_EQ(model.BlockCount(), 4);
    model.SetBlockCount(6);
    for (int b = 5; b <= 6; ++b) {
        // Focused() gives write access to the focused block, so the focus has to be moved before
        // each edit.
        model.FocusBlock(b);
        model.Focused()->Name = QStringLiteral("Changed");
        model.Focused()->Source = 3;
        model.Focused()->ImportBlockNumber = 99;
    }
    model.SetBlockCount(4);
    // Block 6 had the focus and no longer exists at a count of 4, so the focus falls back to 0,
    // which means no block.
    EXPECT_EQ(model.FocusedBlock(), 0);
    model.SetBlockCount(6);
    for (int b = 5; b <= 6; ++b) {
        const TAdBlockInfo& block = model.Config().Blocks[static_cast<std::size_t>(b)];
        // The stored name stays empty; a text such as "Block 5" is made only for display.
        EXPECT_TRUE(block.Name.isEmpty());
        EXPECT_EQ(block.Source, 0);
        EXPECT_EQ(block.ImportBlockNumber, b);
        EXPECT_TRUE(block.AlwaysContainer);
        EXPECT_EQ(block.ContainerItemType, pitAdvertising);
        EXPECT_EQ(block.ContainerArtist, "Advertising");
    }
    // The count is held between 0 and 128: 129 is the first value cut, and -3 becomes 0.
    for (const auto& [asked, got] : { std::pair { 129, 128 }, { 500, 128 }, { -3, 0 }, { 0, 0 } }) {
        model.SetBlockCount(asked);
        EXPECT_EQ(model.BlockCount(), got) << asked;
    }
    // A stored definition of more blocks than a station can book is cut to the limit.
    TDBAdvertisingConfig big(Instance(), QString());
    // The oversized definition is built with the configuration class and handed over as JSON text,
    // because the model's own SetBlockCount would cut it before it could be stored.
    big.SetBlockCount(200);
    TDBAdvertisingSettingsModel stored(
        Instance(), QString::fromUtf8(PersistentStorageToJSONUtf8(big.Save(), false)), true);
    EXPECT_EQ(stored.BlockCount(), 128);
}

TEST_F(AdvertisingSettingsModelTest, UserLevelDecidesWhatMayBeStored)
{
    // Storing and importing depend on the administrator flag alone, exporting is open to both
    // levels, and the details need the flag and a focused block together.
    const struct {
        bool Admin;
        bool Focus;
        bool Store, Import, Export, Details;
    } cases[] = {
        { true, true, true, true, true, true },
        { true, false, true, true, true, false },
        { false, true, false, false, true, false },
        { false, false, false, false, true, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Admin << c.Focus);
        TDBAdvertisingSettingsModel model(Instance(), QString(), c.Admin);
        // Focus 0 stands for no focused block, in which case Focused() may not be used; the edit
        // below is therefore guarded by c.Focus.
        model.FocusBlock(c.Focus ? 2 : 0);
        EXPECT_EQ(model.CanStore(), c.Store);
        EXPECT_EQ(model.CanImport(), c.Import);
        EXPECT_EQ(model.CanExport(), c.Export);
        EXPECT_EQ(model.DetailsEnabled(), c.Details);
        // No source can be configured yet, because blocks start with Source 0, the internal
        // scheduler. Once the source is 2, the answer follows DetailsEnabled.
        EXPECT_FALSE(model.ConfigureSourceEnabled());
        if (c.Focus) {
            model.Focused()->Source = 2;
            EXPECT_EQ(model.ConfigureSourceEnabled(), c.Details);
        }
    }
}

TEST_F(AdvertisingSettingsModelTest, RowsHintsAndAlias)
{
    TDBAdvertisingSettingsModel model(Instance(), QString(), true);
    model.FocusBlock(3);
    model.Focused()->Name = QStringLiteral("Morning");
    model.Focused()->Source = 5;
    EXPECT_EQ(model.RowCaption(3), "Block 3: Morning");
    EXPECT_EQ(model.RowSource(3), "Source 5");
    // An unnamed block keeps the separator in its row caption, but its title hint falls back to
    // "Block 1".
    EXPECT_EQ(model.RowCaption(1), "Block 1: ");
    EXPECT_EQ(model.RowSource(1), "Internal");
    EXPECT_EQ(model.ContainerTitleHint(3), "Morning");
    EXPECT_EQ(model.ContainerTitleHint(1), "Block 1");
    // The order matters: 12 is set first, so the empty text must bring back the block's own number
    // 3 and not merely keep the last alias. Blanks around a number are ignored.
    for (const auto& [text, alias] :
        { std::pair { "12", 12 }, { "", 3 }, { "x", 3 }, { " 7 ", 7 } }) {
        model.SetAliasText(QString::fromUtf8(text));
        EXPECT_EQ(model.Focused()->ImportBlockNumber, alias) << text;
    }
    // The index stops at 16, so a source number of 40 from a stored file still selects the last
    // entry.
    EXPECT_EQ(TDBAdvertisingSettingsModel::SourceIndex(40), 16);
    EXPECT_EQ(TDBAdvertisingSettingsModel::SourceCaption(0), "Internal scheduler");
    EXPECT_EQ(TDBAdvertisingSettingsModel::SourceCaption(8), "Import Source 8");
    model.FocusBlock(5);
    // The model has four blocks, so focusing block 5 leaves nothing focused, and callers have to
    // expect a null pointer.
    EXPECT_EQ(model.Focused(), nullptr);
}

TEST_F(AdvertisingSettingsModelTest, ExportImportAndStoredTextRoundTrip)
{
    TDBAdvertisingSettingsModel model(Instance(), QString(), true);
    model.SetBlockCount(6);
    model.FocusBlock(6);
    // This reference points into the model. It is read again near the end of the test, so the
    // model's block count must not change in between.
    TAdBlockInfo& block = *model.Focused();
    block.Name = QStringLiteral("Top of the hour");
    block.Source = 2;
    block.RegionCount = 7;
    block.Opener = QStringLiteral("41");
    block.AlwaysContainer = false;
    block.ContainerColor = 0x2ECC71;
    block.ContainerAutoFillMethod = afmFillerFadeIn;
    block.ImportBlockNumber = 14;
    // 12 minutes 30 seconds is 750 seconds, stored as a fraction of a day. Whole seconds survive
    // the text form, so the reread value can be compared exactly.
    block.ProjectedTime = (12 * 60 + 30) / 86400.0;
    const QByteArray file = model.ExportJSON();
    // The exported file is indented and has no byte order mark, while the stored text is a single
    // line. Both must carry the same definition.
    EXPECT_TRUE(file.contains('\n'));
    EXPECT_FALSE(file.startsWith("\xEF\xBB\xBF"));
    const QString stored = model.StoredJSON();
    EXPECT_FALSE(stored.contains(u'\n'));

    TDBAdvertisingSettingsModel imported(Instance(), QString(), false);
    imported.ImportJSON(file);
    // Comparing whole exports covers each written field at once, so a field that is saved but not
    // read back shows up here.
    EXPECT_EQ(imported.ExportJSON(), file);
    TDBAdvertisingSettingsModel reread(Instance(), stored, true);
    EXPECT_EQ(reread.ExportJSON(), file);
    EXPECT_EQ(reread.BlockCount(), 6);
    EXPECT_EQ(reread.Config().Blocks[6].ProjectedTime, block.ProjectedTime);

    // Unreadable files raise and leave the definition as it was; a file without blocks
    // gives a definition without blocks.
    for (const char* bad : { "{broken", "[1]", "" })
        EXPECT_THROW(imported.ImportJSON(bad), std::exception) << bad;
    // ImportJSON is stricter than the constructor, which turns unreadable text into four default
    // blocks. Here such text raises, and the earlier definition has to survive all three attempts.
    EXPECT_EQ(imported.ExportJSON(), file);
    imported.ImportJSON("{\"ImportSources\":[]}");
    EXPECT_EQ(imported.BlockCount(), 0);
}

} // namespace
