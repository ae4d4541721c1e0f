#pragma once

// TBassVSTPluginConfigForm: the dialog of an LV2 or LADSPA plug-in. The tab "Settings"
// names the plug-in and holds its parameters, each with a slider and a number box, in
// the panel pnlVST; every change is heard at once on the running plug-in and stored at
// the next save. A plug-in whose chain is not running is run on the no-audio device
// while the form is open, so it can still be edited. A plug-in without parameters says
// "The plugin cannot be edited."; one that cannot be loaded says "Error loading plug-in."
// with the reason. A new plugin of this kind first asks which plug-in to run
// (TSelectPluginEffectForm). Main thread only.

#include "gui/config/audio/BaseBassDSPPluginConfigForm.h"

#include <vector>

class IBassMixer;
class IBassVSTPlugin;
class QDoubleSpinBox;
class QScrollArea;
class QSlider;

class TBassVSTPluginConfigForm : public TBaseBassDSPPluginConfigForm {
    Q_OBJECT
public:
    static const TConfigFormClass& Class();

    TBassVSTPluginConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext);
    ~TBassVSTPluginConfigForm() override;

    QLabel* lblPlugin;
    QScrollArea* pnlVST;
    QLabel* lblMessage;
    // One per parameter, in the plug-in's order.
    std::vector<QSlider*> fSliders;
    std::vector<QDoubleSpinBox*> fValues;

protected:
    void FormCreate() override;

private:
    Ref<IBassVSTPlugin> VSTPlugin() const;
    // Runs the plugin on the no-audio device when it does not run; false with
    // fErrorMessage when that fails.
    bool RunPlugin();
    void BuildParameters();
    void SetValue(std::size_t iIndex, double iValue);

    std::uint32_t fVSTHandle = 0;
    std::uint32_t fChannel = 0;
    bool fActivated = false;
    Ref<IBassMixer> fNoPlaybackMixer;
    QString fErrorMessage;
};
