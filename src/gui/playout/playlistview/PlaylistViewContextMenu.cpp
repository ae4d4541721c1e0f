/*
 * Builds the playlist view's popup menu from the state at the moment it is created: the selection,
 * the focused item, the instance's features and the loaded modules decide which entries are shown,
 * enabled or checked. Create puts the sections together in display order and leaves three of them
 * to helper methods, which read the controller again for themselves. The lambdas behind the
 * entries hold what they were built with, so a click on a selection entry acts on the selection as
 * it was then. They pass the work on to the controller, its item actions, the playback control,
 * the item or a module.
 */
#include "gui/playout/playlistview/PlaylistViewContextMenu.h"

#include "gui/playout/playlistview/PlaybackTreeViewController.h"
#include "gui/playout/playlistview/ModulePlaylistAdvertisingUpdate.h"
#include "gui/playout/playlistview/PlaylistAdvertisingUpdate.h"
#include "gui/playout/playlistview/PlaylistViewItemActions.h"
#include "gui/playout/playlistview/PlaylistViewTransfer.h"

#include "gui/framework/PlaylistFileDialogs.h"

#include "audio/intf/MixdownModuleIntf.h"
#include "playout/CartwallIntf.h"
#include "playout/PlayoutIntf.h"
#include "playout/PlayoutRoutines.h"
#include "playout/PlayoutTypes.h"
#include "playout/actions/PlayoutActionsIntf.h"

#include "core/InstanceDataIntf.h"
#include "core/ModuleListIntf.h"
#include "core/Translate.h"
#include "playlist/intf/ContainerItemIntf.h"

#include <QActionGroup>
#include <QMenu>

#include <functional>

namespace {

// An entry that does not apply is hidden, not left out, so it can still be found by its object
// name. The menu is the context of the connection: the handler, and with it the Refs that iAction
// captured, goes when the menu goes.
QAction* AddEntry(QMenu& iMenu, const char* iName, const QString& iCaption, bool iVisible,
    std::function<void()> iAction)
{
    QAction* action = iMenu.addAction(iCaption);
    action->setObjectName(QString::fromLatin1(iName));
    action->setVisible(iVisible);
    QObject::connect(
        action, &QAction::triggered, &iMenu, [action = std::move(iAction)] { action(); });
    return action;
}

// One check entry per value of the set's enumeration (but iSkip); a click changes that
// value in the set through iSet.
template <class T>
void AddSetEntries(
    QMenu& iMenu, TSet<T> iCurrent, std::function<void(TSet<T>)> iSet, int iSkip = -1)
{
    const TEnumTypeInfo& info = EnumTypeInfo<T>();
    for (int i = 0; i < info.Count(); ++i) {
        if (i == iSkip)
            continue;
        const T value = static_cast<T>(i);
        QAction* action = iMenu.addAction(_(EnumValueToCaption(&info, i)));
        action->setObjectName(EnumValueToKey(&info, i));
        action->setCheckable(true);
        // The check mark is set before toggled is connected. setChecked emits toggled as well, so
        // the other order would call iSet for each checked value while the menu is still being
        // built.
        action->setChecked(iCurrent.Contains(value));
        QObject::connect(action, &QAction::toggled, &iMenu, [iCurrent, iSet, value](bool iOn) {
            // The change is applied to the set taken when the menu was built: with A and B in it,
            // unchecking B hands {A} to iSet, and checking C hands over {A, B, C}.
            TSet<T> set = iCurrent;
            iSet(iOn ? set.Include(value) : set.Exclude(value));
        });
    }
}

// The mixdown module when it is loaded and the instance offers mixdowns.
Ref<IMixdownModule> MixdownModuleOf(const Ref<IInstanceData>& iInstance)
{
    // The empty Ref, for want of a module list, the feature or the module, is what hides the
    // mixdown entries in both menus.
    const Ref<IModuleList> modules = iInstance->GetModules();
    if (!modules || !iInstance->GetFeatures().Contains(mfMixdown))
        return {};
    return Supports<IMixdownModule>(modules->Find(IMixdownModule::IID, false));
}

// A module that offers the view's update, else the advertising module of the database
// playlist actions.
Ref<IPlaylistAdvertisingUpdate> AdvertisingUpdateOf(const Ref<IInstanceData>& iInstance)
{
    const Ref<IModuleList> modules = iInstance->GetModules();
    if (!modules)
        return {};
    // Asked first, so a module that offers the update itself takes precedence over the wrapped
    // advertising module. The wrapper is made anew for each menu and goes with the last Ref to it;
    // with neither module the empty Ref hides the entry.
    if (const auto update = Supports<IPlaylistAdvertisingUpdate>(
            modules->Find(IPlaylistAdvertisingUpdate::IID, false)))
        return update;
    if (const auto module
        = Supports<IAdvertisingModule>(modules->Find(IAdvertisingModule::IID, false)))
        return Ref<IPlaylistAdvertisingUpdate>(new TModulePlaylistAdvertisingUpdate(module));
    return {};
}

} // namespace

