#pragma once

// TStreamEditPlaylistItemPageForm: the "Stream" page of the item properties dialog: the
// stream's URL, the reconnect timeout after a lost connection (0 to 100 seconds, 0 retries
// forever) and the fade-in duration. Main thread.

#include "gui/editors/LinkedEditPlaylistItemPageForm.h"

class QLineEdit;
class QSpinBox;

class TStreamEditPlaylistItemPageForm : public TLinkedEditPlaylistItemPageForm {
    Q_OBJECT
public:
    static constexpr const char* kClassID = "Stream";
    static constexpr int kPriority = 1;
    static const TFormClass& Class();

    TStreamEditPlaylistItemPageForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance);

    bool SupportsItem(
        const Ref<IPlaylistItem>& iItem, const Ref<IPlaylistItemMetadata>& iMetadata) override;
    void SetDefaultFocus() override;

    QLineEdit* edURL = nullptr;
    QSpinBox* udTimeout = nullptr;
    QLineEdit* edFadeIn = nullptr;
};
