// The database program's window as the playout window's Database button opens it (a window
// of its own on an access of its own, from its real class on a SQLite library made for the
// shot): the library's songs with the double-click mode that hands items to playout chosen,
// two of them selected, their count and length in the status bar.

#include "DBShotLibrary.h"

#include "gui/database/DBMainForm.h"
#include "gui/database/common/DBItemTreeView.h"
#include "gui/database/library/DBLibraryPage.h"
#include "gui/database/library/DBPreListenBar.h"

#include <QItemSelectionModel>

namespace {

struct TEmbeddedShotLibrary : TShotMusicLibrary {
    TEmbeddedShotLibrary()
    {
        const struct {
            const char* Title;
            const char* Artist;
            double Seconds;
        } songs[] = { { "Blue Horizon", "The Tides", 214 }, { "Harbour Song", "Nova Lane", 187.5 },
            { "Late Train", "Polar Kids", 243 }, { "Golden Hour", "Amber Road", 231 },
            { "Morning Light", "The Skylarks", 199 }, { "Weather Report", "Juniper", 262 },
            { "Paper Boats", "Mara Quinn", 205 }, { "City of Rain", "Northbound", 238.5 } };
        for (const auto& song : songs)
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

QWidget* MakeDBEmbeddedShot(const Ref<IInstanceData>& iInstance)
{
    TShotMusicLibrary& library = EmbeddedShotLibrary();
    static auto* sInstance = new TDBShotInstance(iInstance, library);
    TDBMainForm* form = TDBMainForm::CreateAsSubWindow(nullptr,
        library.Connection->CreateAccessWithAuthentication(
            library.Connection->GetDefaultAuthData(), false),
        sInstance->Self());
    TDBLibraryPage* page = form->LibraryPage();
    page->LibraryPreListenBar()->SetDoubleClickMode(dcmInsertPlayout);
    TDBItemTreeView* list = page->ItemList();
    list->SetItemFilter(nullptr);
    list->HeaderClicked(3);
    form->show();
    form->resize(1100, 640);
    list->setFocus();
    for (int row : { 1, 2 })
        list->selectionModel()->select(
            list->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    form->UpdateStatusText();
    return form;
}
