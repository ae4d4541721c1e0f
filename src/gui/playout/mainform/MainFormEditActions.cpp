/*
 * Runs the playlist editing actions against the view remembered in fLastFocused, which follows
 * keyboard focus and keeps its value when focus moves to something that is no playlist view.
 * Insert actions need only that remembered view, while Edit and Delete ask FocusedView for one
 * that has the focus right now. Update derives the enabled states from both. New items pass
 * through InsertNewItem to the properties dialog and reach the playlist through PlaceNewItem on
 * acceptance; chosen files and playlists are inserted directly. Because dialogs can outlast a
 * view, pointers held across them are QPointers.
 */
#include "gui/playout/mainform/MainFormEditActions.h"

#include "gui/playout/playlistview/PlaybackTreeView.h"
#include "gui/playout/playlistview/PlaybackTreeViewController.h"

#include "gui/framework/EditPlaylistItemWindows.h"
#include "gui/framework/MessageDialogs.h"
#include "gui/framework/PlaylistFileDialogs.h"
#include "gui/framework/LibraryFileImport.h"
#include "gui/framework/VoiceTrackRecorder.h"

#include "playout/PlayoutIntf.h"
#include "playlist/intf/ContainerItemIntf.h"

#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

#include <QAction>
#include <QApplication>
#include <QInputDialog>
#include <QMenu>
#include <QPointer>

TMainFormEditActions::TMainFormEditActions(QWidget* iOwner, const Ref<IInstanceData>& iInstance)
    : QObject(iOwner)
    , fOwner(iOwner)
    , fInstance(iInstance)
{
    // Each action is owned by the window and connected with this object as context, so the handler
    // is disconnected when this object goes.
    const auto make = [this](const QString& iCaption, const char* iName, auto iHandler) {
        auto* a = new QAction(iCaption, fOwner);
        a->setObjectName(QString::fromLatin1(iName));
        connect(a, &QAction::triggered, this, iHandler);
        return a;
    };
    fInsertFiles = make(_("File(s)..."), "acInsertFiles", [this] { InsertFiles(); });
    fInsertRemoteFile = make(
        _("File on HTTP/FTP server..."), "acInsertRemoteFile", [this] { InsertRemoteFile(); });
    fInsertPlaylist = make(_("Playlist..."), "acInsertPlaylist", [this] { InsertPlaylist(); });
    fInsertContainer
        = make(_("Files as Container..."), "acInsertContainer", [this] { InsertContainer(); });
    fProperties = make(_("Edit"), "acProperties", [this] {
        if (TPlaybackTreeView* view = FocusedView())
            EditPlaylistItem(view->GetFocusedItem());
    });
    fDelete = make(_("Delete"), "acDeleteItem", [this] {
        if (TPlaybackTreeView* view = FocusedView())
            view->Controller()->DeleteSelectedItems(false);
    });
    fVoiceTracking = make(_("VT"), "acVoiceTracking", [this] { RecordVoiceTrack(); });
    // The recorder is looked up here once for visibility; RecordVoiceTrack looks it up again on
    // each call.
    fVoiceTracking->setVisible(VoiceTrackRecorder() != nullptr);
    fDelete->setShortcut(QKeySequence(QStringLiteral("Shift+Del")));
    fDelete->setShortcutContext(Qt::WindowShortcut);
    // A shortcut works only for an action that belongs to a widget, so the window itself gets this
    // one.
    fOwner->addAction(fDelete);
    fInsertMenu = new QMenu(fOwner);
    fInsertMenu->setObjectName(QStringLiteral("mnuInsert"));
    fInsertMenu->addAction(fInsertFiles);
    fInsertMenu->addAction(fInsertRemoteFile);
    fInsertMenu->addAction(fInsertPlaylist);
    fInsertMenu->addAction(fInsertContainer);
    connect(fInsertMenu, &QMenu::aboutToShow, this, [this] { Update(); });
    // Focus on a child of a view counts as focus on that view. When focus goes to a toolbar,
    // another window or nowhere, no view matches and fLastFocused stays, which is what lets the
    // insert actions still find their target.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* iNow) {
        for (TPlaybackTreeView* view : fViews)
            if (iNow && (iNow == view || view->isAncestorOf(iNow)))
                fLastFocused = view;
        Update();
    });
    Update();
}

