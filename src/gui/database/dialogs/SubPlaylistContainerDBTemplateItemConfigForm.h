#pragma once

// TSubPlaylistContainerDBTemplateItemConfigForm: the dialog of the hour template's
// "Sub-playlist as container" position: the sub-playlist settings and, below them, the
// group "Container Properties" with the title, artist and item type of the container the
// sub-playlist's items go into. Main thread only.

#include "gui/database/dialogs/BaseSubPlaylistDBTemplateItemConfigForm.h"

class TSubPlaylistContainerDBTemplateItemConfigForm
    : public TBaseSubPlaylistDBTemplateItemConfigForm {
    Q_OBJECT
public:
    // Supports ISubPlaylistContainerDBTemplateItem.
    static const TConfigFormClass& Class();

    TSubPlaylistContainerDBTemplateItemConfigForm(QWidget* iOwner,
        const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext,
        const TConfigFormClass* iClass = nullptr);
    ~TSubPlaylistContainerDBTemplateItemConfigForm() override;

    QLineEdit* edTitle;
    QLineEdit* edArtist;
    QComboBox* cbItemType;

protected:
    void DoLoad() override;
    void DoSave() override;
};
