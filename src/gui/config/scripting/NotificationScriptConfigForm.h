#pragma once

// TNotificationScriptConfigForm: the dialog of one background script: its file (an edit
// field and a "..." button that opens the file dialog there) and its options, one ticked
// line per option. A new background script is added only once a file is picked for it.
// Main thread only.

#include "gui/framework/BaseConfigForm.h"

class QLineEdit;
class QListWidget;
class QToolButton;

class TNotificationScriptConfigForm : public TBaseConfigForm {
    Q_OBJECT
public:
    // Supports INotificationScript.
    static const TConfigFormClass& Class();

    TNotificationScriptConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext);
    ~TNotificationScriptConfigForm() override;

    QLineEdit* edFilename;
    QToolButton* btnBrowse;
    QListWidget* clbOptions;

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    void Browse();
};
