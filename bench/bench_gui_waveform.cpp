// Painting a waveform image: a 10-minute item at 1,000 pixels from cached peak data, with
// the display's options: fades, cue markers with captions and times, a volume envelope of
// eight points and the played part in its own colour. Meant to stay under 2 ms.
// - BM_DrawTenMinuteWaveformAt1000px: the drawing alone, from peaks at hand; one image
//   per iteration.
// - BM_ZoomStepFromCachedPeaks: what the display does for a zoom step: the presenter asks
//   the item's real analyzer (whose peak block comes from the cache, so nothing is decoded)
//   for the visible columns, then the image is drawn; one step per iteration, between a
//   view of the whole item and a quarter of it.

#include "core/InstanceDataIntf.h"
#include "gui/GuiFixture.h"

#include "gui/editors/WaveformPresenter.h"
#include "gui/editors/WaveformRenderer.h"
#include "gui/editors/WaveformSkin.h"

#include "gui/framework/CoreGUIModule.h"
#include "gui/framework/SkinManagerIntf.h"

#include "app/ModuleList.h"
#include "audio/BassPeakAnalyzer.h"
#include "playlist/FilePlaylistItem.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

constexpr int kWidth = 1000;
constexpr double kSeconds = 600;

struct TSetup {
    TGuiInstance fInstance;
    Ref<ICoreGUIModule> fModule;
    Ref<TModuleList> fModuleList;
    Ref<TFilePlaylistItem> fItem;
    TWaveformSkin fSkin;
    QImage fImage { kWidth, 150, QImage::Format_RGB32 };

    TSetup()
    {
        EnsureWidgetApplication();
        fModule = Ref<ICoreGUIModule>(NewObject<TCoreGUIModule>(fInstance.Self()));
        fModuleList = Ref<TModuleList>(new TModuleList);
        fModuleList->Add(Ref<IModule>(fModule.get()));
        fInstance.SetModules(Ref<IModuleList>(fModuleList.get()));
        fModule->Initialize();

        fItem = Ref<TFilePlaylistItem>(NewObject<TFilePlaylistItem>(fInstance.Self()));
        fItem->SetFilename(QStringLiteral("/music/ten minutes.wav"));
        fItem->SetDuration(kSeconds);
        fItem->SetCuePosition(ptCueIn, 1.5);
        fItem->SetCuePosition(ptFadeIn, 6);
        fItem->SetCuePosition(ptRamp1, 12);
        fItem->SetCuePosition(ptOutro, 560);
        fItem->SetCuePosition(ptStartNext, -20);
        fItem->SetCuePosition(ptFadeOut, 585);
        fItem->SetCuePosition(ptCueOut, 598);
        fItem->SetFadeDuration(8);
        for (int i = 0; i < 8; ++i)
            fItem->GetVolumeEnvelope()->AddPoint(60.0 * (i + 1), i % 2 ? 0 : -6);
    }
    ~TSetup()
    {
        fItem = nullptr;
        fModule->Finalize();
        fInstance.SetModules({});
    }
    void Draw(const TSingleArray& iPeaks, double iResolution, double iOffset)
    {
        TWaveformDrawParams params;
        params.Instance = fInstance.Self();
        params.PeakData = &iPeaks;
        params.Position = 200;
        params.Resolution = iResolution;
        params.DrawOffset = iOffset;
        params.Item = Ref<IPlaylistItem>(fItem.get());
        params.SkinManager = fModule->GetSkinManager().get();
        params.Skin = &fSkin;
        params.Options = DefaultWaveformOptions() | TWaveformOptions { woCurrentPositionColor };
        DrawWaveform(fImage, fImage.rect(), params);
        benchmark::DoNotOptimize(fImage.constBits());
    }
};

// A block of peaks as the analyzer stores them: loud and quiet passages.
TPeakData Block()
{
    TPeakData block {};
    for (int i = 0; i < kPeakDataFloats; ++i)
        block[i] = static_cast<float>(0.5 + 0.4 * std::sin(i * 0.013) * std::sin(i * 0.071));
    return block;
}

void BM_DrawTenMinuteWaveformAt1000px(benchmark::State& state)
{
    TSetup setup;
    TSingleArray peaks(kWidth);
    const TPeakData block = Block();
    for (int x = 0; x < kWidth; ++x)
        peaks[x] = block[x * 4];
    for (auto _ : state)
        setup.Draw(peaks, kWidth / kSeconds, 0);
}

void BM_ZoomStepFromCachedPeaks(benchmark::State& state)
{
    TSetup setup;
    Ref<TBassPeakAnalyzer> analyzer(NewObject<TBassPeakAnalyzer>(setup.fInstance.Self()));
    analyzer->Initialize(Ref<IPlaylistItem>(setup.fItem.get()));
    // The whole file's level, as the cache hands it over.
    analyzer->SetCacheData(0, 0, Block());
    TWaveformPresenter presenter(setup.fInstance.Self());
    presenter.SetAnalyzerMaker(
        [&](const Ref<IPlaylistItem>&) { return Ref<IPeakAnalyzer>(analyzer.get()); });
    presenter.SetLayout(kWidth, 170, 0, 20);
    presenter.SetItem(Ref<IPlaylistItem>(setup.fItem.get()));
    bool zoomed = false;
    std::int64_t incomplete = 0;
    for (auto _ : state) {
        if (zoomed)
            presenter.ZoomOutFull();
        else
            presenter.ZoomTo(kSeconds / 4, 300);
        zoomed = !zoomed;
        presenter.UpdateData();
        incomplete += presenter.IncompleteData() ? 1 : 0;
        setup.Draw(presenter.PeakData(), presenter.Resolution(), presenter.OffsetTime());
    }
    state.counters["incomplete"] = static_cast<double>(incomplete);
    if (incomplete != 0)
        state.SkipWithError("peaks were missing from the cache");
}

} // namespace

BENCHMARK(BM_DrawTenMinuteWaveformAt1000px)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ZoomStepFromCachedPeaks)->Unit(benchmark::kMicrosecond);
