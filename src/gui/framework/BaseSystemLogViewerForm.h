#pragma once

// TBaseSystemLogViewerForm: the window both system log viewers stand on. A toolbar
// (Filter with one check entry per category, Search..., Open...), the list of entries
// (Time with the category's icon, Level, Message, Data; several rows selectable) and a
// search bar at the bottom, hidden until Search... shows it. New entries are followed
// only while the list shows its last row; a user who scrolled up keeps his place. Enter
// in the search bar goes to the next matching row, Escape clears the text or hides the
// bar. Copy puts the text lines of the selected rows on the clipboard; a double click
// shows a row's message. Open... shows a stored log file in an archive viewer.
//
// The window's placement is kept in the preferences section "SystemLog". Main thread.

#include "gui/framework/BaseInstanceForm.h"

#include "core/SystemLogEntry.h"

class QAction;
class QLineEdit;
class QMenu;
class QToolBar;
class QTableView;
class TSystemLogListModel;
class TSystemLogViewerPresenter;

class TBaseSystemLogViewerForm : public TBaseInstanceForm {
    Q_OBJECT
public:
    static const TFormClass& Class();

    TBaseSystemLogViewerForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance);
    ~TBaseSystemLogViewerForm() override;

    const TSystemLogViewerPresenter& Presenter() const;
    QTableView* LogView() const { return fView; }
    QWidget* SearchPanel() const { return fSearchPanel; }
    QLineEdit* SearchEdit() const { return fSearchEdit; }
    QMenu* FilterMenu() const { return fFilterMenu; }
    QAction* SearchAction() const { return fSearchAction; }
    QAction* CopyAction() const { return fCopyAction; }
    QAction* OpenAction() const { return fOpenAction; }

    // Adds the entries in order, following them when the list showed its last row.
    void AddEntries(const QList<TSystemLogEntry>& iEntries);
    // Shows only the categories of iFilter (the Filter menu's entries).
    void SetFilter(TLogCategories iFilter);
    // Goes to the next row that matches the search (Enter in the search bar).
    void FindNextMatch();
    // The text lines of the selected rows (what Copy puts on the clipboard).
    QString SelectedText() const;

protected:
    TSystemLogListModel* Model() const { return fModel; }
    // The category icons in the colours of the current mode.
    void DoLoadSkin() override;
    bool eventFilter(QObject* iWatched, QEvent* iEvent) override;

private:
    void BuildFilterMenu();
    void ToggleSearch();
    void OpenArchive();
    void ShowMessageOf(const QModelIndex& iIndex);

    TSystemLogListModel* fModel = nullptr;
    QToolBar* fToolBar = nullptr;
    QTableView* fView = nullptr;
    QWidget* fSearchPanel = nullptr;
    QLineEdit* fSearchEdit = nullptr;
    QMenu* fFilterMenu = nullptr;
    QAction* fSearchAction = nullptr;
    QAction* fCopyAction = nullptr;
    QAction* fOpenAction = nullptr;
    // Rows were added while the view showed its last row.
    bool fFollow = false;
};
