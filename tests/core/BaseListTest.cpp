// Base lists: places and metadata, the hooks, Sync, shuffling, lookups and the enumerator.

#include "ListTestSupport.h"

#include "core/CoreErrors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

using namespace listtest;

namespace {

// ListFixture is no gtest fixture by itself, so the same support serves plain tests here and
// parameterised ones below.
class BaseList : public ListFixture, public ::testing::Test { };

// Each letter of From and To is one item; Kept has one mark per letter of To.
struct TSyncCase {
    const char* From;
    const char* To;
    const char* Kept;
};

class BaseListSync : public ListFixture, public ::testing::TestWithParam<TSyncCase> { };

} // namespace

TEST_P(BaseListSync, KeepsTheMetadataOfSharedItems)
{
    const TSyncCase& c = GetParam();
    for (QChar ch : QString(c.From))
        fList->Add(Item(QString(ch)));
    // Metadata is told apart by address, so the set is filled before Sync runs.
    std::set<TTestMetadata*> before;
    std::vector<Ref<IInterface>> alive; // so that no new metadata takes a freed address
    for (std::int32_t i = 0; i < fList->GetCount(); ++i) {
        // Values start at 1, so a 0 after Sync can only come from new metadata.
        fList->MetadataAt(i)->SetValue(i + 1);
        before.insert(fList->MetadataAt(i));
        alive.push_back(fList->GetListItemMetadata(i));
    }

    Ref<IObservableList> target = ListOf(c.To);
    fList->Sync(target, false);

    ASSERT_EQ(fList->Names().join(""), QString(c.To));
    const QString kept(c.Kept);
    ASSERT_EQ(kept.size(), fList->GetCount());
    // For ABCD to ACED, the places of A, C and D must still hold metadata from before with a value
    // other than 0, while E must have new metadata with 0.
    for (std::int32_t i = 0; i < fList->GetCount(); ++i) {
        TTestMetadata* metadata = fList->MetadataAt(i);
        if (kept[i] == '+')
            EXPECT_TRUE(before.count(metadata) && metadata->GetValue() != 0) << i;
        else
            EXPECT_TRUE(!before.count(metadata) && metadata->GetValue() == 0) << i;
    }
}

// Kept: per place of the result, + where the place (and its metadata) survived.
INSTANTIATE_TEST_SUITE_P(Cases, BaseListSync,
    ::testing::Values(TSyncCase { "ABCD", "ACED", "++-+" },
        // On the tie the walk back steps back in the second list: B stays, A moves.
        TSyncCase { "AB", "BA", "+-" }, TSyncCase { "AB", "", "" }, TSyncCase { "", "AB", "--" },
        TSyncCase { "ABC", "ABC", "+++" }, TSyncCase { "XABCY", "ZABCW", "-+++-" },
        TSyncCase { "ABAB", "BABA", "+++-" }));

TEST_F(BaseList, SyncWithARefusedDeleteKeepsThatItemAndTakesTheRest)
{
    for (QChar ch : QString("AKB"))
        fList->Add(Item(QString(ch)));
    // A name in fKeep makes the list refuse to remove that item.
    fList->fKeep.insert("K");

    fList->Sync(ListOf("BC"), false);

    // A goes, K refuses and stays in front, B is shared and C is new.
    EXPECT_EQ(fList->Names().join(""), "KBC");
    fList->fKeep.clear();
    // With the refusal lifted, the same Sync now removes the leftover K.
    fList->Sync(ListOf("BC"), false);
    EXPECT_EQ(fList->Names().join(""), "BC");

    // A kept item that the source holds as well is not added a second time.
    fList->Sync(ListOf("KB"), false);
    fList->fKeep.insert("K");
    // As in the AB to BA case, B would stay and K would move to the end. Its removal is refused,
    // so it keeps its place in front and the source's K is skipped.
    fList->Sync(ListOf("BK"), false);
    EXPECT_EQ(fList->Names().join(""), "KB");
}

TEST_F(BaseList, SyncWithMetadataTakesTheSourcesMetadataForNewPlaces)
{
    fList->Add(Item("A"));
    Ref<IObservableList> source = ListOf("AB");
    dynamic_cast<TTestList*>(source.get())->MetadataAt(1)->SetValue(42);

    fList->Sync(source, true);

    ASSERT_EQ(fList->Names().join(""), "AB");
    EXPECT_EQ(fList->MetadataAt(1)->GetValue(), 42);
    // The value 42 is carried over into a metadata object of the list's own; the two lists do not
    // share one. The cast makes both sides interface pointers that can be compared.
    EXPECT_NE(static_cast<IInterface*>(fList->MetadataAt(1)), source->GetListItemMetadata(1).get());
}

