#pragma once

// TStandardAttributesConfigPageForm: the page "Miscellaneous\Standard Attributes" (also
// offered while the program runs). It edits a clone of the instance's standard
// attributes; Apply hands the clone's content to the instance's list, and Save writes that
// list to "StandardAttributes.xml" in the configuration folder (where the instance reads
// it) and erases the older section "Attributes" of category "gui", which would otherwise
// be converted again. Main thread only.

#include "gui/framework/EditStandardAttributesForm.h"

class TStandardAttributesConfigPageForm : public TEditStandardAttributesForm {
    Q_OBJECT
public:
    static const TConfigPageClass& Class();

    TStandardAttributesConfigPageForm(
        QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance);

    void ApplySettings() override;
    void SaveSettings() override;

protected:
    void FormCreate() override;
};
