#pragma once

// TBasePlaylistBrowserForm: a browser that shows the items of a playlist as a sortable list
// and follows the list's changes. Its selection is a copy of the selected items; a double
// click or Enter hands it over; a drag carries it to the program's views and, in the
// playlist format, to other programs. The concrete browser sets the playlist. Main thread
// only.

#include "gui/browsers/BaseVTBrowserForm.h"

#include "gui/framework/ListTreeViewIntf.h"

class IObservable;
class QSortFilterProxyModel;
class QTreeView;
class TPlaylistItemsModel;

class TBasePlaylistBrowserForm : public TBaseVTBrowserForm, public ISerializableListDragSource {
    Q_OBJECT
public:
    TBasePlaylistBrowserForm(QWidget* iOwner, const QString& iCustomCaption,
        const Ref<IInstanceData>& iInstance, const TBrowserFormClass* iClass);
    TBasePlaylistBrowserForm(QWidget* iOwner, const Ref<ISXMLNode>& iXML,
        const Ref<IInstanceData>& iInstance, const TBrowserFormClass* iClass);
    ~TBasePlaylistBrowserForm() override;

    QTreeView* List() const { return fList; }
    TPlaylistItemsModel& Model() const { return *fModel; }
    Ref<IPlaylist> GetSelection() override;

    // ISerializableListDragSource: the selection, as a playlist.
    bool HasDragData(const TGUID& iGUID) override;
    Ref<ISerializableList> GetDragData(const TGUID& iGUID) override;
    int GetDragDataLevel(const Ref<IInterface>&) override { return -1; }

protected:
    // Builds the list on the playlist (observed for changes) and restores the header;
    // iShown and iHidden are the columns that always start shown or hidden.
    void ShowPlaylist(
        const Ref<IPlaylist>& iPlaylist, const QList<int>& iShown, const QList<int>& iHidden);
    void HandleMessage(const Ref<IBaseMessage>& iMessage) override;

private:
    void Build();
    // Every column wide enough for its caption, the time column for a time of day.
    void FitColumns();

    TPlaylistItemsModel* fModel = nullptr;
    QSortFilterProxyModel* fSorted = nullptr;
    QTreeView* fList = nullptr;
    Ref<IObservable> fObserved;
};
