// Painting a waveform image: a 10-minute item at 1,000 pixels from peaks already at hand
// (as the display has them from the analyzer's cache), with the display's options: fades,
// cue markers with captions and times, a volume envelope of eight points and the played
// part in its own colour. Meant to stay under 2 ms. One iteration is one image.

#include "support/InstanceStub.h"

#include "gui/editors/WaveformPresenter.h"
#include "gui/editors/WaveformRenderer.h"
#include "gui/editors/WaveformSkin.h"

#include "gui/framework/SkinManager.h"

#include "app/IniFileConfiguration.h"
#include "playlist/FilePlaylistItem.h"

#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

class TBenchInstance : public TInstanceStub<> {
public:
    TBenchInstance()
    {
        fConfig = TIniFileConfiguration::Create(fDir.path());
        UseConfig(fConfig.get());
    }
    QString GetRootFolder() override { return fDir.path() + QLatin1Char('/'); }
    QString GetConfigFolder() override { return fDir.path(); }
    QTemporaryDir fDir;
    Ref<TIniFileConfiguration> fConfig;
};

void BM_DrawTenMinuteWaveformAt1000px(benchmark::State& state)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "bench_gui_waveform";
    static char* argv[] = { name, nullptr };
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;

    TBenchInstance instance;
    const Ref<IInstanceData> self(&instance);
    Ref<ISkinManager> skinManager(NewObject<TSkinManager>(self));
    Ref<TFilePlaylistItem> item(NewObject<TFilePlaylistItem>(self));
    item->SetFilename(QStringLiteral("/music/ten minutes.wav"));
    item->SetDuration(600);
    item->SetCuePosition(ptCueIn, 1.5);
    item->SetCuePosition(ptFadeIn, 6);
    item->SetCuePosition(ptRamp1, 12);
    item->SetCuePosition(ptOutro, 560);
    item->SetCuePosition(ptStartNext, -20);
    item->SetCuePosition(ptFadeOut, 585);
    item->SetCuePosition(ptCueOut, 598);
    item->SetFadeDuration(8);
    for (int i = 0; i < 8; ++i)
        item->GetVolumeEnvelope()->AddPoint(60.0 * (i + 1), i % 2 ? 0 : -6);

    constexpr int kWidth = 1000;
    TSingleArray peaks(kWidth);
    for (int x = 0; x < kWidth; ++x)
        peaks[x] = static_cast<float>(0.5 + 0.4 * std::sin(x * 0.05) * std::sin(x * 0.31));
    TWaveformSkin skin;
    QImage image(kWidth, 150, QImage::Format_RGB32);
    TWaveformDrawParams params;
    params.Instance = self;
    params.PeakData = &peaks;
    params.Position = 200;
    params.Resolution = kWidth / 600.0;
    params.Item = Ref<IPlaylistItem>(item.get());
    params.SkinManager = skinManager.get();
    params.Skin = &skin;
    params.Options = DefaultWaveformOptions() | TWaveformOptions { woCurrentPositionColor };
    for (auto _ : state) {
        DrawWaveform(image, image.rect(), params);
        benchmark::DoNotOptimize(image.constBits());
    }
}

} // namespace

BENCHMARK(BM_DrawTenMinuteWaveformAt1000px)->Unit(benchmark::kMicrosecond);
