#pragma once

// TCartwallPageEditPlaylistItemPageForm: the "Cartwall Page" page of the item properties
// dialog, shown only for an item that names a cartwall page file: the file's name, typed
// or chosen in an open dialog. Main thread.

#include "gui/editors/BaseEditPlaylistItemPageForm.h"

class QLineEdit;
class QToolButton;

class TCartwallPageEditPlaylistItemPageForm : public TBaseEditPlaylistItemPageForm {
    Q_OBJECT
public:
    static constexpr const char* kClassID = "CartwallPage";
    static constexpr int kPriority = 1;
    static const TFormClass& Class();

    TCartwallPageEditPlaylistItemPageForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance);

    bool SupportsItem(
        const Ref<IPlaylistItem>& iItem, const Ref<IPlaylistItemMetadata>& iMetadata) override;
    // The open dialog, starting at the box's text; OK puts the chosen file in the box.
    void SelectFilename();

    QLineEdit* edFilename;
    QToolButton* btnSelectFilename;

protected:
    void DoLoad() override;
    void DoSave() override;
};
