// The windows of the tool-window family: what they paint, when they repaint, their keys,
// their remote commands and their registration.

#include "../SkinnedWidgetFixture.h"

#include "gui/toolwindows/FixedTimeCountdownToolWindowForm.h"
#include "gui/toolwindows/HourCountdownToolWindowForm.h"
#include "gui/widgets/LEDClock.h"
#include "gui/toolwindows/LEDClockToolWindowConfigForm.h"
#include "gui/toolwindows/LEDClockToolWindowForm.h"
#include "gui/toolwindows/OnAirStatusToolWindowForm.h"
#include "gui/toolwindows/PlayerCountdownToolWindowForm.h"
#include "gui/toolwindows/StatusDisplayToolWindowForm.h"
#include "gui/toolwindows/TalkTimerToolWindowForm.h"
#include "gui/toolwindows/TextPanel.h"
#include "gui/toolwindows/TimeToolWindowForm.h"
#include "gui/toolwindows/ToolWindowClasses.h"

#include "gui/framework/ColorContrast.h"
#include "gui/framework/QtColor.h"
#include "gui/framework/ToolWindowIntf.h"

#include "support/FactoryStub.h"

#include "core/BaseMessage.h"
#include "core/ConfigIntf.h"

#include <QApplication>

#include <memory>

namespace {

TDateTime At(int iHour, int iMinute, int iSecond, int iMillisecond = 0)
{
    return EncodeDateTime(2026, 12, 19, iHour, iMinute, iSecond, iMillisecond);
}

// A clock that moves only when the test moves it.
struct TManualScreenClock {
    TDateTime Now = At(9, 5, 0);
    std::int64_t Ticks = 0;

