#pragma once

// TLiveFeedEditPlaylistItemPageForm: the "Live Feed" page of the item properties dialog:
// the record device the feed plays from ("Live Feed Input 1" to 16), its delay in seconds
// (in the user's number format; empty for none) and the fade-in duration. Main thread.

#include "gui/editors/LinkedEditPlaylistItemPageForm.h"

class QComboBox;
class QLineEdit;

class TLiveFeedEditPlaylistItemPageForm : public TLinkedEditPlaylistItemPageForm {
    Q_OBJECT
public:
    static constexpr const char* kClassID = "LiveFeed";
    static constexpr int kPriority = 1;
    static const TFormClass& Class();

    TLiveFeedEditPlaylistItemPageForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance);

    bool SupportsItem(
        const Ref<IPlaylistItem>& iItem, const Ref<IPlaylistItemMetadata>& iMetadata) override;
    void SetDefaultFocus() override;

    QComboBox* cbRecordDevice = nullptr;
    QLineEdit* edDelay = nullptr;
    QLineEdit* edFadeIn = nullptr;

protected:
    void DoLoad() override;
    void DoSave() override;
};
