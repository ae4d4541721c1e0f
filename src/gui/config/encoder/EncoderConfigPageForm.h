#pragma once

// TEncoderConfigPageForm: the streaming encoder's page of the control panel (it answers
// to IEncoderConfigPage, so the status screen object can open it). Tabs: "Connections",
// the running encoder's connection list itself; "Options", the encoder's options and its
// settings (sample rate, ducking level and speed, high-priority fade, silence level, and
// the region count, which the running encoder takes up only when it is made again);
// "Sound Processing", the master chain and each input's chain. Apply sets the encoder's
// options and settings inside one update; Save then writes exactly what the encoder reads
// when it is made: the connections, section "General", section "Options" and the chains.
// Without an encoder the page says so and saves nothing. Main thread only.

#include "gui/framework/BaseConfigPageForm.h"
#include "gui/framework/EncoderConfigPageIntf.h"

class IBassStreamingEncoder;
class QLabel;
class QLineEdit;
class QListWidget;
class QSpinBox;
class QTabBar;
class QTabWidget;
class TConfigObjectListConfigPageForm;
class TEncoderConnectionsConfigPageForm;

class TEncoderConfigPageForm : public TBaseConfigPageForm, public virtual IEncoderConfigPage {
    Q_OBJECT
public:
    static const TConfigPageClass& Class();

    TEncoderConfigPageForm(QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance);
    ~TEncoderConfigPageForm() override;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    void ApplySettings() override;
    void SaveSettings() override;

    QTabWidget* pcMain = nullptr;
    TEncoderConnectionsConfigPageForm* fConnections = nullptr;
    QListWidget* clbOptions = nullptr;
    QLineEdit* edSamplerate = nullptr;
    QSpinBox* udDuckLevel = nullptr;
    QSpinBox* udDuckSpeed = nullptr;
    QSpinBox* udHighPriorityFadeDuration = nullptr;
    QSpinBox* udSilenceLevel = nullptr;
    QSpinBox* udRegionCount = nullptr;
    QTabBar* tcSoundProcessing = nullptr;
    TConfigObjectListConfigPageForm* fDSPPlugins = nullptr;

private:
    void ShowChain(int iTab);

    Ref<IBassStreamingEncoder> fEncoder;
};
