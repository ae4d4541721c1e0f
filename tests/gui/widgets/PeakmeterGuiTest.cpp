// The level meter control: it polls its source on its timer, paints what its state holds
// with the skin's colours of the current mode, and starts over for a new source.

#include "../WaitExpect.h"
#include "../SkinnedWidgetFixture.h"

#include "gui/widgets/Peakmeter.h"
#include "gui/framework/QtColor.h"

#include "audio/intf/AudioSourceIntf.h"
#include "core/InterfacedObject.h"

#include <QImage>
#include <QTest>

namespace {

class TSetLevels : public TInterfacedObject, public ILevelInfo {
public:
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        return QueryInterfaceOf<ILevelInfo>(this, iIID, oObject);
    }
    std::vector<float> GetLevels() override { return Levels; }
    std::vector<float> Levels;
};

class PeakmeterTest : public SkinnedWidgetTest {
protected:
    // A meter on the test's clock, 204 x 10: one bar of 97 segments and the box.
    std::unique_ptr<TPeakmeter> NewMeter(std::vector<float> iLevels)
    {
        fLevels->Levels = std::move(iLevels);
        auto meter = std::make_unique<TPeakmeter>(nullptr, fInstance.Self());
        meter->SetTickClock([this] { return fNow; });
        meter->resize(204, 10);
        meter->SetLevelInfo(Ref<ILevelInfo>(fLevels.get()));
        return meter;
    }
    void Tick(TPeakmeter& iMeter, int iCount)
    {
        for (int i = 0; i < iCount; ++i) {
            iMeter.Tick();
            fNow += 50;
        }
    }
    QColor Skin(TSkinColor iColor)
    {
        return ToQColor(SkinManager()->GetEffectiveColor(TColorConfig::Skin(iColor)));
    }

    Ref<TSetLevels> fLevels { new TSetLevels };
    std::int64_t fNow = 5000;
};

TEST_F(PeakmeterTest, PaintsTheStateInTheSkinColoursOfEachMode)
{
    auto meter = NewMeter({ 1.0f });
    Tick(*meter, 2);
    for (TSkinMode mode : { smLight, smDark }) {
        SkinManager()->SetMode(mode);
        SCOPED_TRACE(mode == smLight ? "light" : "dark");
        const QImage image = meter->grab().toImage();
        EXPECT_EQ(image.pixelColor(0, 0), Skin(scPeakmeterBackground));
        EXPECT_EQ(image.pixelColor(3, 5), Skin(scPeakmeterBackground)) << "the gap";
        EXPECT_EQ(image.pixelColor(2, 5), Skin(scPeakmeterActive)) << "the first segment";
        EXPECT_EQ(image.pixelColor(2 + 96 * 2, 5), Skin(scPeakmeterOverload)) << "the last";
        EXPECT_EQ(image.pixelColor(200, 5), Skin(scPeakmeterInactive)) << "the unlit box";
    }
    SkinManager()->SetMode(smLight);

    meter->SetMuted(true);
    EXPECT_EQ(meter->grab().toImage().pixelColor(2 + 96 * 2, 5), Skin(scPeakmeterInactive));
    meter->SetMuted(false);

    // Without a source: the empty background only.
    meter->SetLevelInfo({});
    Tick(*meter, 1);
    EXPECT_EQ(meter->grab().toImage().pixelColor(100, 5), Skin(scPeakmeterEmptyBackground));
}

TEST_F(PeakmeterTest, ANewSourceStartsOverAndTheSameSourceChangesNothing)
{
    auto meter = NewMeter({ 1.0f, 1.0f });
    Tick(*meter, 2);
    ASSERT_EQ(meter->State().ChannelInfo.size(), 2u);
    meter->SetLevelInfo(meter->LevelInfo());
    EXPECT_EQ(meter->State().ChannelInfo.size(), 2u);
    EXPECT_EQ(meter->State().ChannelInfo[0].DrawLevel, 0.0f);

    Ref<TSetLevels> other(new TSetLevels);
    other->Levels = { 0.5f };
    meter->SetLevelInfo(Ref<ILevelInfo>(other.get()));
    EXPECT_TRUE(meter->State().ChannelInfo.empty());
    Tick(*meter, 1);
    ASSERT_EQ(meter->State().ChannelInfo.size(), 1u);
    // The channel starts silent, not at the old source's 0 dB, and rises to its level.
    EXPECT_FLOAT_EQ(meter->State().ChannelInfo[0].DrawLevel, FactorToDB(0.5f));
}

// The meter's own timer polls the source, shown or not; its clock is the steady clock.
TEST_F(PeakmeterTest, ItsTimerPollsTheSource)
{
    fLevels->Levels = { 0.5f };
    TPeakmeter meter(nullptr, fInstance.Self());
    meter.SetLevelInfo(Ref<ILevelInfo>(fLevels.get()));
    ASSERT_SOON_WITHIN(
        !meter.State().ChannelInfo.empty() && meter.State().ChannelInfo[0].DrawLevel > -7.0f,
        10000);
}

TEST_F(PeakmeterTest, ResizesWithoutClipping)
{
    auto meter = NewMeter({ 1.0f, 1.0f });
    meter->SetOrientation(poVertical);
    Tick(*meter, 2);
    for (QSize size : { QSize(20, 120), QSize(30, 300), QSize(1, 1) }) {
        meter->resize(size);
        const QImage image = meter->grab().toImage();
        EXPECT_EQ(image.size(), size);
        if (size.height() > 100) {
            EXPECT_EQ(image.pixelColor(4, size.height() - 3), Skin(scPeakmeterActive))
                << "the bottom segment at " << size.height();
        }
    }
}

} // namespace