TEST_F(BaseList, ShuffleFromTwoNeverMovesTheFirstTwo)
{
    for (QChar ch : QString("ABCDE"))
        fList->Add(Item(QString(ch)));
    QSet<QString> orders;
    for (int round = 0; round < 200; ++round) {
        fList->ShuffleFrom(2);
        QStringList names = fList->Names();
        ASSERT_EQ(names.mid(0, 2).join(""), "AB");
        // Sorting the tail shows that the shuffle neither lost nor doubled an item.
        QStringList rest = names.mid(2);
        rest.sort();
        ASSERT_EQ(rest.join(""), "CDE");
        orders.insert(names.join(""));
    }
    // Three items have 3! = 6 orders. If these are equally likely, 200 rounds miss one of them
    // with a chance of about 1 in 10^15.
    EXPECT_EQ(orders.size(), 6); // every order of the last three turns up
    fList->ShuffleFrom(5); // nothing to shuffle
    // A start beyond the end is accepted without an error, unlike a bad index given to Delete or
    // Move.
    fList->ShuffleFrom(99);
}

TEST_F(BaseList, AddingTheSameItemTwiceGivesTwoPlacesAndRemoveTakesBoth)
{
    fList->Add(Item("A"));
    fList->Add(Item("B"));
    fList->Add(Item("A"));
    EXPECT_EQ(fList->GetCount(), 3);
    // With two places for one item, the lookup gives the first.
    EXPECT_EQ(fList->IndexOf(Item("A")), 0);

    fList->Remove(Item("A"));
    EXPECT_EQ(fList->Names().join(""), "B");
    EXPECT_FALSE(fList->Contains(Item("A")));
}

TEST_F(BaseList, AnItemStandingTwiceStaysMappedAndObservedUntilItsLastPlaceGoes)
{
    fList->Add(Item("A"));
    fList->Add(Item("B"));
    fList->Add(Item("A"));
    const TObjectID id = Item("A")->GetObjectID();

    // Leaves BA. The ID lookup and the observation belong to the item, not to a place, so the
    // second A must keep both alive.
    ASSERT_TRUE(fList->Delete(0));
    EXPECT_TRUE(fList->FindByID(id));
    EXPECT_TRUE(Observed("A"));

    // A now stands at 1, and this was its last place, so both end here while B's observation is
    // untouched.
    ASSERT_TRUE(fList->Delete(1));
    EXPECT_FALSE(fList->FindByID(id));
    EXPECT_FALSE(Observed("A"));
    EXPECT_TRUE(Observed("B"));
}

TEST_F(BaseList, AUniqueListRefusesASecondPlace)
{
    fList->SetUnique(true);
    fList->Add(Item("A"));
    try {
        fList->Add(Item("A"));
        FAIL() << "no error";
    } catch (const EListError& e) {
        EXPECT_EQ(e.Message(), "Item is not unique");
    }
    // The refused item has left no place behind.
    EXPECT_EQ(fList->GetCount(), 1);
    fList->Add(Item("B")); // the update was closed
    EXPECT_EQ(fList->GetCount(), 2);
}

TEST_F(BaseList, TheItemsIndexFollowsChanges)
{
    fList->SetUseItemsIndex(true);
    for (QChar ch : QString("ABC"))
        fList->Add(Item(QString(ch)));
    EXPECT_EQ(fList->IndexOf(Item("C")), 2);
    // Gives CAB, which changes the index of all three items, so an index built by the lookup above
    // would be out of date.
    fList->Move(2, 0);
    EXPECT_EQ(fList->IndexOf(Item("C")), 0);
    // Leaves AB: C must be gone from the index and B must have slid from 2 to 1.
    fList->Delete(0);
    EXPECT_EQ(fList->IndexOf(Item("C")), -1);
    EXPECT_EQ(fList->IndexOf(Item("B")), 1);
}

