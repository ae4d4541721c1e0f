#pragma once

// TEditStandardAttributesForm: the list page of standard attributes: a list shown by
// SetList, with Add (the factory's standard attribute class, added once its dialog was
// confirmed), Configure, Remove and "Auto Setup..." (the commonly used attributes of
// StandardAttributeAutoSetup.h, added after a question whose default is Yes; an owner may
// hide it). The list belongs to the caller, which hands in a copy where the edits must
// wait for OK or Apply. Made with TBaseConfigPageForm::New. Main thread only.

#include "gui/framework/BaseListConfigPageForm.h"

#include "core/StandardAttributeIntf.h"

class TEditStandardAttributesForm : public TBaseListConfigPageForm {
    Q_OBJECT
public:
    static const TConfigPageClass& Class();

    TEditStandardAttributesForm(QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance,
        const TConfigPageClass* iClass = &Class());

    // The list edited and shown; none empties the page.
    void SetList(const Ref<IBaseList>& iList) override;
    const Ref<IStandardAttributeList>& AttributeList() const { return fAttributes; }
    QAction* AutoSetupAction() const { return acAutoSetup; }
    // Asks and merges the commonly used attributes into the list.
    void AutoSetup();
    void UpdateActions() override;

private:
    QAction* acAutoSetup;
    Ref<IStandardAttributeList> fAttributes;
};
