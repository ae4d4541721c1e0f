/*
 * Builds the playlist page's menus and tool bar entries and runs the work behind them. CreateMenus
 * wires the actions once, at construction; from then on each click enters one of the handlers
 * below. A handler that replaces the hour's content first calls AskSaveChanges on the shared slots
 * object and stops on false, then lets a dialog or the tools object produce a playlist, which goes
 * in through TakeContent or a forced reload of the slot. Changed then tells the page to refresh.
 * Long work goes through RunWithProgress, and failures caught here are shown by the dialogs
 * object.
 */
#include "gui/database/playlists/DBPlaylistToolActions.h"

#include "gui/database/DBMainActions.h"
#include "gui/database/common/DBMainTextPlaylistTreeView.h"
#include "gui/database/common/DBRequestWait.h"
#include "gui/database/common/VoiceTrackLibraryImport.h"
#include "gui/database/dialogs/DBBatchPlaylistExportForm.h"
#include "gui/database/dialogs/DBBatchPlaylistImportForm.h"
#include "gui/database/dialogs/DBMiniSchedulerRun.h"
#include "gui/database/dialogs/DBSelectTemplatesForm.h"
#include "gui/database/playlists/DBPlaylistSlotDialogs.h"
#include "gui/database/playlists/DBPlaylistSlots.h"
#include "gui/database/playlists/DBPlaylistTools.h"

#include "gui/framework/BaseInstanceForm.h"
#include "gui/framework/ConfirmationBox.h"
#include "gui/framework/EditPlaylistItemWindows.h"
#include "gui/framework/MenuText.h"
#include "gui/framework/MixEditorWindow.h"
#include "gui/framework/PlaylistFileDialogs.h"
#include "gui/framework/ProgressFormIndicator.h"
#include "gui/framework/TreeHeader.h"
#include "gui/framework/VoiceTrackRecorder.h"

#include "db/intf/DBAccessIntf.h"
#include "db/intf/DBSlotTemplateChoices.h"
#include "db/intf/DBTypes.h"
#include "db/intf/DatabaseIntf.h"
#include "playlist/intf/ContainerItemIntf.h"
#include "playlist/DatabasePlaylist.h"
#include "playlist/intf/PlaylistItemIntf.h"
#include "scheduler/DBAdvertisingModuleIntf.h"

#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/InstanceObjectIntf.h"
#include "core/ModuleListIntf.h"
#include "core/PersistentStorageIntf.h"
#include "core/Translate.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include <exception>
#include <vector>

namespace {

// A failure's text: the message of the program's own errors, else what the library said.
QString PlaylistToolFailureText(const std::exception& iFailure)
{
    // The pointer form of the cast gives null for a foreign exception instead of throwing, so
    // what() serves as the fallback and is read as UTF-8.
    const auto* own = dynamic_cast<const Exception*>(&iFailure);
    return own ? own->Message() : QString::fromUtf8(iFailure.what());
}

// The caption is translated, the object name is not, so the action can be found by name in any
// language. The owner deletes the action; putting it on a menu or the tool bar is left to the
// caller.
QAction* NewPlaylistToolAction(QObject* iOwner, const char* iCaption, const char* iName)
{
    auto* action = new QAction(_(iCaption), iOwner);
    action->setObjectName(QLatin1String(iName));
    return action;
}

// The ID and name of each template of a kind's list.
struct TPlaylistToolTemplate {
    // Passed on to GenerateFrom and compared with the AssignedID of its kind to choose the bold
    // entry; the name serves as the caption.
    QString ID;
    QString Name;
};

// A missing list gives an empty result, and an entry that offers no persistent object is skipped,
// so the result can be shorter than the list.
std::vector<TPlaylistToolTemplate> PlaylistToolTemplates(const TDBSlotTemplateChoice& iChoice)
{
    std::vector<TPlaylistToolTemplate> templates;
    for (int i = 0; iChoice.Templates && i < iChoice.Templates->GetCount(); ++i)
        if (const Ref<IPersistentObject> object = iChoice.Templates->GetItem(i)->AsObject())
            templates.push_back({ object->FindString(QStringLiteral("ID"), QString()),
                object->FindString(QStringLiteral("Name"), QString()) });
    return templates;
}

// The assigned entry of a level is shown bold.
void MarkPlaylistToolDefault(QAction* iEntry, bool iDefault)
{
    // font() returns a copy, so the change has no effect until it is set back.
    QFont font = iEntry->font();
    font.setBold(iDefault);
    iEntry->setFont(font);
}

} // namespace

