/*
 * Sends a search term to the connected databases and merges copies of their hits into one
 * playlist. StartSearch drops the previous search, empties the playlist and runs one query per
 * database; the work of a query returns a second function, the answer, which adds the hits and
 * keeps the handler if there is one. Start, stop, an answered query and a finished handler all
 * lead to UpdateSearchState, the one place that sets fIsActive. The history and the fields are
 * read in the constructor but written only when Save is called.
 */
#include "gui/browsers/DatabaseSearchPresenter.h"

#include "gui/browsers/ConnectorQueries.h"

#include "app/BrowsableDatabaseIntf.h"
#include "db/intf/DatabaseSearchHandlerIntf.h"

#include "playlist/intf/ItemTextTemplate.h"
#include "playlist/intf/PlaylistListIntf.h"

#include "app/DatabaseListIntf.h"

#include "core/ConfigurationIntf.h"
#include "core/EnumRoutines.h"
#include "core/FactoryIntf.h"
#include "core/InstanceAccess.h"
#include "core/InstanceDataIntf.h"
#include "core/MessageDispatcherIntf.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"
#include "core/VCLMessageQueue.h"

#include <algorithm>

namespace {

const QString kGui = QStringLiteral("gui");
const QString kPreferences = QStringLiteral("preferences");
const QString kDatabaseSearch = QStringLiteral("DatabaseSearch");
const QString kSearchHistory = QStringLiteral("SearchHistory");
// The history holds at most this many terms before a new one is added.
constexpr int kHistoryKept = 20;

// Reads Item0, Item1 and so on up to the first empty value. A gap ends the list: with Item0, Item1
// and Item3 stored, two entries are returned.
QStringList ReadItems(IConfiguration& iConfig, const QString& iCategory, const QString& iSection)
{
    QStringList result;
    for (int i = 0;; ++i) {
        const QString value
            = iConfig.ReadString(iCategory, iSection, QStringLiteral("Item%1").arg(i), QString());
        if (value.isEmpty())
            return result;
        result.append(value);
    }
}

bool ContainsText(const QStringList& iList, const QString& iText)
{
    // Compares whole entries, not parts of them, and ignores case: "Jazz" matches "jazz" but not
    // "Jazz Trio".
    return iList.contains(iText, Qt::CaseInsensitive);
}

} // namespace

TDatabaseSearchPresenter::TDatabaseSearchPresenter(
    const Ref<IInstanceData>& iInstance, TBrowserOptions iOptions)
    : fInstance(iInstance)
    , fOptions(iOptions)
    , fPlaylist(iInstance->GetFactory()->CreatePlaylist())
    , fQueries(std::make_unique<TConnectorQueries>(nullptr))
{
    // All fields start ticked and the configuration only takes some away. A field without a stored
    // value therefore stays ticked.
    for (int f = 0; f < kDatabaseSearchFieldCount; ++f)
        fFields.Include(TDatabaseSearchField(f));
    if (Ref<IConfiguration> config = InstanceConfig(fInstance)) {
        fMinChars = config->ReadInteger(kGui, kDatabaseSearch, QStringLiteral("MinChars"), 0);
        fLimit = config->ReadInteger(kGui, kDatabaseSearch, QStringLiteral("Limit"), 0);
        const TEnumTypeInfo& fields = EnumTypeInfo<TDatabaseSearchField>();
        for (int f = 0; f < kDatabaseSearchFieldCount; ++f)
            if (!config->ReadOnOff(kPreferences, kDatabaseSearch, EnumValueToKey(&fields, f), true))
                fFields.Exclude(TDatabaseSearchField(f));
        fSearchTerms = ReadItems(*config, kGui, QStringLiteral("SearchTerms"));
        if (fOptions.Contains(boSearchHistory))
            fHistory = ReadItems(*config, kPreferences, kSearchHistory);
    }
    // Without a dispatcher there is no queue, which is why each later use of fMessageQueue is
    // guarded.
    if (fInstance->GetMessageDispatcher()) {
        fMessageQueue = std::make_unique<TVCLMessageQueue>(
            fInstance, QStringLiteral("TDatabaseSearchBrowserForm"), false);
        fMessageQueue->SetOnMessage(
            [this](const Ref<IBaseMessage>& iMessage) { HandleSearchMessage(iMessage); });
    }
    // The query object is also the context of the connection, so the slot cannot run once that
    // object is destroyed.
    QObject::connect(fQueries.get(), &TConnectorQueries::Answered, fQueries.get(),
        [this] { UpdateSearchState(); });
}

