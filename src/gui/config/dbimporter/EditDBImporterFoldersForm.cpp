/*
 * Registers the folder page, gives it its own tree view and passes its edit data on as the edit
 * context. The data is moved into the page at construction and handed over in FormCreate.
 */
#include "gui/config/dbimporter/EditDBImporterFoldersForm.h"

#include "gui/config/dbimporter/DBImporterFolderListTreeView.h"

#include "core/Translate.h"

const TConfigPageClass& TEditDBImporterFoldersForm::Class()
{
    // Built once, at the first call. The parent pointers refer to the base's class object, so that
    // one has to stay in place too.
    static const TConfigPageClass sClass = [] {
        TConfigPageClass c;
        c.Form.ID = QStringLiteral("TEditDBImporterFoldersForm");
        c.Form.Description = QStringLiteral("Monitored Folders");
        c.Form.Parent = &TBaseConfigPageForm::Class().Form;
        c.Parent = &TBaseConfigPageForm::Class();
        c.ConfigPath = QStringLiteral("Monitored Folders");
        c.RuntimePage = true;
        return c;
    }();
    return sClass;
}

TEditDBImporterFoldersForm::TEditDBImporterFoldersForm(QWidget* iOwner, bool iRuntime,
    const Ref<IInstanceData>& iInstance, const Ref<IConfigObjectList>& iFolders,
    TEditDBImporterFoldersEditData iEditData)
    : TConfigObjectListConfigPageForm(iOwner, iRuntime, iInstance, &Class(), iFolders)
    , fEditData(std::move(iEditData))
{
    setWindowTitle(_("Monitored Folders"));
}

void TEditDBImporterFoldersForm::FormCreate()
{
    TConfigObjectListConfigPageForm::FormCreate();
    // The context is the address of a member, not a copy, so it is valid only while this page
    // exists.
    SetEditContext(&fEditData);
}

TBaseListTreeView* TEditDBImporterFoldersForm::CreateTreeView()
{
    return new TDBImporterFolderListTreeView(pnlTreeView, Instance(), Runtime());
}
