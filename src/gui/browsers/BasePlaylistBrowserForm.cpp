#include "gui/browsers/BasePlaylistBrowserForm.h"

#include "gui/browsers/PlaylistItemsModel.h"

#include "playlist/PlaylistIntf.h"

#include "core/FactoryIntf.h"
#include "core/MessageDispatcherIntf.h"
#include "core/UpdateObjectIntf.h"
#include "core/VCLMessageQueue.h"

#include <QHeaderView>
#include <QSortFilterProxyModel>
#include <QTreeView>

#include <algorithm>

TBasePlaylistBrowserForm::TBasePlaylistBrowserForm(QWidget* iOwner, const QString& iCustomCaption,
    const Ref<IInstanceData>& iInstance, const TBrowserFormClass* iClass)
    : TBaseVTBrowserForm(iOwner, iCustomCaption, iInstance, iClass)
{
    Build();
}

TBasePlaylistBrowserForm::TBasePlaylistBrowserForm(QWidget* iOwner, const Ref<ISXMLNode>& iXML,
    const Ref<IInstanceData>& iInstance, const TBrowserFormClass* iClass)
    : TBaseVTBrowserForm(iOwner, iXML, iInstance, iClass)
{
    Build();
}

TBasePlaylistBrowserForm::~TBasePlaylistBrowserForm()
{
    MessageQueue()->EndObserve(fObserved);
}

void TBasePlaylistBrowserForm::Build()
{
    fModel = new TPlaylistItemsModel(this);
    fSorted = new QSortFilterProxyModel(this);
    fSorted->setSourceModel(fModel);
    fSorted->setSortRole(TPlaylistItemsModel::SortRole);
    fList = NewListView(QStringLiteral("lvItems"));
    fList->setModel(fSorted);
    fList->header()->setStretchLastSection(true);
}

void TBasePlaylistBrowserForm::ShowPlaylist(
    const Ref<IPlaylist>& iPlaylist, const QList<int>& iShown, const QList<int>& iHidden)
{
    MessageQueue()->EndObserve(fObserved);
    fObserved = Supports<IObservable>(iPlaylist);
    MessageQueue()->BeginObserve(fObserved);
    fModel->SetPlaylist(iPlaylist);
    RestoreHeaderFromXML();
    for (int column : iShown)
        fList->header()->setSectionHidden(column, false);
    for (int column : iHidden)
        fList->header()->setSectionHidden(column, true);
}

void TBasePlaylistBrowserForm::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    TBaseVTBrowserForm::HandleMessage(iMessage);
    if (fObserved && iMessage->GetMessageType() != QLatin1String("SKIN_CHANGE"))
        fModel->Reset();
}

Ref<IPlaylist> TBasePlaylistBrowserForm::GetSelection()
{
    Ref<IPlaylist> result = TBaseVTBrowserForm::GetSelection();
    QModelIndexList rows = fList->selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end(),
        [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    for (const QModelIndex& row : rows) {
        const Ref<IPlaylistItem> item = fModel->ItemAt(fSorted->mapToSource(row).row());
        if (!item)
            continue;
        if (Ref<IPlaylistItem> copy = Supports<IPlaylistItem>(item->Clone()))
            result->Add(Ref<IInterface>(copy.get()));
    }
    return result;
}
