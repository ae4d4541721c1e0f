/*
 * Keeps a button, its menu and a list of open windows in step with the databases on offer. Update
 * takes a fresh snapshot into fOffered, and the button and menu entries open databases by their
 * index in that snapshot. Windows are remembered by database ID instead, so they survive a change
 * of order. They are held through QPointer, because a window may be destroyed elsewhere.
 */
#include "gui/playout/mainform/MainFormDatabases.h"

#include "gui/playout/mainform/MainFormToolbar.h"

#include "gui/framework/MessageDialogs.h"

#include "playlist/intf/PlaylistIntf.h"

#include "core/Exception.h"
#include "core/InstanceDataIntf.h"
#include "core/Translate.h"

#include <QMenu>
#include <QToolButton>

#include <algorithm>

TMainFormDatabases::TMainFormDatabases(QWidget* iWindow, const Ref<IInstanceData>& iInstance,
    TMainFormToolbar& iToolbar, TInsertItems iInsertItems)
    : QObject(iWindow)
    , fWindow(iWindow)
    , fInstance(iInstance)
    , fToolbar(iToolbar)
    , fInsertItems(std::move(iInsertItems))
{
    QToolButton* button = fToolbar.DatabaseButton();
    fMenu = new QMenu(button);
    fMenu->setObjectName(QStringLiteral("mnuDatabases"));
    // One database: the button opens it; more: the menu drops down.
    connect(button, &QToolButton::clicked, this, [this] {
        if (fOffered.size() == 1)
            Open(0);
    });
}

TMainFormDatabases::~TMainFormDatabases()
{
    Release();
}

void TMainFormDatabases::Release()
{
    // A window already destroyed left a null pointer here, and deleting null does nothing.
    for (TWindow& window : fWindows)
        delete window.Window.data();
    fWindows.clear();
}

void TMainFormDatabases::Update()
{
    IDatabaseWindows* windows = DatabaseWindows();
    fOffered = windows ? windows->OfferedDatabases(fInstance) : std::vector<TDatabaseWindowEntry>();
    // Clearing removes the old entries, whose captured indexes belong to the previous snapshot.
    fMenu->clear();
    QToolButton* button = fToolbar.DatabaseButton();
    if (fOffered.empty()) {
        Release();
        fToolbar.ShowDatabaseButton(false);
        return;
    }
    fToolbar.ShowDatabaseButton(true);
    // The windows of databases no longer offered go.
    const auto offered = [this](const QString& iID) {
        return std::any_of(fOffered.begin(), fOffered.end(),
            [&iID](const TDatabaseWindowEntry& iEntry) { return iEntry.DatabaseID == iID; });
    };
    // Entries whose window was destroyed elsewhere are dropped here too. erase returns the next
    // position, so the iterator advances only when an entry stays.
    for (auto it = fWindows.begin(); it != fWindows.end();)
        if (!it->Window || !offered(it->DatabaseID)) {
            delete it->Window.data();
            it = fWindows.erase(it);
        } else {
            ++it;
        }
    // The index is captured by value; it stays right because the menu is rebuilt whenever Update
    // replaces fOffered.
    for (std::size_t i = 0; i < fOffered.size(); ++i)
        connect(fMenu->addAction(fOffered[i].Caption), &QAction::triggered, this,
            [this, i] { Open(static_cast<int>(i)); });
    const bool one = fOffered.size() == 1;
    button->setMenu(one ? nullptr : fMenu);
    button->setPopupMode(one ? QToolButton::DelayedPopup : QToolButton::InstantPopup);
}

QWidget* TMainFormDatabases::FindWindow(const QString& iDatabaseID) const
{
    // A reopened database can have a dead entry ahead of its live one, so the search passes over
    // null windows.
    for (const TWindow& window : fWindows)
        if (window.DatabaseID == iDatabaseID && window.Window)
            return window.Window.data();
    return nullptr;
}

void TMainFormDatabases::Open(int iIndex)
{
    if (iIndex < 0 || static_cast<std::size_t>(iIndex) >= fOffered.size())
        return;
    const TDatabaseWindowEntry& entry = fOffered[static_cast<std::size_t>(iIndex)];
    QWidget* window = FindWindow(entry.DatabaseID);
    if (!window) {
        IDatabaseWindows* windows = DatabaseWindows();
        // Connected now, not as the menu was built.
        const std::vector<TDatabaseWindowEntry> now
            = windows ? windows->OfferedDatabases(fInstance) : std::vector<TDatabaseWindowEntry>();
        // Matched by ID, since the position in the fresh list may differ from iIndex. Without a
        // window provider the list is empty and the method returns here, so windows is not null
        // below.
        const auto current
            = std::find_if(now.begin(), now.end(), [&entry](const TDatabaseWindowEntry& iNow) {
                  return iNow.DatabaseID == entry.DatabaseID;
              });
        if (current == now.end() || !current->Connected) {
            ShowErrorBox(fWindow, _("The database is not connected."));
            return;
        }
        // A failure to create the window ends in an error box, and nothing is added to fWindows.
        try {
            window = windows->CreateDatabaseWindow(fInstance, entry.DatabaseID, fInsertItems);
        } catch (const std::exception& e) {
            ShowErrorBox(fWindow, QString::fromUtf8(e.what()));
            return;
        }
        if (!window) {
            ShowErrorBox(fWindow, _("The database is not connected."));
            return;
        }
        fWindows.push_back({ entry.DatabaseID, window });
    }
    if (window->isMinimized())
        window->showNormal();
    window->show();
    window->raise();
    window->activateWindow();
}
