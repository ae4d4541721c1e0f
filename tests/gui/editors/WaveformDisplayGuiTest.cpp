// The waveform display as a widget: it renders its presenter's item and turns clicks and
// the wheel into seeks and zoom steps.

#include "../ConfigGuiFixture.h"

#include "gui/editors/WaveformDisplay.h"

#include "gui/framework/QtColor.h"
#include "gui/framework/SkinManagerIntf.h"

#include "playlist/FilePlaylistItem.h"

#include <QTest>
#include <QWheelEvent>

namespace {

// Shows a real display 500 pixels wide with an item of 100 s, so that 5 pixels stand for a second
// until the zoom changes. Seeks the presenter asks for are collected in fSeeks.
class WaveformDisplayGuiTest : public ConfigGuiTest {
protected:
    void SetUp() override
    {
        ConfigGuiTest::SetUp();
        fItem = Ref<TFilePlaylistItem>(NewObject<TFilePlaylistItem>(fInstance.Self()));
        fItem->SetFilename(QStringLiteral("/nonexistent/song.wav"));
        fItem->SetDuration(100);
        fItem->SetCuePosition(ptCueOut, 80);
        fDisplay = std::make_unique<TWaveformDisplay>(nullptr, fInstance.Self());
        // Without an analyzer no peaks are read from the file, which doesn't exist; markers and
        // mouse handling work without them.
        fDisplay->Presenter().SetAnalyzerMaker(
            [](const Ref<IPlaylistItem>&) { return Ref<IPeakAnalyzer>(); });
        fDisplay->Presenter().OnSetPosition = [this](double iSeconds) { fSeeks.append(iSeconds); };
        fDisplay->resize(500, 160);
        fDisplay->SetItem(Ref<IPlaylistItem>(fItem.get()));
        fDisplay->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fDisplay.get()));
    }

    // Members are destroyed in reverse order, so the display goes before the item and the instance
    // it uses.
    TConfigGuiInstance fInstance;
    Ref<TFilePlaylistItem> fItem;
    std::unique_ptr<TWaveformDisplay> fDisplay;
    QList<double> fSeeks;
};

TEST_F(WaveformDisplayGuiTest, ClicksSeekDragsEditAndTheWheelZooms)
{
    // grab() forces a paint, which fills the image read below.
    fDisplay->grab();
    const QImage& image = fDisplay->WaveformImage();
    ASSERT_EQ(image.width(), 500);
    const QRgb cueOut = ToQColor(CuePositionCategoryToColor(cpcCueOut)).rgb();
    EXPECT_EQ(image.pixel(400, image.height() / 2), cueOut) << "the cue-out marker at 80 s";

    // 250 pixels at 5 a second are 50 s.
    QTest::mouseClick(fDisplay.get(), Qt::LeftButton, {}, QPoint(250, 40));
    ASSERT_EQ(fSeeks.size(), 1);
    EXPECT_DOUBLE_EQ(fSeeks[0], 50);
    EXPECT_TRUE(fDisplay->hasFocus());

    // Dragging the cue-out marker out of the waveform clears it.
    QTest::mousePress(
        fDisplay.get(), Qt::LeftButton, {}, QPoint(fDisplay->Presenter().TimeToX(80), 40));
    // Built by hand so that it carries the left button as held down; y 400 lies well below the
    // widget's 160 pixels.
    QMouseEvent move(QEvent::MouseMove, QPointF(300, 400), fDisplay->mapToGlobal(QPointF(300, 400)),
        Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(fDisplay.get(), &move);
    QTest::mouseRelease(fDisplay.get(), Qt::LeftButton, {}, QPoint(300, 400));
    EXPECT_DOUBLE_EQ(fItem->GetCuePosition(ptCueOut), 0);

    // 120 is one notch of the wheel. The time under the pointer stays put: x 100 was 20 s before
    // the step and still is after it.
    QWheelEvent wheel(QPointF(100, 40), fDisplay->mapToGlobal(QPointF(100, 40)), QPoint(),
        QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(fDisplay.get(), &wheel);
    EXPECT_EQ(fDisplay->Presenter().ZoomLevel(), 2);
    EXPECT_EQ(fDisplay->Presenter().TimeToX(20), 100);
}

} // namespace
