/*
 * Runs event lists against the clock of a real instance and checks when events become due, in
 * which order they fire and how they are stored. The fixture observes the list through a message
 * queue whose callback notes the ID of each fired event and the time of its arrival. Tests wait on
 * these notes, or on the next execution time of an event, since the list does its work on its own
 * in the background. A lock guards the notes between the callback and the test body, and the queue
 * has to be detached before the list is let go.
 */
#include "InstanceFixture.h"

#include "app/EventList.h"
#include "app/EventListIntf.h"
#include "app/actions/ActionsIntf.h"

#include "core/FactoryIntf.h"
#include "core/SimpleXMLIntf.h"
#include "core/UpdateScope.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cmath>

using instancetest::TInstanceFixture;

namespace {

// Times are counted in days, so a second is 1/86400 of a day and adding 1 moves a time by a whole
// day.
constexpr double kSecond = 1.0 / 86400;

class EventListTest : public TInstanceFixture {
protected:
    void SetUp() override
    {
        TInstanceFixture::SetUp();
        CreateInstance();
        fList = fInstance->GetFactory()->CreateEventList();
        fEventQueue = fInstance->GetMessageDispatcher()->CreateQueue(
            [this](const Ref<IBaseMessage>& iMessage) {
                // The list sends other messages to the same observer too; these must not count as
                // fired events.
                if (iMessage->GetMessageType() != QLatin1String("EVENTLIST_EVENT"))
                    return;
                std::lock_guard guard(fLock);
                fFired.append(iMessage->GetData(0).toLongLong());
                // This is the time at which the message was handled, so it includes the delay of
                // the queue as well as that of the list.
                fFiredAt.append(fInstance->FakeNow());
                EXPECT_EQ(iMessage->GetData(1), QVariant(false));
            },
            false);
        fList->AddObserver(fEventQueue);
    }
    void TearDown() override
    {
        // The order matters: the list stops sending to the queue, then the queue goes, then the
        // list, and the instance that owns the dispatcher goes last.
        fList->RemoveObserver(fEventQueue);
        fInstance->GetMessageDispatcher()->DeleteQueue(fEventQueue);
        fList = nullptr;
        TInstanceFixture::TearDown();
    }

    // Month, day and weekday keep their defaults, so the event runs every day at the times given.
    Ref<IEventListItem> NewEvent(const QString& iHour, const QString& iMinute,
        const QString& iSecond, const QString& iDescription = QString())
    {
        Ref<IEventListItem> event = fInstance->GetFactory()->CreateEventListItem();
        // The setters form one update, which is ended before the event is returned, so callers get
        // it with its next execution computed.
        TUpdateScope update(event.get());
        event->SetHour(iHour);
        event->SetMinute(iMinute);
        event->SetSecond(iSecond);
        event->SetDescription(iDescription);
        update.End();
        return event;
    }
    // Every second of the day.
    Ref<IEventListItem> EverySecond(const QString& iDescription = QString())
    {
        return NewEvent(
            QStringLiteral("0-23"), QStringLiteral("0-59"), QStringLiteral("0-59"), iDescription);
    }
    // Returns a copy made under the lock, so a test can index it while further events are still
    // arriving.
    QList<qint64> Fired()
    {
        std::lock_guard guard(fLock);
        return fFired;
    }

    Ref<IEventList> fList;
    TMessageHandle fEventQueue = 0;
    QList<qint64> fFired;
    // Runs parallel to fFired: entry n of both belongs to the same message.
    QList<TDateTime> fFiredAt;
};

} // namespace