void TMainFormEditActions::AddView(TPlaybackTreeView* iView)
{
    fViews.push_back(iView);
    if (!fLastFocused)
        fLastFocused = iView;
    connect(iView, &TPlaybackTreeView::FocusChanged, this, [this] { Update(); });
    // By the time destroyed is emitted the view is no longer a complete TPlaybackTreeView, so its
    // pointer is only compared, not used. With fLastFocused null, the insert actions have no
    // target until another view takes the focus or is added.
    connect(iView, &QObject::destroyed, this, [this, iView] {
        std::erase(fViews, iView);
        if (fLastFocused == iView)
            fLastFocused = nullptr;
    });
}

// Only focus on the view widget itself counts here. While a child of the view has it, the result
// is null, although fLastFocused still names the view.
TPlaybackTreeView* TMainFormEditActions::FocusedView() const
{
    // The view with the keyboard focus; a toolbar click leaves the focus where it was.
    return fLastFocused && fLastFocused->hasFocus() ? fLastFocused : nullptr;
}

void TMainFormEditActions::Update()
{
    TPlaybackTreeView* focused = FocusedView();
    const bool item = focused && focused->GetFocusedItem();
    fProperties->setEnabled(item);
    fDelete->setEnabled(item);
    const bool view = fLastFocused != nullptr;
    for (QAction* a :
        { fInsertFiles, fInsertRemoteFile, fInsertPlaylist, fInsertContainer, fVoiceTracking })
        a->setEnabled(view);
    fInsertMenu->menuAction()->setEnabled(view);
}

// Views are searched in the order they were added, and the first whose list holds the item wins. A
// view without a playback control is passed over.
TPlaybackTreeView* TMainFormEditActions::ViewOf(const Ref<IPlaylistItem>& iItem) const
{
    for (TPlaybackTreeView* view : fViews)
        if (view->PlaybackControl()
            && view->PlaybackControl()->IndexOf(Ref<IInterface>(iItem.get())) >= 0)
            return view;
    return nullptr;
}

void TMainFormEditActions::EditPlaylistItem(
    const Ref<IPlaylistItem>& iItem, TPlaybackTreeView* iView)
{
    if (!iItem)
        return;
    // The dialog is not modal, so the view may be destroyed while it is open; the QPointer then
    // turns null and Step returns false.
    QPointer<TPlaybackTreeView> view = iView ? iView : ViewOf(iItem);
    const Ref<IPlaybackControl> control = view ? view->PlaybackControl() : nullptr;
    TEditPlaylistItemNavigation navigation;
    navigation.Step = [view, control](const Ref<IPlaylistItem>& iFrom, bool iForward,
                          Ref<IPlaylistItem>& oItem, Ref<IPlaylistItemMetadata>& oMetadata) {
        if (!view || !control)
            return false;
        {
            // Count, index and item are read under one scope, so they describe the same state of
            // the list. The scope closes before the view is touched.
            TReadScope read(control.get());
            const std::int32_t count = control->GetCount();
            const std::int32_t index = control->IndexOf(Ref<IInterface>(iFrom.get()));
            // An item since removed has no neighbours, and a list of one would only step back to
            // the same item.
            if (index < 0 || count < 2)
                return false;
            // Stepping back adds count - 1 because % on a negative number gives a negative result
            // in C++. With 5 items, forward from 4 gives 5 % 5 = 0, and back from 0 gives 4 % 5 =
            // 4.
            const std::int32_t next = (index + (iForward ? 1 : count - 1)) % count;
            oItem = control->GetItem(next);
            oMetadata = control->GetMetadata(next);
        }
        view->setFocus();
        view->SelectItems({ oItem });
        return true;
    };
    const Ref<IPlaylistItemMetadata> metadata
        = control ? control->GetMetadataOfItem(iItem) : Ref<IPlaylistItemMetadata>();
    EditPlaylistItemWindows().ShowNavigable(fOwner, fInstance, iItem, metadata, false, navigation);
}

