/*
 * Keeps a toolbar of commands and a list view working on one shared event list: SetEventList gives
 * the same reference to both, and Edit, Delete and Run act on the view's selection. Add and Edit
 * go through RunEditor, which opens the event editor on a single event. Import and Export ask for
 * a path first and pass it to ImportFile or ExportFile. UpdateCommands follows selection changes
 * and the commands that can change the list, and decides which actions are enabled. The column
 * layout is read at the first show and written back in the destructor.
 */
#include "gui/editors/EditEventListForm.h"

#include "gui/editors/EditEventForm.h"
#include "gui/editors/EventListView.h"

#include "gui/framework/ConfirmationBox.h"
#include "gui/framework/EnumImageList.h"
#include "gui/framework/MessageDialogs.h"
#include "gui/framework/PlaylistFileDialogs.h"
#include "gui/framework/TreeHeader.h"

#include "app/EventListIntf.h"
#include "app/actions/ActionsIntf.h"

#include "core/FactoryIntf.h"
#include "core/FileRoutines.h"
#include "core/InstanceDataIntf.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

#include <QAction>
#include <QHeaderView>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QEvent>

namespace {

const QString kEventListPreferences = QStringLiteral("preferences");
// Loading and saving the columns must use the same section and key. A change to either leaves
// layouts that users have already stored unread.
const QString kEventListColumns = QStringLiteral("EditEventListColumns");
const QString kEventListFilter = QStringLiteral("Event List (*.qve)|*.qve|All files|*.*");

} // namespace

// The descriptor is built on the first call and keeps its address from then on, which the
// constructor needs when it hands &Class() to the base. Create lets a caller that knows only the
// descriptor make the window.
const TFormClass& TEditEventListForm::Class()
{
    static const TFormClass sClass = [] {
        TFormClass c;
        c.ID = QStringLiteral("EditEventList");
        c.Description = QStringLiteral("Event Scheduler");
        c.PreferencesSection = QStringLiteral("EditEventList");
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance) -> TBaseInstanceForm* {
            return new TEditEventListForm(iOwner, iInstance);
        };
        return c;
    }();
    return sClass;
}

TEditEventListForm::TEditEventListForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance)
    : TBaseInstanceForm(iOwner, iInstance, &Class())
{
    // The flag makes this a window of its own even when it has an owner, instead of a child drawn
    // inside that owner.
    setWindowFlag(Qt::Window);
    setWindowTitle(_("Event Scheduler"));
    setMinimumSize(560, 300);
    resize(760, 420);
    fModal = new TModalState(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    tbCommands = new QToolBar(this);
    tbCommands->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Window context lets the keys work wherever the focus is in this window, the list included. A
    // disabled action ignores its shortcut, so UpdateCommands governs the keys as well as the
    // buttons.
    const auto add = [this](const QString& iText, const QKeySequence& iKey,
                         void (TEditEventListForm::*iSlot)()) {
        QAction* action = tbCommands->addAction(iText);
        action->setShortcut(iKey);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, [this, iSlot] { (this->*iSlot)(); });
        return action;
    };
    acAdd = add(_("Add"), QKeySequence(Qt::Key_Insert), &TEditEventListForm::AddClick);
    acDelete = add(_("Delete"), QKeySequence(Qt::Key_Delete), &TEditEventListForm::DeleteClick);
    acEdit = add(_("Edit"), QKeySequence(Qt::Key_F2), &TEditEventListForm::EditClick);
    acRun = add(_("Run"), QKeySequence(Qt::CTRL | Qt::Key_R), &TEditEventListForm::RunClick);
    tbCommands->addSeparator();
    acImport
        = add(_("Import"), QKeySequence(Qt::CTRL | Qt::Key_O), &TEditEventListForm::ImportClick);
    acExport
        = add(_("Export"), QKeySequence(Qt::CTRL | Qt::Key_S), &TEditEventListForm::ExportClick);
    layout->addWidget(tbCommands);

    lvEvents = new TEventListView(this, iInstance);
    lvEvents->setObjectName(QStringLiteral("lvEvents"));
    layout->addWidget(lvEvents, 1);
    // The clicked node is not passed on; EditClick reads the selection again and takes its first
    // event.
    connect(lvEvents, &TEventListView::NodeDoubleClicked, this, [this] { EditClick(); });
    connect(lvEvents, &TEventListView::SelectionChanged, this, [this] { UpdateCommands(); });
    UpdateCommands();
}

