#pragma once

// TLinkedActionConfigForm: the base of the action forms whose settings are plain fields of
// the action: each control on the form's first tab is bound to a field by its key, filled
// when the form loads and written back on OK or Apply, after the common options. Main
// thread only.

#include "gui/framework/BaseActionConfigForm.h"

#include "gui/widgets/LinkTo.h"

#include <functional>

class QFormLayout;

class TLinkedActionConfigForm : public TBaseActionConfigForm {
    Q_OBJECT
public:
    TLinkedActionConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext, const TConfigFormClass* iClass,
        const QString& iTabCaption);

protected:
    void DoLoad() override;
    void DoSave() override;
    // Binds iControl to the field iKey and shows it (or iRow holding it) on the first tab
    // in a row captioned iCaption.
    void AddBoundRow(
        const QString& iCaption, QWidget* iControl, const QString& iKey, QWidget* iRow = nullptr);
    // A row of iControl with a "..." button beside it that runs iBrowse.
    QWidget* BrowseRow(QWidget* iControl, const std::function<void()>& iBrowse);

    QWidget* tsGeneral;
    QFormLayout* loGeneral;
    QList<TLinkTo> fLinks;
};
