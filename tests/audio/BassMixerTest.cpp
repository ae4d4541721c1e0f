// The mixer objects: one activity message per transition, activity climbing from a slave
// through the logical mixer to the physical one, and the slave's teardown order.

#include "SourceTestSupport.h"

#include "audio/BassMixer.h"
#include "audio/BassMixerWithParent.h"
#include "audio/BassSlaveMixer.h"

#include "core/InterfacedObject.h"

#include "platform/audiolib/MixerLib.h"

namespace {

using namespace sourcetest;
using namespace audiolib;

// Records, when released, whether the watched mixer had already gone.
class TLockWitness : public TInterfacedObject {
public:
    explicit TLockWitness(bool& oReleasedLast, const Ref<IBassMixer>& iParent)
        : fReleasedLast(oReleasedLast)
        , fParent(iParent)
    {
    }
    ~TLockWitness() override
    {
        // By now the slave has given its report back to the parent.
        fReleasedLast = true;
        fParent->SourceAdded(0xFFFF);
        fParent->SourceRemoved(0xFFFF);
    }
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        return QueryInterfaceOf<IInterface>(this, iIID, oObject);
    }

private:
    bool& fReleasedLast;
    Ref<IBassMixer> fParent;
};

class BassMixerTest : public SourceTest {
protected:
    THandle NewStream(int iChannels)
    {
        const THandle stream = CreateMixerStream(
            48000, static_cast<std::uint32_t>(iChannels), flags::StreamDecode | flags::SampleFloat);
        fStreams.push_back(stream);
        return stream;
    }
    ~BassMixerTest() override
    {
        for (THandle stream : fStreams)
            FreeChannel(stream);
    }
    // Waits until every message posted so far has been delivered.
    void Settle()
    {
        fMessages.Observe(Ref<IObservable>(fProbe.get()));
        fProbe->Invalidate();
        ASSERT_TRUE(fMessages.WaitFor(QStringLiteral("CHANGE")));
    }
    QStringList TypesOf(const Ref<IBassMixer>& iMixer)
    {
        QStringList result;
        for (const TMessageLog::TEntry& entry : fMessages.Entries())
            if (entry.Sender == iMixer->GetObjectID())
                result << entry.Type;
        return result;
    }

    std::vector<THandle> fStreams;
    Ref<IBassMixer> fProbe { NewObject<TBassMixer>(Instance(), 0u, 1) };
};

TEST_F(BassMixerTest, ReadsTheFormatAndPostsOneMessagePerTransition)
{
    Ref<IBassMixer> mixer(NewObject<TBassMixer>(Instance(), NewStream(6), 3));
    EXPECT_EQ(mixer->GetChannelCount(), 6);
    EXPECT_EQ(mixer->GetSamplerate(), 48000);
    EXPECT_EQ(mixer->GetRegionCount(), 3);
    fMessages.Observe(Ref<IObservable>(mixer.get()));

    mixer->SourceRemoved(7); // never added: nothing
    mixer->SourceAdded(7);
    mixer->SourceAdded(8);
    mixer->SourceAdded(7); // a handle may be counted twice
    mixer->SourceRemoved(7);
    mixer->SourceRemoved(8);
    mixer->SourceRemoved(7);
    mixer->SourceRemoved(7);
    Settle();
    EXPECT_EQ(TypesOf(mixer), QStringList({ "MIXER_ACTIVE", "MIXER_INACTIVE" }));
}

TEST_F(BassMixerTest, ActivityClimbsFromASlaveToThePhysicalMixer)
{
    Ref<IBassMixer> physical(NewObject<TBassMixer>(Instance(), NewStream(6), 1));
    Ref<IBassMixer> logical(NewObject<TBassMixerWithParent>(Instance(), physical, NewStream(2), 1));
    fMessages.Observe(Ref<IObservable>(physical.get()));
    fMessages.Observe(Ref<IObservable>(logical.get()));
    bool lockReleasedLast = false;
    {
        Ref<IBassMixer> first(NewObject<TBassSlaveMixer>(
            Instance(), logical, Ref<IInterface>(new TLockWitness(lockReleasedLast, physical))));
        Ref<IBassMixer> second(NewObject<TBassSlaveMixer>(Instance(), logical, Ref<IInterface>()));
        EXPECT_EQ(first->GetChannel(), logical->GetChannel());
        first->SourceAdded(100);
        second->SourceAdded(101);
        Settle();
        EXPECT_EQ(TypesOf(physical), QStringList({ "MIXER_ACTIVE" }));
        EXPECT_EQ(TypesOf(logical), QStringList({ "MIXER_ACTIVE" }));
        second->SourceRemoved(101);
        // The first slave goes while it still counts a source: it takes its report back,
        // and only then lets the lock object go.
    }
    EXPECT_TRUE(lockReleasedLast);
    Settle();
    EXPECT_EQ(TypesOf(logical), QStringList({ "MIXER_ACTIVE", "MIXER_INACTIVE" }));
    EXPECT_EQ(TypesOf(physical),
        QStringList({ "MIXER_ACTIVE", "MIXER_INACTIVE", "MIXER_ACTIVE", "MIXER_INACTIVE" }));
}

} // namespace
