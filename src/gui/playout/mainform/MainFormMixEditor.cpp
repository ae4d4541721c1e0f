/*
 * Creates the mix editor window on demand and keeps a checkable action in line with it. Open and
 * Toggle change the window, and UpdateAction then derives the check mark from the window's real
 * state, also when the event filter sees that state change by other means.
 */
#include "gui/playout/mainform/MainFormMixEditor.h"

#include "gui/playout/mainform/MainFormEditActions.h"

#include "gui/playout/playlistview/PlaybackTreeView.h"

#include "gui/framework/BaseInstanceForm.h"
#include "gui/framework/MessageDialogs.h"
#include "gui/framework/MixEditorWindow.h"

#include "playlist/intf/PlaylistListIntf.h"
#include "core/InstanceDataIntf.h"

#include <QAction>
#include <QEvent>
#include <QTimer>

#include <exception>

// iEditActions is kept as a reference and read at each Toggle, so it has to live as long as clicks
// can arrive.
TMainFormMixEditor::TMainFormMixEditor(QWidget* iWindow, const Ref<IInstanceData>& iInstance,
    QAction* iAction, const TMainFormEditActions& iEditActions)
    : QObject(iWindow)
    , fWindow(iWindow)
    , fInstance(iInstance)
    , fAction(iAction)
    , fEditActions(iEditActions)
{
    connect(fAction, &QAction::triggered, this, [this] { Toggle(); });
}

TMainFormMixEditor::~TMainFormMixEditor()
{
    DeleteWindow();
}

void TMainFormMixEditor::DeleteWindow()
{
    // The QPointer turns null once the window is gone, whoever deleted it, so a repeated call
    // deletes nothing and a later Open makes a new window.
    delete fEditor.data();
}

void TMainFormMixEditor::Open(const Ref<IPlaylist>& iItems, bool iZoomToFirstMixPoint)
{
    try {
        if (!fEditor) {
            TBaseInstanceForm* form = CreateMixEditorWindow(fWindow, fInstance);
            if (!form)
                return;
            fEditor = form;
            // The button stays checked exactly while the window is shown.
            form->installEventFilter(this);
        }
        auto* editor = dynamic_cast<IMixEditorWindow*>(fEditor.data());
        editor->SetMixCustomizedFlag(true);
        // Clears only the minimized bit: a window that was maximized before it was minimized comes
        // back maximized.
        fEditor->setWindowState(fEditor->windowState() & ~Qt::WindowMinimized);
        fEditor->show();
        fEditor->raise();
        // Without items the editor keeps the playlist it already had.
        if (iItems && iItems->GetCount() > 0) {
            editor->SetMixPlaylist(iItems);
            if (iZoomToFirstMixPoint)
                editor->ZoomMixToFirstMixPoint();
        }
    } catch (const std::exception& e) {
        ShowErrorBox(fWindow, QString::fromUtf8(e.what()));
    }
    UpdateAction();
}

void TMainFormMixEditor::Toggle()
{
    TPlaybackTreeView* view = fEditActions.LastFocusedView();
    const Ref<IPlaylist> selection = view ? view->GetSelection() : Ref<IPlaylist>();
    // A minimized window counts as not shown, so the click restores it instead of hiding it.
    if (fEditor && fEditor->isVisible() && !fEditor->isMinimized())
        fEditor->hide();
    else
        Open(selection, false);
    // A click flips a checkable action by itself; this sets it back to the window's state, even
    // where Open returned early.
    UpdateAction();
}

void TMainFormMixEditor::UpdateAction()
{
    fAction->setChecked(fEditor && fEditor->isVisible() && !fEditor->isMinimized());
}

bool TMainFormMixEditor::eventFilter(QObject* iWatched, QEvent* iEvent)
{
    if (iWatched == fEditor.data()
        && (iEvent->type() == QEvent::Show || iEvent->type() == QEvent::Hide
            || iEvent->type() == QEvent::WindowStateChange))
        QTimer::singleShot(0, this, [this] { UpdateAction(); });
    return QObject::eventFilter(iWatched, iEvent);
}