TPlaylistViewContextMenu::TPlaylistViewContextMenu(TPlaybackTreeViewController& iController)
    : fController(iController)
{
}

void TPlaylistViewContextMenu::Popup(const QPoint& iGlobalPosition)
{
    // popup returns at once while the menu is still on screen, so the menu has to live on the
    // heap, and WA_DeleteOnClose frees it when it closes. Create does not set this attribute: a
    // menu taken from Create directly lives until its caller or its parent deletes it.
    QMenu* menu = Create(fController.GetWidget());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(iGlobalPosition);
}

QMenu* TPlaylistViewContextMenu::Create(QWidget* iParent)
{
    // The entries outlive this object: they hold the view and the controller.
    QWidget* view = fController.GetWidget();
    TPlaybackTreeViewController* controller = &fController;
    auto* menu = new QMenu(iParent);
    const Ref<IInstanceData> instance = controller->GetInstance();
    const TQuorvaneFeatures features = instance->GetFeatures();
    const Ref<IPlaylist> selection = controller->GetSelection();
    const int selected = selection ? selection->GetCount() : 0;
    const Ref<IPlaylistItem> focused = controller->GetFocusedItem();
    // The lambdas capture this by reference and so refer to the controller's own object, not to
    // the local name; that object has to exist as long as the menu can be clicked.
    TPlaylistViewItemActions& actions = controller->Actions();

    // With two or more items selected the entry is shown whatever they are; with fewer, the
    // focused item must be playable. One unplayable item hides it, two such items do not.
    AddEntry(*menu, "ExtraPFL", selected >= 2 ? _("Selection PFL") : _("PFL"),
        features.Contains(mfExtraPFL) && (selected > 1 || (focused && focused->IsPlayable())),
        [view, controller, &actions, selection] { actions.SelectionPFL(view, selection); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    menu->addSeparator();
    // Worked out once, so a click opens the same pair that the visibility was judged by. Pairs go
    // to the editor with mode 1, the selection with mode 0.
    const Ref<IPlaylist> previous = controller->GetFocusedAndPrevious();
    const Ref<IPlaylist> next = controller->GetFocusedAndNext();
    AddEntry(*menu, "MixEditorThisAndPrevious", _("Mix Editor (this and previous)"),
        previous && previous->GetCount() > 0,
        [view, controller, previous] { controller->MixEditor(previous, 1); });
    AddEntry(*menu, "MixEditorSelection", _("Mix Editor (selection)"), selected > 0,
        [view, controller, selection] { controller->MixEditor(selection, 0); });
    AddEntry(*menu, "MixEditorThisAndNext", _("Mix Editor (this and next)"),
        next && next->GetCount() > 0, [view, controller, next] { controller->MixEditor(next, 1); });
    menu->addSeparator();
    const Ref<IMixdownModule> mixdown = MixdownModuleOf(instance);
    AddEntry(*menu, "MixdownSelection", _("Mixdown selection"), mixdown && selected > 0,
        [mixdown, selection] { mixdown->MixdownPlaylistInteractive(selection); });
    AddEntry(*menu, "Container", _("Create Container"), selected > 0,
        [&actions, selection] { actions.CreateContainer(selection); });
    AddEntry(*menu, "MultiTrackContainer", _("Create Multi-Track Container"), selected > 0,
        [&actions, selection] { actions.CreateMultiTrackContainer(selection); });
    AddEntry(*menu, "HookContainer", _("Create Hook Container"), selected > 0,
        [&actions, selection] { actions.CreateHookContainer(selection); });
    AddEntry(*menu, "CreateHooks", _("Create Individual Hooks"), selected > 0,
        [&actions, selection] { actions.CreateIndividualHooks(selection); });
    // There may be no engine; the order of the && tests below keeps GetCartwallControl from being
    // called on an empty Ref.
    const Ref<IPlayoutEngine> engine = TryGetPlayoutEngine(instance);
    AddEntry(*menu, "HookToCart", _("Add Hook to Cartwall"),
        selected > 0 && engine && engine->GetCartwallControl(),
        [&actions, selection] { actions.AddHooksToCartwall(selection); });
    const Ref<IPlaybackControl> control = controller->GetPlaybackControl();
    // Set only when exactly one item is selected. Unpacking also needs that item to offer the
    // embedded playlist interface and to be found in the control that is to unpack it.
    const Ref<IPlaylistItem> only = selected == 1 ? selection->GetItem(0) : Ref<IPlaylistItem>();
    AddEntry(*menu, "Unpack", _("Unpack Embedded Playlist"),
        only && Supports<IEmbeddedPlaylistPlaylistItem>(only) && control->IndexOf(only) >= 0,
        [control, only] { control->UnpackEmbeddedPlaylist(only); });
    menu->addSeparator();
    AddThisPlaylistMenu(*menu);
    menu->addSeparator();
    AddOptionMenus(*menu);
    menu->addSeparator();

    AddEntry(*menu, "Copy", _("Copy"), true, [view, controller] {
        controller->Copy();
    })->setShortcut(QKeySequence::Copy);
    AddEntry(*menu, "Cut", _("Cut"), true, [view, controller] {
        controller->Cut();
    })->setShortcut(QKeySequence::Cut);
    AddEntry(*menu, "Paste", _("Paste"), true, [view, controller] {
        controller->Paste();
    })->setShortcut(QKeySequence::Paste);
    // The entries are looked up by the object names given above and the result is used unchecked,
    // so a name changed there must be changed here too. These three are greyed out rather than
    // hidden.
    menu->findChild<QAction*>("Copy")->setEnabled(bool(focused));
    menu->findChild<QAction*>("Cut")->setEnabled(bool(focused));
    menu->findChild<QAction*>("Paste")->setEnabled(TPlaylistViewTransfer::CanPaste());
    menu->addSeparator();
    AddItemMenus(*menu);
    return menu;
}

// Mixdown and the error check get the playback control itself as the playlist, not the selection.
// PFL and mixdown are hidden while the control holds no items; the error check is always offered.
void TPlaylistViewContextMenu::AddThisPlaylistMenu(QMenu& iMenu)
{
    // The entries outlive this object: they hold the view and the controller.
    QWidget* view = fController.GetWidget();
    TPlaybackTreeViewController* controller = &fController;
    QMenu* sub = iMenu.addMenu(_("This Playlist..."));
    sub->menuAction()->setObjectName("ThisPlaylist");
    const TEnumTypeInfo& commands = EnumTypeInfo<TPlaylistContentCommand>();
    for (int i = 0; i < commands.Count(); ++i) {
        const auto command = static_cast<TPlaylistContentCommand>(i);
        // The name is left blank in the call and then set from the enumeration's key, so a further
        // command value gets its entry without a change here.
        AddEntry(*sub, "", _(EnumValueToCaption(&commands, i)), true, [view, controller, command] {
            controller->PlaylistContentCommand(command);
        })->setObjectName(EnumValueToKey(&commands, i));
    }
    sub->addSeparator();
    const Ref<IInstanceData> instance = controller->GetInstance();
    const Ref<IPlaybackControl> control = controller->GetPlaybackControl();
    AddEntry(*sub, "PlaylistPFL", _("PFL"),
        instance->GetFeatures().Contains(mfExtraPFL) && control->GetCount() > 0,
        [view, controller] { controller->Actions().PlaylistPFL(view); });
    const Ref<IMixdownModule> mixdown = MixdownModuleOf(instance);
    AddEntry(*sub, "PlaylistMixdown", _("Mixdown..."), mixdown && control->GetCount() > 0,
        [mixdown, control] { mixdown->MixdownPlaylistInteractive(Ref<IPlaylist>(control.get())); });
    AddEntry(*sub, "PlaylistErrorCheck", _("Check for errors"), true,
        [instance, control] { RunPlaylistErrorCheck(instance, Ref<IPlaylist>(control.get())); });
    // The lambda keeps its own Ref, so a wrapper made just for this menu is still there at the
    // click. Its dereference relies on the entry being hidden when the Ref is empty.
    const Ref<IPlaylistAdvertisingUpdate> advertising = AdvertisingUpdateOf(instance);
    AddEntry(*sub, "PlaylistUpdateAdvertising", _("Update advertising"), bool(advertising),
        [view, controller, advertising] { controller->Actions().UpdateAdvertising(*advertising); });
}

// The three option submenus need the runtime options feature; whether the Automation entry is
// shown depends on plcoAllowAutomation alone.
void TPlaylistViewContextMenu::AddOptionMenus(QMenu& iMenu)
{
    // The entries outlive this object: they hold the view and the controller.
    QWidget* view = fController.GetWidget();
    TPlaybackTreeViewController* controller = &fController;
    const bool runtime
        = controller->GetInstance()->GetFeatures().Contains(mfRuntimePlaylistOptions);
    const Ref<IPlaybackControl> control = controller->GetPlaybackControl();
    QMenu* playback = iMenu.addMenu(_("Options"));
    playback->menuAction()->setObjectName("PlaybackControlOptions");
    playback->menuAction()->setVisible(runtime);
    // plcoAllowAutomation gets no entry, so it cannot be switched here. It is still part of the
    // set that each click starts from and so passes through unchanged.
    AddSetEntries<TPlaybackControlOption>(
        *playback, control->GetOptions(),
        [view, controller, control](TPlaybackControlOptions iOptions) {
            control->SetOptions(iOptions);
            controller->RefreshNodes();
        },
        plcoAllowAutomation);
    QMenu* gui = iMenu.addMenu(_("GUI Options"));
    gui->menuAction()->setObjectName("PlaylistGUIOptions");
    gui->menuAction()->setVisible(runtime);
    AddSetEntries<TPlaylistGUIOption>(
        *gui, controller->GetOptions(), [view, controller](TPlaylistGUIOptions iOptions) {
            controller->SetOptions(iOptions);
            controller->RefreshNodes();
        });
    QMenu* bar = iMenu.addMenu(_("Progress Bar"));
    bar->menuAction()->setObjectName("ProgressBarOptions");
    bar->menuAction()->setVisible(runtime);
    AddSetEntries<TProgressBarOption>(*bar, controller->GetProgressBarOptions(),
        [view, controller](TProgressBarOptions iOptions) {
            controller->SetProgressBarOptions(iOptions);
            controller->RefreshNodes();
        });
    iMenu.addSeparator();
    QAction* automation = AddEntry(iMenu, "Automation", _("Automation"),
        control->GetOptions().Contains(plcoAllowAutomation), {});
    automation->setCheckable(true);
    automation->setChecked(control->GetAutomation());
    QObject::connect(automation, &QAction::toggled, &iMenu,
        [control](bool iOn) { control->SetAutomation(iOn); });
}

void TPlaylistViewContextMenu::AddItemMenus(QMenu& iMenu)
{
    // The entries outlive this object: they hold the view and the controller.
    QWidget* view = fController.GetWidget();
    TPlaybackTreeViewController* controller = &fController;
    const Ref<IInstanceData> instance = controller->GetInstance();
    const TQuorvaneFeatures features = instance->GetFeatures();
    const Ref<IPlaybackControl> control = controller->GetPlaybackControl();
    const Ref<IPlaylist> selection = controller->GetSelection();
    const int selected = selection ? selection->GetCount() : 0;
    TPlaylistViewItemActions& actions = controller->Actions();
    // Gathered over the whole selection, and both can hold: one played and one normal item show
    // Skip and Recycle together, and either command is then passed all the selected items. A state
    // outside these four counts for neither.
    bool anyActive = false;
    bool anyDone = false;
    for (int i = 0; i < selected; ++i) {
        const TPlaylistItemState state = selection->GetMetadata(i)->GetState();
        anyActive = anyActive || state == pisNormal || state == pisPlaying;
        anyDone = anyDone || state == pisPlayed || state == pisSkipped;
    }
    AddEntry(iMenu, "DeleteItem", _("Delete"), bool(controller->GetFocusedItem()),
        [view, controller] { controller->DeleteSelectedItems(false); })
        ->setShortcut(QKeySequence::Delete);
    AddEntry(iMenu, "Skip", _("Skip"), anyActive,
        [&actions, selection] { actions.SetItemStates(selection, pisSkipped); });
    // The empty Ref hides both "from here" style entries, so SkipTo and RecycleFrom are reached
    // only with an item. The item's state plays no part.
    const Ref<IPlaylistItem> only = selected == 1 ? selection->GetItem(0) : Ref<IPlaylistItem>();
    AddEntry(iMenu, "SkipToHere", _("Skip to here"), bool(only),
        [control, only] { control->SkipTo(only); });
    AddEntry(iMenu, "Recycle", _("Recycle"), anyDone,
        [&actions, selection] { actions.SetItemStates(selection, pisNormal); });
    AddEntry(iMenu, "RecycleFromHere", _("Recycle from here"), bool(only),
        [control, only] { control->RecycleFrom(only); });
    iMenu.addSeparator();

    QMenu* options = iMenu.addMenu(_("Item Options"));
    options->menuAction()->setObjectName("ItemOptions");
    // With one item selected, anyActive speaks of that item alone: a normal or playing item gets
    // the options submenu, a played or skipped one does not.
    const bool onlyActive = only && anyActive;
    options->menuAction()->setVisible(onlyActive);
    // Hiding the submenu is not enough: without this test GetOptions would be called on an empty
    // Ref while the menu is being built.
    if (onlyActive)
        AddSetEntries<TPlaylistItemOption>(*options, only->GetOptions(),
            [only](TPlaylistItemOptions iOptions) { only->SetOptions(iOptions); });
    QMenu* timing = iMenu.addMenu(_("Timing"));
    timing->menuAction()->setObjectName("Timing");
    timing->menuAction()->setVisible(bool(only));
    if (only) {
        // An action group is exclusive by default, so choosing one timing unchecks the one before.
        // The entries act on triggered, which a click raises for the chosen entry only; toggled
        // would also fire for the one that loses its mark.
        auto* group = new QActionGroup(timing);
        const TEnumTypeInfo& info = EnumTypeInfo<TTiming>();
        for (int i = 0; i < info.Count(); ++i) {
            const auto value = static_cast<TTiming>(i);
            QAction* action = AddEntry(*timing, "", _(EnumValueToCaption(&info, i)), true,
                [only, value] { only->SetTiming(value); });
            action->setObjectName(EnumValueToKey(&info, i));
            action->setCheckable(true);
            action->setChecked(only->GetTiming() == value);
            group->addAction(action);
        }
    }
    iMenu.addSeparator();
    // Mass Edit needs at least two items and Properties exactly one, so the two are not shown
    // together, and with nothing selected both are hidden.
    AddEntry(iMenu, "MassEditItem", _("Mass Edit"), features.Contains(mfProperties) && selected > 1,
        [view, &actions, selection] { actions.MassEdit(view, selection); });
    QAction* properties = AddEntry(iMenu, "EditItem", _("Properties"),
        features.Contains(mfProperties) && selected == 1,
        [view, controller] { controller->EditItem(); });
    iMenu.setDefaultAction(properties);
}
