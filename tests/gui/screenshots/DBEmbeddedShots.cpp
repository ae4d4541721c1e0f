// The database program's window as the playout window's Database button opens it (a window
// of its own on an access of its own, from its real class on a SQLite library made for the
// shot): the library's songs with the double-click mode that hands items to playout chosen,
// two of them selected, their count and length in the status bar. Once alone, and once in
// front of the playout window (its real class in the automatic layout) that opened it with
// its Database button, two songs handed over already in its playlist.

#include "DBShotLibrary.h"
#include "MainFormShotBase.h"

#include "gui/database/DBMainForm.h"
#include "gui/database/common/DBItemTreeView.h"
#include "gui/database/library/DBLibraryPage.h"
#include "gui/database/library/DBPreListenBar.h"
#include "gui/framework/DatabaseWindows.h"
#include "gui/playout/mainform/AutoMainForm.h"
#include "gui/playout/mainform/MainFormDatabases.h"

#include "playlist/intf/PlaylistIntf.h"
#include "playout/PlayoutIntf.h"
#include "core/FactoryIntf.h"

#include <QItemSelectionModel>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <span>

namespace {

struct TEmbeddedShotLibrary : TShotMusicLibrary {
    TEmbeddedShotLibrary()
    {
        // The first eight.
        for (const TShotSong& song : std::span(kShotSongs).first(8))
            AddSong(QString::fromUtf8(song.Title), QString::fromUtf8(song.Artist), song.Seconds,
                Folder.File(QString::fromUtf8(song.Title) + QStringLiteral(".mp3")));
    }
};

TEmbeddedShotLibrary& EmbeddedShotLibrary()
{
    static TEmbeddedShotLibrary sLibrary;
    return sLibrary;
}

} // namespace

namespace {

// The database window of the shot's library, with two songs selected.
TDBMainForm* EmbeddedShotWindow(const Ref<IInstanceData>& iShots)
{
    TShotMusicLibrary& library = EmbeddedShotLibrary();
    static auto* sInstance = new TDBShotInstance(iShots, library);
    TDBMainForm* form = TDBMainForm::CreateAsSubWindow(nullptr,
        library.Connection->CreateAccessWithAuthentication(
            library.Connection->GetDefaultAuthData(), false),
        sInstance->Self());
    TDBLibraryPage* page = form->LibraryPage();
    page->LibraryPreListenBar()->SetDoubleClickMode(dcmInsertPlayout);
    TDBItemTreeView* list = page->ItemList();
    list->SetItemFilter(nullptr);
    list->HeaderClicked(3);
    return form;
}

void SelectEmbeddedShotSongs(TDBMainForm* iForm)
{
    TDBItemTreeView* list = iForm->LibraryPage()->ItemList();
    list->setFocus();
    for (int row : { 1, 2 })
        list->selectionModel()->select(
            list->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    iForm->UpdateStatusText();
}

// The shot's library offered on the playout window's Database button; its window the
// shot's own.
class TEmbeddedShotDatabases : public IDatabaseWindows {
public:
    std::function<QWidget*()> Make;
    std::vector<TDatabaseWindowEntry> OfferedDatabases(const Ref<IInstanceData>&) override
    {
        return { { QStringLiteral("library"), QStringLiteral("Music Library"), true } };
    }
    QWidget* CreateDatabaseWindow(const Ref<IInstanceData>&, const QString&, TInsertItems) override
    {
        return Make();
    }
};

// The playout window with the database window in front of it, as a picture.
class TEmbeddedPlayoutShot : public TMainFormShotBase<TAutoMainForm> {
public:
    TEmbeddedPlayoutShot(const Ref<ISkinManager>& iProgramSkin, const Ref<IInstanceData>& iShots)
        : TMainFormShotBase(iProgramSkin, 1)
    {
        setWindowTitle(QStringLiteral("Quorvane"));
        fEngine = fInstance->MakeEngine();
        fDatabases.Make = [this, iShots] {
            fDatabase = EmbeddedShotWindow(iShots);
            // Drawn in front of the playout window, as the window manager shows it.
            fDatabase->setParent(this, Qt::Widget);
            fDatabase->setAutoFillBackground(true);
            return static_cast<QWidget*>(fDatabase);
        };
        SetDatabaseWindows(&fDatabases);
        fForm = new TAutoMainForm(fInstance->Self(), fEngine, DefaultMainFormPanels());
        fForm->setWindowFlags(Qt::Widget);
        fForm->setParent(this);
        resize(1400, 860);
        fForm->setGeometry(rect());
        // The Database button, as the user clicks it.
        fForm->findChild<QToolButton*>(QStringLiteral("tbDatabase"))->click();
    }
    ~TEmbeddedPlayoutShot() override
    {
        fForm->Databases().Release();
        SetDatabaseWindows(nullptr);
    }

protected:
    void resizeEvent(QResizeEvent* iEvent) override
    {
        TMainFormShotBase::resizeEvent(iEvent);
        if (fForm)
            fForm->setGeometry(rect());
        PlaceDatabaseWindow();
    }
    void showEvent(QShowEvent* iEvent) override
    {
        TMainFormShotBase::showEvent(iEvent);
        // After the windows' first show, which restores their placements.
        PlaceDatabaseWindow();
        // Once the playout window's first show has loaded its default playlist: two songs
        // handed over already, two more selected.
        QTimer::singleShot(0, this, [this] {
            PlaceDatabaseWindow();
            HandOverSongs();
        });
    }

private:
    void HandOverSongs()
    {
        if (!fDatabase || fHandedOver)
            return;
        fHandedOver = true;
        const Ref<IPlaylist> items = fInstance->GetFactory()->CreatePlaylist();
        TDBItemTreeView* list = fDatabase->LibraryPage()->ItemList();
        for (int row : { 3, 5 }) {
            list->selectionModel()->select(list->model()->index(row, 0),
                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            items->Append(Ref<IBaseList>(list->GetSelection(nullptr).get()), false);
        }
        fEngine->GetPlaybackControl(0)->Append(Ref<IBaseList>(items.get()), false);
        list->selectionModel()->clearSelection();
        SelectEmbeddedShotSongs(fDatabase);
    }
    // Over the lower right of the playout window, its playlist's left part in view.
    void PlaceDatabaseWindow()
    {
        if (!fDatabase)
            return;
        fDatabase->setGeometry(width() - 1000 - 20, 180, 1000, std::min(640, height() - 200));
        fDatabase->raise();
    }

    TEmbeddedShotDatabases fDatabases;
    TDBMainForm* fDatabase = nullptr;
    bool fHandedOver = false;
};

} // namespace

QWidget* MakeDBEmbeddedShot(const Ref<IInstanceData>& iInstance)
{
    TDBMainForm* form = EmbeddedShotWindow(iInstance);
    form->show();
    form->resize(1100, 640);
    SelectEmbeddedShotSongs(form);
    return form;
}

QWidget* MakeDBEmbeddedPlayoutShot(const Ref<IInstanceData>& iInstance)
{
    return new TEmbeddedPlayoutShot(GetSkinManager(iInstance), iInstance);
}
