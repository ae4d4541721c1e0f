#pragma once

// TMainFormMixEditor: the on-air window's mix editor window, made once and kept (not
// modal), and the "Mix Editor" action, which stays checked exactly while the window is
// shown and not minimized. Opening shows it in normal state, marked to customize what it
// edits, given the items (a playlist window's selection or pair) when there are any, and
// zoomed to the first transition when asked. An error shows in a box. Main thread.

#include "core/Interface.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

class IInstanceData;
class IPlaylist;
class QAction;
class TMainFormEditActions;

class TMainFormMixEditor : public QObject {
public:
    // iAction: the toolbar's "Mix Editor" action; iEditActions gives the focused view.
    TMainFormMixEditor(QWidget* iWindow, const Ref<IInstanceData>& iInstance, QAction* iAction,
        const TMainFormEditActions& iEditActions);
    ~TMainFormMixEditor() override;

    void Open(const Ref<IPlaylist>& iItems, bool iZoomToFirstMixPoint);
    // The "Mix Editor" button: opens the editor on the focused view's selection, hides it
    // while it is shown, or shows it again (with the selection, when there is one).
    void Toggle();
    QAction* Action() const { return fAction; }
    // The window once made, or null.
    QWidget* Window() const { return fEditor.data(); }
    // Frees the window (at the on-air window's shutdown).
    void DeleteWindow();

protected:
    bool eventFilter(QObject* iWatched, QEvent* iEvent) override;

private:
    void UpdateAction();

    QWidget* fWindow;
    Ref<IInstanceData> fInstance;
    QAction* fAction;
    const TMainFormEditActions& fEditActions;
    QPointer<QWidget> fEditor;
};
