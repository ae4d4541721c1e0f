#pragma once

// TCartPlayerForm: the panel of one cart on a cartwall page: the cart's number on top, its
// title (or its icon) in the middle, the time text at the bottom and the progress bar
// under them, with a volume slider and a peak meter on the right when the cartwall shows
// them; coloured by the cart's display category. It renders its presenter
// (TCartPlayerPresenter), repaints on the presenter's changes and on a 50 ms timer while
// the cart plays, and forwards its input: a left click plays the cart (on release when
// carts can be dragged, when a press and a move drag a copy of the cart into a playlist),
// the right button opens the cart's menu (PFL, its options, Copy, Close, Item Properties;
// Cart Settings stays disabled until the cart settings dialog exists), and a playlist
// dropped on the panel puts its items on the page from the cart's cell. The cart's extra
// PFL window opens, closes and toggles through the item-dialog seam
// (gui/framework/EditPlaylistItemWindows.h), from the menu and from the command words.
// The page sees a press first (SetPressIntercept), so design mode can take it to move the
// cart. Main thread only.

#include "gui/framework/BaseInstanceForm.h"

#include <QFont>
#include <QImage>

#include <functional>
#include <vector>

class IPlaylist;
class QMenu;
class QSlider;
class QTimer;
class TCartPlayerDragSource;
class TCartPlayerPresenter;
enum TCartExtraPFL : int;
class TPeakmeter;

class TCartPlayerForm : public TBaseInstanceForm {
    Q_OBJECT
public:
    // The presenter outlives the panel.
    TCartPlayerForm(
        QWidget* iOwner, TCartPlayerPresenter& iPresenter, const Ref<IInstanceData>& iInstance);
    ~TCartPlayerForm() override;

    TCartPlayerPresenter& Presenter() const { return fPresenter; }
    // Asked first on a left press (position in the panel); true takes the press, and the
    // cart does not play. The panel's mouse moves and releases then go to the same owner.
    using TPressIntercept = std::function<bool(QMouseEvent* iEvent)>;
    void SetPressIntercept(TPressIntercept iPress, std::function<void(QMouseEvent*)> iMove,
        std::function<void(QMouseEvent*)> iRelease);

    // Who takes a playlist dropped on the cart, and whether it may be dropped.
    void SetDropHooks(std::function<bool(const Ref<IPlaylist>&)> iCanDrop,
        std::function<void(const Ref<IPlaylist>&)> iDropped);
    TCartPlayerDragSource* DragSource() const { return fDragSource; }

    // Colours, captions, slider, meter and the band layout from the presenter.
    void UpdateControls();
    // The rectangles of the title area and of the progress bar (panel coordinates).
    QRect TitleRect() const;
    QRect ProgressBarRect() const;
    bool ProgressBarVisible() const { return fProgressBarVisible; }
    int IndexHeight() const { return fIndexHeight; }
    int TimeHeight() const { return fTimeHeight; }
    QSlider* VolumeSlider() const { return fVolume; }
    TPeakmeter* Peakmeter() const { return fPeakmeter; }
    QMenu* Menu() const { return fMenu; }
    // Fills the menu for the cart's current state (what opening it does).
    void PrepareMenu();
    // Opens, closes or toggles the cart's extra PFL window ("PFL" opens it).
    void ExtraPFL(TCartExtraPFL iHow);

protected:
    void DoLoadSkin() override;
    void paintEvent(QPaintEvent* iEvent) override;
    void resizeEvent(QResizeEvent* iEvent) override;
    void mousePressEvent(QMouseEvent* iEvent) override;
    void mouseMoveEvent(QMouseEvent* iEvent) override;
    void mouseReleaseEvent(QMouseEvent* iEvent) override;
    void contextMenuEvent(QContextMenuEvent* iEvent) override;
    void dragEnterEvent(QDragEnterEvent* iEvent) override;
    void dragMoveEvent(QDragMoveEvent* iEvent) override;
    void dropEvent(QDropEvent* iEvent) override;

private:
    void Changed(bool iLayout);
    void LayoutBands();
    void PaintTitle(QPainter& iPainter, const QRect& iRect);
    // The title's lines and where they stand, worked out again when the title or the area
    // changed.
    void LayoutTitle(const QRect& iArea);

    struct TTitleLine {
        QPoint Position; // of the baseline's left end
        QString Text;
    };

    TCartPlayerPresenter& fPresenter;
    QTimer* fTimer = nullptr;
    QSlider* fVolume = nullptr;
    TPeakmeter* fPeakmeter = nullptr;
    QMenu* fMenu = nullptr;
    TCartPlayerDragSource* fDragSource = nullptr;
    std::function<bool(const Ref<IPlaylist>&)> fCanDrop;
    std::function<void(const Ref<IPlaylist>&)> fDropped;
    QPoint fPressPosition;
    TPressIntercept fPressIntercept;
    std::function<void(QMouseEvent*)> fMoveHook;
    std::function<void(QMouseEvent*)> fReleaseHook;
    bool fIntercepted = false;
    bool fLeftButtonDown = false;
    bool fProgressBarVisible = false;
    int fIndexHeight = 0;
    int fTimeHeight = 0;
    int fIconSize = 0;
    QImage fIconCache;
    bool fIconCacheValid = false;
    bool fIconCacheOK = false;
    QFont fFonts[3];
    bool fTitleLaidOut = false;
    QString fTitleText;
    QRect fTitleArea;
    std::vector<TTitleLine> fTitleLines;
};