TEST_F(EventListTest, AnEventComputesItsNextExecutionOnEveryChange)
{
    Ref<IEventListItem> event = fInstance->GetFactory()->CreateEventListItem();
    const TDateTime now = fInstance->FakeNow();
    // Defaults: every day at midnight.
    const TDateTime midnight = DateFromQDate(DateTimeToQDate(now).addDays(1));
    EXPECT_DOUBLE_EQ(event->GetNextExecution(), midnight);
    EXPECT_TRUE(Supports<ISerializable>(event->GetActions()));

    // A disabled event has no next execution, which is expressed as -1. Enabling it computes the
    // time anew.
    event->SetEnabled(false);
    EXPECT_EQ(event->GetNextExecution(), -1);
    event->SetEnabled(true);
    EXPECT_DOUBLE_EQ(event->GetNextExecution(), midnight);

    // Already expired, so no execution is left.
    event->SetExpiration(now - kSecond);
    EXPECT_EQ(event->GetNextExecution(), -1);
    // Expiring before the next execution drops it: the event would run past its end.
    event->SetExpiration(midnight - kSecond);
    EXPECT_EQ(event->GetNextExecution(), -1);
    event->SetExpiration(midnight + kSecond);
    EXPECT_DOUBLE_EQ(event->GetNextExecution(), midnight);
    // An expiration of 0 means that the event never expires.
    event->SetExpiration(0);
    EXPECT_DOUBLE_EQ(event->GetNextExecution(), midnight);

    // A moved clock moves the next execution once the list learns of the correction.
    fList->Add(event);
    // The correction of 1.0 moves the clock by one day, so the next midnight moves by one day as
    // well. The event has to be in a list for this, since the list passes the news on.
    fInstance->SetTimeCorrection(1.0);
    // The bound lies halfway between the old midnight and the new one, so rounding cannot decide
    // the outcome; the exact value is checked afterwards.
    EXPECT_TRUE(testsupport::WaitFor([&] { return event->GetNextExecution() > midnight + 0.5; }));
    EXPECT_DOUBLE_EQ(event->GetNextExecution(), midnight + 1);
    fInstance->SetTimeCorrection(0);
}

