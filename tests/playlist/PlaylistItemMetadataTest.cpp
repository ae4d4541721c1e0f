// The metadata of a playlist place: its stored fields, the change details of its setters
// and the tolerant change detection of its run-time data.

#include "PlaylistTestSupport.h"

#include "playlist/PlaylistItemMetadata.h"

#include "core/SimpleXMLIntf.h"

namespace {

class PlaylistItemMetadataTest : public PlaylistTest {
protected:
    Ref<IPlaylistItemMetadata> NewMetadata()
    {
        return Ref<IPlaylistItemMetadata>(
            static_cast<IPlaylistItemMetadata*>(NewObject<TPlaylistItemMetadata>(Instance())));
    }
};

TEST_F(PlaylistItemMetadataTest, StartsAsAnUnplayedPlaceWithUnknownTimes)
{
    Ref<IPlaylistItemMetadata> m = NewMetadata();
    EXPECT_EQ(m->GetState(), pisNormal);
    EXPECT_EQ(m->GetUniqueID(), "");
    EXPECT_TRUE(m->GetFlags().IsEmpty());
    EXPECT_TRUE(m->GetStatusFlags().IsEmpty());
    // Start times use -1 for unknown because 0 would be a value; durations simply start at 0.
    for (int t = 0; t < kStartTimeTypeCount; ++t)
        EXPECT_EQ(m->GetStartTime(TStartTimeType(t)), -1);
    for (int t = 0; t < kCalculatedDurationTypeCount; ++t)
        EXPECT_EQ(m->GetCalculatedDuration(TCalculatedDurationType(t)), 0);
}

TEST_F(PlaylistItemMetadataTest, StoredFieldsRaiseTheirDetailOnceAtTheOuterEnd)
{
    Ref<IPlaylistItemMetadata> m = NewMetadata();
    TChangeRecorder changes(m.get());
    // A new place is already pisNormal, so this write changes nothing and must stay silent.
    m->SetState(pisNormal);
    EXPECT_TRUE(changes.fChanges.empty());
    // The open update holds notifications back. Both state writes and the ID write then arrive as
    // a single change whose mask is the union 0x4 | 0x1 = 0x5.
    m->BeginUpdate();
    m->SetState(pisPlayed);
    m->SetState(pisSkipped);
    m->SetUniqueID("{A}");
    EXPECT_TRUE(changes.fChanges.empty());
    m->EndUpdate();
    // ASSERT rather than EXPECT, since indexing an empty list on the next line would be undefined.
    ASSERT_EQ(changes.fChanges.size(), 1u);
    EXPECT_EQ(changes.fChanges[0], 0x4u | 0x1u);
    m->SetFlags({ pifDummy });
    EXPECT_EQ(changes.fChanges.back(), 0x10u);
}

struct TRecalculationCase {
    const char* Name;
    // Runs inside the open update, after the remaining duration has been overwritten and put back.
    std::function<void(IPlaylistItemMetadata&)> Change;
    bool Reported;
};

void PrintTo(const TRecalculationCase& iCase, std::ostream* oStream)
{
    *oStream << iCase.Name;
}

// The fixture already derives from the test base, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second test base.
class RecalculationTest : public PlaylistItemMetadataTest,
                          public ::testing::WithParamInterface<TRecalculationCase> { };

TEST_P(RecalculationTest, ReportsOnlyDataThatMoved)
{
    Ref<IPlaylistItemMetadata> m = NewMetadata();
    // The baseline is set before the recorder is attached, so these two writes are not among the
    // recorded changes.
    m->SetCalculatedDuration(cdtRemaining, 12.0);
    m->SetStartTime(sttCalculated, 46000.5);
    TChangeRecorder changes(m.get());
    m->BeginUpdate();
    // A pass rewrites everything; only the end values count.
    m->SetCalculatedDuration(cdtRemaining, 99);
    // Going 12 to 99 and back to 12 must count as no change. Comparing each write with the one
    // before it would report a move, so the comparison has to be against the values at
    // BeginUpdate.
    m->SetCalculatedDuration(cdtRemaining, 12.0);
    GetParam().Change(*m);
    m->EndUpdate();
    if (GetParam().Reported) {
        ASSERT_EQ(changes.fChanges.size(), 1u);
        EXPECT_EQ(changes.fChanges[0], TPlaylistItemMetadata::cdRecalculated);
    } else
        EXPECT_TRUE(changes.fChanges.empty());
}

// The tolerated cases differ by rounding noise: 1e-13 on a duration of 12, and about 4.6e-9 on a
// start time of 46000.5. "StartTimeBecameKnown" moves sttExpected from its initial -1. The names
// become test name suffixes, so they must be unique and hold letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, RecalculationTest,
    ::testing::Values(TRecalculationCase { "Unchanged", [](IPlaylistItemMetadata&) {}, false },
        TRecalculationCase { "DurationWithinTolerance",
            [](IPlaylistItemMetadata& m) {
                m.SetCalculatedDuration(cdtRemaining, 12.0000000000001);
            },
            false },
        TRecalculationCase { "DurationMoved",
            [](IPlaylistItemMetadata& m) { m.SetCalculatedDuration(cdtRemaining, 12.5); }, true },
        TRecalculationCase { "StartTimeWithinTolerance",
            [](IPlaylistItemMetadata& m) { m.SetStartTime(sttCalculated, 46000.5 * (1 + 1e-13)); },
            false },
        TRecalculationCase { "StartTimeBecameKnown",
            [](IPlaylistItemMetadata& m) { m.SetStartTime(sttExpected, 46000.25); }, true },
        TRecalculationCase { "StatusFlag",
            [](IPlaylistItemMetadata& m) { m.SetStatusFlags({ pisfOverflow }); }, true }),
    [](const auto& iInfo) { return std::string(iInfo.param.Name); });

