#pragma once

// TMixerActionConfigForm: the form of the actions that mute or unmute a sound card's mixer
// line: the card, the control (destination) on it, and the line: "(All channels)" for the
// control's own switch (stored as source -1) or one of the card's controls. The lists come
// from the system's mixers; while a stored card or control is not present (a machine
// without that hardware), saving keeps the stored numbers instead of clearing them. Main
// thread only.

#include "gui/framework/BaseActionConfigForm.h"

#include <functional>
#include <string>
#include <vector>

class TMixerActionConfigForm : public TBaseActionConfigForm {
    Q_OBJECT
public:
    // Supports IBaseMixerAction.
    static const TConfigFormClass& Class();

    TMixerActionConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext);

    QComboBox* cbDevice;
    QComboBox* cbDestination;
    QComboBox* cbSource;

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    // Refills the controls of the chosen card and chooses iDestination (the last one when
    // past the end), then the lines with iSource.
    void ShowDestinations(int iDestination, int iSource);
    void ShowSources(int iSource);

    std::vector<std::string> fControls;
};
