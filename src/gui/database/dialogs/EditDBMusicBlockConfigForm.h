#pragma once

// TEditDBMusicBlockConfigForm: the page that edits the entries of one music block in
// place: the block's list with "Add..." (a new entry of the registered entry class, kept
// only when its dialog is closed with OK), "Remove" and "Configure", which open
// "Configure Music Block Item" with the page's edit context (the database and the
// folder tree it is made with, which the caller keeps). Main thread only.

#include "gui/database/dialogs/EditDBMusicBlockConfigData.h"

#include "gui/framework/BaseListConfigPageForm.h"

class TDBMusicBlockTreeView;

class TEditDBMusicBlockConfigForm : public TBaseListConfigPageForm {
    Q_OBJECT
public:
    static const TConfigPageClass& Class();

    TEditDBMusicBlockConfigForm(QWidget* iOwner, const TDBFolderTreeNode* iFolders,
        const Ref<IDBAccess>& iDatabase, const Ref<IInstanceData>& iInstance);
    ~TEditDBMusicBlockConfigForm() override;

    TDBMusicBlockTreeView* BlockView() const { return fBlockView; }

protected:
    void FormCreate() override;

private:
    TEditDBMusicBlockConfigData fEditData;
    TDBMusicBlockTreeView* fBlockView = nullptr;
};
