#pragma once

// TCartwallForm: the on-air cartwall: a toolbar (menu, favourites, the page buttons,
// design mode, the cart colour, and the ON, PFL and NEXT buttons), a row of page tabs
// and the active page below them. It shows one cartwall control of the playout engine:
// pages, grid, options, numbering and the on-air mode live there, and the window only
// shows them (TCartwallPresenter) and forwards the user's actions. Its file side (pages,
// presets, favourites and the save prompts) is TCartwallPageFiles. It obeys "CARTWALL
// SHOW", "CARTWALL HIDE", "CARTWALL SHOW/HIDE", "CARTWALL LOAD PAGE <file>" and
// "CARTWALL LOAD PRESET <file>", and broadcasts "CARTWALL_SHOW" and "CARTWALL_HIDE" when
// it is shown and hidden (background scripts hear them). The window owns the cartwall skin its page
// and every cart panel read. Embedded in the main form, or a window of its own. Main thread only.

#include "gui/cartwall/CartwallPresenter.h"
#include "gui/cartwall/CartwallSkin.h"
#include "gui/cartwall/CartwallToolbarButtons.h"

#include "gui/framework/BaseInstanceForm.h"
#include "gui/framework/CartwallWindowIntf.h"

#include <memory>

class IPlaylist;
class QMenu;
class QTabBar;
class QToolButton;
class IWaveformStrip;
class TCartwallDialogPrompts;
class TCartwallPageFiles;
class TCartwallPageForm;
template <class T> class TALButtonToolbarController;

class TCartwallForm : public TBaseInstanceForm,
                      public ICartwallWindow,
                      private ICartwallWindowHost {
    Q_OBJECT
public:
    TCartwallForm(QWidget* iOwner, bool iStandalone, const Ref<ICartwallControl>& iCartwall,
        const Ref<IInstanceData>& iInstance);
    ~TCartwallForm() override;

    // Made through the class factory: the playout engine's cartwall, a window of its own
    // when "gui" / "Cartwall" / "OwnWindow" is on. Raises when the engine has no cartwall.
    static const TFormClass& Class();

    bool Standalone() const { return fStandalone; }
    TCartwallPresenter& Presenter() const { return *fPresenter; }
    TCartwallPageFiles& Files() const { return *fFiles; }
    // The active page's form; none without pages.
    TCartwallPageForm* PageForm() const { return fPageForm; }
    QTabBar* Tabs() const { return fTabs; }
    QToolButton* AddPageButton() const { return fAddPage; }
    TALButtonToolbarController<TCartwallToolbarButton>& Toolbar() const { return *fToolbar; }
    QWidget* ToolbarPanel() const { return fToolbarPanel; }
    QMenu* PageMenu() const { return fPopup; }
    QMenu* OpenMenu() const { return fOpenMenu; }
    QMenu* SaveMenu() const { return fSaveMenu; }
    QMenu* FavoritesMenu() const { return fFavoritesMenu; }
    // The waveform of the cart that started last.
    IWaveformStrip* Waveform() const { return fWaveform; }
    const Ref<IAudioCartwallItem>& CurrentItem() const { return fCurrentItem; }

    void LoadDefaultPreset();
    void OpenPage(const QString& iFileName);
    bool ClosePage(int iIndex);
    bool SaveConfirmation();
    void NewPageClick();
    bool DesignMode() const { return fDesignMode; }
    void SetDesignMode(bool iValue);
    // The height that shows the grid: 96 per row, the toolbar and the tabs.
    void ResizeVertically();
    void ResizeHorizontally() { }

    // ICartwallWindow: what the main form asks of the window.
    void LoadDefaultCartwallPreset() override { LoadDefaultPreset(); }
    bool ConfirmSaveCartwallPages() override { return SaveConfirmation(); }
    int PagesHeight() const override;
    bool HasOwnWindow() const override { return fStandalone; }
    void FitToPages() override;
    void ToolbarButtonClick(TCartwallToolbarButton iButton);
    // Prepares the page menu as it pops up at iScreenPos (entries shown, checks).
    void PreparePageMenu(const QPoint& iScreenPos);

protected:
    void DoLoadSkin() override;
    void contextMenuEvent(QContextMenuEvent* iEvent) override;
    void dragEnterEvent(QDragEnterEvent* iEvent) override;
    void dragMoveEvent(QDragMoveEvent* iEvent) override;
    void dropEvent(QDropEvent* iEvent) override;

private:
    void PagesChanged() override;
    void StateChanged() override;
    void CommandReceived(TCartwallWindowCommand iCommand, const QString& iFileName) override;
    void UpdatePageForm();
    void UpdateTabs();
    void UpdateToolbar();
    // The waveform follows the audio cart that started last.
    void UpdateCurrentItem();
    void BuildMenus();
    void LoadFavoritesMenu();
    void ItemsDropped(const Ref<IPlaylist>& iItems);
    void LoadTabSkin(const Ref<IConfigValues>& iValues);
    void ChooseColor();
    void RenamePage();
    void PageSettings();
    Ref<ICartwallItem> SelectedCart() const;

    bool fStandalone;
    Ref<ICartwallControl> fCartwall;
    TCartwallSkin fSkin;
    std::unique_ptr<TCartwallPresenter> fPresenter;
    std::unique_ptr<TCartwallDialogPrompts> fPrompts;
    std::unique_ptr<TCartwallPageFiles> fFiles;
    QWidget* fToolbarPanel = nullptr;
    std::unique_ptr<TALButtonToolbarController<TCartwallToolbarButton>> fToolbar;
    QWidget* fTabRow = nullptr;
    QTabBar* fTabs = nullptr;
    QToolButton* fAddPage = nullptr;
    QWidget* fPageArea = nullptr;
    TCartwallPageForm* fPageForm = nullptr;
    QMenu* fPopup = nullptr;
    QMenu* fOpenMenu = nullptr;
    QMenu* fSaveMenu = nullptr;
    QMenu* fFavoritesMenu = nullptr;
    QMenu* fNumberingMenu = nullptr;
    QMenu* fOptionsMenu = nullptr;
    QAction* fRename = nullptr;
    QAction* fPageSettings = nullptr;
    QAction* fSavePage = nullptr;
    bool fDesignMode = false;
    bool fDontUpdate = false;
    QPoint fLastMouseScreenPos;
    // Owned by its widget, which the toolbar panel owns.
    IWaveformStrip* fWaveform = nullptr;
    Ref<IAudioCartwallItem> fCurrentItem;
    Ref<ICartPlayerControl> fCurrentPlayerControl;
};
