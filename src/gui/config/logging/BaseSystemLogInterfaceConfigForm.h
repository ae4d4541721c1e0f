#pragma once

// TBaseSystemLogInterfaceConfigForm ("Configure System Log"): the form of every system-log
// destination that has none of its own, and the base of the others, which put their tab
// in front. Tab "Categories": the kinds of events the destination passes on. Main thread
// only.

#include "gui/framework/BaseConfigForm.h"

#include "gui/widgets/LinkTo.h"

class QFormLayout;
class QListWidget;
class QTabWidget;

class TBaseSystemLogInterfaceConfigForm : public TBaseConfigForm {
    Q_OBJECT
public:
    // Supports ISystemLogInterface.
    static const TConfigFormClass& Class();

    TBaseSystemLogInterfaceConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext,
        const TConfigFormClass* iClass = nullptr);

    QTabWidget* pcMain;
    QListWidget* clbCategories;

protected:
    void DoLoad() override;
    void DoSave() override;

    // A tab of captioned rows put first and shown first.
    QFormLayout* AddSettingsTab(const QString& iCaption, const char* iName);
    void Bind(QWidget* iControl, const QString& iKey);

private:
    QList<TLinkTo> fLinks;
};