TEST_F(BaseList, MoveClampsItsTarget)
{
    for (QChar ch : QString("ABC"))
        fList->Add(Item(QString(ch)));
    // The target 99 becomes the last place, and -5 below becomes the first. Only the target is
    // clamped: a source index out of range raises an error.
    fList->Move(0, 99);
    EXPECT_EQ(fList->Names().join(""), "BCA");
    fList->Move(2, -5);
    EXPECT_EQ(fList->Names().join(""), "ABC");
}

TEST_F(BaseList, ARefusedDeleteAnswersFalseAndStillPostsAChange)
{
    fList->Add(Item("K"));
    fList->fKeep.insert("K");
    // Adding K may have posted changes too, so the messages are counted from here.
    const auto before = Posted("LIST_CHANGE").size();

    // A refusal is reported by the result, while a bad index raises an error.
    EXPECT_FALSE(fList->Delete(0));
    fList->Remove(Item("K")); // returns after the refusal
    fList->Clear();

    EXPECT_EQ(fList->Names().join(""), "K");
    auto changes = Posted("LIST_CHANGE");
    ASSERT_EQ(changes.size(), before + 2); // Delete and Remove; Clear changed nothing
    EXPECT_EQ(changes.back()->GetData(0).toInt() & 1, 1);
}

TEST_F(BaseList, ClearSkipsTheKeptPlaces)
{
    for (QChar ch : QString("AKBK"))
        fList->Add(Item(QString(ch)));
    fList->fKeep.insert("K");
    fList->Clear();
    EXPECT_EQ(fList->Names().join(""), "KK");
}

TEST_F(BaseList, InsertListAtTheEndAppends)
{
    fList->Add(Item("A"));
    Ref<IObservableList> source = ListOf("BC");
    dynamic_cast<TTestList*>(source.get())->MetadataAt(0)->SetValue(7);

    // An index equal to the count is valid here and means the end.
    fList->InsertList(1, source, true);
    EXPECT_EQ(fList->Names().join(""), "ABC");
    EXPECT_EQ(fList->MetadataAt(1)->GetValue(), 7);

    fList->InsertList(1, source, false);
    EXPECT_EQ(fList->Names().join(""), "ABCBC");
    // Place 1 is now the newly inserted B with metadata of its own; the earlier B with 7 has moved
    // to place 3. The names alone could not show which pair is new.
    EXPECT_EQ(fList->MetadataAt(1)->GetValue(), 0);
}

TEST_F(BaseList, IndexErrorsNameTheIndex)
{
    fList->Add(Item("A"));
    // Gives the error's text, or an empty string when the call raises nothing, so a missing error
    // fails the comparison as well.
    auto message = [](auto&& iCall) -> QString {
        try {
            iCall();
        } catch (const EListError& e) {
            return e.Message();
        }
        return {};
    };
    EXPECT_EQ(message([&] { fList->GetListItem(1); }), "List index out of bounds (1)");
    EXPECT_EQ(message([&] { fList->GetListItemMetadata(-1); }), "List index out of bounds (-1)");
    EXPECT_EQ(message([&] { fList->Delete(5); }), "List index out of bounds (5)");
    EXPECT_EQ(message([&] { fList->Move(3, 0); }), "List index out of bounds (3)");
    // With one item, 1 would still be a valid place to insert at; 2 is the first that is not.
    EXPECT_EQ(message([&] { fList->Insert(2, Item("B")); }), "List index out of bounds (2)");
    EXPECT_EQ(fList->GetCount(), 1);
}

TEST_F(BaseList, FindItemByGUIDCountsOnlyItemsWithTheInterface)
{
    Ref<IUpdateObject> plain(NewObject<TTestMetadata>(fInstanceRef)); // no ITestName
    fList->Add(Item("A"));
    fList->Add(plain);
    fList->Add(Item("B"));

    // B stands at place 2 but is number 1 among the items with ITestName, as the plain object is
    // passed over.
    EXPECT_EQ(fList->FindItemByGUID(ITestName::IID, 1).get(), Item("B").get());
    EXPECT_EQ(fList->FindItemByGUID(IUpdateObject::IID, 1).get(), plain.get());
    try {
        // The list has three items but only two with this interface, so number 2 does not exist.
        fList->FindItemByGUID(ITestName::IID, 2);
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "No such item");
    }
}

