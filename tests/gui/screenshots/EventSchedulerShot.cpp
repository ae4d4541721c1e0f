// The event scheduler window over an event list made for the shot, and the event editor
// on one of its events.

#include "../GuiFixture.h"

#include "gui/editors/EditEventForm.h"
#include "gui/editors/EditEventListForm.h"
#include "gui/editors/EventListView.h"

#include "app/AppActionClasses.h"
#include "app/EventListIntf.h"
#include "app/Factory.h"
#include "app/FactoryCreators.h"
#include "app/actions/ActionClasses.h"
#include "app/actions/ActionsIntf.h"

#include "core/DateTimeRoutines.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/InstanceTypes.h"
#include "core/UpdateScope.h"

#include <QItemSelectionModel>

namespace {

// The real class factory with the application's actions, the shot instance's modules (so
// the windows follow its skin), and three playlists.
class TEventShotInstance : public TGuiInstance {
public:
    // The base class gets only a pointer to the factory member, so the pointer is handed over in
    // the body, when fFactory has already been built. Both sets of action classes are registered
    // before the event list is made, and later calls can then ask the factory for an action by
    // class name.
    explicit TEventShotInstance(const Ref<IInstanceData>& iInstance)
    {
        UseFactory(&fFactory);
        SetModules(iInstance->GetModules());
        RegisterActionClasses(fFactory);
        RegisterAppActionClasses(fFactory);
        fEvents = fFactory.CreateEventList();
    }
    TPlayoutConfig GetPlayoutConfig() override
    {
        TPlayoutConfig config;
        config.PlaybackControlCount = 3;
        return config;
    }

    // Declared before fEvents on purpose: members are destroyed in reverse order, so the event
    // list made by this factory is released before the factory itself goes.
    TFactory fFactory { Instance(), TFactoryCreators::Defaults() };
    Ref<IEventList> fEvents;
};

// Made once and kept to the end of the program, as the windows made in it refer to it.
TEventShotInstance* EventShotInstance(const Ref<IInstanceData>& iInstance)
{
    // The lambda runs on the first call only, so the modules come from the iInstance of that call
    // and a later caller's argument is ignored. Both shots in this program therefore work on one
    // instance and one event list, and a change made to an event for one shot is there for the
    // other.
    static auto* sInstance = [&] {
        auto* instance = new TEventShotInstance(iInstance);
        const Ref<IFactory> factory(&instance->fFactory);
        const auto command = [&](const QString& iTitle) {
            // The class is looked up by its registered name, which works only after the
            // constructor above has registered the action classes. Supports then asks the created
            // object for its IAction interface.
            Ref<IAction> action = Supports<IAction>(
                factory->CreateObjectByClassID(IAction::IID, QStringLiteral("ExecuteCommand")));
            action->SetTitle(iTitle);
            return action;
        };
        struct TShotEvent {
            const char* Description;
            const char* Weekday;
            const char* Hour;
            const char* Minute;
            QStringList Actions;
            bool Enabled;
        };
        // The schedule fields take single values, ranges and comma lists. "Traffic update"
        // combines them: hours 7-9 and 16-18 are six hours, and with minutes 15 and 45 that makes
        // twelve times on each of weekdays 1 to 5. One row is disabled, and the last has no action
        // titles, which picks the other branch in the loop below.
        const TShotEvent events[] = {
            { "Top of the hour news", "1-7", "0-23", "0", { "News jingle", "Load news" }, true },
            { "Morning show opener", "1-5", "6", "0", { "Morning bed" }, true },
            { "Traffic update", "1-5", "7-9,16-18", "15,45", { "Traffic" }, true },
            { "Weekend countdown", "6,7", "10", "0", { "Chart intro", "Load chart" }, false },
            { "Download weather", "1-7", "0-23", "55", {}, true },
        };
        for (const TShotEvent& e : events) {
            Ref<IEventListItem> event = factory->CreateEventListItem();
            TUpdateScope update(event.get());
            event->SetDescription(QString::fromLatin1(e.Description));
            event->SetWeekday(QString::fromLatin1(e.Weekday));
            event->SetHour(QString::fromLatin1(e.Hour));
            event->SetMinute(QString::fromLatin1(e.Minute));
            event->SetEnabled(e.Enabled);
            for (const QString& title : e.Actions)
                event->GetActions()->Add(command(title));
            // An event with no titles in the table, here "Download weather", gets one DownloadFile
            // action with its title left as the class sets it.
            if (e.Actions.isEmpty())
                event->GetActions()->Add(
                    factory->CreateObjectByClassID(IAction::IID, QStringLiteral("DownloadFile")));
            // Date-times count in days, so 1.0 / 24 is one hour: each event seems to have run an
            // hour before the shot was made.
            event->SetLastExecution(Now() - 1.0 / 24);
            // Ended by hand instead of at the close of the loop body, so that the event's changes
            // are complete before the list receives it.
            update.End();
            instance->fEvents->Add(Ref<IInterface>(event));
        }
        return instance;
    }();
    return sInstance;
}

} // namespace

QWidget* MakeEventSchedulerShot(const Ref<IInstanceData>& iInstance)
{
    TEventShotInstance* instance = EventShotInstance(iInstance);
    auto* form = new TEditEventListForm(nullptr, instance->Self());
    form->SetEventList(instance->fEvents);
    form->resize(820, 320);
    // The rows may arrive through the event loop, so events are processed until the model has one.
    // The limit of 20 rounds keeps an empty list from holding the program here for good.
    for (int i = 0; i < 20 && form->ListView()->Model()->rowCount() == 0; ++i)
        QApplication::processEvents();
    // The second row selected, as after a click.
    const QModelIndex row = form->ListView()->Model()->index(1, 0);
    // Two steps: the first moves the current cell, the second replaces whatever is selected with
    // the whole row, so the highlight spans all columns and not just column 0.
    form->ListView()->setCurrentIndex(row);
    form->ListView()->selectionModel()->select(
        row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    return form;
}

QWidget* MakeEventEditorShot(const Ref<IInstanceData>& iInstance)
{
    TEventShotInstance* instance = EventShotInstance(iInstance);
    auto* editor = new TEditEventForm(nullptr, instance->Self());
    // Index 2 is the third event added, "Traffic update". It is the list's own event and not a
    // copy made here, so the expiration set below also belongs to the event that the scheduler
    // window lists.
    Ref<IEventListItem> event = instance->fEvents->GetItem(2);
    event->SetExpiration(EncodeDateTime(2027, 6, 30, 18, 0, 0));
    editor->SetItem(event);
    editor->resize(720, 560);
    return editor;
}
