// A query view on the station list of a SQLite music database made by the test: an empty
// path asks nothing, the rows of one GET sorted in the system's natural order by a header
// click (ascending, descending, ascending), a reload that keeps the selected, the focused
// and the top row by their IDs when a row was deleted on the server, and a failing request
// that reaches the caller with no rows and no content signal.

#include "DBLibraryGuiTest.h"

#include "gui/database/common/DBQueryTreeView.h"

#include "db/BaseSQLDBConnection.h"
#include "db/intf/DBAccessIntf.h"
#include "db/DBTestInstance.h"
#include "db/SQLMusicDatabases.h"

#include "core/Exception.h"
#include "core/PersistentStorageIntf.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

class DBQueryTreeViewGuiTest : public DBLibraryGuiTest {
protected:
    QString AddStation(const QString& iName)
    {
        const Ref<IPersistentObject> upload = CreatePersistentObject();
        upload->SetString(QStringLiteral("Name"), iName);
        const Ref<IPersistentStorage> reply = fAccess->ProcessRequest(QStringLiteral("POST"),
            QStringLiteral("/stations"), {}, Ref<IPersistentStorage>(upload.get()), nullptr);
        const Ref<IPersistentObject> object = reply ? reply->AsObject() : Ref<IPersistentObject>();
        return object ? object->FindString(QStringLiteral("ID"), QString()) : QString();
    }
    std::unique_ptr<TDBQueryTreeView> View()
    {
        auto view = std::make_unique<TDBQueryTreeView>(
            nullptr, QStringLiteral("1"), fAccess, fInstance->Instance());
        view->AddColumn(QStringLiteral("Name"), QStringLiteral("Name"));
        view->AddColumn(QStringLiteral("ID"), QStringLiteral("ID"));
        view->resize(300, 120);
        return view;
    }
    static QStringList Names(const TDBQueryTreeView& iView)
    {
        QStringList names;
        for (int i = 0; i < iView.RowCount(); ++i)
            names.append(iView.GetObject(i)->FindString(QStringLiteral("Name"), QString()));
        return names;
    }
};

TEST_F(DBQueryTreeViewGuiTest, RowsOfOneRequestSortInTheNaturalOrderByAHeaderClick)
{
    for (const char* name : { "x10", "X9", "alpha", "x9b" })
        AddStation(QString::fromLatin1(name));
    const auto view = View();
    QSignalSpy changed(view.get(), &TDBQueryTreeView::ContentChanged);
    view->SetURL(QString());
    EXPECT_EQ(view->RowCount(), 0) << "an empty path shows nothing";
    EXPECT_EQ(changed.count(), 1);

    view->SetURL(QStringLiteral("/stations"));
    EXPECT_EQ(changed.count(), 2);
    ASSERT_EQ(view->RowCount(), 5) << "the set-up's station and the four";
    view->HeaderClicked(0);
    EXPECT_EQ(Names(*view), (QStringList { "alpha", "Default", "X9", "x9b", "x10" }));
    view->HeaderClicked(0);
    EXPECT_EQ(Names(*view), (QStringList { "x10", "x9b", "X9", "Default", "alpha" }));
    view->HeaderClicked(0);
    EXPECT_EQ(Names(*view).first(), QStringLiteral("alpha"));
    EXPECT_EQ(view->header()->sortIndicatorOrder(), Qt::AscendingOrder);
    // The sort holds for the next load; the IDs are the rows' "ID" fields as text.
    view->Reload();
    EXPECT_EQ(Names(*view).last(), QStringLiteral("x10"));
    EXPECT_EQ(view->GetDatabaseID(0), view->GetObject(0)->FindString(QStringLiteral("ID"), {}));
    EXPECT_EQ(view->GetAllObjects()->GetCount(), 5);
}

TEST_F(DBQueryTreeViewGuiTest, AReloadKeepsSelectionFocusAndTopRowByTheirIDs)
{
    QStringList ids;
    for (int i = 0; i < 30; ++i)
        ids.append(AddStation(QStringLiteral("Station %1").arg(i)));
    const auto view = View();
    view->show();
    view->SetURL(QStringLiteral("/stations"));
    view->HeaderClicked(0);
    ASSERT_EQ(view->RowCount(), 31);
    const auto rowOf = [&](const QString& iID) {
        for (int i = 0; i < view->RowCount(); ++i)
            if (view->GetDatabaseID(i) == iID)
                return i;
        return -1;
    };
    // Selected: stations 11, 12, 13; focus on 12; scrolled so that 10 is on top.
    view->SelectNodes(rowOf(ids[11]), rowOf(ids[13]), false);
    view->selectionModel()->setCurrentIndex(
        view->model()->index(rowOf(ids[12]), 0), QItemSelectionModel::NoUpdate);
    view->scrollTo(view->model()->index(rowOf(ids[10]), 0), QAbstractItemView::PositionAtTop);
    ASSERT_EQ(view->GetDatabaseID(view->indexAt(QPoint(0, 0)).row()), ids[10]);

    // Station 12 is deleted on the server: 11 and 13 stay selected, 11 gets the focus.
    fAccess->ProcessRequest(
        QStringLiteral("DELETE"), QStringLiteral("/stations/") + ids[12], {}, {}, nullptr);
    view->Reload();
    QStringList selected;
    for (const int row : view->SelectedRows())
        selected.append(view->GetDatabaseID(row));
    EXPECT_EQ(selected, (QStringList { ids[11], ids[13] }));
    EXPECT_EQ(view->GetDatabaseID(view->currentIndex().row()), ids[11]);
    EXPECT_EQ(view->GetDatabaseID(view->indexAt(QPoint(0, 0)).row()), ids[10]);

    // Nothing left selected: nothing focused.
    view->clearSelection();
    view->selectionModel()->clearCurrentIndex();
    view->Reload();
    EXPECT_TRUE(view->SelectedRows().isEmpty());
    EXPECT_FALSE(view->currentIndex().isValid());
}

TEST_F(DBQueryTreeViewGuiTest, AFailingRequestReachesTheCallerWithNoRows)
{
    const auto view = View();
    view->SetURL(QStringLiteral("/stations"));
    ASSERT_GT(view->RowCount(), 0);
    QSignalSpy changed(view.get(), &TDBQueryTreeView::ContentChanged);
    EXPECT_THROW(view->SetURL(QStringLiteral("/nosuchroute")), std::exception);
    EXPECT_EQ(view->RowCount(), 0);
    EXPECT_EQ(changed.count(), 0);
    // A reply that is not a list is refused as well.
    EXPECT_THROW(view->SetURL(QStringLiteral("/config/dbid")), Exception);
    EXPECT_EQ(view->RowCount(), 0);
}

} // namespace
