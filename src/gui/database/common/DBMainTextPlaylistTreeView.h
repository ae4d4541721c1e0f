#pragma once

// TDBMainTextPlaylistTreeView: the playlist view of the database program's main window. To
// the database playlist view it adds a hidden column per cue marker and a column per
// standard attribute (the instance's and the database's), keeps the playlist in its order
// (the header does not sort), and a menu for the mix editor (through the owner's handler),
// the mixdown module, containers, play states, resetting customized items to the stored
// ones, auto float and mass editing. Main thread only.

#include "gui/database/common/DBTextPlaylistTreeView.h"

#include <functional>

class IMixdownModule;
class IStandardAttributeList;

class TDBMainTextPlaylistTreeView : public TDBTextPlaylistTreeView {
    Q_OBJECT
public:
    // The items to open (a new list), and whether to zoom to the first mix point.
    using TMixEditorEvent = std::function<void(const Ref<IPlaylist>& iItems, bool iZoom)>;

    TDBMainTextPlaylistTreeView(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const QString& iColumnConfigSection, const Ref<IDBAccess>& iDatabase);
    ~TDBMainTextPlaylistTreeView() override;

    void SetOnMixEditor(TMixEditorEvent iHandler) { fOnMixEditor = std::move(iHandler); }
    int FirstMarkerColumn() const { return fFirstMarkerColumn; }
    int FirstAttributeColumn() const { return fFirstAttributeColumn; }

    QAction* fMIMixEditorThisAndPrevious = nullptr;
    QAction* fMIMixEditorSelection = nullptr;
    QAction* fMIMixEditorThisAndNext = nullptr;
    QAction* fMIMixdownSelection = nullptr;
    QAction* fMIContainer = nullptr;
    QAction* fMIHookContainer = nullptr;
    QAction* fMISkip = nullptr;
    QAction* fMISkipToHere = nullptr;
    QAction* fMIRecycle = nullptr;
    QAction* fMIReset = nullptr;
    QAction* fMIAutoFloat = nullptr;
    QAction* fMIMassEditItem = nullptr;

protected:
    TTextPlaylistTreeViewColumns GetDefaultVisibleColumns() override;
    QString NodeText(TListTreeNode* iNode, int iColumn) override;
    int CompareNodes(TListTreeNode* iA, TListTreeNode* iB, int iColumn) override;
    void PopupMenuPopup() override;

private:
    void AddMainColumns();
    void AddMainMenuEntries();
    // The selected top-level items, in playlist order.
    std::vector<Ref<IPlaylistItem>> SelectedItems();
    Ref<IPlaylist> SelectionPlaylist();
    void SetSelectedStates(bool iSkip);
    void ResetSelected();
    void InsertContainer(bool iHook);
    void MassEditSelected();

    Ref<IStandardAttributeList> fAttributes;
    int fFirstMarkerColumn = 0;
    int fFirstAttributeColumn = 0;
    Ref<IMixdownModule> fMixdownModule;
    TMixEditorEvent fOnMixEditor;
};