    TScreenClock Clock()
    {
        return { [this] { return Now; }, [this] { return Ticks; } };
    }
};

// Lets the test hand a window its messages as the queue would.
template <class T> class TDelivering : public T {
public:
    using T::T;
    void Deliver(const QString& iType, const QVariantList& iData)
    {
        this->HandleMessage(TBaseMessage::New(0, iType, iData));
    }
};

void Settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

class ToolWindowsTest : public SkinnedWidgetTest {
protected:
    template <class T> std::unique_ptr<T> Make()
    {
        auto window = std::make_unique<T>(nullptr, fInstance.Self());
        return window;
    }
    TManualScreenClock fClock;
};

TEST_F(ToolWindowsTest, ClockShowsTheOffsetTimeAndKeepsTheOffsetKey)
{
    auto clock = Make<TTimeToolWindowForm>();
    clock->SetConfig(Values({ "TimeFormat=hh:nn:ss", "Offset=30" }));
    fClock.Now = At(12, 0, 0);
    clock->SetClock(fClock.Clock());
    EXPECT_EQ(clock->TextPanel()->Text(), QStringLiteral("12:00:30"));
    EXPECT_EQ(clock->GetCaption(), QStringLiteral("Date or time (hh:nn:ss)"));
    EXPECT_EQ(clock->GetConfig()->ReadInteger("Offset", 0), 30);
    clock->SetConfig(Values({ "TextFormat=%d" }));
    EXPECT_EQ(clock->TextPanel()->Text(),
        QStringLiteral("Format '%d' invalid or incompatible with argument"));
    clock->SetConfig(Values({ "TextFormat=Time: %s" }));
    EXPECT_EQ(clock->TextPanel()->Text(), QStringLiteral("Time: 12:00:00")); // Offset absent: 0
}

TEST_F(ToolWindowsTest, TalkTimerTakesItsRemoteCommands)
{
    auto timer = std::make_unique<TDelivering<TTalkTimerToolWindowForm>>(nullptr, fInstance.Self());
    timer->SetClock(fClock.Clock());
    EXPECT_EQ(timer->TextPanel()->Text(), QString());
    timer->Deliver("EXECUTE", { "talktimer START" }); // the ID matches in any case
    fClock.Ticks = 75000;
    timer->timUpdateTimer();
    EXPECT_EQ(timer->TextPanel()->Text(), QStringLiteral("1:15"));
    timer->Deliver("EXECUTE", { "TALKTIMER stop" }); // the word does not
    EXPECT_TRUE(timer->Stopwatch().Running());
    timer->Deliver("EXECUTE", { "TALKTIMER STOP" });
    EXPECT_FALSE(timer->Stopwatch().Running());
}

// A text window's preferred height is its face's font and the border on both sides.
TEST_F(ToolWindowsTest, PreferredHeightOfTheFace)
{
    auto lamp = Make<TStatusDisplayToolWindowForm>();
    lamp->SetBorderWidth(2);
    EXPECT_EQ(lamp->GetPreferredHeight(), 36);
    lamp->SetConfig(Values({ "OffFontSize=48" })); // the off face does not count
    EXPECT_EQ(lamp->GetPreferredHeight(), 36);
}

// One remote text switches only the window with that remote ID.
TEST_F(ToolWindowsTest, Lamp1OffSwitchesOnlyLamp1)
{
    using TLamp = TDelivering<TStatusDisplayToolWindowForm>;
    auto lamp1 = std::make_unique<TLamp>(nullptr, fInstance.Self());
    auto lamp2 = std::make_unique<TLamp>(nullptr, fInstance.Self());
    lamp1->SetConfig(Values({ "RemoteID=LAMP1", "OffCaption=MIC" }));
    lamp2->SetRemoteID("LAMP2");
    EXPECT_TRUE(lamp1->State());
    for (TLamp* lamp : { lamp1.get(), lamp2.get() })
        lamp->Deliver("EXECUTE", { "LAMP1 OFF" });
    EXPECT_FALSE(lamp1->State());
    EXPECT_TRUE(lamp2->State());
    EXPECT_TRUE(lamp1->OffPanel()->isVisibleTo(lamp1.get()));
    EXPECT_FALSE(lamp1->OnPanel()->isVisibleTo(lamp1.get()));
    EXPECT_EQ(lamp1->OffPanel()->Text(), QStringLiteral("MIC"));
    lamp1->Deliver("EXECUTE", { "LAMP1 on" }); // not the command ON
    EXPECT_FALSE(lamp1->State());
    lamp1->Deliver("EXECUTE", { "LAMP1 ON" });
    EXPECT_TRUE(lamp1->State());
    EXPECT_EQ(lamp1->GetCaption(), QStringLiteral("Status Display (ON)"));
}

// An instance that keeps its ON AIR mode, with the test's modules.
class TOnAirInstance : public TSkinnedInstance {
public:
    bool GetOnAir() override { return fOnAir; }
    bool fOnAir = true;
};

TEST_F(ToolWindowsTest, OnAirStatusFollowsTheInstance)
{
    TOnAirInstance instance;
    instance.SetModules(Ref<IModuleList>(fModules.get()));
    auto onAir
        = std::make_unique<TDelivering<TOnAirStatusToolWindowForm>>(nullptr, instance.Self());
    EXPECT_TRUE(onAir->State()); // at once, without a message
    EXPECT_EQ(onAir->OnPanel()->Text(), QStringLiteral("ON AIR"));
    instance.fOnAir = false;
    onAir->Deliver("INSTANCE_ONAIRCHANGE", { false, 0 });
    EXPECT_FALSE(onAir->State());
    EXPECT_EQ(onAir->OffPanel()->Text(), QStringLiteral("OFF AIR"));
    const Ref<IConfigValues> config = onAir->GetConfig();
    EXPECT_EQ(config->ReadString("OnAirCaption", ""), QStringLiteral("ON AIR"));
    EXPECT_EQ(config->ReadString("OffAirCaption", ""), QStringLiteral("OFF AIR"));
    onAir.reset();
    instance.SetModules({});
}

// The unlit lamp's default red text reads on the window colour in both modes; a colour the
// station chose stays as it is.
TEST_F(ToolWindowsTest, UnlitLampTextReadsInBothModes)
{
    TOnAirInstance instance;
    instance.SetModules(Ref<IModuleList>(fModules.get()));
    instance.fOnAir = false;
    QColor backgrounds[2];
    for (const TSkinMode mode : { smLight, smDark }) {
        SkinManager()->SetMode(mode);
        TDelivering<TOnAirStatusToolWindowForm> onAir(nullptr, instance.Self());
        const TTextPanel* off = onAir.OffPanel();
        backgrounds[mode == smDark] = off->BackgroundColor();
        EXPECT_GE(ContrastRatio(off->FontColor(), off->BackgroundColor()), 4.5)
            << static_cast<int>(mode) << " " << off->FontColor().name().toStdString() << " on "
            << off->BackgroundColor().name().toStdString();
        if (mode == smDark) {
            onAir.SetOffColors(TColorConfig::Style(0), TColorConfig::Fixed(0x0000C0)); // dark red
            EXPECT_EQ(onAir.OffPanel()->FontColor(), QColor(0xC0, 0, 0));
        }
    }
    EXPECT_NE(backgrounds[0], backgrounds[1]); // both modes were seen
    SkinManager()->SetMode(smLight);
    instance.SetModules({});
}

// Pixel probes of a 300 x 200 clock at 09:05:00: hour marks on radius 90, the one second
// dot at the top of radius 85, dots 5 pixels wide, the first digit's top row.
TEST_F(ToolWindowsTest, LEDClockPixelProbes)
{
    TLEDClock clock(nullptr, fInstance.Self(), SkinManager());
    const QRgb red = qRgb(255, 0, 0);
    const QRgb black = qRgb(0, 0, 0);
    const QImage start = clock.Render(300, 200, At(9, 5, 0));
    struct TProbe {
        int X, Y;
        QRgb Color;
    };
    const TProbe probes[] = {
        { 239, 99, red }, // hour mark at 3 o'clock: (150 + 90 - 2.5, 100 - 2.5) + 2
        { 244, 99, black }, // just past its 5 pixels
        { 149, 189, red }, // at 6 o'clock
        { 149, 14, red }, // the second dot at the top, radius 85
        { 158, 14, black }, // the next second's dot, not lit yet
        { 149, 9, red }, // the hour mark at the top, radius 90: rows 7 to 11
        { 149, 4, black }, // above it
        { 85, 75, red }, // the hour's tens (0): its top row starts at x 83, y 73
    };
    for (const TProbe& p : probes)
        EXPECT_EQ(start.pixel(p.X, p.Y), p.Color) << p.X << "," << p.Y;
    const QImage full = clock.Render(300, 200, At(9, 5, 59));
    EXPECT_EQ(full.pixel(158, 14), red);
}

// The clock follows a predefined colour in both modes, a colour pair per mode.
TEST_F(ToolWindowsTest, LEDClockColoursFollowTheMode)
{
    auto window = Make<TLEDClockToolWindowForm>();
    window->SetConfig(Values({ "DotColor=Green", "BackgroundColor=" }));
    const TColorConfig pair = TColorConfig::Pair(0x000000, 0xFFFFFF);
    SkinManager()->SetMode(smLight);
    const QRgb green
        = ToQColor(SkinManager()->GetEffectiveColor(TColorConfig::Predefined(pcGreen))).rgb();
    window->LEDClock()->SetBackgroundColor(pair);
    for (TSkinMode mode : { smLight, smDark }) {
        SkinManager()->SetMode(mode);
        const QImage image = window->LEDClock()->Render(300, 200, At(9, 5, 0));
        EXPECT_EQ(image.pixel(239, 99), green);
        EXPECT_EQ(image.pixel(10, 10), mode == smLight ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    }
    EXPECT_EQ(window->GetConfig()->ReadString("DotColor", ""), QStringLiteral("Green"));
    EXPECT_EQ(window->GetPreferredHeight(), 150);
}

// The dialog's preview shows the window's colours and a chosen colour at once; Save gives
// both to the window's clock.
TEST_F(ToolWindowsTest, LEDClockDialogPreviewsAndSaves)
{
    auto window = Make<TLEDClockToolWindowForm>();
    window->SetConfig(Values({ "DotColor=Green" }));
    std::unique_ptr<TLEDClockToolWindowConfigForm> dialog(
        TBaseConfigForm::New<TLEDClockToolWindowConfigForm>(
            nullptr, window.get(), fInstance.Self()));
    EXPECT_EQ(dialog->Preview()->DotColor(), TColorConfig::Predefined(pcGreen));
    dialog->show();
    Settle();
    const std::int64_t painted = dialog->Preview()->PaintCount();
    dialog->SetPreviewDotColor(QColor(0, 0, 255));
    EXPECT_TRUE(testsupport::WaitFor([&] {
        QApplication::processEvents();
        return dialog->Preview()->PaintCount() > painted;
    }));
    EXPECT_EQ(window->LEDClock()->DotColor(), TColorConfig::Predefined(pcGreen));
    dialog->Save();
    EXPECT_EQ(window->LEDClock()->DotColor(), TColorConfig::Fixed(RGBColor(0, 0, 255)));
    EXPECT_EQ(window->GetConfig()->ReadString("DotColor", ""),
        TColorConfig::Fixed(RGBColor(0, 0, 255)).ToString());
}

// Five ticks a second, one paint a second; a countdown ticking ten times a second paints
// only when its text changes.
TEST_F(ToolWindowsTest, RepaintsOncePerVisibleChange)
{
    auto led = Make<TLEDClockToolWindowForm>();
    led->resize(300, 200);
    led->LEDClock()->SetClock(fClock.Clock());
    auto countdown = Make<THourCountdownToolWindowForm>();
    countdown->SetClock(fClock.Clock());
    led->show();
    countdown->show();
    Settle();
    const std::int64_t ledStart = led->LEDClock()->PaintCount();
    const std::int64_t textStart = countdown->TextPanel()->PaintCount();
    ASSERT_GT(ledStart, 0);
    ASSERT_GT(textStart, 0);
    for (int second = 1; second <= 3; ++second) {
        for (int tick = 0; tick < 10; ++tick) {
            fClock.Now = At(9, 5, 0) + (second + tick * 0.09) / kSecondsPerDay;
            led->LEDClock()->Timer();
            countdown->timUpdateTimer();
            Settle();
        }
    }
    EXPECT_EQ(led->LEDClock()->PaintCount() - ledStart, 3);
    EXPECT_EQ(countdown->TextPanel()->PaintCount() - textStart, 3);
}

TEST_F(ToolWindowsTest, CountdownsWithoutAnEngine)
{
    auto fixed = Make<TFixedTimeCountdownToolWindowForm>();
    fixed->SetActive(true);
    fixed->show();
    fixed->timUpdateTimer();
    EXPECT_EQ(fixed->TextPanel()->Text(), QStringLiteral("----"));
    EXPECT_TRUE(fixed->isVisible());
    fixed->SetAutoHide(true);
    fixed->timUpdateTimer();
    EXPECT_FALSE(fixed->isVisible());

    auto players = Make<TPlayerCountdownToolWindowForm>();
    players->SetConfig(Values({ "CountdownType=EOF" }));
    EXPECT_EQ(players->CountdownType(), pctEOF);
    EXPECT_EQ(players->CountdownOptions(), TPlayerCountdownOptions {}); // absent keys: off
    EXPECT_EQ(players->TextPanel()->Text(), QString());
    EXPECT_EQ(players->GetCaption(), QStringLiteral("Player countdown (EOF warning)"));
}

// The family's classes reach the factory under the kind IToolWindow with their IDs.
TEST_F(ToolWindowsTest, RegistersItsScreenObjects)
{
    TFactoryStub factory;
    RegisterToolWindowClasses(factory);
    QStringList ids;
    for (const Ref<IFactoryClass>& c : factory.GetClasses(IToolWindow::IID))
        ids.append(c->GetClassID());
    EXPECT_EQ(ids,
        QStringList({ "Time", "LEDClock", "HourCountdown", "PlayerCountdown", "CommentViewer",
            "OnAirStatus", "OnAirSwitch", "Button", "ExtendedButton", "StaticText", "StatusDisplay",
            "Image", "PFLPlayer", "TalkTimer", "NextEvent", "EventCountdown",
            "FixedTimeCountdown", "MixEditor" }));
    EXPECT_TRUE(TTalkTimerToolWindowForm::Class().Capabilities().Contains(twcExecuteCommand));
    EXPECT_TRUE(TPlayerCountdownToolWindowForm::Class().Capabilities().Contains(twcAutoHide));
}

} // namespace
