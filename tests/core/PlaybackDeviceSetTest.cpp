/*
 * Checks equality, locker lookup and clearing for a set that holds a main device and one device
 * per region. One test carries two sets through all steps, so their order matters: b starts as a
 * copy of a and then differs only in region 255, while a stays full until it is cleared at the
 * end.
 */
#include "audio/intf/PlaybackDeviceSet.h"

#include "core/Exception.h"
#include "core/RefCountedImpl.h"
#include "support/PlaybackDeviceStub.h"

#include <gtest/gtest.h>

namespace {

class TStandInLocker : public TRefCountedImpl<IInterface> { };

class TStandInDevice : public TNoSourcesDevice<TRefCountedImpl<IPlaybackDevice>> {
public:
    // Each device makes its own locker, so comparing locker pointers tells which device they came
    // from.
    TStandInDevice()
        : fLocker(new TStandInLocker())
    {
    }
    Ref<IInterface> GetLocker() override { return fLocker; }
    bool IsMuted() override { return false; }
    QString GetID() override { return QStringLiteral("TEST"); }
    Ref<IInterface> fLocker;
};

TEST(PlaybackDeviceSet, EqualsClearAndLockers)
{
    Ref<IPlaybackDevice> main(new TStandInDevice()), other(new TStandInDevice());
    TPlaybackDeviceSet a;
    a.Device = main;
    for (int r = 1; r <= MAX_REGION; ++r)
        a.RegionDevices[r] = main;
    TPlaybackDeviceSet b = a;
    EXPECT_TRUE(PlaybackDeviceSetEquals(a, b));
    b.RegionDevices[255] = other;
    EXPECT_FALSE(PlaybackDeviceSetEquals(a, b));
    // The missing device also sets up the exception expected below.
    b.RegionDevices[255] = nullptr;
    EXPECT_FALSE(PlaybackDeviceSetEquals(a, b));

    const auto lockers = PlaybackDeviceSetGetLockers(a);
    // Index 0 holds the main device's locker.
    EXPECT_EQ(lockers[0].get(), main->GetLocker().get());
    EXPECT_EQ(lockers[255].get(), main->GetLocker().get());
    try {
        PlaybackDeviceSetGetLockers(b);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message().toStdString(), "No playback device for region 255");
    }

    PlaybackDeviceSetClear(a);
    EXPECT_FALSE(a.Device);
    EXPECT_TRUE(PlaybackDeviceSetEquals(a, TPlaybackDeviceSet()));
}

} // namespace
