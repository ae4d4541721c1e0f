/*
 * Sets up a list page for the entries of a music block. The constructor stores database and folder
 * tree in fEditData, and FormCreate uses them twice: for the tree view and as the context for the
 * entries' dialogs. Adding, removing and configuring are left to the base class.
 */
#include "gui/database/dialogs/EditDBMusicBlockConfigForm.h"

#include "gui/database/dialogs/DBMusicBlockTreeView.h"

#include "scheduler/model/DBMusicTemplateIntf.h"

#include "db/intf/DBAccessIntf.h"

#include "core/FactoryIntf.h"
#include "core/InstanceAccess.h"

const TConfigPageClass& TEditDBMusicBlockConfigForm::Class()
{
    static const TConfigPageClass sClass = [] {
        TConfigPageClass c;
        c.Form.ID = QStringLiteral("TEditDBMusicBlockConfigForm");
        c.Form.Description = QStringLiteral("Music Block");
        c.Form.Parent = &TBaseConfigPageForm::Class().Form;
        c.Parent = &TBaseConfigPageForm::Class();
        return c;
    }();
    return sClass;
}

TEditDBMusicBlockConfigForm::TEditDBMusicBlockConfigForm(QWidget* iOwner,
    const TDBFolderTreeNode* iFolders, const Ref<IDBAccess>& iDatabase,
    const Ref<IInstanceData>& iInstance)
    : TBaseListConfigPageForm(iOwner, true, iInstance, &Class())
    , fEditData { iDatabase, iFolders }
{
}

TEditDBMusicBlockConfigForm::~TEditDBMusicBlockConfigForm() = default;

void TEditDBMusicBlockConfigForm::FormCreate()
{
    // Without a factory no item classes are set on the page.
    if (const Ref<IFactory> factory = InstanceFactory(Instance()))
        SetItemClasses(factory->GetClasses(IDBMusicBlockConfigItem::IID));
    fBlockView
        = new TDBMusicBlockTreeView(pnlTreeView, fEditData.Folders, fEditData.DBAccess, Instance());
    // The base class knows the view only through fTreeView, so it is set before the base
    // FormCreate runs.
    fTreeView = fBlockView;
    TBaseListConfigPageForm::FormCreate();
    // Passes the address of a member, so the context is valid only as long as this page exists.
    SetEditContext(&fEditData);
}