// The page becomes the QObject parent and so deletes this object. The slots, the dialogs and the
// view are not owned and must stay alive as long as this object, the view even during the
// destructor. The main actions are needed during construction alone and are not kept.
TDBPlaylistToolActions::TDBPlaylistToolActions(QWidget* iPage, QToolBar* iToolBar,
    const Ref<IInstanceData>& iInstance, const Ref<IDBAccess>& iAccess, TDBPlaylistSlots& iSlots,
    TDBPlaylistSlotDialogs& iDialogs, TDBMainTextPlaylistTreeView* iView, TDBMainActions& iActions,
    std::function<void()> iOnChanged)
    : QObject(iPage)
    , fPage(iPage)
    , fInstance(iInstance)
    , fAccess(iAccess)
    , fSlots(iSlots)
    , fDialogs(iDialogs)
    , fView(iView)
    , fOnChanged(std::move(iOnChanged))
    , fTools(std::make_unique<TDBPlaylistTools>(iInstance, iAccess, iSlots))
{
    CreateMenus(iActions, iToolBar);
    // The callback holds a bare this, which is why the destructor takes it back from the view.
    fView->SetOnMixEditor(
        [this](const Ref<IPlaylist>& iItems, bool iZoom) { OpenMixEditor(iItems, iZoom); });
}

TDBPlaylistToolActions::~TDBPlaylistToolActions()
{
    fView->SetOnMixEditor({});
    // The QPointer is null if the window has already been destroyed elsewhere, and deleting null
    // does nothing.
    delete fMixEditor.data();
}

