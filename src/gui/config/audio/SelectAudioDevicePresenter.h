#pragma once

// TSelectAudioDevicePresenter: what the device selection dialogs show and do. It offers
// the devices of a device list whose class is not blocked (exact comparison), sorted by
// their sort order and then naturally by name ("Device 2" before "Device 10"), behind a
// first entry "Not set (use default)" that stands for the empty identifier. The entry of
// the preselected identifier is selected, else the first.
//
// The Test box runs at most one test at a time through an IAudioDeviceTest: a change of
// the highlighted entry stops the running test before the next starts; the first entry
// starts none. The box's state outlives the dialog for the rest of the run, and a dialog
// that opens with it checked tests the preselected device at once. Main thread only.

#include "audio/intf/AudioDeviceIntf.h"

#include <QString>
#include <QStringList>

#include <vector>

// One test of a highlighted device: a tone on an output, a level meter on an input.
class IAudioDeviceTest {
public:
    virtual ~IAudioDeviceTest() = default;
    virtual void StartTest(const Ref<IAudioDevice>& iDevice) = 0;
    virtual void StopTest() = 0;
};

class TSelectAudioDevicePresenter {
public:
    // The Test box's state from one dialog to the next (not stored).
    static bool& SelectDeviceTestEnabled();

    TSelectAudioDevicePresenter(const QStringList& iBlockClasses, const QString& iSelectedDeviceID,
        const Ref<IAudioDeviceList>& iDeviceList);

    // "Not set (use default)", then the devices' names.
    QStringList Entries() const;
    // The entry to select first.
    int InitialIndex() const { return fInitialIndex; }
    // The identifier an entry stands for: empty for the first entry or none (-1).
    QString SelectedID(int iIndex) const;
    const std::vector<Ref<IAudioDevice>>& Devices() const { return fDevices; }

    // The tests; iTest may be null (no test).
    void SetTest(IAudioDeviceTest* iTest) { fTest = iTest; }
    bool TestChecked() const { return fTestChecked; }
    void Shown(int iIndex);
    void Highlighted(int iIndex);
    void TestToggled(bool iChecked, int iIndex);
    // Stops the test and keeps the box's state for the next dialog.
    void Closed();

private:
    void Start(int iIndex);
    void Stop();

    std::vector<Ref<IAudioDevice>> fDevices;
    int fInitialIndex = 0;
    bool fTestChecked = false;
    IAudioDeviceTest* fTest = nullptr;
};
