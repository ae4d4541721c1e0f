// The database program's library page as the user works in it: the browser tree with the
// folders open beside the item list of a 10,000-item SQLite library made for the shot,
// "Everything" focused, sorted by artist.

#include "DBShotLibrary.h"

#include "gui/database/common/DBBrowserTreeModel.h"
#include "gui/database/common/DBBrowserTreeView.h"
#include "gui/database/common/DBItemTreeView.h"

#include "db/BaseSQLDBConnection.h"
#include "db/intf/DBAccessIntf.h"
#include "db/SQLMusicDatabases.h"

#include "support/TestSupport.h"

#include <QHBoxLayout>
#include <QSplitter>

namespace {

// Fills a SQLite library with kItems rows through plain SQL and shows it as a browser tree beside
// an item list. The library is built once, at the first call of Library(), and both views work on
// its Access. The shot builds the page first, then opens the tree level by level from the root,
// sets the focused node and clicks the list's header last. Row content is computed from the row
// number alone, so every run gives the same picture.
constexpr int kItems = 10000;

void Exec(const SQLConnectionPtr& iConnection, const QString& iSQL)
{
    iConnection->PrepareStatement(iSQL)->ExecuteUpdatePrepared();
}

// iHead followed by iCount rows of iRow, 500 to a statement.
void InsertRows(const SQLConnectionPtr& iConnection, const QString& iHead,
    const std::function<QString(int)>& iRow, int iCount)
{
    // Rows gather here until a statement is full: 10000 rows go out as 20 statements, 1201 would
    // go out as 500, 500 and 201. A count of 0 runs no statement.
    QStringList rows;
    for (int i = 0; i < iCount; ++i) {
        rows << iRow(i);
        // The second test sends the rest that doesn't fill a statement. When the last row also
        // completes a batch, both tests hold at once, so no statement goes out without rows.
        if (rows.size() == 500 || i == iCount - 1) {
            Exec(iConnection, iHead + rows.join(QStringLiteral(", ")));
            rows.clear();
        }
    }
}

struct TShotLibrary : TShotMusicLibrary {
    TShotLibrary()
    {
        const QStringList words { "Blue", "Night", "River", "Golden", "Summer", "Heart", "City",
            "Light", "Dream", "Fire", "Rain", "Silver", "Morning", "Wild", "Echo" };
        const QStringList artists { "The Lanterns", "Mara Quinn", "Northbound", "Elena Sol",
            "Kite Avenue", "Orchid Club", "Jonah Reed", "Velvet Coast", "Amber Lane",
            "The Paper Boats", "Nico Varga", "Lumen" };
        // Repeats are weights: six of the ten entries are Music, so about six items in ten get
        // that type.
        const QStringList types { "Music", "Music", "Music", "Music", "Jingle", "Advertising",
            "News", "Music", "Promo", "Music" };
        const SQLConnectionPtr c = Database.Connect();
        // One transaction holds all the inserts, otherwise SQLite would commit each statement on
        // its own, which is much slower.
        Exec(c, QStringLiteral("BEGIN"));
        InsertRows(
            c,
            QStringLiteral("INSERT INTO items (idx, title, artist, type, duration, totalduration, "
                           "comment, endtype, storage, filename, xmltype, created, updated) "
                           "VALUES "),
            [&](int i) {
                // The same scatter in every run.
                const auto pick = [i](int iSalt, qsizetype iCount) {
                    // Unsigned arithmetic wraps, so large row numbers are well defined. The salt
                    // gives each column its own pick: for row 0, salt 1 gives 40503, shifted 316,
                    // modulo 15 words 1, "Night"; salt 2 gives 81006, shifted 632, modulo 15 is 2,
                    // "River".
                    const quint32 h = (quint32(i) * 2654435761u) ^ (quint32(iSalt) * 40503u);
                    return qsizetype((h >> 7) % quint32(iCount));
                };
                const QString title = QStringLiteral("%1 %2").arg(
                    words[pick(1, words.size())], words[pick(2, words.size())]);
                // The texts go between the quotes as they are, so the word lists must hold no
                // apostrophe. %1 and %6 stand twice and are filled by one arg each. The day stays
                // within 1 to 28 and so exists in every month: row 29 is created on 2025-06-02 at
                // 10:29.
                return QStringLiteral("(%1, '%2%3', '%4', '%5', %6, %6, '', 'Fade', 1, "
                                      "'music/%1.mp3', 'File', '2025-%7-%8 10:%9:00', "
                                      "'2026-01-02 08:00:00')")
                    .arg(i + 1)
                    .arg(title)
                    .arg(pick(3, 5) == 0 ? QStringLiteral(" (Radio Edit)") : QString())
                    .arg(artists[pick(4, artists.size())], types[pick(5, types.size())])
                    .arg(150 + pick(6, 150))
                    .arg((i % 12) + 1, 2, 10, QLatin1Char('0'))
                    .arg((i % 28) + 1, 2, 10, QLatin1Char('0'))
                    .arg(i % 60, 2, 10, QLatin1Char('0'));
            },
            kItems);
        // The indexes are written out because the links below compute folder numbers from 1 to 7;
        // adding or removing a folder means changing that modulo too.
        Exec(c,
            QStringLiteral("INSERT INTO folders (idx, parent, name) VALUES (1, NULL, 'Music'), "
                           "(2, 1, 'Pop'), (3, 1, 'Rock'), (4, 1, 'Eighties'), (5, NULL, "
                           "'Jingles'), (6, NULL, 'News'), (7, NULL, 'Spots')"));
        // Puts each item in exactly one folder, in turn: items 1 and 8 go to folder 1, item 7 to
        // folder 7.
        InsertRows(
            c, QStringLiteral("INSERT INTO item_folders (item, folder) VALUES "),
            [](int i) { return QStringLiteral("(%1, %2)").arg(i + 1).arg(i % 7 + 1); }, kItems);
        Exec(c, QStringLiteral("COMMIT"));
    }
};

TShotLibrary& Library()
{
    static TShotLibrary sLibrary;
    return sLibrary;
}

// The page: the tree and the list it filters, side by side.
class TLibraryPage : public QWidget {
public:
    explicit TLibraryPage(const Ref<IInstanceData>& iInstance)
    {
        auto* splitter = new QSplitter(this);
        // The list comes first because the tree's constructor takes it. Both start without a
        // parent; the splitter takes them over when they are added.
        List = new TDBItemTreeView(nullptr, QStringLiteral("1"), Library().Access, iInstance);
        Tree = new TDBBrowserTreeView(
            nullptr, List, QStringLiteral("1"), Library().Access, iInstance);
        splitter->addWidget(Tree);
        splitter->addWidget(List);
        splitter->setSizes({ 260, 900 });
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(splitter);
        resize(1160, 560);
    }
    TDBItemTreeView* List;
    TDBBrowserTreeView* Tree;
};

// Looks only at the direct children of iParent and returns the first match, or an invalid index if
// no caption is equal.
QModelIndex ChildCaptioned(
    const QAbstractItemModel& iModel, const QModelIndex& iParent, const QString& iCaption)
{
    for (int i = 0; i < iModel.rowCount(iParent); ++i)
        if (iModel.index(i, 0, iParent).data().toString() == iCaption)
            return iModel.index(i, 0, iParent);
    return {};
}

} // namespace

QWidget* MakeDBLibraryShot(const Ref<IInstanceData>& iInstance)
{
    auto* page = new TLibraryPage(iInstance);
    TDBBrowserTreeView& tree = *page->Tree;
    const QAbstractItemModel& model = *tree.model();
    const QModelIndex root = model.index(0, 0);
    tree.expand(root);
    const QModelIndex folders = ChildCaptioned(model, root, QStringLiteral("Folders"));
    tree.expand(folders);
    tree.expand(ChildCaptioned(model, folders, QStringLiteral("Music")));
    tree.setCurrentIndex(ChildCaptioned(model, root, QStringLiteral("Everything")));
    page->List->HeaderClicked(3);
    return page;
}
