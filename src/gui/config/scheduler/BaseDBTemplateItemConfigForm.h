#pragma once

// TBaseDBTemplateItemConfigForm ("Edit Template Item"): the base of the dialogs of the
// positions of an hour template. The caller's edit context is a TEditDBTemplateData: the
// database the template belongs to and the station being edited. A descendant adds its
// controls to the page "General" (tsGeneral) and loads and saves them in DoLoad and
// DoSave after the base step. The settings every position shares (timing, opener and
// closer, options, restrictions) are not edited here yet. Main thread only.

#include "gui/framework/BaseConfigForm.h"

#include <QString>

class IDBAccess;
class QFormLayout;
class QTabWidget;

// What the hour template's page hands the dialog of one of its positions.
struct TEditDBTemplateData {
    Ref<IDBAccess> Database;
    QString Station;
};

class TBaseDBTemplateItemConfigForm : public TBaseConfigForm {
    Q_OBJECT
public:
    // Supports IDBTemplateItem.
    static const TConfigFormClass& Class();

    // iContext: a TEditDBTemplateData, or null for none.
    TBaseDBTemplateItemConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext,
        const TConfigFormClass* iClass = nullptr);
    ~TBaseDBTemplateItemConfigForm() override;

protected:
    // A group of the page "General", with a form layout of its own.
    QFormLayout* AddGeneralGroup(const QString& iName, const QString& iCaption);

    TEditDBTemplateData fEditData;
    Ref<IDBAccess> fDBAccess;
    QTabWidget* pcMain;
    QWidget* tsGeneral;

private:
    QFormLayout* fGeneral;
};
