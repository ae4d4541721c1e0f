#pragma once

// TExternalDBTemplateItemConfigForm: the dialog of the hour template's "External items"
// position: the base pages, its "General" page filled by the group "Items", the playlist
// editor page on a copy of the position's fixed items, which OK writes back. Its caption
// is the kind's description. Main thread only.

#include "gui/database/dialogs/BaseDBTemplateItemConfigForm.h"

class IPlaylist;
class TPlaylistEditorForm;

class TExternalDBTemplateItemConfigForm : public TBaseDBTemplateItemConfigForm {
    Q_OBJECT
public:
    // Supports IExternalDBTemplateItem.
    static const TConfigFormClass& Class();

    TExternalDBTemplateItemConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext,
        const TConfigFormClass* iClass = nullptr);
    ~TExternalDBTemplateItemConfigForm() override;

    const Ref<IPlaylist>& Items() const { return fItems; }
    TPlaylistEditorForm* PlaylistEditor() const { return fPlaylistEditor; }

protected:
    void FormCreate() override;
    void DoLoad() override;
    void DoSave() override;

private:
    Ref<IPlaylist> fItems;
    TPlaylistEditorForm* fPlaylistEditor = nullptr;
};
