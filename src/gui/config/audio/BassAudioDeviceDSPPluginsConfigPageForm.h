#pragma once

// TBassAudioDeviceDSPPluginsConfigPageForm: the page "Sound Processing", also offered
// while the program runs: a tab for playback and one for recording devices, the devices
// of that kind that have a processing chain (by sort order, then by name with numbers
// compared as numbers), and the chain of the chosen device on the live list page. Saving
// writes the chain of every device of both kinds, touched or not, to the "bass" sections
// "<Playback|Recording>_<ID>_DSPPlugin<n>" the devices read when they are made. The page
// keeps the devices it found when it was made. Main thread only.

#include "gui/framework/BaseConfigPageForm.h"

#include <array>
#include <vector>

class IAudioDevice;
class QComboBox;
class QTabBar;
class TBassDSPPluginsConfigPageForm;

class TBassAudioDeviceDSPPluginsConfigPageForm : public TBaseConfigPageForm {
    Q_OBJECT
public:
    static const TConfigPageClass& Class();

    TBassAudioDeviceDSPPluginsConfigPageForm(
        QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance);
    ~TBassAudioDeviceDSPPluginsConfigPageForm() override;

    void SaveSettings() override;

    QTabBar* tcDeviceType;
    QComboBox* cbDevice;
    TBassDSPPluginsConfigPageForm* fListPage;

private:
    void TypeChanged();
    void DeviceChanged();

    // Per device type: the devices with a chain, in the order shown.
    std::array<std::vector<Ref<IAudioDevice>>, 2> fDevices;
};
