#pragma once

// TDatabaseSearchPresenter: what the database search browser shows and does, without
// widgets. It searches one or all connected databases of the instance's list for a term in
// the chosen fields and gathers the hits in its result playlist; it keeps the search-term
// templates and the history of searched terms (at most 21, no term twice, none equal to a
// template) and writes the history and the fields back when it goes.
//
// Each database's search is a query on that database's connector (TConnectorQueries);
// the hits join the result playlist when it answers. A search runs while a query is
// unanswered or a handler it returned is active (observed for "SEARCH_DONE" on a
// main-thread queue); Stop forgets the queries and releases the handlers, and the hits
// already shown stay until the next search. Main thread only.

#include "gui/framework/BrowserTypes.h"

#include "app/DatabaseSearchField.h"

#include "core/Interface.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class IBaseMessage;
class IDatabaseSearchHandler;
class IInstanceData;
class IPlaylist;
class TConnectorQueries;
class TVCLMessageQueue;

class TDatabaseSearchPresenter {
public:
    TDatabaseSearchPresenter(const Ref<IInstanceData>& iInstance, TBrowserOptions iOptions);
    ~TDatabaseSearchPresenter();

    const Ref<IPlaylist>& Result() const { return fPlaylist; }
    // "(All databases)", then the caption of every configured database in list order.
    QStringList DatabaseEntries() const;
    int MinChars() const { return fMinChars; }
    TDatabaseSearchFields Fields() const { return fFields; }
    void SetFields(TDatabaseSearchFields iFields) { fFields = iFields; }
    const QStringList& History() const { return fHistory; }
    // The entries of the request list as it opens now: the templates expanded for the
    // instance's current time, then the history in alphabetical order.
    QStringList RequestList();
    bool IsActive() const { return fIsActive; }
    // Queries not yet answered, those of stopped searches included.
    int PendingQueries() const;

    // Searches the databases of entry iEntry (0: all) for iTerm. A term shorter than
    // MinChars searches nothing and says so; a database whose search cannot start says so
    // and the others are searched (OnMessage).
    void StartSearch(const QString& iTerm, int iEntry);
    void StopSearch();
    // The history and the ticked fields, back to the configuration.
    void Save();

    // Whenever IsActive changes.
    std::function<void()> OnStateChanged;
    // A message for the user.
    std::function<void(const QString& iText)> OnMessage;

private:
    void UpdateSearchState();
    void HandleSearchMessage(const Ref<IBaseMessage>& iMessage);
    void AddToHistory(const QString& iTerm);
    void Say(const QString& iText);

    Ref<IInstanceData> fInstance;
    TBrowserOptions fOptions;
    Ref<IPlaylist> fPlaylist;
    int fMinChars = 0;
    int fLimit = 0;
    TDatabaseSearchFields fFields;
    QStringList fSearchTerms;
    QStringList fExpandedSearchTerms;
    QStringList fHistory;
    bool fIsActive = false;
    std::vector<Ref<IDatabaseSearchHandler>> fSearchHandlers;
    std::unique_ptr<TVCLMessageQueue> fMessageQueue;
    std::unique_ptr<TConnectorQueries> fQueries;
};