TDatabaseSearchPresenter::~TDatabaseSearchPresenter()
{
    // The queries go first, so that no answer adds a handler during the clean-up. The queue goes
    // last because EndObserve still needs it.
    fQueries.reset();
    for (const Ref<IDatabaseSearchHandler>& handler : fSearchHandlers)
        if (fMessageQueue)
            fMessageQueue->EndObserve(Supports<IObservable>(handler));
    fSearchHandlers.clear();
    fMessageQueue.reset();
}

QStringList TDatabaseSearchPresenter::DatabaseEntries() const
{
    // Entry i + 1 is item i of the database list; StartSearch counts back the same way.
    QStringList entries { _("(All databases)") };
    if (Ref<IDatabaseList> list = fInstance->GetDatabases()) {
        TReadScope read(list.get());
        for (std::int32_t i = 0; i < list->GetCount(); ++i)
            entries.append(list->GetItem(i)->GetCaption());
    }
    return entries;
}

QStringList TDatabaseSearchPresenter::RequestList()
{
    // The expanded templates are kept as well as returned, because AddToHistory compares new terms
    // with them. One time value serves them all, so they agree on the moment.
    fExpandedSearchTerms.clear();
    const TDateTime now = InstanceNow(fInstance);
    for (const QString& term : fSearchTerms)
        fExpandedSearchTerms.append(ExpandTextTemplate(term, fInstance, {}, 0, {}, now, 0));
    // A copy is sorted. fHistory itself stays in order of entry, which decides what is dropped
    // first.
    QStringList history = fHistory;
    history.sort(Qt::CaseInsensitive);
    return fExpandedSearchTerms + history;
}

void TDatabaseSearchPresenter::Say(const QString& iText)
{
    if (OnMessage)
        OnMessage(iText);
}

void TDatabaseSearchPresenter::AddToHistory(const QString& iTerm)
{
    // An empty term would end the stored list early.
    if (!fOptions.Contains(boSearchHistory) || iTerm.isEmpty()
        || ContainsText(fExpandedSearchTerms, iTerm) || ContainsText(fHistory, iTerm))
        return;
    // Drops from the front, where the oldest terms are. With 21 terms one goes and the new one
    // makes 21 again; with 20 nothing goes. A repeated term has already returned above and keeps
    // its old place.
    while (fHistory.size() > kHistoryKept)
        fHistory.removeFirst();
    fHistory.append(iTerm);
}

