#pragma once

// TDBAdminTemplateEditForm ("Edit Hour Template", "Edit Hour Template - <name>" for a named
// one): the dialog of one hour template: the page "General" (name, description, "Perform
// auto float after scheduling", the post-processing script run from the scripts folder)
// and the page "Items" (the template's positions, TEditDBTemplateForm). OK asks for a name
// and writes the General fields into the template; the positions are edited on the
// template directly, so the caller stores the template on OK and drops it otherwise.
// Below the manager's level nothing can be changed or saved. It opens on "General" for a
// new template, on "Items" otherwise. Main thread only.

#include "gui/database/common/BaseDBAccessForm.h"

class IDBTemplate;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TEditDBTemplateForm;

class TDBAdminTemplateEditForm : public TBaseDBAccessForm {
    Q_OBJECT
public:
    TDBAdminTemplateEditForm(QWidget* iOwner, bool iIsNew, const Ref<IDBTemplate>& iTemplate,
        const QString& iStation, const Ref<IDBAccess>& iDatabase,
        const Ref<IInstanceData>& iInstance);
    ~TDBAdminTemplateEditForm() override;

    TEditDBTemplateForm* EditForm() const { return fEditForm; }
    // OK's work: false (with the message) when the name is empty.
    bool OkClick();

    QTabWidget* pcMain;
    QWidget* tsGeneral;
    QWidget* tsItems;
    QLineEdit* edName;
    QPlainTextEdit* memDescription;
    QCheckBox* cbAutoFloat;
    QLineEdit* edPostprocessingScript;
    QPushButton* btnSelectPostprocessingScript;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    Ref<IDBTemplate> fTemplate;
    QString fStation;
    bool fIsNew;
    TEditDBTemplateForm* fEditForm = nullptr;
};
