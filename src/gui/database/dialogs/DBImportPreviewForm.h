#pragma once

// TDBImportPreviewForm: "Import Preview", where the user checks what a library import
// would do before anything is written: the tab "Modified Items" lists the stored items
// the file changes, "Unidentified Items" the entries that match no stored item, each tab
// with its count (the dialog opens on the second when only it has items); below, whether
// the unidentified entries are added to the library as new items, to which folder ("..."
// picks one of the library's folders) and as which item type (the first entry keeps each
// item's own). OK and Cancel close; the caller saves on OK what the choices say. The
// choices are kept per database in the user's preferences. Main thread only.

#include "gui/database/common/BaseDBAccessForm.h"

#include <memory>

class IPlaylist;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class TDBFolderTreeNode;
class TDBImportPreviewPresenter;
class TPreviewTextPlaylistTreeView;

class TDBImportPreviewForm : public TBaseDBAccessForm {
    Q_OBJECT
public:
    // The playlists stay the caller's.
    TDBImportPreviewForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IDBAccess>& iDBAccess, const Ref<IPlaylist>& iPlaylistModified,
        const Ref<IPlaylist>& iPlaylistNew);
    // Keeps the choices.
    ~TDBImportPreviewForm() override;

    bool GetAddNew() const;
    // The index of the chosen type among all item types; 0 keeps each item's own type.
    int GetAddType() const;
    // The chosen folder's ID; may be empty.
    QString GetAddFolder() const;

    // "...": picks the folder of new items.
    void SelectFolder();

    QTabBar* tcItems;
    TPreviewTextPlaylistTreeView* fTreeView;
    QCheckBox* cbAddNew;
    QLabel* lblFolder;
    QLineEdit* edFolder;
    QPushButton* btnFolder;
    QLabel* lblType;
    QComboBox* cbType;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    void ShowTab(int iTab);
    void UpdateEnabled();

    Ref<IPlaylist> fPlaylistModified;
    Ref<IPlaylist> fPlaylistNew;
    std::unique_ptr<TDBImportPreviewPresenter> fPresenter;
    std::unique_ptr<TDBFolderTreeNode> fFolders;
};