// The view is a child widget, deleted only by the base class destructor, so its header can still
// be read here. Without a configuration the layout is not kept.
TEditEventListForm::~TEditEventListForm()
{
    if (const Ref<IConfiguration> config = Instance() ? Instance()->GetConfig() : nullptr)
        SaveTreeHeader(
            config, kEventListPreferences, kEventListColumns, lvEvents->header(), QString());
}

void TEditEventListForm::DoLoadSkin()
{
    // The icons of the skin's mode; a switch brings the other mode's.
    const std::pair<QAction*, const char*> icons[] = { { acAdd, "add" }, { acDelete, "delete" },
        { acEdit, "edit" }, { acRun, "run" }, { acImport, "import" }, { acExport, "export" } };
    // The name is appended to the prefix, so acAdd looks up "eventscheduler\add". The actions must
    // exist by then, which the constructor sees to.
    for (const auto& [action, name] : icons)
        action->setIcon(FindIcon(QStringLiteral("eventscheduler\\") + QLatin1String(name)));
}

// The zero timer runs once control is back in the event loop. This form is its context, so a
// reload still waiting when the form is destroyed is dropped.
void TEditEventListForm::changeEvent(QEvent* iEvent)
{
    TBaseInstanceForm::changeEvent(iEvent);
    // A new palette comes with a switch of the skin mode; the icons follow once the icon
    // cache has switched too.
    if (iEvent->type() == QEvent::PaletteChange)
        QTimer::singleShot(0, this, [this] { DoLoadSkin(); });
}

// The view gets the list before UpdateCommands runs, so the selection read there belongs to the
// new list. A null list turns Add, Import and Export off.
void TEditEventListForm::SetEventList(const Ref<IEventList>& iEventList)
{
    fEventList = iEventList;
    lvEvents->SetEventList(iEventList);
    UpdateCommands();
}

// The result of the modal run is dropped: the commands have already acted on the list, so closing
// has nothing to accept or undo.
void TEditEventListForm::ShowModal()
{
    fModal->Run();
}

void TEditEventListForm::showEvent(QShowEvent* iEvent)
{
    // Restoring happens once. Later shows keep the columns as the user has arranged them since.
    if (fFirstShow) {
        fFirstShow = false;
        if (const Ref<IConfiguration> config = Instance() ? Instance()->GetConfig() : nullptr)
            LoadTreeHeader(
                config, kEventListPreferences, kEventListColumns, lvEvents->header(), QString());
    }
    TBaseInstanceForm::showEvent(iEvent);
}

// Two separate conditions apply. With a list set and no row selected, Add, Import and Export are
// on while Edit, Delete and Run are off.
void TEditEventListForm::UpdateCommands()
{
    const bool selected = !lvEvents->SelectedEvents().isEmpty();
    acAdd->setEnabled(fEventList != nullptr);
    acEdit->setEnabled(selected);
    acDelete->setEnabled(selected);
    acRun->setEnabled(selected);
    acImport->setEnabled(fEventList != nullptr);
    acExport->setEnabled(fEventList != nullptr);
}

// The editor lives only for this call. OnRunEditor, when set, receives it with the event already
// loaded and replaces the modal run, its return value standing for OK or Cancel.
bool TEditEventListForm::RunEditor(const Ref<IEventListItem>& iEvent)
{
    TEditEventForm editor(this, Instance());
    editor.SetItem(iEvent);
    if (OnRunEditor)
        return OnRunEditor(editor);
    return editor.ShowModal() == mrOk;
}

void TEditEventListForm::AddClick()
{
    if (!fEventList || !Instance())
        return;
    const Ref<IEventListItem> event = Instance()->GetFactory()->CreateEventListItem();
    if (!event)
        return;
    // The event joins the list only after OK. On Cancel the local reference is the one this method
    // drops, and the list has never seen the event.
    if (RunEditor(event))
        fEventList->Add(event);
    UpdateCommands();
}

void TEditEventListForm::EditClick()
{
    const QList<Ref<IEventListItem>> events = lvEvents->SelectedEvents();
    if (events.isEmpty())
        return;
    // The answer is not needed: the event is already in the list, and the editor itself writes to
    // it on OK.
    RunEditor(events.first());
    UpdateCommands();
}