void TDBPlaylistToolActions::CreateMenus(TDBMainActions& iActions, QToolBar* iToolBar)
{
    using TRules = TDBMainActionRules;
    // Without a permissions object the level stays at read-only, which leaves the actions that
    // depend on it below disabled.
    TDBUserLevel level = ulReadOnly;
    if (const Ref<IDBPermissions> permissions = fAccess->GetPermissions())
        level = permissions->GetUserLevel();
    // The comparison relies on the user levels being declared in ascending order of rights.
    const bool editor = level >= ulDJ;
    // The action's button on the tool bar opens the menu.
    const auto attach
        = [iToolBar](QAction* iAction, QMenu* iMenu, QToolButton::ToolButtonPopupMode iMode) {
              iAction->setMenu(iMenu);
              iToolBar->addAction(iAction);
              // The tool bar creates the button inside addAction, so it can be looked up only
              // after that call. With InstantPopup a click opens the menu and the action itself is
              // not triggered; with MenuButtonPopup the button triggers the action and its arrow
              // opens the menu.
              if (auto* button = qobject_cast<QToolButton*>(iToolBar->widgetForAction(iAction)))
                  button->setPopupMode(iMode);
          };
    iToolBar->addSeparator();

    mnuInsert = new QMenu(fPage);
    mnuInsert->setObjectName(QStringLiteral("mnuPlaylistInsert"));
    // A missing factory yields an empty class list and so an empty Insert menu.
    const Ref<IFactory> factory = fInstance->GetFactory();
    for (const Ref<IFactoryClass>& itemClass :
        factory ? factory->GetClasses(IAddablePlaylistItem::IID) : QList<Ref<IFactoryClass>>()) {
        QAction* entry = mnuInsert->addAction(MenuText(itemClass->GetClassDescription()));
        // The class is captured by value, because the loop variable is long gone when the entry is
        // clicked.
        connect(entry, &QAction::triggered, this, [this, itemClass] { InsertNewItem(itemClass); });
    }
    attach(iActions.Action(TRules::maPlaylistInsert), mnuInsert, QToolButton::InstantPopup);
    iToolBar->addAction(iActions.Action(TRules::maPlaylistDelete));
    connect(iActions.Action(TRules::maPlaylistDelete), &QAction::triggered, this, [this] {
        fView->DeleteSelected();
        Changed();
    });

    // These menus are children of the page, while the actions that the next helper puts into them
    // belong to this object.
    const auto menu = [this](const char* iName) {
        auto* made = new QMenu(fPage);
        made->setObjectName(QLatin1String(iName));
        return made;
    };
    // An entry of a tool's menu that runs the work.
    const auto entry = [this](QMenu* iMenu, const char* iCaption, const char* iName,
                           void (TDBPlaylistToolActions::*iWork)()) {
        QAction* action = NewPlaylistToolAction(this, iCaption, iName);
        iMenu->addAction(action);
        connect(action, &QAction::triggered, this, iWork);
        return action;
    };

    mnuImport = menu("mnuPlaylistImport");
    acImportSingle = entry(mnuImport, "Single Playlist...", "acPlaylistImportSingle",
        &TDBPlaylistToolActions::ImportSingle);
    acImportMultiple = entry(mnuImport, "Multiple Playlists...", "acPlaylistImportMultiple",
        &TDBPlaylistToolActions::ImportMultiple);
    acImportContents = entry(mnuImport, "Playlist Contents...", "acPlaylistImportContents",
        &TDBPlaylistToolActions::ImportContents);
    attach(iActions.Action(TRules::maPlaylistImport), mnuImport, QToolButton::InstantPopup);

    mnuExport = menu("mnuPlaylistExport");
    acExportSingle = entry(mnuExport, "This Playlist...", "acPlaylistExportSingle",
        &TDBPlaylistToolActions::ExportSingle);
    acExportMultiple = entry(mnuExport, "Multiple Playlists...", "acPlaylistExportMultiple",
        &TDBPlaylistToolActions::ExportMultiple);
    // The button itself exports this playlist.
    connect(iActions.Action(TRules::maPlaylistExport), &QAction::triggered, this,
        &TDBPlaylistToolActions::ExportSingle);
    // The split button is needed here: with InstantPopup, as on the other menus, a click on the
    // button would never reach the export connected above.
    attach(iActions.Action(TRules::maPlaylistExport), mnuExport, QToolButton::MenuButtonPopup);

    mnuGenerate = menu("mnuPlaylistGenerate");
    acMiniScheduler = entry(
        mnuGenerate, "Mini Scheduler", "acMiniScheduler", &TDBPlaylistToolActions::MiniScheduler);
    acGenerateSingle = entry(mnuGenerate, "This Playlist...", "acPlaylistGenerateSingle",
        &TDBPlaylistToolActions::GenerateSingle);
    mnuGenerate->addSeparator();
    // Counts the scheduler entry, the single-playlist entry and the separator, 3 in all, so
    // FillTemplateEntries clears from index 3 on. A new fixed entry has to be added above this
    // line, or the first opening of the menu removes it.
    fFixedGenerateEntries = int(mnuGenerate->actions().size());
    // The signal comes before each opening of the menu, so the template entries follow the slot
    // shown at that moment.
    connect(mnuGenerate, &QMenu::aboutToShow, this, &TDBPlaylistToolActions::FillTemplateEntries);
    attach(iActions.Action(TRules::maPlaylistGenerate), mnuGenerate, QToolButton::InstantPopup);

    const Ref<IModuleList> modules = fInstance->GetModules();
    mnuAdvertising = menu("mnuPlaylistAdvertising");
    acInsertAdvertising = entry(mnuAdvertising, "Insert Advertising", "acPlaylistInsertAdvertising",
        &TDBPlaylistToolActions::InsertAdvertising);
    acUpdateAdvertising = entry(mnuAdvertising, "Update Advertising", "acPlaylistUpdateAdvertising",
        &TDBPlaylistToolActions::UpdateAdvertising);
    acAdvertising = NewPlaylistToolAction(this, "Advertising", "acPlaylistAdvertising");
    acAdvertising->setEnabled(editor);
    // Visibility depends on the installed module and enabling on the user level, so a user below
    // DJ still sees the button, greyed out, when the module is there.
    acAdvertising->setVisible(modules && modules->Contains(IDBAdvertisingModule::IID));
    attach(acAdvertising, mnuAdvertising, QToolButton::InstantPopup);

    acVoiceTrack = NewPlaylistToolAction(this, "VT", "acPlaylistVoiceTrack");
    acVoiceTrack->setEnabled(editor);
    // Decided once, at construction; RecordVoiceTrack asks for the recorder again on each click.
    acVoiceTrack->setVisible(VoiceTrackRecorder() != nullptr);
    connect(acVoiceTrack, &QAction::triggered, this, &TDBPlaylistToolActions::RecordVoiceTrack);
    iToolBar->addAction(acVoiceTrack);
    acMixEditor = NewPlaylistToolAction(this, "Mix Editor", "acPlaylistMixEditor");
    acMixEditor->setEnabled(editor);
    // An empty selection still opens the window, since OpenMixEditor sets a playlist only when it
    // has items.
    connect(acMixEditor, &QAction::triggered, this,
        [this] { OpenMixEditor(Supports<IPlaylist>(fView->GetSelection()), false); });
    iToolBar->addAction(acMixEditor);

    // Put on no menu or tool bar here; it is reached through the public member.
    acViewPlaylistColumns
        = NewPlaylistToolAction(this, "Select Playlist Columns...", "acViewPlaylistColumns");
    connect(acViewPlaylistColumns, &QAction::triggered, this,
        [this] { SelectColumnsDialog(fView->header(), fPage); });
}

