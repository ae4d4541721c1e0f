#pragma once

// TDirectoryTreeBrowserForm (class ID DirectoryTreeBrowser, "Folder Tree"): a folder and
// everything below it as a tree: the subfolders and the files the class factory takes for
// audio or playlist files. The platform's file-system model reads the folders on a thread
// of its own. A double click on a folder opens it; on a file it hands the selected files
// over. Main thread only.

#include "gui/browsers/BaseDirectoryBrowserForm.h"

class QFileSystemModel;
class QSortFilterProxyModel;
class QTreeView;

class TDirectoryTreeBrowserForm : public TBaseDirectoryBrowserForm {
    Q_OBJECT
public:
    static const TBrowserFormClass& Class();

    TDirectoryTreeBrowserForm(QWidget* iOwner, const QString& iDirectory,
        const QString& iCustomCaption, const Ref<IInstanceData>& iInstance);
    TDirectoryTreeBrowserForm(
        QWidget* iOwner, const Ref<ISXMLNode>& iXML, const Ref<IInstanceData>& iInstance);

    QTreeView* Tree() const { return fTree; }
    QFileSystemModel* Files() const { return fFiles; }
    // "<caption> (Tree)".
    QString GetHintCaption() override;
    // The selected files (not folders), in the order shown.
    QStringList SelectedFiles() const;
    Ref<IPlaylist> GetSelection() override;
    void Reload() override;

protected:
    QString ShownDirectory() override;

private:
    void Build();

    QFileSystemModel* fFiles = nullptr;
    QSortFilterProxyModel* fFiltered = nullptr;
    QTreeView* fTree = nullptr;
};
