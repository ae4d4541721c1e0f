#pragma once

// TBassWASAPIConfigPageForm: the configuration page "Audio Settings\WASAPI", also offered
// while the program runs: the enabled endpoints of the sound server on two tabs (playback
// and record), each with shared or exclusive mode, the exclusive sample rate and channel
// count, buffer size, update period and two driver options, and a level meter while the
// engine has the endpoint open. Switching tabs or endpoints keeps every edit. It applies
// nothing to the running engine, which takes the settings at its next start. Main thread
// only.

#include "gui/framework/BaseConfigPageForm.h"

#include <memory>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabBar;
class TAudioDeviceMeterPanel;
class TBassWASAPIConfigPresenter;
struct TWASAPIDeviceSettings;

class TBassWASAPIConfigPageForm : public TBaseConfigPageForm {
    Q_OBJECT
public:
    static const TConfigPageClass& Class();

    TBassWASAPIConfigPageForm(QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance);
    ~TBassWASAPIConfigPageForm() override;

    void SaveSettings() override;
    TBassWASAPIConfigPresenter& Presenter() { return *fPresenter; }

    void tcMainChange();
    void cbDeviceChange();
    void rbModeSharedClick();

    QTabBar* tcMain;
    QComboBox* cbDevice;
    QPushButton* btnDeviceInfo;
    QRadioButton* rbModeShared;
    QRadioButton* rbModeExclusive;
    QLineEdit* edSampleRate;
    QSpinBox* udChannels;
    QSpinBox* udBufferSize;
    QSpinBox* udUpdatePeriod;
    QListWidget* clbOptions;
    TAudioDeviceMeterPanel* pnlPeakmeter;

protected:
    void FormCreate() override;

private:
    // The selected endpoint of the current tab, or null.
    TWASAPIDeviceSettings* Selected();

    std::unique_ptr<TBassWASAPIConfigPresenter> fPresenter;
    bool fFilling = false;
};
