#pragma once

// TEditDBImporterFoldersForm: the page "Monitored Folders" of the auto importer: its live
// folder list with Add (a directory is chosen first, then the folder's form opens;
// cancelling it adds nothing), Configure, Remove and the Enabled check boxes. Edits take
// effect at the importer's next cycle. The folder forms get the page's edit data.
// Main thread only.

#include "gui/config/dbimporter/DBImporterEditData.h"
#include "gui/framework/ConfigObjectListConfigPageForm.h"

class TEditDBImporterFoldersForm : public TConfigObjectListConfigPageForm {
    Q_OBJECT
public:
    static const TConfigPageClass& Class();

    TEditDBImporterFoldersForm(QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance,
        const Ref<IConfigObjectList>& iFolders, TEditDBImporterFoldersEditData iEditData);

    const TEditDBImporterFoldersEditData& EditData() const { return fEditData; }

protected:
    void FormCreate() override;
    TBaseListTreeView* CreateTreeView() override;

private:
    TEditDBImporterFoldersEditData fEditData;
};
