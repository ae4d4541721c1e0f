#pragma once

// TBassNativeConfigPageForm: the configuration page "Audio Settings\DirectSound", also
// offered while the program runs: the playback and record devices of the audio layer's
// own device list, each with the sample rate, mixer buffer (playback) and driver options
// the engine opens it with, a level meter while the engine has the selected device open,
// and an information box of a playback device. It applies nothing to the running engine,
// which takes the settings at its next start. Main thread only.

#include "gui/framework/BaseConfigPageForm.h"

#include <memory>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class TAudioDeviceMeterPanel;
class TBassNativeConfigPresenter;

class TBassNativeConfigPageForm : public TBaseConfigPageForm {
    Q_OBJECT
public:
    static const TConfigPageClass& Class();

    TBassNativeConfigPageForm(QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance);
    ~TBassNativeConfigPageForm() override;

    void SaveSettings() override;
    TBassNativeConfigPresenter& Presenter() { return *fPresenter; }

    void cbPlaybackDeviceChange();
    void cbRecordDeviceChange();
    void btnPlaybackDeviceInfoClick();

    QComboBox* cbPlaybackDevice;
    QPushButton* btnPlaybackDeviceInfo;
    QLineEdit* edPlaybackDeviceSampleRate;
    QSpinBox* udPlaybackDeviceMixerBufferSize;
    QListWidget* clbPlaybackDeviceOptions;
    TAudioDeviceMeterPanel* pnlPlaybackPeakmeter;
    QComboBox* cbRecordDevice;
    QPushButton* btnRecordDeviceInfo;
    QLineEdit* edRecordDeviceSampleRate;
    QListWidget* clbRecordDeviceOptions;
    TAudioDeviceMeterPanel* pnlRecordPeakmeter;

protected:
    void FormCreate() override;

private:
    std::unique_ptr<TBassNativeConfigPresenter> fPresenter;
};
