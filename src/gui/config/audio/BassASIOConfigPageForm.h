#pragma once

// TBassASIOConfigPageForm: the configuration page "Audio Settings\ASIO", also offered
// while the program runs: the channel-level drivers of the audio layer, each with its
// sample rate, buffer size, options (among them whether the engine ignores it) and the
// channel groups of its outputs and inputs, edited as stereo pairs in the "Select
// Channels" dialog; an information box of the driver's capabilities, and input and output
// meters while the engine has the driver open. It applies nothing to the running engine,
// which takes the settings at its next start. Main thread only.

#include "gui/framework/BaseConfigPageForm.h"

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class TAudioDeviceMeterPanel;
class TBassASIOConfigPresenter;
class TEditChannelGroupsForm;
struct TASIODeviceSettings;

class TBassASIOConfigPageForm : public TBaseConfigPageForm {
    Q_OBJECT
public:
    // Shows the dialog modally; true after OK. Tests and screenshots answer in its place.
    using TChannelGroupsRunner = std::function<bool(TEditChannelGroupsForm& iForm)>;

    static const TConfigPageClass& Class();

    TBassASIOConfigPageForm(QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance);
    ~TBassASIOConfigPageForm() override;

    void SaveSettings() override;
    TBassASIOConfigPresenter& Presenter() { return *fPresenter; }
    void SetChannelGroupsRunner(TChannelGroupsRunner iRunner) { fRunner = std::move(iRunner); }

    void cbDeviceChange();
    void btnDeviceInfoClick();
    // Edits the output (or input) channel groups of the selected driver.
    void EditChannelGroups(bool iInput);

    QLabel* lblIgnored;
    QComboBox* cbDevice;
    QPushButton* btnDeviceInfo;
    QLineEdit* edDeviceSampleRate;
    QSpinBox* udDeviceBufferSize;
    QLineEdit* edOutputChannelGroups;
    QPushButton* btnOutputChannelGroupsEdit;
    QLineEdit* edInputChannelGroups;
    QPushButton* btnInputChannelGroupsEdit;
    QListWidget* clbDeviceOptions;
    QWidget* gpLevels;
    // Shown in place of the meters while the engine has not opened the driver.
    QLabel* lblLevelsNote;
    TAudioDeviceMeterPanel* pnlOutLevels;
    TAudioDeviceMeterPanel* pnlInLevels;

protected:
    void FormCreate() override;
    // The warning's red for the skin's mode.
    void DoLoadSkin() override;

private:
    TASIODeviceSettings* Selected();

    std::unique_ptr<TBassASIOConfigPresenter> fPresenter;
    TChannelGroupsRunner fRunner;
    bool fFilling = false;
};
