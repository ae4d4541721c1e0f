#pragma once

// TLayoutMainForm: the main form in the designed layout, made when a layout.ini exists
// (and always in the designer run mode). Every window sits freely on the client area at
// the left, top, width, height and stacking order stored per window name in layout.ini
// ("Browser", "Toolbar", "<screen object class><n>", "Playlist<n>", "Player<n>_<m>",
// "Cartwall", "ProgressBar"); a window without a section cascades (20 pixels a window, 200
// by 100). A window marked Detached lives in a window of its own. The LAYOUT commands move,
// resize, hide, show and restack the named windows at run time without writing the file.
// In the designer run mode the layout designer opens beside it, and closing asks to save
// unsaved layout changes. Main thread.

#include "gui/playout/mainform/MainForm.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QStringList>

class QLabel;
class TLayoutDesignerForm;

class TLayoutMainForm : public TMainForm {
public:
    TLayoutMainForm(const Ref<IInstanceData>& iInstance, const Ref<IPlayoutEngine>& iEngine,
        TMainFormPanels iPanels, bool iShowLayoutDesigner);
    ~TLayoutMainForm() override;

    // The client area the windows are placed on.
    QWidget* Canvas() const { return fCanvas; }
    // Null outside the designer run mode.
    TLayoutDesignerForm* Designer() const { return fDesigner; }
    // The window registered under the name (the container of a detached one); null for
    // a name not registered.
    QWidget* RegisteredWindow(const QString& iName) const { return fControls.value(iName); }
    // In registration order.
    const QStringList& RegisteredNames() const { return fNames; }
    bool CanClose() override;

protected:
    void PlacePlaybackForm(int iIndex, QWidget* iWindow) override;
    void PlacePlayerForm(int iPlaylist, int iPlayer, QWidget* iPanel) override;
    void PlaceCartwallForm(QWidget* iCartwall) override;
    void PlaceProgressPanel(QWidget* iPanel) override;
    void PlaceBrowserForm(QWidget* iHost, const IBrowserHostWindow& iBrowser) override;
    void PlaceScreenObject(
        QWidget* iWindow, TToolWindowPosition iPosition, int iPreferredHeight) override;
    void ExecuteOwnCommand(const QString& iCommand) override;
    void BeforeFirstShow() override;
    void AfterFirstShow() override;
    void resizeEvent(QResizeEvent* iEvent) override;
    // Once closing is agreed, the designer and the detached windows go too: they would
    // keep the program running.
    void closeEvent(QCloseEvent* iEvent) override;

private:
    void RegisterControl(const QString& iName, const QStringList& iFallbacks, bool iAddToDesigner,
        QWidget* iControl);
    // Left, Top, Width and Height (each defaulting to the current value) and ZOrder.
    void LoadControlLayout(const QString& iSection, QWidget* iControl, int& ioZOrder);
    void LoadBackground();

    QWidget* fCanvas = nullptr;
    TLayoutDesignerForm* fDesigner = nullptr;
    QLabel* fBackground = nullptr;
    QList<QPair<QWidget*, int>> fZOrders;
    int fControlCount = 0;
    QHash<QString, QWidget*> fControls;
    QStringList fNames;
    QList<QWidget*> fDetached;
};
