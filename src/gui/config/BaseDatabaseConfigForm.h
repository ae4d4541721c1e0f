#pragma once

// TBaseDatabaseConfigForm ("Configure Database"): the base of the databases' forms, which
// add their pages to pcMain before its page "Advanced" (the group "Custom Caption"). A
// descendant binds its controls to the database's fields by key in fLinks; they load and
// save with the caption. Main thread only.

#include "gui/framework/BaseConfigForm.h"

#include "gui/widgets/LinkTo.h"

class QFormLayout;
class QLineEdit;
class QTabWidget;

class TBaseDatabaseConfigForm : public TBaseConfigForm {
    Q_OBJECT
public:
    // Supports IDatabase.
    static const TConfigFormClass& Class();

    TBaseDatabaseConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext,
        const TConfigFormClass* iClass = nullptr);

    QLineEdit* edCustomCaption;

protected:
    void DoLoad() override;
    void DoSave() override;
    // A new page before "Advanced", with a form layout of its own.
    QFormLayout* AddPage(const QString& iName, const QString& iCaption);
    // A group of the page iPage's layout, with a form layout of its own.
    QFormLayout* AddGroup(QFormLayout* iPage, const QString& iName, const QString& iCaption);
    // A row of iGroup: a file name (edFilename) with its button "..." (btnSelectFile), which
    // opens the file dialog "Select File" with iFilter at the name and puts the chosen file
    // in its place.
    QLineEdit* AddFileRow(QFormLayout* iGroup, const QString& iFilter);

    QTabWidget* pcMain;
    QList<TLinkTo> fLinks;
};
