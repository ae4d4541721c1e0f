#pragma once

// TCueMarkerTreeView: the list of an item's cue positions inside the cue editor, one row
// per position type of its presenter's filter: the type's colour square, its caption, the
// stored value and eight small buttons (nudge back and forth, flip, AUTO, SET, clear,
// TEST, zoom). SET acts when the button goes down, so the position is the one of that
// moment; the others act on a click, with the modifier keys held at the press. The wheel
// over the list nudges the focused row while the list has no focus; a double click runs
// TEST, with Shift it asks for a typed value. A row dragged onto a waveform display sets
// that position where it is dropped. The rows repaint on every change of the
// item (through a main-thread queue). The widget renders a TCueMarkerListPresenter that
// its cue editor owns and that must outlive it; AUTO's search runs on a worker behind a
// progress window. Main thread only.

#include "gui/editors/CueMarkerListPresenter.h"

#include <QPoint>
#include <QScrollArea>

#include <array>
#include <functional>
#include <memory>

class IInstanceData;
class ISkinManager;
class TALButtonSkin;
class TALGraphicButton;
class TVCLMessageQueue;

// The property of a button that names its SVG image, so that its icon can be drawn again
// for another skin mode.
inline constexpr const char* kSVGImageProperty = "svgImage";

class TCueMarkerTreeView : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 36;

    // The row buttons are painted by a button skin on iSkinManager.
    TCueMarkerTreeView(QWidget* iParent, TCueMarkerListPresenter& iPresenter,
        const Ref<IInstanceData>& iInstance, const Ref<ISkinManager>& iSkinManager);
    ~TCueMarkerTreeView() override;

    TCueMarkerListPresenter& Presenter() { return fPresenter; }
    void SetItem(const Ref<IPlaylistItem>& iItem);
    // Focuses the row (also one the filter hides) and scrolls it into view.
    void SelectPositionType(TCuePositionType iType);
    // The row's button (for tests and the layout).
    TALGraphicButton* Button(TCuePositionType iType, TCueButtonType iButton) const;
    // The rectangle of a visible row in the rows widget; empty for a hidden row.
    QRect RowRect(TCuePositionType iType) const;
    QWidget* Rows() const { return fRows; }

    // How a typed value is asked for (an input box unless set; tests answer for the
    // user): true with the text on OK.
    using TValueQuery = std::function<bool(const QString& iCaption, QString& ioText)>;
    void SetValueQuery(TValueQuery iQuery) { fQueryValue = std::move(iQuery); }

    // The button states follow the item and the presenter.
    void UpdateButtons();

protected:
    bool eventFilter(QObject* iObject, QEvent* iEvent) override;
    void resizeEvent(QResizeEvent* iEvent) override;
    void wheelEvent(QWheelEvent* iEvent) override;

private:
    void CreateButtons();
    void LayoutButtons();
    void PaintRows();
    // The row at a y of the rows widget, or false.
    bool RowAt(int iY, TCuePositionType& oType) const;
    void Press(TCuePositionType iType, TCueButtonType iButton);
    void Click(TCuePositionType iType, TCueButtonType iButton);
    void DoubleClick(TCuePositionType iType, bool iShift);

    TCueMarkerListPresenter& fPresenter;
    Ref<IInstanceData> fInstance;
    Ref<ISkinManager> fSkinManager;
    std::unique_ptr<TVCLMessageQueue> fQueue;
    std::unique_ptr<TALButtonSkin> fButtonSkin;
    QWidget* fRows = nullptr;
    std::array<std::array<TALGraphicButton*, kCueButtonCount>, kCuePositionTypeCount> fButtons {};
    TCueShiftState fMouseShiftState;
    // Where the left button went down on the rows (x < 0: no drag may start).
    QPoint fPressPosition { -1, -1 };
    TValueQuery fQueryValue;
};
