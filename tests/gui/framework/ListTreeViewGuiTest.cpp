/*
 * Drives the list tree views and the list page over a small list of named test objects. A view
 * does not follow a list change at once: it synchronises later, from the event loop, so tests note
 * the count of synchronisations, change the list and wait for the count to rise. Two orders are
 * compared, that of the view's rows and that of the list's objects. Drag, drop and clipboard use
 * one serialised format, and the page adds, exports and imports objects through the class
 * information declared here.
 */
#include "../ConfigGuiFixture.h"

#include "gui/framework/ConfigFormAdapter.h"
#include "gui/framework/ConfigObjectListConfigPageForm.h"
#include "gui/framework/ConfigObjectListTreeView.h"
#include "gui/framework/ListDragMimeData.h"
#include "gui/framework/ListTreeSync.h"

#include "app/ConfigObjectList.h"

#include "core/ConfigObject.h"
#include "core/PersistentAttributes.h"
#include "core/UpdateScope.h"

#include "support/ToolRunner.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFile>
#include <QHeaderView>
#include <QMenu>

namespace {

class ITestThing : public virtual IConfigObject {
public:
    static constexpr TGUID IID = TGUID::FromString("{7A2CCD6D-B1D4-49AE-9905-11D7967387E9}");
};

// The smallest object a list can hold, store and recreate. The class ID "Thing" becomes the
// section name and the Type value in an export, and fName is stored under "Name".
class TThing : public TConfigObject, public virtual ITestThing {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TThing, TConfigObject>("TThing",
            Attributes(ClassIDAttribute("Thing"), ClassDescriptionAttribute("Thing"),
                PersistentFields(Field(&TThing::fName, PersistentStringAttribute("Name", "")))));
        return sInfo;
    }
    using TConfigObject::TConfigObject;
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        // Answers for ITestThing itself and leaves the other interfaces to the base class; without
        // this step a query for ITestThing would not be met here.
        if (QueryInterfaceOf<ITestThing>(this, iIID, oObject) == S_OK)
            return S_OK;
        return TConfigObject::QueryInterface(iIID, oObject);
    }
    QString fName;

protected:
    // Makes the name visible from outside: the tests read it back as the caption of an object and
    // as the text of a row.
    QString GetDescription() override { return fName; }
};

// The node name "Things" shows up again as the root of the serialised text and in the name of the
// drag and clipboard format, "Quorvane Things". The second attribute ties the list to items of
// ITestThing.
class TThingList : public TConfigObjectList {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TThingList, TConfigObjectList>("TThingList",
            Attributes(PersistentXMLNodeNameAttribute("Things"),
                SerializableListGUIDsAttribute(IConfigObjectList::IID, ITestThing::IID)));
        return sInfo;
    }
    using TConfigObjectList::TConfigObjectList;
};

// A view that counts its synchronisations.
class TCountingView : public TConfigObjectListTreeView {
public:
    using TConfigObjectListTreeView::TConfigObjectListTreeView;
    int fSyncs = 0;

protected:
    // Counts and then does the normal work, so a test can tell one synchronisation from two and
    // still see its effect.
    void SyncWithList() override
    {
        ++fSyncs;
        TConfigObjectListTreeView::SyncWithList();
    }
};

