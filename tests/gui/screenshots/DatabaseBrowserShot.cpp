// The database browsers of the browser family for the screenshot program, on a music
// database whose answers the shot writes: the search page with the hits of a search, and
// the tree with a folder of items opened.

#include "../browsers/DatabaseBrowsersFixture.h"
#include "ShotSkinMode.h"

#include "gui/browsers/DatabaseBrowserForm.h"
#include "gui/browsers/DatabaseSearchBrowserForm.h"
#include "gui/browsers/DatabaseSearchPresenter.h"
#include "gui/browsers/DatabaseTreeModel.h"
#include "gui/browsers/DatabaseTreeView.h"
#include "gui/browsers/NewBrowserHostForm.h"

#include "gui/framework/CoreGUIModule.h"
#include "gui/framework/SkinManagerIntf.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

namespace {

using namespace dbbrowsertest;

// The constructor does the whole job: it fills a private instance with a scripted database, builds
// one of two browsers and drives it until its answers have arrived. The widget is therefore ready
// to be pictured as soon as it exists.
class TDatabaseBrowserShot : public QWidget {
public:
    TDatabaseBrowserShot(const Ref<ISkinManager>& iProgramSkin, bool iSearch)
        : fProgramSkin(iProgramSkin)
    {
        setWindowTitle(QStringLiteral("Database"));
        // Set before a browser is made, so that the browser starts in the program's mode;
        // changeEvent deals with later switches.
        fInstance.fModule->GetSkinManager()->SetMode(fProgramSkin->GetMode());
        Ref<TScriptedDatabase> music = fInstance.AddDatabase(QStringLiteral("Music Library"));
        const struct {
            const char* Title;
            const char* Artist;
            double Seconds;
        } songs[] = { { "Blue Horizon", "The Harbour Lights", 214 },
            { "Blue Morning", "Anna Vale", 187.5 }, { "Into the Blue", "Northway", 243 },
            { "Blue Skies Again", "The Harbour Lights", 199 },
            { "Deep Blue", "Mira & The Tides", 262 }, { "Golden Hour", "Anna Vale", 231 } };
        std::vector<TDatabaseNodeData> pop;
        int id = 1;
        for (const auto& song : songs) {
            Ref<IPlaylistItem> item = TScriptedDatabase::NewItem(
                fInstance.Self(), QString::fromUtf8(song.Title), QString::number(id++));
            item->SetArtist(QString::fromUtf8(song.Artist));
            item->SetDuration(song.Seconds);
            // The same item is filed twice, here in the flat list and below in a tree node, under
            // one database ID: "Blue Horizon" gets "1" and "Golden Hour", the last, gets "6".
            music->Items.push_back(item);
            TDatabaseNodeData node = Node(dntItem,
                QString::fromUtf8(song.Artist) + QStringLiteral(" - ")
                    + QString::fromUtf8(song.Title),
                false, item->GetDatabaseID(), song.Seconds);
            node.Item = item;
            pop.push_back(node);
        }
        music->Tree[QString()]
            = { Node(dntFolders, "Folders", true), Node(dntArtists, "Artists", true),
                  Node(dntTypes, "Types", true), Node(dntAttributes, "Attributes", true) };
        // The keys of Tree repeat the names given to the nodes one level up: "Folders" leads to
        // "Pop", and "Pop" to the six songs. Whoever renames a node here has to rename its key as
        // well.
        music->Tree["Folders"] = { Node(dntFolder, "Pop", true), Node(dntFolder, "Jingles", true),
            Node(dntFolder, "Unsorted", true) };
        music->Tree["Pop"] = pop;
        fInstance.AddDatabase(QStringLiteral("Archive"))->SetActive(false);
        music->SetActive(true);
        // The connection is completed while events are served, so the browsers are made after the
        // database has reached dsConnected.
        ServeEventsUntil([&] { return music->GetState() == dsConnected; });

        fHost = new TNewBrowserHostForm(nullptr, fInstance.Self());
        if (iSearch) {
            auto* search = new TDatabaseSearchBrowserForm(nullptr, QString(), fInstance.Self());
            fHost->AddBrowser(search);
            search->RequestBox()->setEditText(QStringLiteral("blue"));
            search->Presenter().StartSearch(QStringLiteral("blue"), 0);
            // Both conditions count: the search has to be over and the list has to hold a row. A
            // title without "blue", such as "Golden Hour", is there to be left out.
            ServeEventsUntil([&] {
                return !search->Presenter().IsActive() && search->List()->model()->rowCount() > 0;
            });
        } else {
            auto* tree = new TDatabaseBrowserForm(nullptr, QString(), fInstance.Self());
            fHost->AddBrowser(tree);
            TDatabaseTreeView* view = tree->TreeView();
            TDatabaseTreeModel& model = view->Model();
            // Children arrive through events after a row is opened. The wait lets the fill finish
            // before the caller takes an index below that row.
            auto expand = [&](const QModelIndex& iRow) {
                view->expand(iRow);
                ServeEventsUntil([&] { return model.PendingFills() == 0; });
            };
            ServeEventsUntil([&] { return model.hasChildren(model.index(0, 0)); });
            expand(model.index(0, 0));
            // The way down is the first row, its first child "Folders" and then "Pop", so it
            // relies on the order in which the nodes were filed above.
            const QModelIndex folders = model.index(0, 0, model.index(0, 0));
            expand(folders);
            const QModelIndex popRow = model.index(0, 0, folders);
            expand(popRow);
            // Rows count from zero, so row 1 is the second song filed, "Anna Vale - Blue Morning".
            view->setCurrentIndex(model.index(1, 0, popRow));
        }
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(fHost);
        resize(380, 440);
    }
    // The host goes first, while fInstance still exists. Left to the QWidget base, it would be
    // deleted after the members of this class were gone.
    ~TDatabaseBrowserShot() override { delete fHost; }

protected:
    void changeEvent(QEvent* iEvent) override
    {
        QWidget::changeEvent(iEvent);
        FollowProgramSkinMode(
            iEvent, fInstance.fModule->GetSkinManager().get(), fProgramSkin.get());
    }

private:
    Ref<ISkinManager> fProgramSkin;
    TDatabaseBrowserInstance fInstance;
    TBaseBrowserHostForm* fHost = nullptr;
};

} // namespace

QWidget* MakeDatabaseSearchShot(const Ref<IInstanceData>& iInstance)
{
    return new TDatabaseBrowserShot(GetSkinManager(iInstance), true);
}

QWidget* MakeDatabaseTreeShot(const Ref<IInstanceData>& iInstance)
{
    return new TDatabaseBrowserShot(GetSkinManager(iInstance), false);
}