// An empty callback is allowed and makes this a no-op.
void TDBPlaylistToolActions::Changed()
{
    if (fOnChanged)
        fOnChanged();
}

// The item is completed before the playlist is touched, so giving up in a dialog leaves the hour
// as it was.
void TDBPlaylistToolActions::InsertNewItem(const Ref<IFactoryClass>& iClass)
{
    const Ref<IPlaylistItem> item = Supports<IPlaylistItem>(iClass->CreateInstance(fInstance));
    // The tests run from left to right: a class that makes no playlist item asks nothing, and a
    // false from the stream question skips the properties dialog.
    if (!item || !AskStreamURL(fInstance, item) || !EditPlaylistItemModal(fInstance, item))
        return;
    Ref<IBaseList> list;
    std::int32_t index = 0;
    TListTreeNode* node = nullptr;
    // Asked after the dialogs have closed, so the position is the one valid at the moment of
    // inserting. The node is filled because the call demands it and is not used.
    if (!fView->GetCurrentInsertionPoint(list, index, node) || !list)
        return;
    list->Insert(index, Ref<IInterface>(item.get()));
    Changed();
}

// Writes Content as it stands, unsaved edits included, so no save question comes first.
void TDBPlaylistToolActions::ExportSingle()
{
    SavePlaylistToFileDialog(fInstance, Ref<IPlaylist>(fSlots.Content().get()), _("Save playlist"),
        nullptr, TDBPlaylistTools::ExportFileName(fSlots.Slot()));
}

void TDBPlaylistToolActions::ExportMultiple()
{
    // The form starts from the shown station, slot and sub-playlist.
    TDBBatchPlaylistExportForm form(
        fPage, fSlots.SubPlaylist(), fSlots.Slot(), fSlots.Station(), fAccess, fInstance);
    form.ShowModal();
}

void TDBPlaylistToolActions::ImportSingle()
{
    // False means Cancel or a save that failed; in both cases the edits are still on the page and
    // must not be overwritten.
    if (!fSlots.AskSaveChanges())
        return;
    // The file is read into a fresh playlist, so a cancelled or failed load leaves the shown hour
    // alone.
    const Ref<IPlaylist> loaded = fInstance->GetFactory()->CreatePlaylist();
    if (LoadPlaylistFromFileDialog(fInstance, loaded, _("Import Playlist"),
            Ref<IItemLookup>(fAccess.get()), nullptr, false))
        fTools->TakeContent(loaded);
    // Reached after a cancelled dialog too; by then the question above may already have stored the
    // hour.
    Changed();
}

void TDBPlaylistToolActions::ImportMultiple()
{
    if (!fSlots.AskSaveChanges())
        return;
    QList<TImportedPlaylistInfo> infos;
    if (ImportPlaylistFilesDialog(
            fInstance, _("Import Playlists"), true, Ref<IItemLookup>(fAccess.get()), nullptr, infos)
        && !infos.isEmpty()) {
        std::vector<Ref<IPlaylist>> playlists;
        for (const TImportedPlaylistInfo& info : infos)
            playlists.push_back(info.Playlist);
        TDBBatchPlaylistImportForm form(fPage, fSlots.SubPlaylist(), fSlots.Slot(),
            std::move(playlists), fSlots.Station(), fAccess, fInstance);
        form.ShowModal();
        // Forced, because an unforced load of the slot already shown does nothing, and the batch
        // may have stored a new playlist for this very hour.
        fSlots.LoadPlaylistSlot(fSlots.SubPlaylist(), true, fSlots.Slot());
    }
    Changed();
}

