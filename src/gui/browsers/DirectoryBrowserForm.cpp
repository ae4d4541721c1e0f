#include "gui/browsers/DirectoryBrowserForm.h"

#include "gui/browsers/BrowserDragModel.h"
#include "gui/browsers/BrowserIntf.h"
#include "gui/browsers/DirectoryListModel.h"
#include "gui/browsers/DirectoryListing.h"

#include "playlist/intf/PlaylistListIntf.h"

#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/Translate.h"

#include <QFileSystemWatcher>
#include <QHeaderView>
#include <QSortFilterProxyModel>
#include <QTimer>
#include <QTreeView>

#include <algorithm>

namespace {

// Several changes in a row (a copy of many files) give one re-reading.
constexpr int kRefreshDelayMilliseconds = 200;

TDirectoryListing::TDurationReader DurationReader(const Ref<IInstanceData>& iInstance)
{
    Ref<IFactory> factory = iInstance->GetFactory();
    if (!factory)
        return {};
    return [factory](const QString& iPath) -> double {
        TFileImportTasks tasks = factory->GetDefaultImportTasks();
        tasks.Exclude(fitAutoCue);
        tasks.Exclude(fitNormalize);
        Ref<IFilePlaylistItem> item = factory->CreateFilePlaylistItem(iPath, tasks);
        return item ? item->GetDuration() : 0;
    };
}

} // namespace

const TBrowserFormClass& TDirectoryBrowserForm::Class()
{
    static const TBrowserFormClass sClass = MakeDirectoryBrowserClass<TDirectoryBrowserForm>(
        QStringLiteral("DirectoryBrowser"), QStringLiteral("Folder"), IDirectoryBrowser::IID);
    return sClass;
}

TDirectoryBrowserForm::TDirectoryBrowserForm(QWidget* iOwner, const QString& iDirectory,
    const QString& iCustomCaption, const Ref<IInstanceData>& iInstance)
    : TBaseDirectoryBrowserForm(iOwner, iDirectory, iCustomCaption, iInstance, &Class())
{
    Build();
}

TDirectoryBrowserForm::TDirectoryBrowserForm(
    QWidget* iOwner, const Ref<ISXMLNode>& iXML, const Ref<IInstanceData>& iInstance)
    : TBaseDirectoryBrowserForm(iOwner, iXML, iInstance, &Class())
{
    Build();
}

TDirectoryBrowserForm::~TDirectoryBrowserForm()
{
    // The view and the model go before the listing they show.
    delete fList;
    delete fSorted;
    delete fModel;
}

void TDirectoryBrowserForm::Build()
{
    const Ref<IInstanceData> instance = Instance();
    const bool durations = Options().Contains(boFileDuration);
    fListing = std::make_unique<TDirectoryListing>(
        [instance](const QString& iName) { return IsListedFile(instance, iName); },
        durations ? DurationReader(instance) : TDirectoryListing::TDurationReader());
    fModel = new TDirectoryListModel(*fListing, this);
    auto* sorted = new TBrowserDragModel(this);
    // A drag carries the selected files as URLs: a playlist imports them on its own worker,
    // so that nothing is read here.
    sorted->SetDragData(
        [this](const QModelIndexList&) { return FileUrlsMimeData(SelectedFiles()); },
        { QStringLiteral("text/uri-list") });
    fSorted = sorted;
    fSorted->setSourceModel(fModel);
    fSorted->setSortRole(TDirectoryListModel::SortRole);

    fList = NewListView(QStringLiteral("lvFiles"));
    fList->setDragEnabled(true);
    fList->setDragDropMode(QAbstractItemView::DragOnly);
    fList->setIndentation(0);
    fList->setModel(fSorted);
    fList->setSortingEnabled(true);
    fList->sortByColumn(TDirectoryListModel::colName, Qt::AscendingOrder);
    QHeaderView* header = fList->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(TDirectoryListModel::colName, QHeaderView::Stretch);
    header->resizeSection(TDirectoryListModel::colDuration,
        std::max(54, header->sectionSizeHint(TDirectoryListModel::colDuration)));
    header->setSectionHidden(TDirectoryListModel::colDuration, !durations);
    RestoreHeaderFromXML();
    // The option decides, whatever the preset says.
    header->setSectionHidden(TDirectoryListModel::colDuration, !durations);

    if (Options().Contains(boDirectoryAutoUpdate)) {
        fWatcher = new QFileSystemWatcher(this);
        fRefreshTimer = new QTimer(this);
        fRefreshTimer->setSingleShot(true);
        fRefreshTimer->setInterval(kRefreshDelayMilliseconds);
        connect(fRefreshTimer, &QTimer::timeout, this, [this] { fListing->Refresh(); });
        connect(fWatcher, &QFileSystemWatcher::directoryChanged, this,
            [this] { fRefreshTimer->start(); });
        if (!Directory().isEmpty())
            fWatcher->addPath(Directory());
    }
    fListing->SetFolder(Directory());
}

QStringList TDirectoryBrowserForm::SelectedFiles() const
{
    QModelIndexList rows = fList->selectionModel()->selectedRows(TDirectoryListModel::colName);
    std::sort(rows.begin(), rows.end(),
        [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QStringList files;
    for (const QModelIndex& row : rows)
        files.append(row.data(TDirectoryListModel::PathRole).toString());
    return files;
}

Ref<IPlaylist> TDirectoryBrowserForm::GetSelection()
{
    return ImportFiles(SelectedFiles());
}

void TDirectoryBrowserForm::Reload()
{
    fListing->Reload();
}