void TEditEventListForm::DeleteClick()
{
    // This is a list of its own, so removing events, which changes the view's selection, does not
    // disturb the loop below.
    const QList<Ref<IEventListItem>> events = lvEvents->SelectedEvents();
    if (events.isEmpty() || !fEventList)
        return;
    if (!AskConfirmation(this, _("Delete selected events?"), false))
        return;
    // The scope groups the removals into one update of the list. It is ended before UpdateCommands
    // looks at the selection.
    TUpdateScope update(fEventList.get());
    for (const Ref<IEventListItem>& event : events)
        fEventList->Remove(Ref<IInterface>(event));
    update.End();
    UpdateCommands();
}

void TEditEventListForm::RunClick()
{
    const QList<Ref<IEventListItem>> events = lvEvents->SelectedEvents();
    if (events.isEmpty())
        return;
    // Holding a reference keeps the event alive while the question is open and its actions run,
    // even if it leaves the list meanwhile.
    const Ref<IEventListItem> event = events.first();
    if (!AskConfirmation(this, QString(_("Run event '%1'?")).arg(event->GetDescription()), true))
        return;
    // The list logs a failing action and goes on with its emergency actions; the user who
    // ran it sees what failed as well.
    QStringList failures;
    // Failures arrive in two ways, as returned lines or as an exception, which becomes a single
    // line. Both end in one message, so two failing actions give one box with two lines. An event
    // without an action list runs nothing and reports nothing.
    try {
        if (const Ref<IActionList> actions = event->GetActions())
            failures = actions->ExecuteReportingFailures(event->GetPlaylist(), 0);
    } catch (const std::exception& e) {
        failures = QStringList { QString::fromUtf8(e.what()) };
    }
    if (!failures.isEmpty())
        ShowError(QString(_("Error executing event: %1")).arg(failures.join(QLatin1Char('\n'))));
}

void TEditEventListForm::ImportClick()
{
    if (!fEventList)
        return;
    TFileDialogRequest request;
    request.Title = _("Load Event List");
    request.Folder = DefaultDialogFolder(Instance(), ddSchedulerLoadList);
    request.Filter = kEventListFilter;
    request.DefaultSuffix = QStringLiteral("qve");
    const TFileDialogResult result = RunFileDialog(request);
    if (result.Accepted && !result.Files.isEmpty())
        ImportFile(result.Files.first());
}

void TEditEventListForm::ExportClick()
{
    if (!fEventList)
        return;
    TFileDialogRequest request;
    request.Save = true;
    request.Title = _("Save Event List");
    request.Folder = DefaultDialogFolder(Instance(), ddSchedulerSaveList);
    request.Filter = kEventListFilter;
    request.DefaultSuffix = QStringLiteral("qve");
    const TFileDialogResult result = RunFileDialog(request);
    if (result.Accepted && !result.Files.isEmpty())
        ExportFile(result.Files.first());
}

// Without a list it returns false and shows no message. The commands are refreshed after a failure
// too, so they match whatever selection the load has left.
bool TEditEventListForm::ImportFile(const QString& iFilename)
{
    if (!fEventList)
        return false;
    bool done = true;
    try {
        fEventList->LoadFromFile(iFilename);
    } catch (const std::exception& e) {
        ShowError(QString(_("Error loading event list: %1")).arg(QString::fromUtf8(e.what())));
        done = false;
    }
    setWindowTitle(_("Event Scheduler"));
    UpdateCommands();
    return done;
}

// A failure is reported and turned into false here, so no std::exception from the write reaches
// the caller. The commands stay as they are, since writing does not alter the selection.
bool TEditEventListForm::ExportFile(const QString& iFilename)
{
    if (!fEventList)
        return false;
    bool done = true;
    try {
        fEventList->SaveToFile(iFilename);
    } catch (const std::exception& e) {
        ShowError(QString(_("Error writing event list: %1")).arg(QString::fromUtf8(e.what())));
        done = false;
    }
    setWindowTitle(_("Event Scheduler"));
    return done;
}

// The text is stored before the box opens and stays until the next error; a later success does not
// clear it.
void TEditEventListForm::ShowError(const QString& iText)
{
    fLastError = iText;
    ShowErrorBox(this, iText);
}