TEST_F(EventListTest, TheEarliestEventFiresOncePerOccurrenceInListOrder)
{
    // An empty list has no next item and reports -1, just as an event without an execution does.
    EXPECT_EQ(fList->GetNextItem(), nullptr);
    EXPECT_EQ(fList->GetNextExecution(), -1);

    Ref<IEventListItem> later
        = NewEvent(QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"));
    Ref<IEventListItem> first = EverySecond(QStringLiteral("first"));
    Ref<IEventListItem> second = EverySecond(QStringLiteral("second"));
    fList->Add(later);
    fList->Add(first);
    fList->Add(second);
    // The midnight event was added first but is due later, so time decides before position.
    // Between the two events that run every second, position in the list decides.
    EXPECT_EQ(fList->GetNextItem(), first);

    ASSERT_TRUE(testsupport::WaitFor([&] { return Fired().size() >= 2; }));
    const QList<qint64> fired = Fired();
    EXPECT_EQ(fired[0], first->GetObjectID());
    EXPECT_EQ(fired[1], second->GetObjectID());
    EXPECT_GT(first->GetLastExecution(), 0);
    EXPECT_GT(second->GetLastExecution(), 0);
    // The midnight event must not be dragged along when the others fire; 0 means that it has never
    // run.
    EXPECT_EQ(later->GetLastExecution(), 0);
    // Each fired event moved on to its following second.
    EXPECT_GT(first->GetNextExecution(), first->GetLastExecution());
}

TEST_F(EventListTest, ADueEventIsPostedWithin150Milliseconds)
{
    // The list checks every 100 ms: an occurrence is posted at the first check at or after its
    // time. A loaded machine can hold the thread back now and then, so the best of three
    // occurrences (one a second, each due on its whole second) is held to the bound.
    Ref<IEventListItem> event = EverySecond();
    // Read before the event joins the list, because the list moves it on to the following
    // occurrence once it has fired.
    const TDateTime firstDue = event->GetNextExecution();
    fList->Add(event);
    ASSERT_TRUE(
        testsupport::WaitFor([&] { return Fired().size() >= 3; }, std::chrono::seconds(15)));
    // A fourth event may arrive at any moment, so the lock is held while fFiredAt is read.
    std::lock_guard guard(fLock);
    EXPECT_GE(fFiredAt[0], firstDue);
    double best = 1e9;
    for (qsizetype n = 0; n < 3; ++n) {
        // From the second firing on, the due time is the whole second before the arrival: an
        // arrival at 12:00:05.080 gives 12:00:05 and a delay of 80 ms. A delay of more than a
        // second would look shorter this way, so the first occurrence is measured against its
        // known due time.
        const TDateTime due = n == 0 ? firstDue : std::floor(fFiredAt[n] * 86400) / 86400;
        // The difference is in days; times 86400 and 1000 it becomes milliseconds.
        best = std::min(best, (fFiredAt[n] - due) * 86400 * 1000);
    }
    EXPECT_LT(best, 150);
}

TEST_F(EventListTest, ADisabledListFiresNothingAndPassesItsOccurrencesOver)
{
    // Disabled before the event is added, so there is no moment in which it could fire.
    fList->SetEnabled(false);
    Ref<IEventListItem> event = EverySecond();
    fList->Add(event);
    // Two passed occurrences move the next execution to due plus 2 seconds, which is above the
    // bound of 1.5 seconds used below; a single one gives 1 second and is not enough.
    const TDateTime due = event->GetNextExecution();
    // Two occurrences fall due and pass.
    ASSERT_TRUE(
        testsupport::WaitFor([&] { return event->GetNextExecution() > due + 1.5 * kSecond; }));
    EXPECT_TRUE(Fired().isEmpty());
    EXPECT_EQ(event->GetLastExecution(), 0);

    // Enabled again, it fires what falls due from now on, nothing that passed.
    fList->SetEnabled(true);
    ASSERT_TRUE(testsupport::WaitFor([&] { return !Fired().isEmpty(); }));
    EXPECT_GT(event->GetLastExecution(), due + kSecond);
}

// The first half saves a list, looks at the XML and loads it again. The second half loads a file
// whose root is not an event list.
TEST_F(EventListTest, FileRoundTripAndTheLastEventListOfAnotherRoot)
{
    Ref<IEventListItem> event = NewEvent(QStringLiteral("6-9"), QStringLiteral("0,30"),
        QStringLiteral("0"), QStringLiteral("Morning news"));
    event->SetEnabled(false);
    event->SetPlaylist(2);
    event->SetRunInAssist(true);
    Ref<IAction> dummy = Supports<IAction>(fInstance->GetFactory()->CreateObjectByClassID(
        IAction::IID, QStringLiteral("DummyAction")));
    event->GetActions()->Add(dummy);
    fList->Add(event);
    // A second event with default settings, so that the loaded list holds an enabled event next to
    // the disabled one.
    fList->Add(fInstance->GetFactory()->CreateEventListItem());
    const QString file = fDir.File(QStringLiteral("events.qve"));
    fList->SaveToFile(file);

    Ref<ISXMLNode> root = CreateXMLDocFromFile(file)->GetDocumentElement();
    EXPECT_EQ(root->GetNodeName(), QStringLiteral("EventList"));
    Ref<ISXMLNode> stored = root->GetChildNodes()->GetItem(0);
    EXPECT_EQ(stored->GetNodeName(), QStringLiteral("Event"));
    // A plain event is stored without a class name, while the action inside it needs one to be
    // created again.
    EXPECT_EQ(stored->GetAttribute(QStringLiteral("Class")), QString());
    EXPECT_EQ(stored->GetAttribute(QStringLiteral("Enabled")), QStringLiteral("off"));
    EXPECT_EQ(stored->SelectNode(QStringLiteral("ActionList/Action"))
                  ->GetAttribute(QStringLiteral("Class")),
        QStringLiteral("DummyAction"));

    Ref<IEventList> loaded = fInstance->GetFactory()->CreateEventList();
    loaded->LoadFromFile(file);
    ASSERT_EQ(loaded->GetCount(), 2);
    EXPECT_TRUE(loaded->Equals(fList));
    EXPECT_EQ(loaded->GetItem(0)->GetNextExecution(), -1); // disabled
    // The disabled event comes first in the list but is passed over in the search for the next
    // one.
    EXPECT_EQ(loaded->GetNextItem(), loaded->GetItem(1));

    // A root of another name: the last "EventList" inside it decides.
    const QString config = fDir.File(QStringLiteral("config.xml"));
    testsupport::WriteFileBytes(config,
        "<Config><EventList><Event><Description>one</Description></Event></EventList>"
        "<Other/><EventList><Event><Description>two</Description></Event>"
        "<Event><Description>three</Description></Event></EventList></Config>");
    loaded->LoadFromFile(config);
    // The list held two events before this load and holds two now, so loading replaces its
    // contents instead of adding to them.
    ASSERT_EQ(loaded->GetCount(), 2);
    EXPECT_EQ(loaded->GetItem(0)->GetDescription(), QStringLiteral("two"));
    EXPECT_EQ(loaded->GetItem(1)->GetDescription(), QStringLiteral("three"));
}