void TDatabaseSearchPresenter::StartSearch(const QString& iTerm, int iEntry)
{
    // A term that is too short returns before StopSearch, so a running search and the hits on show
    // are left alone. A minimum of 0 lets even an empty term through.
    if (iTerm.size() < fMinChars) {
        Say(_("Please enter at least %1 characters.").arg(fMinChars));
        UpdateSearchState();
        return;
    }
    AddToHistory(iTerm);
    // The old queries are forgotten before the playlist is emptied, so their late answers do not
    // mix with the new hits.
    StopSearch();
    fPlaylist->Clear();
    // The lambdas below copy these options, so fields changed later do not affect a search under
    // way.
    const TDatabaseSearchOptions options { iTerm, fFields, fLimit };
    // The databases are gathered first so that the list's read scope has ended before a query is
    // run. Entry 0 takes them all; entry 3 takes only item 2.
    std::vector<Ref<IDatabase>> databases;
    if (Ref<IDatabaseList> list = fInstance->GetDatabases()) {
        TReadScope read(list.get());
        for (std::int32_t i = 0; i < list->GetCount(); ++i)
            if (iEntry == 0 || iEntry == i + 1)
                databases.push_back(list->GetItem(i));
    }
    for (const Ref<IDatabase>& database : databases) {
        // A database that cannot be browsed or is not connected is skipped without a message.
        auto* base = dynamic_cast<IBrowsableDatabase*>(database.get());
        if (!base || base->GetState() != dsConnected)
            continue;
        const QString caption = database->GetCaption();
        const Ref<IFactory> factory = fInstance->GetFactory();
        // The query holds no reference to the database (see TConnectorQueries).
        fQueries->Run(
            *base,
            [this, base, options, factory]() -> TConnectorQueries::TAnswer {
                // The database fills a playlist of its own, since this part runs on the connector
                // while fPlaylist is on show in the main thread.
                Ref<IPlaylist> hits = factory->CreateTemporaryPlaylist();
                Ref<IDatabaseSearchHandler> handler = base->SearchItems(options, hits);
                // The answer holds the hits and the handler, which keeps both alive until it has
                // run.
                return [this, hits, handler] {
                    {
                        TReadScope read(hits.get());
                        TUpdateScope update(fPlaylist.get());
                        for (std::int32_t i = 0; i < hits->GetCount(); ++i)
                            if (Ref<IPlaylistItem> copy
                                = Supports<IPlaylistItem>(hits->GetItem(i)->Clone()))
                                fPlaylist->Add(Ref<IInterface>(copy.get()));
                        update.End();
                    }
                    // Without a handler nothing is left to wait for once the query has answered.
                    if (handler) {
                        if (fMessageQueue)
                            fMessageQueue->BeginObserve(Supports<IObservable>(handler));
                        fSearchHandlers.push_back(handler);
                    }
                };
            },
            [this, caption](const QString& iMessage) {
                Say(_("Error searching %1: %2").arg(caption, iMessage));
            });
    }
    // StopSearch may just have reported the end of the previous search; this reports the new one
    // as running. If no database qualified, the state stays inactive.
    UpdateSearchState();
}

void TDatabaseSearchPresenter::StopSearch()
{
    fQueries->Forget();
    for (const Ref<IDatabaseSearchHandler>& handler : fSearchHandlers)
        if (fMessageQueue)
            fMessageQueue->EndObserve(Supports<IObservable>(handler));
    // Observation ends before the references are released, as the loop above needs the handlers.
    fSearchHandlers.clear();
    UpdateSearchState();
}

int TDatabaseSearchPresenter::PendingQueries() const
{
    return fQueries->Pending();
}

void TDatabaseSearchPresenter::HandleSearchMessage(const Ref<IBaseMessage>& iMessage)
{
    // The message is not matched to a handler; UpdateSearchState asks each of them again.
    if (iMessage->GetMessageType() == QLatin1String("SEARCH_DONE"))
        UpdateSearchState();
}

// fQueries is tested because the destructor resets it. A search of two databases goes on until
// both queries have answered and no handler is active.
void TDatabaseSearchPresenter::UpdateSearchState()
{
    // Forgotten queries still count as pending until they answer; only those of the
    // current search keep it running.
    bool running = fQueries && fQueries->Current() > 0;
    for (const Ref<IDatabaseSearchHandler>& handler : fSearchHandlers)
        running = running || handler->IsActive();
    if (running == fIsActive)
        return;
    // The new value is stored before the callback, which reads it through IsActive. Calls that
    // change nothing have already returned, so listeners hear only real changes.
    fIsActive = running;
    if (OnStateChanged)
        OnStateChanged();
}

void TDatabaseSearchPresenter::Save()
{
    Ref<IConfiguration> config = InstanceConfig(fInstance);
    if (!config)
        return;
    // ReadItems goes on until a number is missing, so entries left from a longer list would come
    // back: three terms written over five would read as five.
    config->EraseSection(kPreferences, kSearchHistory);
    for (int i = 0; i < fHistory.size(); ++i)
        config->WriteString(
            kPreferences, kSearchHistory, QStringLiteral("Item%1").arg(i), fHistory[i]);
    // The keys are the names of the enum values, the same ones the constructor reads.
    const TEnumTypeInfo& fields = EnumTypeInfo<TDatabaseSearchField>();
    for (int f = 0; f < kDatabaseSearchFieldCount; ++f)
        config->WriteOnOff(kPreferences, kDatabaseSearch, EnumValueToKey(&fields, f),
            fFields.Contains(TDatabaseSearchField(f)));
}
