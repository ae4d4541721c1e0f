/*
 * Shows a file-system model in a tree through a filtering proxy and turns the selected rows into
 * file paths. Both constructors end in Build, which connects model, proxy and view and then calls
 * Reload to set the root. The view's indexes belong to the proxy, so they are mapped to the source
 * before the file model is asked about them. Dragging and GetSelection both take their files from
 * SelectedFiles.
 */
#include "gui/browsers/DirectoryTreeBrowserForm.h"

#include "gui/browsers/BrowserDragModel.h"
#include "gui/browsers/BrowserIntf.h"

#include "playlist/intf/PlaylistListIntf.h"

#include "core/InstanceDataIntf.h"
#include "core/Translate.h"

#include <QFileSystemModel>
#include <QHeaderView>
#include <QSortFilterProxyModel>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

// Folders always; files only when the filter admits their name.
class TListedFilesFilter : public TBrowserDragModel {
public:
    TListedFilesFilter(std::function<bool(const QString&)> iListed, QObject* iParent)
        : TBrowserDragModel(iParent)
        , fListed(std::move(iListed))
    {
    }

protected:
    // The cast relies on Build setting a QFileSystemModel as the source. Folders pass without a
    // look at their name, which also keeps the ancestors of the root in the proxy; if one were
    // rejected, Reload could not map the root.
    bool filterAcceptsRow(int iRow, const QModelIndex& iParent) const override
    {
        auto* files = static_cast<QFileSystemModel*>(sourceModel());
        const QModelIndex index = files->index(iRow, 0, iParent);
        return files->isDir(index) || fListed(files->fileName(index));
    }

private:
    std::function<bool(const QString&)> fListed;
};

} // namespace

const TBrowserFormClass& TDirectoryTreeBrowserForm::Class()
{
    // A local static, so the address both constructors hand to the base stays valid.
    static const TBrowserFormClass sClass = MakeDirectoryBrowserClass<TDirectoryTreeBrowserForm>(
        QStringLiteral("DirectoryTreeBrowser"), QStringLiteral("Folder Tree"),
        IDirectoryTreeBrowser::IID);
    return sClass;
}

TDirectoryTreeBrowserForm::TDirectoryTreeBrowserForm(QWidget* iOwner, const QString& iDirectory,
    const QString& iCustomCaption, const Ref<IInstanceData>& iInstance)
    : TBaseDirectoryBrowserForm(iOwner, iDirectory, iCustomCaption, iInstance, &Class())
{
    Build();
}

TDirectoryTreeBrowserForm::TDirectoryTreeBrowserForm(
    QWidget* iOwner, const Ref<ISXMLNode>& iXML, const Ref<IInstanceData>& iInstance)
    : TBaseDirectoryBrowserForm(iOwner, iXML, iInstance, &Class())
{
    Build();
}

void TDirectoryTreeBrowserForm::Build()
{
    // The filter captures this reference by value and so does not need the form to reach the
    // instance.
    const Ref<IInstanceData> instance = Instance();
    fFiles = new QFileSystemModel(this);
    fFiles->setReadOnly(true);
    fFiles->setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot);
    fFiltered = new TListedFilesFilter(
        [instance](const QString& iName) { return IsListedFile(instance, iName); }, this);
    fFiltered->setSourceModel(fFiles);
    // The cast is needed because the member has the general proxy type; the filter class is local
    // here. The dragged indexes are ignored: a drag carries the selected files in the order shown,
    // without folders.
    static_cast<TListedFilesFilter*>(fFiltered)->SetDragData(
        [this](const QModelIndexList&) { return FileUrlsMimeData(SelectedFiles()); },
        { QStringLiteral("text/uri-list") });
    fTree = new QTreeView(this);
    fTree->setDragEnabled(true);
    fTree->setDragDropMode(QAbstractItemView::DragOnly);
    fTree->setObjectName(QStringLiteral("tvFiles"));
    fTree->setUniformRowHeights(true);
    fTree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    fTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Must come before the columns are hidden, as the header has no sections without a model. It
    // also creates the selection model SelectedFiles uses.
    fTree->setModel(fFiltered);
    // The name only; size, type and date are not what the presenter picks by.
    for (int column = 1; column < fFiles->columnCount(); ++column)
        fTree->hideColumn(column);
    fTree->header()->setVisible(false);
    // A double click opens a folder in the view itself; on a file it hands the selection
    // over, as Enter does.
    connect(fTree, &QTreeView::activated, this, [this](const QModelIndex& iIndex) {
        if (iIndex.isValid() && !fFiles->isDir(fFiltered->mapToSource(iIndex)))
            InsertSelection(ipAuto);
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fTree);
    SetView(fTree);
    RestoreHeaderFromXML();
    // Last, because it needs both models and the tree.
    Reload();
}

QString TDirectoryTreeBrowserForm::GetHintCaption()
{
    return _("%1 (Tree)").arg(GetCaption());
}

QStringList TDirectoryTreeBrowserForm::SelectedFiles() const
{
    // selectedRows gives one index per row but in no promised order, so the rows are sorted by
    // their position on screen: tops of 40, 0 and 20 become 0, 20 and 40.
    QModelIndexList rows = fTree->selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end(), [this](const QModelIndex& a, const QModelIndex& b) {
        return fTree->visualRect(a).top() < fTree->visualRect(b).top();
    });
    QStringList files;
    for (const QModelIndex& row : rows) {
        const QModelIndex source = fFiltered->mapToSource(row);
        // A selected folder is skipped and adds none of its contents.
        if (!fFiles->isDir(source))
            files.append(fFiles->filePath(source));
    }
    return files;
}

Ref<IPlaylist> TDirectoryTreeBrowserForm::GetSelection()
{
    return ImportFiles(SelectedFiles());
}

void TDirectoryTreeBrowserForm::Reload()
{
    if (Directory().isEmpty())
        return;
    // The returned index belongs to the file model; the tree needs the proxy's index for the same
    // folder.
    const QModelIndex root = fFiles->setRootPath(Directory());
    fTree->setRootIndex(fFiltered->mapFromSource(root));
}

QString TDirectoryTreeBrowserForm::ShownDirectory()
{
    // The model's root, as Reload last set it, even if Directory() has changed since.
    return fFiles->rootPath();
}
