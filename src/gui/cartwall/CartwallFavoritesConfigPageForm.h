#pragma once

// TCartwallFavoritesConfigPageForm: the configuration page "Cartwall\Favorites": the
// favourite pages and folders the cartwall window offers, in order. Pages and folders are
// appended, the selected entries removed, and an entry dragged onto another swaps places
// with it. Main thread only.

#include "gui/framework/BaseConfigPageForm.h"

class QListWidget;
class QPushButton;

class TCartwallFavoritesConfigPageForm : public TBaseConfigPageForm {
    Q_OBJECT
public:
    static const TConfigPageClass& Class();

    TCartwallFavoritesConfigPageForm(
        QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance);

    void SaveSettings() override;
    QStringList Entries() const;
    // Asks for a page file ("Load cart set") and appends it.
    void AddPage();
    void AddFolder();
    void RemoveSelected();
    // The entries at the two rows change places; the target row is selected.
    void SwapEntries(int iFrom, int iTo);

    QListWidget* lbFavorites;
    QPushButton* btnAddPage;
    QPushButton* btnAddFolder;
    QPushButton* btnRemove;

protected:
    void FormCreate() override;
    bool eventFilter(QObject* iWatched, QEvent* iEvent) override;

private:
    int fDragRow = -1;
};
