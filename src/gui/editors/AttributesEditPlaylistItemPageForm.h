#pragma once

// TAttributesEditPlaylistItemPageForm: the "Attributes" page of the item properties
// dialog: the item's free attribute list in the attribute editor. Saved after the General
// page, it writes the whole list, so exactly the attributes shown are kept. Main thread.

#include "gui/editors/BaseEditPlaylistItemPageForm.h"

class TEditAttributesForm;

class TAttributesEditPlaylistItemPageForm : public TBaseEditPlaylistItemPageForm {
    Q_OBJECT
public:
    static constexpr const char* kClassID = "Attributes";
    static constexpr int kPriority = 2;
    static const TFormClass& Class();

    TAttributesEditPlaylistItemPageForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance);

    bool SupportsItem(
        const Ref<IPlaylistItem>& iItem, const Ref<IPlaylistItemMetadata>& iMetadata) override;
    TEditAttributesForm* Editor() const { return fEditAttributesForm; }

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    TEditAttributesForm* fEditAttributesForm = nullptr;
};
