#pragma once

// TDBImporterFolderListTreeView: the watched folders of the auto importer, one check box
// (Enabled) per folder and one column "Folder" with the folder's path, under a visible
// header without sort marks. Main thread only.

#include "gui/framework/ConfigObjectListTreeView.h"

class TDBImporterFolderListTreeView : public TConfigObjectListTreeView {
    Q_OBJECT
public:
    TDBImporterFolderListTreeView(
        QWidget* iOwner, const Ref<IInstanceData>& iInstance, bool iRuntime);

protected:
    QString NodeText(TListTreeNode* iNode, int iColumn) override;
};