// Called when the dialog is accepted, so it asks for the insertion point afresh: the list or the
// focused view may have changed since the dialog opened. InsertList takes a playlist, hence the
// temporary list of one.
bool TMainFormEditActions::PlaceNewItem(const Ref<IPlaylistItem>& iItem)
{
    std::int32_t index = 0;
    if (!fLastFocused || !fLastFocused->GetCurrentInsertionPoint(index))
        return false;
    Ref<IPlaylist> one = fInstance->GetFactory()->CreatePlaylist();
    one->Add(iItem);
    fLastFocused->PlaybackControl()->InsertList(index, one, true);
    fLastFocused->ForceUpdate();
    fLastFocused->SelectItems({ iItem });
    return true;
}

bool TMainFormEditActions::InsertNewItem(const Ref<IPlaylistItem>& iItem)
{
    std::int32_t index = 0;
    // The index found here is not used; the call only avoids opening a dialog for an item that has
    // nowhere to go.
    if (!fLastFocused || !fLastFocused->GetCurrentInsertionPoint(index))
        return false;
    TEditPlaylistItemNavigation navigation;
    // The window's own object outlives every dialog it opens (they close with it).
    navigation.AcceptNew = [this](const Ref<IPlaylistItem>& iNew) { return PlaceNewItem(iNew); };
    EditPlaylistItemWindows().ShowNavigable(fOwner, fInstance, iItem, nullptr, true, navigation);
    return true;
}

void TMainFormEditActions::RecordVoiceTrack()
{
    IVoiceTrackRecorder* recorder = VoiceTrackRecorder();
    // This can also be reached by a command rather than the button, so the enabled state is
    // refreshed before it is tested.
    Update();
    if (!recorder || !fVoiceTracking->isEnabled() || !fLastFocused)
        return;
    // An open recorder is called without items or handler, and the method returns before looking
    // up new neighbours.
    if (recorder->IsOpen()) {
        recorder->Open(fOwner, fInstance, {}, {}, {});
        return;
    }
    Ref<IPlaylistItem> a;
    Ref<IPlaylistItem> b;
    fLastFocused->GetVTItems(a, b);
    const Ref<IPlaybackControl> playlist = fLastFocused->PlaybackControl();
    const Ref<IInstanceData> instance = fInstance;
    try {
        // The handler captures the playlist, the preceding item and the instance by value and does
        // not capture this or the view. The recorder can therefore call it later, whichever view
        // has the focus by then. The window is held as a QPointer, which turns null if the window
        // goes.
        recorder->Open(fOwner, fInstance, a, b,
            [playlist, a, instance, owner = QPointer<QWidget>(fOwner)](
                const Ref<IPlaylistItem>& iVoiceTrack) {
                if (!playlist || !iVoiceTrack)
                    return;
                TUpdateScope update(playlist.get());
                // The position is looked up when the track arrives, since the list may have
                // changed during recording. If the item is now at 3, the track goes in at 4; if it
                // is gone or there was none, the index is -1 and the track is appended. The lookup
                // and the insertion share one update scope.
                const std::int32_t index = a ? playlist->IndexOf(Ref<IInterface>(a.get())) : -1;
                Ref<IPlaylist> one = instance->GetFactory()->CreatePlaylist();
                one->Add(Ref<IInterface>(iVoiceTrack.get()));
                playlist->InsertList(index >= 0 ? index + 1 : playlist->GetCount(), one, true);
                // Ended explicitly so that the library import does not run inside the playlist's
                // update.
                update.End();
                // Then into the library, where a database takes the playout's voice tracks.
                if (ILibraryFileImport* library = LibraryFileImport())
                    library->ImportVoiceTrack(owner, instance, iVoiceTrack);
            });
    } catch (const std::exception& e) {
        ShowErrorBox(fOwner, QString::fromUtf8(e.what()));
    }
}