class ListTreeViewTest : public ConfigGuiTest {
protected:
    void SetUp() override
    {
        ConfigGuiTest::SetUp();
        // Makes TThing known to the factory as the one class for ITestThing, which is why the list
        // page later offers a single item class.
        fInstance.fFactory.Register<TThing>(ITestThing::IID);
        fList = NewList({ "A", "B", "C", "D", "E" });
    }
    Ref<IConfigObjectList> NewList(const QStringList& iNames)
    {
        Ref<IConfigObjectList> list(NewObject<TThingList>(fInstance.Self(), false));
        for (const QString& name : iNames)
            list->Add(NewThing(name));
        return list;
    }
    Ref<IInterface> NewThing(const QString& iName)
    {
        Ref<TThing> thing(NewObject<TThing>(fInstance.Self()));
        thing->fName = iName;
        return Ref<IInterface>(static_cast<ITestThing*>(thing.get()));
    }
    static QStringList Texts(TBaseListTreeView* iView)
    {
        // Reads the rows in the order of the model, which can differ from the order of the list
        // once the view is sorted or before it has synchronised. Names gives the list's own order.
        QStringList result;
        for (int row = 0; row < iView->Model()->rowCount(); ++row)
            result.append(iView->Model()->index(row, 0).data().toString());
        return result;
    }
    static QStringList Names(const Ref<IConfigObjectList>& iList)
    {
        QStringList result;
        for (int i = 0; i < iList->GetCount(); ++i)
            result.append(Supports<IConfigObject>(iList->GetListItem(i))->GetCaption());
        return result;
    }
    static void Select(TBaseListTreeView* iView, const std::vector<int>& iRows, int iFocus)
    {
        iView->selectionModel()->clearSelection();
        for (int row : iRows)
            iView->selectionModel()->select(iView->Model()->index(row, 0),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // NoUpdate moves the focus without touching the selection, so a test can focus a row that
        // is not selected, as with an empty iRows.
        iView->selectionModel()->setCurrentIndex(
            iView->Model()->index(iFocus, 0), QItemSelectionModel::NoUpdate);
    }
    static std::vector<int> SelectedRows(TBaseListTreeView* iView)
    {
        std::vector<int> rows;
        for (TListTreeNode* node : iView->SelectedNodes())
            rows.push_back(iView->Model()->RowOf(node));
        return rows;
    }
    // Waits until the view has synchronised once more than iSyncs.
    bool WaitForSync(TCountingView* iView, int iSyncs)
    {
        // iSyncs has to be read before the list is changed. Read after a synchronisation, it would
        // make this wait for another one that need not come.
        return ServeUntil([&] { return iView->fSyncs > iSyncs; });
    }
    static QPoint PointOn(TBaseListTreeView* iView, int iRow, bool iLowerHalf)
    {
        const QRect rect = iView->visualRect(iView->Model()->index(iRow, 0));
        // One pixel inside the upper or lower edge of the row, which a drop takes as "above" or
        // "below" it. Row positions need a laid-out view, so the tests that drop resize and show
        // theirs first.
        return QPoint(rect.center().x(), iLowerHalf ? rect.bottom() - 1 : rect.top() + 1);
    }
    // A drag entering the target, moving over the point and dropping there.
    static bool SendDrop(TBaseListTreeView* iTarget, QMimeData* iData, const QPoint& iAt)
    {
        // Plays the three events of a drag in their natural order. A refused move ends it with
        // false, as no drop follows a refused position. The data stays with the caller and can be
        // dropped again.
        QDragEnterEvent enter(iAt, Qt::CopyAction | Qt::MoveAction, iData, Qt::LeftButton, {});
        QApplication::sendEvent(iTarget->viewport(), &enter);
        QDragMoveEvent move(iAt, Qt::CopyAction | Qt::MoveAction, iData, Qt::LeftButton, {});
        QApplication::sendEvent(iTarget->viewport(), &move);
        if (!move.isAccepted())
            return false;
        QDropEvent drop(iAt, Qt::CopyAction | Qt::MoveAction, iData, Qt::LeftButton, {});
        QApplication::sendEvent(iTarget->viewport(), &drop);
        return drop.isAccepted();
    }

    TConfigGuiInstance fInstance;
    Ref<IConfigObjectList> fList;
};

TEST_F(ListTreeViewTest, ClearingAndRefillingInOneBatchKeepsNodesSelectionAndFocus)
{
    TCountingView view(nullptr, fInstance.Self(), false);
    view.resize(300, 300);
    view.show();
    view.SetList(Ref<IBaseList>(fList.get()));
    EXPECT_EQ(Texts(&view), QStringList({ "A", "B", "C", "D", "E" }));
    // Selects B and D and focuses D, so that both a selected and a focused node must survive the
    // refill.
    Select(&view, { 1, 3 }, 3);
    // Raw addresses, taken to show afterwards that the nodes are the very same ones and not new
    // ones with equal texts.
    std::vector<TListTreeNode*> nodes;
    for (const auto& child : view.Model()->Root()->Children)
        nodes.push_back(child.get());

    const int syncs = view.fSyncs;
    // These references keep the objects alive while the list is empty. The same objects go back
    // in, which lets the view match them to its nodes.
    std::vector<Ref<IInterface>> items;
    for (int i = 0; i < fList->GetCount(); ++i)
        items.push_back(fList->GetListItem(i));
    // Two changes, one batch: the view catches up once.
    fList->Clear();
    for (const auto& item : items)
        fList->Add(item);
    ASSERT_TRUE(WaitForSync(&view, syncs));
    // Further rounds of the event loop give a second synchronisation the chance to run, so the
    // exact count below would reveal it.
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    EXPECT_EQ(view.fSyncs, syncs + 1);
    std::vector<TListTreeNode*> after;
    for (const auto& child : view.Model()->Root()->Children)
        after.push_back(child.get());
    EXPECT_EQ(after, nodes) << "the same nodes";
    EXPECT_EQ(SelectedRows(&view), (std::vector<int> { 1, 3 }));
    EXPECT_EQ(view.FocusedNode(), nodes[3]);
}

// Deleting the focused item hands the focus to the next node, or to the previous one when
// it was the last, and selects it; an item moved elsewhere takes the focus with it.
TEST_F(ListTreeViewTest, FocusMovesOnWhenItsNodeGoes)
{
    // One change to a list of A to E: the row focused before it, the texts expected after it and
    // the caption that must then have the focus.
    struct TCase {
        const char* Name;
        int Focus;
        std::function<void(const Ref<IConfigObjectList>&)> Change;
        QStringList Texts;
        QString Focused;
    };
    const TCase cases[] = {
        { "middle", 2, [](const auto& iList) { iList->Delete(2); }, { "A", "B", "D", "E" }, "D" },
        { "last", 4, [](const auto& iList) { iList->Delete(4); }, { "A", "B", "C", "D" }, "D" },
        { "run", 1,
            [](const auto& iList) {
                // Both deletions fall into one batch. The first removes B and moves C up to index
                // 1, so the second removes C. The focus was on B, and D is the next one left.
                TUpdateScope update(iList.get());
                iList->Delete(1);
                iList->Delete(1);
                update.End();
            },
            { "A", "D", "E" }, "D" },
        { "moved", 1, [](const auto& iList) { iList->Move(1, 4); }, { "A", "C", "D", "E", "B" },
            "B" },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts from a new list, because the changes would otherwise add up.
        Ref<IConfigObjectList> list = NewList({ "A", "B", "C", "D", "E" });
        TCountingView view(nullptr, fInstance.Self(), false);
        view.SetList(Ref<IBaseList>(list.get()));
        // Nothing is selected here, so the single selected node found at the end was selected by
        // the view itself.
        Select(&view, {}, c.Focus);
        const int syncs = view.fSyncs;
        c.Change(list);
        ASSERT_TRUE(WaitForSync(&view, syncs));
        EXPECT_EQ(Texts(&view), c.Texts);
        ASSERT_TRUE(view.FocusedNode());
        EXPECT_EQ(Supports<IConfigObject>(view.FocusedListItem())->GetCaption(), c.Focused);
        EXPECT_EQ(view.SelectedNodes(), std::vector<TListTreeNode*> { view.FocusedNode() });
    }
}

// A header click sorts by the texts, digits as numbers; an auto-sorted view keeps new
// nodes in that order.
TEST_F(ListTreeViewTest, SortingIsNaturalAndAnAutoSortedViewStaysSorted)
{
    // Compared as plain text, "Item 10" would come before "Item 2". The expected order 1, 2, 10
    // needs the digits to be read as numbers.
    Ref<IConfigObjectList> list = NewList({ "Item 10", "Item 2", "Item 1" });
    TCountingView view(nullptr, fInstance.Self(), false);
    view.SetList(Ref<IBaseList>(list.get()));
    Select(&view, { 0 }, 0);
    // Sets the indicator and sorts the model directly, in place of a real click on the header.
    view.header()->setSortIndicator(0, Qt::AscendingOrder);
    view.Model()->sort(0, Qt::AscendingOrder);
    EXPECT_EQ(Texts(&view), QStringList({ "Item 1", "Item 2", "Item 10" }));
    EXPECT_EQ(Supports<IConfigObject>(view.FocusedListItem())->GetCaption(), "Item 10")
        << "the focus stays with its node";
    // Item 10 went from row 0 to row 2, and the selection went with it.
    EXPECT_EQ(SelectedRows(&view), std::vector<int> { 2 });

    view.SetAutoSort(true);
    const int syncs = view.fSyncs;
    // Adding and deleting are one batch, closed by End() before the wait, so the view sees both
    // changes together.
    TUpdateScope update(list.get());
    list->Add(NewThing("Item 3"));
    // Index 1 is Item 2 both in the order the list was made and in the sorted one. Item 3 was
    // appended, yet must appear between 1 and 10.
    list->Delete(1);
    update.End();
    ASSERT_TRUE(WaitForSync(&view, syncs));
    EXPECT_EQ(Texts(&view), QStringList({ "Item 1", "Item 3", "Item 10" }));
}

TEST_F(ListTreeViewTest, ChecksFollowEnabledBothWays)
{
    TCountingView view(nullptr, fInstance.Self(), false);
    view.SetList(Ref<IBaseList>(fList.get()));
    const QModelIndex first = view.Model()->index(0, 0);
    EXPECT_EQ(first.data(Qt::CheckStateRole).toInt(), Qt::Checked);
    // Goes through the model as a click on the check box would, and the object's Enabled state has
    // to follow.
    view.Model()->setData(first, Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_FALSE(Supports<IConfigObject>(fList->GetListItem(0))->GetEnabled());
    EXPECT_EQ(first.data(Qt::CheckStateRole).toInt(), Qt::Unchecked);

    // A change of the object itself reaches the node as an item change.
    int repaints = 0;
    // Connected after the uncheck above and counting row 0 only, so that the count rises for the
    // change made on the object.
    QObject::connect(view.Model(), &QAbstractItemModel::dataChanged, &view,
        [&](const QModelIndex& iTopLeft) { repaints += iTopLeft.row() == 0 ? 1 : 0; });
    Supports<IConfigObject>(fList->GetListItem(0))->SetEnabled(true);
    ASSERT_TRUE(ServeUntil([&] { return repaints > 0; }));
    EXPECT_EQ(first.data(Qt::CheckStateRole).toInt(), Qt::Checked);
}

TEST_F(ListTreeViewTest, DragInsideTheListMovesTheObjectAndRefusesItsOwnSelection)
{
    TCountingView view(nullptr, fInstance.Self(), false);
    view.resize(300, 300);
    view.show();
    view.SetList(Ref<IBaseList>(fList.get()));
    Select(&view, { 0 }, 0);
    // The caller owns the data it gets, and the same data serves all the drops below.
    std::unique_ptr<QMimeData> data(view.CreateDragData());
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->hasFormat("Quorvane Things"));
    EXPECT_TRUE(data->data("Quorvane Things").contains("<Things"));

    // The lower half of row 0 is the place just below A, which is the dragged object itself, so
    // the move event is already refused.
    EXPECT_FALSE(SendDrop(&view, data.get(), PointOn(&view, 0, true))) << "onto itself";
    const int syncs = view.fSyncs;
    // The gap below C is position 3. Once A has been taken out of position 0 it becomes index 2,
    // which gives B, C, A, D, E.
    ASSERT_TRUE(SendDrop(&view, data.get(), PointOn(&view, 2, true))) << "below C";
    EXPECT_EQ(Names(fList), QStringList({ "B", "C", "A", "D", "E" }));
    // The next drop point is computed from the view's rows, so the view has to have caught up with
    // the list first.
    ASSERT_TRUE(WaitForSync(&view, syncs));
    EXPECT_EQ(Texts(&view), Names(fList));
    EXPECT_EQ(Supports<IConfigObject>(view.FocusedListItem())->GetCaption(), "A")
        << "the moved object keeps the focus";

    // C is at row 1 now, and its upper half means the gap before it: A goes from index 2 to index
    // 1.
    ASSERT_TRUE(SendDrop(&view, data.get(), PointOn(&view, 1, false))) << "above C";
    EXPECT_EQ(Names(fList), QStringList({ "B", "A", "C", "D", "E" }));

    // With two rows selected there is no drag data at all, not data for the focused one alone.
    Select(&view, { 0, 1 }, 0);
    EXPECT_FALSE(view.CreateDragData()) << "a config-object view drags one object only";
}

TEST_F(ListTreeViewTest, DropFromAnotherViewInsertsClonesAndLeavesTheSource)
{
    Ref<IConfigObjectList> other = NewList({ "X", "Y" });
    // This kind of view accepts objects from another view, unlike the config-object view tried
    // further down.
    TSerializableListTreeView source(nullptr, fInstance.Self());
    TSerializableListTreeView target(nullptr, fInstance.Self());
    for (TSerializableListTreeView* v : { &source, &target }) {
        v->resize(300, 300);
        v->show();
    }
    source.SetList(Ref<IBaseList>(other.get()));
    target.SetList(Ref<IBaseList>(fList.get()));
    Select(&source, { 1 }, 1);
    std::unique_ptr<QMimeData> data(source.CreateDragData());
    ASSERT_TRUE(data);
    // Dropped below A at row 0, so Y comes in at index 1. The source keeps both its objects, and
    // the inserted one has another address.
    ASSERT_TRUE(SendDrop(&target, data.get(), PointOn(&target, 0, true)));
    EXPECT_EQ(Names(fList), QStringList({ "A", "Y", "B", "C", "D", "E" }));
    EXPECT_EQ(Names(other), QStringList({ "X", "Y" }));
    EXPECT_NE(fList->GetListItem(1).get(), other->GetListItem(1).get()) << "a clone";

    // A config-object view takes no drops from other views.
    TConfigObjectListTreeView strict(nullptr, fInstance.Self(), false);
    strict.resize(300, 300);
    strict.show();
    strict.SetList(Ref<IBaseList>(NewList({ "Q" }).get()));
    EXPECT_FALSE(SendDrop(&strict, data.get(), PointOn(&strict, 0, true)));
    // The same drop that succeeded before is refused once the target is read-only.
    target.SetReadOnly(true);
    EXPECT_FALSE(SendDrop(&target, data.get(), PointOn(&target, 0, true)));
}

TEST_F(ListTreeViewTest, CopyAndPasteWithNothingFocusedAppends)
{
    TSerializableListTreeView view(nullptr, fInstance.Self());
    view.SetList(Ref<IBaseList>(fList.get()));
    Select(&view, { 0, 2 }, 0);
    view.Copy();
    ASSERT_TRUE(QApplication::clipboard()->mimeData()->hasFormat("Quorvane Things"));
    // clear() drops the current index together with the selection, where clearSelection() would
    // leave the focus on A and give the paste a position.
    view.selectionModel()->clear();
    view.Paste();
    // The copies of A and C follow E in their copied order, at indexes 5 and 6, and are new
    // objects.
    EXPECT_EQ(Names(fList), QStringList({ "A", "B", "C", "D", "E", "A", "C" }));
    EXPECT_NE(fList->GetListItem(5).get(), fList->GetListItem(0).get());
}

// A form stand-in whose configuration answers as told and notes whether the object was
// in the list while it was configured.
class TAnsweringFormAdapter : public TConfigFormAdapter {
public:
    TAnsweringFormAdapter(const TConfigFormClass& iClass, const Ref<IConfigObjectList>& iList)
        : TConfigFormAdapter(iClass)
        , fList(iList)
    {
    }
    bool ConfigureObject(
        const Ref<IInstanceData>&, const Ref<IInterface>& iObject, TEditContext) override
    {
        // Noted during the call, as this is the only moment that tells "added before" from "added
        // after": once a confirmed add is over, both look the same.
        fInListWhileConfigured = fList->Contains(iObject);
        return fAnswer;
    }
    Ref<IConfigObjectList> fList;
    bool fAnswer = false;
    bool fInListWhileConfigured = false;
};

class TAddBeforePage : public TConfigObjectListConfigPageForm {
public:
    using TConfigObjectListConfigPageForm::TConfigObjectListConfigPageForm;
    // Lets a test switch the inherited setting, so one page class covers both orders.
    void SetAddBeforeConfigure(bool iValue) { fAddBeforeConfigure = iValue; }
};

TEST_F(ListTreeViewTest, AddKeepsTheObjectOnlyWhenItsFormConfirms)
{
    // Describes a form that takes ITestThing objects, which links the adapter to the things the
    // page creates.
    static const TConfigFormClass sThingForm = [] {
        TConfigFormClass c;
        c.Form.ID = "ThingForm";
        c.SupportsObject = { ITestThing::IID };
        return c;
    }();
    Ref<TAnsweringFormAdapter> adapter(new TAnsweringFormAdapter(sThingForm, fList));
    // With the adapter in the factory, the page's add action ends up in ConfigureObject above. The
    // test keeps its own reference to set the answer and read what was noted.
    fInstance.fFactory.RegisterClass(IConfigFormAdapter::IID,
        Ref<IFactoryClass>(static_cast<IConfigFormAdapter*>(adapter.get())), 0);
    for (bool addFirst : { false, true })
        for (bool answer : { false, true }) {
            SCOPED_TRACE(testing::Message() << "add first " << addFirst << ", answer " << answer);
            std::unique_ptr<TAddBeforePage> page(TBaseConfigPageForm::New<TAddBeforePage>(
                nullptr, false, fInstance.Self(), nullptr, fList));
            page->SetAddBeforeConfigure(addFirst);
            ASSERT_EQ(page->ItemClasses().size(), 1);
            EXPECT_TRUE(page->AddAction()->isEnabled());
            EXPECT_FALSE(page->AddMenu()->actions().size()) << "one class: a plain button";
            // Read anew in each round, because confirmed objects stay in the shared list: it holds
            // 5, 6, 6 and 7 objects after the four rounds.
            const int before = fList->GetCount();
            adapter->fAnswer = answer;
            page->AddAction()->trigger();
            EXPECT_EQ(fList->GetCount(), before + (answer ? 1 : 0));
            // With "add first" and a refusal, the object was in the list during the call and is
            // gone again afterwards, as the unchanged count shows.
            EXPECT_EQ(adapter->fInListWhileConfigured, addFirst);
        }
}

TEST_F(ListTreeViewTest, ExportWritesNumberedSectionsThatImportAppendsAndCrudiniReads)
{
    std::unique_ptr<TConfigObjectListConfigPageForm> page(
        TBaseConfigPageForm::New<TConfigObjectListConfigPageForm>(
            nullptr, false, fInstance.Self(), nullptr, fList));
    // D is disabled so that the import has to bring back a state other than the default.
    Supports<IConfigObject>(fList->GetListItem(3))->SetEnabled(false);
    // B and D are at rows 1 and 3 but become Thing0 and Thing1: the sections are numbered by their
    // place in the export, not in the list.
    Select(page->TreeView(), { 1, 3 }, 1);
    EXPECT_TRUE(page->ExportAction()->isEnabled());
    const QString file = fInstance.fRoot.Path() + "/export.ini";
    page->ExportToFile(file);

    QFile exported(file);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    const QByteArray bytes = exported.readAll();
    EXPECT_TRUE(bytes.startsWith("[Thing0]\r\nType=Thing\r\n")) << bytes.constData();
    EXPECT_TRUE(bytes.contains("[Thing1]\r\n"));
    EXPECT_FALSE(bytes.contains("[Thing2]"));

    // Reading the file with a separate tool shows that it is ordinary INI, not just something the
    // page's own import understands. The test needs crudini on the machine.
    TToolResult type = RunTool("crudini", { "--get", file, "Thing0", "Type" });
    ASSERT_EQ(type.ExitCode, 0) << type.Errors.toStdString();
    EXPECT_EQ(type.Output.trimmed(), "Thing");
    TToolResult name = RunTool("crudini", { "--get", file, "Thing1", "Name" });
    EXPECT_EQ(name.Output.trimmed(), "D");

    // Returns the number of objects read. They are appended although B and D are already in the
    // list, so the copy of D is at index 6 and still disabled.
    EXPECT_EQ(page->ImportFromFile(file), 2);
    EXPECT_EQ(Names(fList), QStringList({ "A", "B", "C", "D", "E", "B", "D" }));
    EXPECT_FALSE(Supports<IConfigObject>(fList->GetListItem(6))->GetEnabled());
}

} // namespace
