#pragma once

// TDBItemPropertiesWindows: the library's non-modal item properties windows, one per
// database item, opened from the item list (EditItemByID). The item is read from the
// database first ("Error loading item: %s" when it cannot be: no window opens); a second
// request for an item already open brings its window forward (restored when minimised).
// A window is read-only below the manager's level and edits for the station set here.
// Previous and Next move the item list's focus to the row before or after the window's
// item (wrapping from the first row to the last and back), select that row alone and load
// its item into the window. Saving updates the item in the database and refreshes its
// row; a file in no storage of the database refuses the save ("Cannot find this file in
// any Storage: %s"). The windows still open go with this object. Main thread only.

#include "core/Interface.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <vector>

class IDBAccess;
class IInstanceData;
class IPlaylistItem;
class QWidget;
class TDBItemTreeView;

class TDBItemPropertiesWindows : public QObject {
    Q_OBJECT
public:
    // iItemList: the list Previous and Next walk (may be null); iErrorOwner: where errors
    // show.
    TDBItemPropertiesWindows(const Ref<IInstanceData>& iInstance, const Ref<IDBAccess>& iAccess,
        TDBItemTreeView* iItemList, QWidget* iErrorOwner);
    ~TDBItemPropertiesWindows() override;

    void SetStation(const QString& iStation) { fStation = iStation; }
    // The window of the item, opened or brought forward; null when none opens.
    QWidget* EditItemByID(const QString& iID);
    // The open windows, and the item each edits now.
    int Count() const;
    QWidget* WindowOf(const QString& iID) const;
    QString IDOf(const QWidget* iWindow) const;
    // Frees every open window.
    void CloseAll();

private:
    struct TWindow {
        QPointer<QWidget> Window;
        QString ID;
    };
    TWindow* Find(const QWidget* iWindow);
    // The item of the row before or after the window's, focused and selected alone.
    bool Step(const QWidget* iWindow, bool iForward, Ref<IPlaylistItem>& oItem);
    bool Save(const Ref<IPlaylistItem>& iEdited);
    Ref<IPlaylistItem> LoadItem(const QString& iID);
    void Forget();

    Ref<IInstanceData> fInstance;
    Ref<IDBAccess> fAccess;
    QPointer<TDBItemTreeView> fItemList;
    QPointer<QWidget> fErrorOwner;
    QString fStation;
    std::vector<TWindow> fWindows;
};