TEST_F(BaseList, EnumeratorWalksThePlacesAndFollowsTheCount)
{
    {
        Ref<IBaseListEnumerator> empty = fList->GetEnumerator();
        EXPECT_FALSE(empty->MoveNext());
    }
    fList->Add(Item("A"));
    fList->Add(Item("B"));
    QStringList seen;
    Ref<IBaseListEnumerator> e = fList->GetEnumerator();
    // The end is judged at each step and not when the enumerator is made, so C, added after A was
    // seen, is still reached.
    while (e->MoveNext()) {
        seen << Supports<ITestName>(e->GetCurrent())->GetName();
        if (seen.size() == 1)
            fList->Add(Item("C")); // the owning thread may change the list
    }
    EXPECT_EQ(seen.join(""), "ABC");
}

TEST_F(BaseList, CreateEmptyMakesAListOfTheSameClass)
{
    fList->Add(Item("A"));
    Ref<IBaseList> empty = fList->CreateEmpty();
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->GetCount(), 0);
    // The cast shows that the new list has the derived class and is not just some base list.
    EXPECT_NE(dynamic_cast<TTestList*>(empty.get()), nullptr);
}

namespace {

// A list whose removal hooks write down, at each call, what the list shows: the place, the
// item, every name by index and by walking the places, and where the item is found. After
// the removal of fGrowAfter it inserts "Y" at the front and appends "Z"; the removal of
// fThrowAt raises.
class TRecordingList : public TTestList {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TRecordingList, TTestList>("TRecordingList");
        return sInfo;
    }
    using TTestList::TTestList;

    QStringList fLog;
    QString fGrowAfter;
    QString fThrowAt;
    // Makes the items Y and Z. The test must set it before a removal can match fGrowAfter, as the
    // list cannot reach the fixture's Item itself.
    std::function<Ref<IInterface>(const QString&)> fMake;

protected:
    // Writes three views of the list that must agree: by index, by walking fItems and by lookup.
    // Removing A from ABCD logs "can 0 A ABCD ABCD 0", the same with "before", then "after 0 A BCD
    // BCD -1".
    void Record(const char* iHook, const Ref<IInterface>& iItem, std::int32_t iIndex)
    {
        QString byIndex;
        for (std::int32_t i = 0; i < DoGetCount(); ++i)
            byIndex += Supports<ITestName>(DoGetListItem(i))->GetName();
        QString walked;
        for (const Ref<IInterface>& item : fItems)
            walked += Supports<ITestName>(item)->GetName();
        fLog << QStringLiteral("%1 %2 %3 %4 %5 %6")
                    .arg(iHook)
                    .arg(iIndex)
                    .arg(Supports<ITestName>(iItem)->GetName(), byIndex, walked)
                    .arg(IndexOf(iItem));
    }
    void CanRemove(const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata,
        std::int32_t iIndex, bool iClearing, bool& ioAllow) override
    {
        TTestList::CanRemove(iItem, iMetadata, iIndex, iClearing, ioAllow);
        // Logged whether or not the base class has refused, so a kept item leaves a "can" line
        // with no "before" or "after" behind it.
        Record("can", iItem, iIndex);
    }
    void BeforeRemove(const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata,
        std::int32_t iIndex, bool iClearing) override
    {
        TTestList::BeforeRemove(iItem, iMetadata, iIndex, iClearing);
        Record("before", iItem, iIndex);
        // Thrown after logging and before the item is taken out, so the item must still be in the
        // list when the error reaches the caller.
        if (Supports<ITestName>(iItem)->GetName() == fThrowAt)
            throw EListError(QStringLiteral("refused late"));
    }
    void AfterRemove(const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata,
        std::int32_t iIndex, bool iClearing) override
    {
        TTestList::AfterRemove(iItem, iMetadata, iIndex, iClearing);
        Record("after", iItem, iIndex);
        // Changes the list in the middle of a clear: the insert at the front shifts every later
        // place by one, and the append gives the clear more to visit.
        if (Supports<ITestName>(iItem)->GetName() == fGrowAfter) {
            Insert(0, fMake(QStringLiteral("Y")));
            Add(fMake(QStringLiteral("Z")));
        }
    }
};

// Names and Keep are read letter by letter, but GrowAfter and ThrowAt are compared with a whole
// item name, so each can name one item only.
struct TClearCase {
    const char* Names;
    const char* Keep;
    const char* GrowAfter;
    const char* ThrowAt;
};

