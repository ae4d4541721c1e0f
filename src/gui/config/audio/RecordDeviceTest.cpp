/*
 * Opens an input and passes its levels to a callback, holding the opened device in
 * fLastTestDevice. Each successful Acquire is matched by one Release, made by StopTest or by the
 * failure path of StartTest.
 */
#include "gui/config/audio/RecordDeviceTest.h"

#include "audio/intf/AudioSourceIntf.h"
#include "audio/BassRecordDeviceIntf.h"

#include "core/Exception.h"
#include "core/Translate.h"

TRecordDeviceTest::TRecordDeviceTest(TShowLevels iShowLevels, TShowError iShowError)
    : fShowLevels(std::move(iShowLevels))
    , fShowError(std::move(iShowError))
{
}

TRecordDeviceTest::~TRecordDeviceTest()
{
    StopTest();
}

void TRecordDeviceTest::StartTest(const Ref<IAudioDevice>& iDevice)
{
    StopTest();
    const QString id = iDevice ? iDevice->GetID() : QString();
    QString error;
    Ref<IBassRecordDevice> device = Supports<IBassRecordDevice>(iDevice);
    try {
        // Thrown to share the cleanup and error report below with a failing Acquire.
        if (!device)
            throw Exception(QStringLiteral("The device is no input of the audio engine"));
        device->Acquire();
        // Stored only after Acquire succeeds but before the levels are fetched: a failed opening
        // is not released, while a failure in the metering is.
        fLastTestDevice = device;
        if (fShowLevels)
            fShowLevels(device->GetLevelInfo());
        return;
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    if (fShowLevels)
        fShowLevels(nullptr);
    // Opened but not metered: let go of the opening too.
    if (const Ref<IBassRecordDevice> opened = std::move(fLastTestDevice))
        opened->Release();
    fLastTestDevice = nullptr;
    if (fShowError)
        fShowError(_("Error opening record device %1: %2").arg(id, error));
}

void TRecordDeviceTest::StopTest()
{
    if (!fLastTestDevice)
        return;
    if (fShowLevels)
        fShowLevels(nullptr);
    // The field is emptied before Release runs, so a second StopTest returns early and cannot
    // release twice.
    const Ref<IBassRecordDevice> device = std::move(fLastTestDevice);
    fLastTestDevice = nullptr;
    device->Release();
}