TEST_F(PlaylistItemMetadataTest, StoredFormAndTheMetadataFilter)
{
    Ref<IPlaylistItemMetadata> m = NewMetadata();
    Ref<ISXMLDocument> document = CreateXMLDoc();
    // Fields at their defaults are left out, which leaves an empty element.
    EXPECT_EQ(m->SaveAsXML(document)->GetXML(), "<Metadata/>");
    m->SetUniqueID("{6F9619FF-8B86-D011-B42D-00C04FC964FF}");
    m->SetState(pisPlayed);
    m->SetFlags({ pifDummy });
    m->SetStartTime(sttCalculated, 46000.5);
    const QString xml = m->SaveAsXML(document)->GetXML();
    EXPECT_TRUE(xml.contains("ID=\"{6F9619FF-8B86-D011-B42D-00C04FC964FF}\""));
    EXPECT_TRUE(xml.contains("State=\"Played\""));
    EXPECT_TRUE(xml.contains("Dummy"));
    // The filter removes the content, not the element: the node is still written although ID,
    // state and flags are set.
    EXPECT_EQ(m->SaveAsXML(document, pidMetadata)->GetXML(), "<Metadata/>");

    Ref<IPlaylistItemMetadata> read = NewMetadata();
    read->LoadFromXML(m->SaveAsXML(document));
    EXPECT_EQ(read->GetState(), pisPlayed);
    EXPECT_EQ(read->GetFlags(), TPlaylistItemFlags({ pifDummy }));
    EXPECT_EQ(read->GetStartTime(sttCalculated), -1); // run-time data is not stored
}

TEST_F(PlaylistItemMetadataTest, AssignCopiesStoredFieldsAndTheStartedTimeOnly)
{
    Ref<IPlaylistItemMetadata> source = NewMetadata();
    source->SetUniqueID("{B}");
    source->SetState(pisSkipped);
    source->SetStartTime(sttStarted, 46000.1);
    source->SetStartTime(sttCalculated, 46000.2);
    Ref<IPlaylistItemMetadata> target = NewMetadata();
    // The target gets its own calculated time, different from the source's 46000.2, so the last
    // check can tell a kept value from a copied one.
    target->SetStartTime(sttCalculated, 46000.9);
    target->Assign(source);
    EXPECT_EQ(target->GetUniqueID(), "{B}");
    EXPECT_EQ(target->GetState(), pisSkipped);
    EXPECT_EQ(target->GetStartTime(sttStarted), 46000.1);
    EXPECT_EQ(target->GetStartTime(sttCalculated), 46000.9);
}

} // namespace