// The many hours of the mini scheduler or of imported playlist contents are stored in one
// batch, which may replace the shown hour: it is loaded again afterwards.
void TDBPlaylistToolActions::MiniScheduler()
{
    if (!fSlots.AskSaveChanges())
        return;
    // The slot is reloaded only when the run reports true; otherwise the shown content stays.
    if (RunDBMiniScheduler(fPage, fAccess, fInstance, fSlots.SubPlaylist(), fSlots.Station()))
        fSlots.LoadPlaylistSlot(fSlots.SubPlaylist(), true, fSlots.Slot());
    Changed();
}

void TDBPlaylistToolActions::ImportContents()
{
    if (!fSlots.AskSaveChanges())
        return;
    if (ImportDBPlaylistContents(fPage, fAccess, fInstance, fSlots.SubPlaylist(), fSlots.Station()))
        fSlots.LoadPlaylistSlot(fSlots.SubPlaylist(), true, fSlots.Slot());
    Changed();
}

void TDBPlaylistToolActions::GenerateSingle()
{
    if (!fSlots.AskSaveChanges())
        return;
    // Indexed by template kind, so the kinds must run from 0 to kTemplateKindCount - 1. An empty
    // ID means no template of that kind.
    QString templates[kTemplateKindCount];
    try {
        TDBSelectTemplatesForm form(
            fPage, fSlots.SubPlaylist(), fSlots.Slot(), fSlots.Station(), fAccess, fInstance);
        // The return value separates OK from Cancel; on Cancel nothing is generated and the page
        // is not told.
        if (!form.ShowModal())
            return;
        for (int k = 0; k < kTemplateKindCount; ++k)
            templates[k] = form.GetTemplateID(static_cast<TDBTemplateKind>(k));
    } catch (const std::exception& e) {
        fDialogs.ShowError(PlaylistToolFailureText(e));
        return;
    }
    GenerateFrom(templates[tkHour], templates[tkMusic], templates[tkTransitions]);
}

void TDBPlaylistToolActions::FillTemplateEntries()
{
    // The list is a copy, so removing entries from the menu inside the loop does not shift the
    // indexes.
    const QList<QAction*> entries = mnuGenerate->actions();
    for (int i = fFixedGenerateEntries; i < entries.size(); ++i) {
        // This only detaches the entry from the menu; its deletion is scheduled separately below.
        mnuGenerate->removeAction(entries[i]);
        // A submenu owns its entry: it goes with its menu.
        if (QMenu* submenu = entries[i]->menu())
            submenu->deleteLater();
        else
            entries[i]->deleteLater();
    }
    // Tested after the clean-up, so entries from an earlier opening vanish once the option is off.
    if (!fAccess->GetOptions().Contains(dboTemplatesMenu))
        return;
    TDBSlotTemplateChoices choices;
    try {
        // The request fills the local choices by reference, so the call must not return before the
        // work is done; the code below reads them straight away.
        RunRequestOffGuiThread(QStringLiteral("Templates"), [&] {
            choices = LoadSlotTemplateChoices(
                fAccess, fSlots.Station(), fSlots.SubPlaylist(), fSlots.Slot());
        });
    } catch (const std::exception& e) {
        fDialogs.ShowError(PlaylistToolFailureText(e));
        // The menu still opens, with its fixed entries alone.
        return;
    }
    const std::vector<TPlaylistToolTemplate> hours = PlaylistToolTemplates(choices[tkHour]);
    const std::vector<TPlaylistToolTemplate> music = PlaylistToolTemplates(choices[tkMusic]);
    const std::vector<TPlaylistToolTemplate> transitions
        = PlaylistToolTemplates(choices[tkTransitions]);
    // Music and transitions are offered only beneath an hour template, so without one there is
    // nothing to choose.
    if (hours.empty()) {
        QAction* none = mnuGenerate->addAction(_("No templates available"));
        none->setEnabled(false);
        return;
    }
    // A submenu of the transitions: "No transitions", a separator, one entry each.
    const auto addTransitions = [&](QMenu* iParent, const QString& iHour, const QString& iMusic) {
        QAction* none = iParent->addAction(_("No transitions"));
        // No assigned ID means that having no transitions is the assigned choice, so this entry
        // gets the bold font.
        MarkPlaylistToolDefault(none, choices[tkTransitions].AssignedID.isEmpty());
        connect(none, &QAction::triggered, this,
            [this, iHour, iMusic] { GenerateFrom(iHour, iMusic, QString()); });
        iParent->addSeparator();
        for (const TPlaylistToolTemplate& t : transitions) {
            QAction* entry = iParent->addAction(MenuText(t.Name));
            MarkPlaylistToolDefault(entry, t.ID == choices[tkTransitions].AssignedID);
            // The IDs are copied into the connection, because the vectors and the parameters end
            // long before the click.
            connect(entry, &QAction::triggered, this,
                [this, iHour, iMusic, id = t.ID] { GenerateFrom(iHour, iMusic, id); });
        }
    };
    // Every combination gets its own entry. With 2 hour, 3 music and 4 transition templates, each
    // hour has 1 + 3 music submenus of 1 + 4 entries, which makes 2 * 4 * 5 = 40 entries that
    // generate.
    for (const TPlaylistToolTemplate& hour : hours) {
        // Nested menus are children of the menu they were added to, so deleting the hour's menu at
        // the next rebuild removes the whole branch.
        QMenu* hourMenu = mnuGenerate->addMenu(MenuText(hour.Name));
        MarkPlaylistToolDefault(hourMenu->menuAction(), hour.ID == choices[tkHour].AssignedID);
        QMenu* noMusic = hourMenu->addMenu(_("No music"));
        MarkPlaylistToolDefault(noMusic->menuAction(), choices[tkMusic].AssignedID.isEmpty());
        addTransitions(noMusic, hour.ID, QString());
        hourMenu->addSeparator();
        for (const TPlaylistToolTemplate& m : music) {
            QMenu* musicMenu = hourMenu->addMenu(MenuText(m.Name));
            // Each level is marked on its own, so the assigned music is bold under every hour, not
            // just under the assigned one.
            MarkPlaylistToolDefault(musicMenu->menuAction(), m.ID == choices[tkMusic].AssignedID);
            addTransitions(musicMenu, hour.ID, m.ID);
        }
    }
}

