#pragma once

// TRecordDeviceTest: the level meter of the record device selection: the highlighted
// input is opened (counted, so an input other users hold stays theirs) and its levels go
// to the meter through iShowLevels until the test stops. An input that cannot be opened
// clears the meter and says "Error opening record device %s: %s" through iShowError; the
// dialog stays usable. Main thread only.

#include "gui/config/audio/SelectAudioDevicePresenter.h"

#include <functional>

class IBassRecordDevice;
class ILevelInfo;

class TRecordDeviceTest : public IAudioDeviceTest {
public:
    using TShowLevels = std::function<void(const Ref<ILevelInfo>& iLevels)>;
    using TShowError = std::function<void(const QString& iText)>;

    TRecordDeviceTest(TShowLevels iShowLevels, TShowError iShowError);
    ~TRecordDeviceTest() override;

    void StartTest(const Ref<IAudioDevice>& iDevice) override;
    void StopTest() override;

    // The input open for metering, or null.
    const Ref<IBassRecordDevice>& Device() const { return fLastTestDevice; }

private:
    TShowLevels fShowLevels;
    TShowError fShowError;
    Ref<IBassRecordDevice> fLastTestDevice;
};