class BaseListClear : public ListFixture, public ::testing::TestWithParam<TClearCase> { };

// The walk of a clear on plain names, erasing each place where it stands: what every hook
// is expected to see.
QStringList ExpectedClear(QString ioNames, const TClearCase& iCase, QString& oLeft)
{
    QStringList log;
    // The names are printed twice because the index view and the walked view must be the same. The
    // lookup gives the first match: in KAKBKC the second K is asked at place 1 but found at 0.
    auto record = [&](const char* iHook, QChar iName, int iIndex) {
        log << QStringLiteral("%1 %2 %3 %4 %5 %6")
                   .arg(iHook)
                   .arg(iIndex)
                   .arg(QString(iName), ioNames, ioNames)
                   .arg(ioNames.indexOf(iName));
    };
    const QString keep = QString::fromLatin1(iCase.Keep);
    int index = 0;
    while (index < ioNames.size()) {
        const QChar name = ioNames[index];
        record("can", name, index);
        if (keep.contains(name)) {
            ++index;
            continue;
        }
        record("before", name, index);
        if (QString(name) == QLatin1String(iCase.ThrowAt))
            break;
        // The index stays, since the next name slides into this place. ABCD is therefore removed
        // wholly at place 0, and KAKBKC loses A, B and C at places 1, 2 and 3.
        ioNames.remove(index, 1);
        record("after", name, index);
        // For KAB with K and Y kept, removing A at place 1 leaves KB, which grows to YKBZ. Place 1
        // is K again, so K is asked twice and Y not at all; B and Z go, and YK is left.
        if (QString(name) == QLatin1String(iCase.GrowAfter))
            ioNames = "Y" + ioNames + "Z";
    }
    oLeft = ioNames;
    return log;
}

TEST_P(BaseListClear, EveryHookSeesTheListAsItStandsAtThatStep)
{
    const TClearCase& c = GetParam();
    auto* list = NewObject<TRecordingList>(fInstanceRef);
    // The reference owns the list; the raw pointer is kept to reach the members that only
    // TRecordingList has.
    Ref<IObservableList> ref(list);
    list->fMake = [this](const QString& iName) { return Item(iName); };
    for (QChar ch : QString::fromLatin1(c.Names))
        list->Add(Item(QString(ch)));
    for (QChar ch : QString::fromLatin1(c.Keep))
        list->fKeep.insert(QString(ch));
    list->fGrowAfter = QString::fromLatin1(c.GrowAfter);
    list->fThrowAt = QString::fromLatin1(c.ThrowAt);

    QString left;
    const QStringList expected = ExpectedClear(QString::fromLatin1(c.Names), c, left);
    if (*c.ThrowAt)
        EXPECT_THROW(list->Clear(), EListError);
    else
        list->Clear();

    EXPECT_EQ(list->fLog, expected);
    // In the throwing case AKBCD loses A and B, keeps K and stops at C, so KCD is left.
    EXPECT_EQ(list->Names().join(""), left);
    // The list works on as usual: an append lands at the end and a second clear finishes.
    list->fLog.clear();
    // Both triggers are switched off, or the second clear could throw or grow again.
    list->fThrowAt.clear();
    list->fGrowAfter.clear();
    list->Add(Item("E"));
    EXPECT_EQ(list->Names().join(""), left + "E");
    // No case uses E, so its only place is the end. The lookup must give that place even after a
    // clear that was cut short.
    EXPECT_EQ(list->IndexOf(Item("E")), left.size());
    list->Clear();
    QString kept;
    for (QChar ch : left + "E")
        if (list->fKeep.contains(QString(ch)))
            kept += ch;
    // The second clear must leave just the refused items: K from KCDE in the throwing case, YK
    // from YKE in the growing one.
    EXPECT_EQ(list->Names().join(""), kept);
}

// The cases in turn: nothing kept, kept items between removed ones, a list that grows during the
// clear, a hook that throws midway, and one item standing twice with both places kept.
INSTANTIATE_TEST_SUITE_P(Cases, BaseListClear,
    ::testing::Values(TClearCase { "ABCD", "", "", "" }, TClearCase { "KAKBKC", "K", "", "" },
        TClearCase { "KAB", "KY", "A", "" }, TClearCase { "AKBCD", "K", "", "C" },
        TClearCase { "KK", "K", "", "" }));

} // namespace
