#pragma once

// TBassAudioConfigPresenter: what the audio engine's general page shows and edits, on the
// live objects: the library settings as in force now (shown in the page's units: seconds
// for the time-outs, kB for the file buffer, the remainder dropped), the engine's options
// and recording pre-buffer, the clock of the "no audio output" device and a private copy
// of the default recording format. Apply hands the values to the library and the engine;
// Save writes what the library and the engine hold afterwards (a value the library
// adjusted is stored as it holds it), so the page and the engine's start agree.
// Main thread only; raises "Module not found" without the audio module.

#include "audio/BassAudioModuleIntf.h"

#include <QStringList>

#include <utility>
#include <vector>

class IBassFileEncoderSettings;
class IInstanceData;

struct TBassAudioConfigValues {
    std::int32_t UpdatePeriod = 10; // ms, 5 to 100
    std::int32_t NetworkBuffer = 0; // ms, 0 to 32000
    std::int32_t PrebufferAmount = 0; // percent
    std::int32_t NetworkConnectionTimeout = 0; // seconds
    std::int32_t NetworkReadTimeout = 0; // seconds
    std::int32_t AsyncFileBuffer = 0; // kB
    std::int32_t DefaultRecordingPrebufferLength = 0; // ms
    std::int32_t ClockSource = 0; // index of ClockSourceCaptions
    TBassOptions Options;
};

class TBassAudioConfigPresenter {
public:
    static QStringList ClockSourceCaptions();
    static QStringList OptionCaptions();

    explicit TBassAudioConfigPresenter(const Ref<IInstanceData>& iInstance);
    ~TBassAudioConfigPresenter();

    TBassAudioConfigValues Values;
    // The copy the "..." button edits.
    const Ref<IBassFileEncoderSettings>& EncoderSettings() const { return fEncoderSettings; }
    QString EncoderSummary() const;
    // The versions of the audio layer and the loaded add-ons.
    QStringList InfoLines() const;
    // The CPU load of the output paths: a back-end's name and its load in percent with
    // two decimals ("1.25"), "n/a" for one that plays nothing in this process.
    static std::vector<std::pair<QString, QString>> CPULoads();

    void Apply();
    void Save();

private:
    Ref<IInstanceData> fInstance;
    Ref<IBassAudioModule> fModule;
    Ref<IBassFileEncoderSettings> fEncoderSettings;
};
