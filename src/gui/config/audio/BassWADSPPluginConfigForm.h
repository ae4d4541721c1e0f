#pragma once

// TBassWADSPPluginConfigForm: the dialog of a legacy DSP plugin: the Enabled box and
// "Show Plugin Configuration", which opens the plugin's own window and is enabled only
// while the plugin is loaded. A new plugin of this kind first asks for its file. Main
// thread only.

#include "gui/config/audio/BaseBassDSPPluginConfigForm.h"

class QPushButton;

class TBassWADSPPluginConfigForm : public TBaseBassDSPPluginConfigForm {
    Q_OBJECT
public:
    static const TConfigFormClass& Class();

    TBassWADSPPluginConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext);

    void cbEnabledClick() override;
    void btnConfigClick();

    QPushButton* btnConfig;
    QLabel* lblFilename;

protected:
    void DoLoad() override;

private:
    // Enabled only while the plugin is loaded.
    void UpdateConfigButton();

    std::uint32_t fDSPHandle = 0;
};