// Shared end of the template dialog and the menu entries. Empty music or transition IDs stand for
// the "No music" and "No transitions" choices.
void TDBPlaylistToolActions::GenerateFrom(
    const QString& iHour, const QString& iMusic, const QString& iTransitions)
{
    if (!fSlots.AskSaveChanges())
        return;
    Ref<IPlaylist> generated;
    // A cancel or an error returns here, before TakeContent, so a half-finished result never
    // replaces the shown hour.
    if (!RunWithProgress(
            _("Generate playlist"), false, acAlways, [&](const Ref<IProgressIndicator>& iProgress) {
                generated = fTools->Generate(iHour, iMusic, iTransitions, iProgress.get());
            }))
        return;
    // Generate may come back with nothing; the shown content is then kept, but the page is still
    // told.
    if (generated)
        fTools->TakeContent(generated);
    Changed();
}

bool TDBPlaylistToolActions::RunWithProgress(const QString& iTitle, bool iAllowSubIndicators,
    TAutoClose iAutoClose, const std::function<void(const Ref<IProgressIndicator>&)>& iWork)
{
    try {
        // Created inside the try, so when the work throws, the indicator is destroyed before a
        // handler below shows the error.
        TProgressFormIndicator progress(fInstance, iTitle, iAllowSubIndicators, iAutoClose, fPage);
        return progress.Run(iWork);
    } catch (const EProgressAborted&) {
        // This handler has to stay ahead of the general one, which could otherwise take a cancel
        // for a failure and show it.
        return false;
    } catch (const std::exception& e) {
        fDialogs.ShowError(PlaylistToolFailureText(e));
        return false;
    }
}

// Works on the hour directly, without a save question. Changed follows a failure as well, so the
// page shows whatever state the tool left.
void TDBPlaylistToolActions::InsertAdvertising()
{
    try {
        fTools->InsertAdvertising();
    } catch (const std::exception& e) {
        fDialogs.ShowError(PlaylistToolFailureText(e));
    }
    Changed();
}

