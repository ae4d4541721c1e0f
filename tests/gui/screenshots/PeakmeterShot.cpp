// The level meter for the screenshot program: a stereo meter on a real level cell of the
// audio layer, fed a 1 kHz tone at -12 dB on both channels. The right channel peaked just
// above 0 dB 900 ms before the shot, so its clipping box is still lit and its drawn level
// is still coming down from the peak. The meter runs on the shot's clock, stopped there.

#include "gui/widgets/Peakmeter.h"

#include "audio/AudioLibRoutines.h"
#include "audio/BassLevelInfo.h"

#include "core/TextRoutines.h"

#include "platform/audiolib/AudioLib.h"

#include <QFormLayout>
#include <QLabel>
#include <QWidget>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr int kFramesPerTick = kRate / 20;

// The tone channel and its meter; it takes the meter off the cell before the channel goes.
class TToneFeed : public QObject {
public:
    TToneFeed(QObject* iParent, const Ref<IInstanceData>& iInstance)
        : QObject(iParent)
        , fChannel(audiolib::CreatePushStream(
              kRate, 2, audiolib::flags::StreamDecode | audiolib::flags::SampleFloat))
        , fLevels(NewObject<TBassLevelInfo>(iInstance, fChannel, -999))
    {
    }
    ~TToneFeed() override
    {
        for (TPeakmeter* meter : fMeters)
            meter->SetLevelInfo({});
        fLevels = nullptr;
        audiolib::FreeChannel(fChannel);
    }
    Ref<ILevelInfo> Levels() const { return Ref<ILevelInfo>(fLevels.get()); }
    void Attach(TPeakmeter* iMeter)
    {
        fMeters.push_back(iMeter);
        iMeter->SetLevelInfo(Levels());
    }
    // One refresh worth of tone through the channel; iRightPeak, when above 0, is one
    // sample of the right channel in the last 10 ms window, the one the cells then hold.
    void Play(float iRightPeak)
    {
        const float amplitude = DBToFactor(-12);
        std::vector<float> block(kFramesPerTick * 2);
        for (int f = 0; f < kFramesPerTick; ++f) {
            const float v
                = amplitude * float(std::sin(2 * std::numbers::pi * 1000 * (fFrame + f) / kRate));
            block[std::size_t(f) * 2] = v;
            block[std::size_t(f) * 2 + 1] = v;
        }
        if (iRightPeak > 0)
            block[std::size_t(kFramesPerTick - 10) * 2 + 1] = iRightPeak;
        fFrame += kFramesPerTick;
        const auto bytes = static_cast<std::uint32_t>(block.size() * sizeof(float));
        audiolib::PushData(fChannel, block.data(), bytes);
        audiolib::ReadData(fChannel, block.data(), bytes);
    }

private:
    audiolib::THandle fChannel;
    Ref<TBassLevelInfo> fLevels;
    std::vector<TPeakmeter*> fMeters;
    std::int64_t fFrame = 0;
};

} // namespace

QWidget* MakePeakmeterShot(const Ref<IInstanceData>& iInstance)
{
    auto* form = new QWidget;
    form->setWindowTitle(QStringLiteral("Peak meter"));
    auto* layout = new QFormLayout(form);
    auto* meter = new TPeakmeter(form, iInstance);
    meter->setMinimumSize(300, 24);
    layout->addRow(new QLabel(QStringLiteral("Player A"), form), meter);
    auto* feed = new TToneFeed(form, iInstance);

    auto now = std::make_shared<std::int64_t>(10000);
    meter->SetTickClock([now] { return *now; });
    feed->Attach(meter);
    meter->Tick();
    // The peak, then 900 ms of the tone alone.
    for (int tick = 0; tick <= 18; ++tick) {
        feed->Play(tick == 0 ? DBToFactor(0.2f) : 0.0f);
        *now += TPeakmeter::kRefreshMs;
        meter->Tick();
    }
    form->resize(400, 60);
    return form;
}