Ref<IPlaylist> TMainFormEditActions::ChooseFiles()
{
    TFileDialogRequest request;
    request.Title = _("Insert Files");
    request.Folder = DefaultDialogFolder(fInstance, ddInsertFiles);
    request.Filter = _("All files") + QStringLiteral("|*.*");
    request.Multiple = true;
    const TFileDialogResult answer = RunFileDialog(request);
    // Cancel and an empty selection both give an empty reference, which callers test before using
    // the list.
    if (!answer.Accepted || answer.Files.isEmpty())
        return {};
    Ref<IStrings> files = CreateStrings();
    for (const QString& file : answer.Files)
        files->Add(file);
    return InsertFilesIntoPlaylist(
        fInstance, files, fInstance->GetFactory()->GetDefaultImportTasks());
}

void TMainFormEditActions::InsertFiles()
{
    // The insertion point is asked for twice. The first call avoids a pointless file dialog; the
    // second, after the files are read, confirms that the view still exists and overwrites index
    // with the current position.
    std::int32_t index = 0;
    if (!fLastFocused || !fLastFocused->GetCurrentInsertionPoint(index))
        return;
    QPointer<TPlaybackTreeView> view = fLastFocused;
    const Ref<IPlaylist> items = ChooseFiles();
    if (!items || !view || !view->GetCurrentInsertionPoint(index))
        return;
    view->PlaybackControl()->InsertList(index, items, true);
    view->ForceUpdate();
}

void TMainFormEditActions::InsertRemoteFile()
{
    if (!fLastFocused)
        return;
    bool ok = false;
    const QString url = QInputDialog::getText(
        fOwner, _("Insert remote file"), _("URL"), QLineEdit::Normal, QString(), &ok)
                            .trimmed();
    // The text is already trimmed, so an entry of blanks alone is dropped like an empty one.
    if (!ok || url.isEmpty())
        return;
    const Ref<IPlaylistItem> item = Supports<IPlaylistItem>(
        fInstance->GetFactory()->CreateFilePlaylistItem(url, TFileImportTasks()));
    // InsertNewItem checks the insertion point itself, so none is asked for before the URL prompt.
    if (item)
        InsertNewItem(item);
}

void TMainFormEditActions::InsertPlaylist()
{
    std::int32_t index = 0;
    if (!fLastFocused || !fLastFocused->GetCurrentInsertionPoint(index))
        return;
    QPointer<TPlaybackTreeView> view = fLastFocused;
    const Ref<IPlaylist> items = fInstance->GetFactory()->CreatePlaylist();
    // Evaluation order matters: the dialog runs first, and only afterwards are the view and its
    // insertion point checked, which also refreshes index.
    if (!LoadPlaylistFromFileDialog(fInstance, items, _("Insert Playlist"), {}, {}, true) || !view
        || !view->GetCurrentInsertionPoint(index))
        return;
    view->PlaybackControl()->InsertList(index, items, true);
    view->ForceUpdate();
}

// Unlike InsertFiles, this does not insert the chosen files into the view directly. They fill a
// new container, which then goes through the properties dialog as a single item.
void TMainFormEditActions::InsertContainer()
{
    std::int32_t index = 0;
    // Only the result counts here; the position used in the end is found by PlaceNewItem.
    if (!fLastFocused || !fLastFocused->GetCurrentInsertionPoint(index))
        return;
    const Ref<IPlaylist> items = ChooseFiles();
    if (!items)
        return;
    const Ref<IPlaylistItem> item = fInstance->GetFactory()->CreateContainerPlaylistItem();
    const Ref<IContainerPlaylistItem> container = Supports<IContainerPlaylistItem>(item);
    if (!container)
        return;
    // Title and contents are set before InsertNewItem, so the dialog opens on a filled container.
    // If it is not accepted, the playlist stays as it was.
    item->SetTitle(_("Container"));
    container->GetPlaylist()->Append(items, true);
    InsertNewItem(item);
}
