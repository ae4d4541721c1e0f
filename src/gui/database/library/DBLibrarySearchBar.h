#pragma once

// TDBLibrarySearchBar: the library's search box above the browser (TDBLibrarySearchPresenter
// renders): a line edit whose left button (its icon the mode's) drops down the menu of the
// two modes and the search fields, and whose right button clears the text while there is
// any. A search clears the browser's focused node and selection and gives the item list
// the search's filter; filtering sets the list's text filter. The fields are read from
// the preferences of the window's section given at creation and written back when the bar
// goes; the window sets the mode. Main thread only.

#include "core/Interface.h"

#include <QWidget>

#include <memory>

class IInstanceData;
class QAction;
class QLineEdit;
class QMenu;
class TDBBrowserTreeView;
class TDBItemTreeView;
class TDBLibrarySearchPresenter;

class TDBLibrarySearchBar : public QWidget {
    Q_OBJECT
public:
    // iBrowser and iItemList may be null; iSection empty: no preferences.
    TDBLibrarySearchBar(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        TDBItemTreeView* iItemList, TDBBrowserTreeView* iBrowser, const QString& iSection);
    ~TDBLibrarySearchBar() override;

    TDBLibrarySearchPresenter& Presenter() const { return *fPresenter; }

    QLineEdit* edSearch = nullptr;
    QAction* actSearchOptions = nullptr;
    QAction* actClear = nullptr;
    QMenu* mnuSearchFields = nullptr;
    // The two mode entries, tagged with the mode.
    QAction* miSearchMode[2] = {};

private:
    void BuildMenu();
    void ShowState();

    std::unique_ptr<TDBLibrarySearchPresenter> fPresenter;
    TDBItemTreeView* fItemList = nullptr;
    TDBBrowserTreeView* fBrowser = nullptr;
    QString fSection;
};
