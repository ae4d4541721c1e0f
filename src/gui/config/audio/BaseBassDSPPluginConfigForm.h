#pragma once

// TBaseBassDSPPluginConfigForm: the base of the dialogs of one sound-processing plugin.
// The form edits the live plugin: "Enable (uncheck to bypass)" turns its processing off
// and on at once, so the change is heard while the form is open; Cancel puts Enabled back.
// Two meters at the bottom show the level before and after the plugin (empty while it is
// not attached). The caption is "Sound Processing Configuration - " and the plugin's class.
// Descendants add their controls to the tab "Settings" below the box (SettingsLayout) or
// tabs of their own to pcMain. Main thread only.

#include "gui/framework/BaseConfigForm.h"

class IBassDSPPlugin;
class QCheckBox;
class QLabel;
class QTabWidget;
class QVBoxLayout;
class TPeakmeter;

class TBaseBassDSPPluginConfigForm : public TBaseConfigForm {
    Q_OBJECT
public:
    static const TConfigFormClass& Class();

    TBaseBassDSPPluginConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext, const TConfigFormClass* iClass);
    ~TBaseBassDSPPluginConfigForm() override;

    // The box was clicked: the plugin's Enabled follows at once.
    virtual void cbEnabledClick();

    QTabWidget* pcMain;
    QWidget* tsSettings;
    QCheckBox* cbEnabled;
    QWidget* pnlLevelIn;
    QWidget* pnlLevelOut;
    QLabel* pnlLevelInCaption;
    QLabel* pnlLevelOutCaption;
    // Null where the instance has no skin for meters.
    TPeakmeter* fPeakmeterIn = nullptr;
    TPeakmeter* fPeakmeterOut = nullptr;

protected:
    void DoLoad() override;
    void DoCancel() override;

    Ref<IBassDSPPlugin> Plugin() const;
    QVBoxLayout* SettingsLayout() const { return fSettingsLayout; }

private:
    QVBoxLayout* fSettingsLayout;
    bool fWasEnabled = false;
};
