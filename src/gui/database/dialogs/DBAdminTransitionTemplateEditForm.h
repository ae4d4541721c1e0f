#pragma once

// TDBAdminTransitionTemplateEditForm: "Edit Transision Template", the modal dialog of one
// transition template: its name and description on "General" (shown first for a new
// template) and its rules on "Transitions" (shown first otherwise). The rules are edited
// in the template's own list; OK writes name and description back, Cancel leaves them, and
// the caller saves the template, or drops it (with the rule edits) when the dialog was
// cancelled. Main thread only.

#include "gui/database/common/BaseDBAccessForm.h"

#include "gui/widgets/LinkTo.h"

class IDBTransitionTemplate;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TEditDBTransitionRuleListForm;

class TDBAdminTransitionTemplateEditForm : public TBaseDBAccessForm {
    Q_OBJECT
public:
    TDBAdminTransitionTemplateEditForm(QWidget* iOwner, bool iIsNew,
        const Ref<IDBTransitionTemplate>& iTemplate, const Ref<IDBAccess>& iDatabase,
        const Ref<IInstanceData>& iInstance);
    ~TDBAdminTransitionTemplateEditForm() override;

    TEditDBTransitionRuleListForm* RulePage() const { return fTransitionsConfigForm; }

    QTabWidget* pcPages;
    QLineEdit* edName;
    QPlainTextEdit* memDescription;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    Ref<IDBTransitionTemplate> fTemplate;
    bool fIsNew;
    TEditDBTransitionRuleListForm* fTransitionsConfigForm = nullptr;
    QList<TLinkTo> fLinks;
};
