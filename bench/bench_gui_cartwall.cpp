// The cartwall page on a real cartwall control: an 8 x 6 page of 48 carts, four of them
// playing on the manual-clock output, shown offscreen at 1200 x 700 pixels.
//
// BM_ClickToStart sends the left press of a click to an idle cart's panel, as the event
// loop delivers it, and times it up to the return of the cart player's start, which has
// called Play on the audio layer's source by then (every iteration checks the player
// plays; stopping it again is not timed). BM_RepaintPage renders the whole page, the
// background and all 48 panels with their texts and progress bars, into an image, as a
// repaint of the page does. Goals: a click under 5 ms, a repaint under 4 ms.

#include "BenchLoad.h"
#include "gui/GuiFixture.h"
#include "gui/cartwall/SampleCartwall.h"

#include "gui/cartwall/CartPlayerForm.h"
#include "gui/cartwall/CartwallItemInfo.h"
#include "gui/cartwall/CartwallPageForm.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QThread>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using cartwallsample::TSampleCartwall;

struct TSetup {
    std::unique_ptr<TSampleCartwall> fWall;
    std::unique_ptr<TCartwallPageForm> fForm;

    TSetup()
    {
        EnsureWidgetApplication();
        fWall = std::make_unique<TSampleCartwall>(8, 6, smLight);
        fWall->fCartwall->SetPadding(3);
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 8; ++c)
                fWall->AddCart(QStringLiteral("Cart %1 %2").arg(r).arg(c), c, r, 1,
                    (c % 2) ? QStringLiteral("Artist %1").arg(c) : QString());
        fWall->WaitForLoads();
        for (int i : { 3, 17, 30, 44 })
            fWall->fPage->GetPlayerControl(i)->Click();
        fWall->fDevice->PlaySeconds(2);
        fForm = std::make_unique<TCartwallPageForm>(nullptr, fWall->fSkin, fWall->fPage,
            Ref<ICartwallControl>(fWall->fCartwall), fWall->Instance());
        fForm->resize(1200, 700);
        fForm->show();
        for (int i = 0; i < 50; ++i) {
            QApplication::processEvents();
            QThread::msleep(2);
        }
    }
};

TSetup& Setup()
{
    static TSetup* sSetup = new TSetup; // freed at exit with the process
    return *sSetup;
}

void BM_ClickToStart(benchmark::State& ioState)
{
    TSetup& setup = Setup();
    TCartPlayerForm* panel = setup.fForm->ItemInfo(0).Form();
    const Ref<ICartPlayerControl> player = setup.fWall->fPage->GetPlayerControl(0);
    const QPointF point = panel->TitleRect().center();
    int failures = 0;
    for (auto _ : ioState) {
        QMouseEvent press(QEvent::MouseButtonPress, point, panel->mapToGlobal(point),
            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(panel, &press);
        ioState.PauseTiming();
        failures += player->GetState() != psPlaying;
        QMouseEvent release(QEvent::MouseButtonRelease, point, panel->mapToGlobal(point),
            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(panel, &release);
        player->Stop();
        QApplication::processEvents();
        ioState.ResumeTiming();
    }
    ioState.counters["not_started"] = failures;
    ioState.SetLabel(LoadAverageLabel());
}
BENCHMARK(BM_ClickToStart)->Unit(benchmark::kMillisecond);

void BM_RepaintPage(benchmark::State& ioState)
{
    TSetup& setup = Setup();
    QImage image(setup.fForm->size(), QImage::Format_RGB32);
    for (auto _ : ioState) {
        QPainter painter(&image);
        setup.fForm->render(&painter);
    }
    ioState.counters["carts"] = setup.fForm->Count();
    ioState.SetLabel(LoadAverageLabel());
}
BENCHMARK(BM_RepaintPage)->Unit(benchmark::kMillisecond);

} // namespace