void TDBPlaylistToolActions::UpdateAdvertising()
{
    QString outcome;
    // The outcome text is set inside the work, so it is shown only after a complete run; a cancel
    // or failure leaves without a message and without Changed.
    if (!RunWithProgress(_("Update Advertising"), true, acNoErrors,
            [&](const Ref<IProgressIndicator>& iProgress) {
                outcome = fTools->UpdateAdvertising(iProgress);
            }))
        return;
    fDialogs.ShowMessage(outcome);
    Changed();
}

void TDBPlaylistToolActions::RecordVoiceTrack()
{
    IVoiceTrackRecorder* recorder = VoiceTrackRecorder();
    if (!recorder)
        return;
    try {
        // An open recorder is called with no items and no callback, so the selection is not read
        // and no second callback is made.
        if (recorder->IsOpen()) {
            recorder->Open(fPage, fInstance, {}, {}, {});
            return;
        }
        Ref<IPlaylistItem> a;
        Ref<IPlaylistItem> b;
        fView->GetVTItems(a, b);
        // The callback can come long after this call. The QPointer turns it into a no-op if this
        // object is gone by then, and the copies of both items tie the track to the place chosen
        // when recording began, whatever is selected later.
        recorder->Open(fPage, fInstance, a, b,
            [self = QPointer<TDBPlaylistToolActions>(this), a, b](
                const Ref<IPlaylistItem>& iVoiceTrack) {
                if (self)
                    self->VoiceTrackSaved(iVoiceTrack, a, b);
            });
    } catch (const std::exception& e) {
        fDialogs.ShowError(PlaylistToolFailureText(e));
    }
}

void TDBPlaylistToolActions::VoiceTrackSaved(const Ref<IPlaylistItem>& iVoiceTrack,
    const Ref<IPlaylistItem>& iItemA, const Ref<IPlaylistItem>& iItemB)
{
    if (!iVoiceTrack)
        return;
    // Starts as the recorded track itself and is replaced only when the library import delivers a
    // file.
    Ref<IPlaylistItem> voiceTrack = iVoiceTrack;
    if (fAccess->GetOptions().Contains(dboImportVoiceTracks)) {
        const Ref<IFilePlaylistItem> recorded = RecordedVoiceFile(iVoiceTrack);
        Ref<IFilePlaylistItem> imported;
        try {
            // An exception is shown and leaves the result null, so a failed import leads to the
            // same question as one that was not carried out. Confirming it inserts the track with
            // its recorded file; declining it inserts nothing.
            imported = ImportVoiceTrackToLibrary(
                fPage, fInstance, fAccess, fSlots.Station(), iVoiceTrack);
        } catch (const std::exception& e) {
            fDialogs.ShowError(PlaylistToolFailureText(e));
        }
        if (imported)
            voiceTrack = TDBPlaylistTools::WithLibraryVoiceFile(iVoiceTrack, recorded, imported);
        else if (!AskConfirmation(
                     fPage, _("Do you really want to skip the import to the library?"), false))
            return;
    }
    // Both items are passed along, so the tool can find the place by them and not by the current
    // selection.
    fTools->InsertVoiceTrack(voiceTrack, iItemA, iItemB);
    Changed();
}

void TDBPlaylistToolActions::OpenMixEditor(const Ref<IPlaylist>& iItems, bool iZoom)
{
    try {
        // One window is kept and used again. If it has been destroyed, the QPointer reads null and
        // a new one is made.
        if (!fMixEditor) {
            TBaseInstanceForm* form = CreateMixEditorWindow(fPage->window(), fInstance);
            if (!form)
                return;
            fMixEditor = form;
        }
        auto* editor = dynamic_cast<IMixEditorWindow*>(fMixEditor.data());
        editor->SetMixCustomizedFlag(true);
        // Clears only the minimized bit, so a maximized window comes back maximized.
        fMixEditor->setWindowState(fMixEditor->windowState() & ~Qt::WindowMinimized);
        fMixEditor->show();
        fMixEditor->raise();
        // With nothing to show, the window comes to the front and this code leaves its playlist as
        // it is.
        if (iItems && iItems->GetCount() > 0) {
            // Has to precede the zoom, which applies to the mix points of the playlist just set.
            editor->SetMixPlaylist(iItems);
            if (iZoom)
                editor->ZoomMixToFirstMixPoint();
        }
    } catch (const std::exception& e) {
        fDialogs.ShowError(PlaylistToolFailureText(e));
    }
}
