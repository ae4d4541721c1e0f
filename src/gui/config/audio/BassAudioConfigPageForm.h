#pragma once

// TBassAudioConfigPageForm: the configuration page "Audio Settings\General", also offered
// while the program runs: the audio library's performance and network settings, the
// engine's options and default recording pre-buffer, the default recording format (edited
// in the output file format dialog on a private copy) and the clock of the "no audio
// output" device; a second tab lists the versions of the audio layer and its add-ons.
// ApplySettings hands the values to the running engine, SaveSettings writes what the
// engine holds then. Main thread only.

#include "gui/framework/BaseConfigPageForm.h"

#include <memory>

class QComboBox;
class QFormLayout;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTimer;
class TBassAudioConfigPresenter;

class TBassAudioConfigPageForm : public TBaseConfigPageForm {
    Q_OBJECT
public:
    static const TConfigPageClass& Class();

    TBassAudioConfigPageForm(QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance);
    ~TBassAudioConfigPageForm() override;

    void ApplySettings() override;
    void SaveSettings() override;
    // Opens the output file format dialog on the private copy.
    void btnSelectDefaultEncoderSettingsClick();

    TBassAudioConfigPresenter& Presenter() { return *fPresenter; }

    QSpinBox* nbBassUpdatePeriod;
    QSpinBox* nbNetworkBuffer;
    QSpinBox* nbPrebufferAmount;
    QSpinBox* nbNetworkConnectionTimeout;
    QSpinBox* nbNetworkReadTimeout;
    QSpinBox* nbAsyncFileBuffer;
    QSpinBox* nbDefaultRecordingPrebufferLength;
    QComboBox* cbNoAudioClockSource;
    QListWidget* clbOptions;
    QLineEdit* edDefaultFileEncoderSettings;
    QPushButton* btnSelectDefaultEncoderSettings;
    QListWidget* lbInfo;
    // Group "CPU Load": a label per output path, "<back-end>:" beside its load.
    QFormLayout* flCPULoad;
    QTimer* timUpdate;
    // The labels show the loads of now.
    void UpdateCPULoad();

protected:
    void FormCreate() override;

private:
    // The controls into the presenter's values.
    void ReadControls();

    std::unique_ptr<TBassAudioConfigPresenter> fPresenter;
};
