#pragma once

// TAutoHookContainerEditPlaylistItemPageForm: the "Hook Container" page for automatic hook
// containers: how many of the next songs the container hooks (0 to 100). Main thread.

#include "gui/editors/BaseEditPlaylistItemPageForm.h"

class QSpinBox;

class TAutoHookContainerEditPlaylistItemPageForm : public TBaseEditPlaylistItemPageForm {
    Q_OBJECT
public:
    static constexpr const char* kClassID = "AutoHookContainer";
    static constexpr int kPriority = 1;
    static const TFormClass& Class();

    TAutoHookContainerEditPlaylistItemPageForm(
        QWidget* iOwner, const Ref<IInstanceData>& iInstance);

    bool SupportsItem(
        const Ref<IPlaylistItem>& iItem, const Ref<IPlaylistItemMetadata>& iMetadata) override;
    QSpinBox* CountBox() const { return udCount; }

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    QSpinBox* udCount = nullptr;
};
