// Serializable lists: their XML and value-tree forms with per-place metadata, loading by
// class name through the factory, ownership, copies and metadata changes.

#include "ListTestSupport.h"

#include "core/CoreErrors.h"
#include "core/PersistentStorageIntf.h"
#include "core/SerializableList.h"
#include "core/SerializableListMetadata.h"
#include "core/SimpleXMLIntf.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

using namespace listtest;

namespace {

// Has no methods of its own; the type exists for its IID, under which the factory registers
// TTestEntry and which the list class names as its item GUID.
class ITestEntry : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{17A16090-0854-4308-AA37-3D1A69F324A4}");
};
class ITestEntryList : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{68609B8C-762B-44C2-8062-7407DACDD531}");
};

// The stored item class. Only fTitle is listed in PersistentFields, so fTranslatedFrom is plain
// bookkeeping for the tests and never reaches XML or the value tree.
class TTestEntry : public TSerializableObject, public ITestEntry {
public:
    static const TClassInfo& ClassInfo()
    {
        // A function-local static is built on the first call and lives until the process ends, so
        // references to it stay valid.
        static const TClassInfo sInfo = TClassInfo::Of<TTestEntry, TSerializableObject>(
            "TTestEntry",
            Attributes(ClassIDAttribute("TestEntry"), PersistentXMLNodeNameAttribute("TestEntry"),
                PersistentFields(
                    Field(&TTestEntry::fTitle, PersistentStringAttribute("Title", "")))));
        return sInfo;
    }
    using TSerializableObject::TSerializableObject;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        // The entry's own interface is tried first; any other IID falls through to the base class,
        // which must stay reachable or the object would lose ISerializable and the rest.
        if (QueryInterfaceOf<ITestEntry>(this, iIID, oObject) == S_OK)
            return S_OK;
        return TSerializableObject::QueryInterface(iIID, oObject);
    }
    void HandleTranslatedClassName(const QString& iClassName) override
    {
        // Receives the name as it stood in the XML, before translation: "OldEntry", not
        // "TestEntry".
        fTranslatedFrom = iClassName;
    }
    QString GetTitle() { return ReadField(fTitle); }
    void SetTitle(const QString& iValue) { UpdateField(fTitle, iValue, 0x1u); }

    QString fTitle;
    QString fTranslatedFrom;
};

// The data a list keeps about one place, not about the item in it. Its fields are written into the
// item's own element or object, after the item's fields.
class TTestPlace : public TSerializableListMetadata {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo
            = TClassInfo::Of<TTestPlace, TSerializableListMetadata>("TTestPlace",
                Attributes(PersistentFields(
                    Field(&TTestPlace::fPosition, PersistentIntegerAttribute("Position", 0)))));
        return sInfo;
    }
    using TSerializableListMetadata::TSerializableListMetadata;

    std::int32_t GetPosition() { return ReadField(fPosition); }
    // 0x10 is the flag the tests look for in LIST_METADATACHANGE messages; it differs from the 0x1
    // of a title change, so the two cannot be confused.
    void SetPosition(std::int32_t iValue) { UpdateField(fPosition, iValue, 0x10u); }

    std::int32_t fPosition = 0;
};

// The list under test. It supplies the hooks a concrete list needs: an empty list of its kind,
// metadata for a new place, and the mapping of retired class names.
class TTestEntryList : public TSerializableList, public ITestEntryList {
public:
    static const TClassInfo& ClassInfo()
    {
        // The order of the two GUIDs matters: the first is the list's own, returned by GetGUID,
        // the second that of its items, returned by GetItemGUID. Name is stored as an attribute of
        // the EntryList element.
        static const TClassInfo sInfo = TClassInfo::Of<TTestEntryList, TSerializableList>(
            "TTestEntryList",
            Attributes(PersistentXMLNodeNameAttribute("EntryList"),
                SerializableListGUIDsAttribute(ITestEntryList::IID, ITestEntry::IID),
                PersistentFields(Field(&TTestEntryList::fName, PersistentXMLAttributeAttribute(),
                    PersistentStringAttribute("Name", "")))));
        return sInfo;
    }
    using TSerializableList::TSerializableList;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        if (QueryInterfaceOf<ITestEntryList>(this, iIID, oObject) == S_OK)
            return S_OK;
        return TSerializableList::QueryInterface(iIID, oObject);
    }
    // Passes on fOwnsObjects, so the new list treats its items' ownership as this one does.
    Ref<IBaseList> CreateEmpty() override
    {
        return Ref<IBaseList>(NewObject<TTestEntryList>(fInstance, fOwnsObjects));
    }

    TTestEntry* Entry(std::int32_t iIndex)
    {
        // The Ref returned by the getter is gone at the end of this statement, so the raw pointer
        // is good only while the list, or a Ref of the caller's, holds the item. An item of
        // another class gives null.
        return dynamic_cast<TTestEntry*>(GetSerializableListItem(iIndex).get());
    }
    TTestPlace* Place(std::int32_t iIndex)
    {
        // Follows the same lifetime rule as Entry: once the item is deleted, the place survives
        // only if the caller took a Ref to it.
        return dynamic_cast<TTestPlace*>(GetSerializableListMetadata(iIndex).get());
    }
    void SetSerializeMetadata(bool iValue) { fSerializeMetadata = iValue; }

    QString fName;

protected:
    // The item is not needed here; the place gets the list itself as its second constructor
    // argument.
    Ref<IInterface> CreateMetadata(const Ref<IInterface>&) override
    {
        return Ref<ISerializableListMetadata>(NewObject<TTestPlace>(fInstance, this));
    }
    void TranslateClassName(QString& ioClassName) override
    {
        // The name is changed in place, and any name other than "OldEntry" passes through
        // untouched.
        if (ioClassName == "OldEntry")
            ioClassName = "TestEntry";
    }
};

// A list class that names no GUIDs.
class TPlainList : public TSerializableList {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo
            = TClassInfo::Of<TPlainList, TSerializableList>("TPlainList", Attributes());
        return sInfo;
    }
    using TSerializableList::TSerializableList;
};

// A descendant that inherits its GUIDs.
class TDerivedEntryList : public TTestEntryList {
public:
    static const TClassInfo& ClassInfo()
    {
        // Names no GUIDs and no interface of its own, so a lookup has to climb to TTestEntryList
        // to find them.
        static const TClassInfo sInfo
            = TClassInfo::Of<TDerivedEntryList, TTestEntryList>("TDerivedEntryList", Attributes());
        return sInfo;
    }
    using TTestEntryList::TTestEntryList;
};

// Gives each test an empty owning list that fObserver already watches, plus helpers that build and
// check one standard content of two entries.
class SerializableList : public ListFixture, public ::testing::Test {
protected:
    SerializableList()
    {
        // Has to precede any load, because loading creates the items through this factory; an
        // unregistered class ends in "Unknown class".
        fInstance->fFactory.Register<TTestEntry>(ITestEntry::IID);
        fEntries = NewObject<TTestEntryList>(fInstanceRef, true);
        fEntriesRef = Ref<ISerializableList>(fEntries);
        fEntries->AddObserver(fObserver);
    }

    // Returns a bare pointer to a new object; the callers wrap it in a Ref at once.
    TTestEntry* NewEntry(const QString& iTitle)
    {
        TTestEntry* entry = NewObject<TTestEntry>(fInstanceRef);
        entry->SetTitle(iTitle);
        return entry;
    }
    // The list of two entries with positions in their places' metadata.
    void FillTwo()
    {
        fEntries->fName = "Morning";
        fEntries->Add(Ref<ISerializable>(NewEntry("One")));
        fEntries->Add(Ref<ISerializable>(NewEntry("Two")));
        // A place exists only once its item is in the list, so positions are set after Add.
        fEntries->Place(0)->SetPosition(5);
        fEntries->Place(1)->SetPosition(7);
    }
    Ref<ISerializableList> NewList()
    {
        return Ref<ISerializableList>(NewObject<TTestEntryList>(fInstanceRef, true));
    }
    static TTestEntryList* AsEntries(const Ref<ISerializableList>& iList)
    {
        // Gives null for a list of another class; the callers pass lists made as TTestEntryList.
        return dynamic_cast<TTestEntryList*>(iList.get());
    }
    void ExpectTwo(const Ref<ISerializableList>& iList)
    {
        TTestEntryList* list = AsEntries(iList);
        // A failed ASSERT leaves only this helper, which keeps the index accesses below in range;
        // the calling test goes on.
        ASSERT_EQ(list->GetCount(), 2);
        EXPECT_EQ(list->fName, "Morning");
        EXPECT_EQ(list->Entry(0)->GetTitle(), "One");
        EXPECT_EQ(list->Entry(1)->GetTitle(), "Two");
        EXPECT_EQ(list->Place(0)->GetPosition(), 5);
        EXPECT_EQ(list->Place(1)->GetPosition(), 7);
    }

    // A bare alias for the list that fEntriesRef keeps alive; it gives access to the members the
    // interface lacks.
    TTestEntryList* fEntries = nullptr;
    Ref<ISerializableList> fEntriesRef;
};

} // namespace

TEST_F(SerializableList, TwoItemsWithMetadataRoundTripThroughXML)
{
    FillTwo();
    const QString xml = fEntries->GetXML(false);
    // Pins the layout: the list's Name is an attribute, and each place's Position stands beside
    // the item's Title in the same element.
    EXPECT_EQ(xml,
        "<EntryList Name=\"Morning\">"
        "<TestEntry Class=\"TestEntry\"><Title>One</Title><Position>5</Position></TestEntry>"
        "<TestEntry Class=\"TestEntry\"><Title>Two</Title><Position>7</Position></TestEntry>"
        "</EntryList>");

    Ref<ISerializableList> loaded = NewList();
    loaded->LoadFromXML(CreateXMLDocFromXML(xml)->GetDocumentElement());
    ExpectTwo(loaded);
    // Comments a person put between the items (and the text around them) are no items.
    QString commented = xml;
    // QString::replace edits the string in place and returns it, hence the chain. The pattern
    // "<TestEntry" matches the two opening tags but not "</TestEntry>".
    commented.replace("<TestEntry", "<!-- next --><TestEntry")
        .replace("</EntryList>", "\n<!-- end -->\n</EntryList>");
    // Loads into the list that is already filled: a count of 2, not 4, shows that loading replaces
    // the items.
    loaded->LoadFromXML(CreateXMLDocFromXML(commented)->GetDocumentElement());
    ExpectTwo(loaded);

    fEntries->SetSerializeMetadata(false);
    EXPECT_FALSE(fEntries->GetXML(false).contains("Position"));
}

// The items a list that owns them loads share its lock (they are made with it); objects
// made after the load, and the items of a list that does not own them, have their own.
TEST_F(SerializableList, LoadedItemsShareTheOwningListsLockAndNothingElseDoes)
{
    FillTwo();
    const QString xml = fEntries->GetXML(false);
    Ref<ISerializableList> owning = NewList();
    owning->LoadFromXML(CreateXMLDocFromXML(xml)->GetDocumentElement());
    // The second argument is false: this list does not own its items, so they get locks of their
    // own.
    Ref<ISerializableList> other(NewObject<TTestEntryList>(fInstanceRef, false));
    other->LoadFromXML(CreateXMLDocFromXML(xml)->GetDocumentElement());
    // A load that stops at a class nobody knows hands its lock to nothing either.
    Ref<ISerializableList> failed = NewList();
    QString unknown = xml;
    // Replaces the class name in both entries, so the load stops at the first one.
    unknown.replace("Class=\"TestEntry\"", "Class=\"Nobody\"");
    EXPECT_THROW(
        failed->LoadFromXML(CreateXMLDocFromXML(unknown)->GetDocumentElement()), Exception);
    // Made after the failed load on the same thread, so a lock left behind by it would show up
    // here.
    Ref<IUpdateObject> later(NewEntry("Later"));
    std::vector<Ref<IUpdateObject>> shared, own;
    for (int i = 0; i < 2; ++i) {
        shared.push_back(Supports<IUpdateObject>(AsEntries(owning)->Entry(i)));
        own.push_back(Supports<IUpdateObject>(AsEntries(other)->Entry(i)));
    }

    // held tells the test that the read lock is taken; release tells the holder thread to give it
    // up.
    std::atomic<bool> held { false }, release { false };
    // The read is held on another thread, so the attempts below compete with a foreign reader
    // rather than with a lock of their own thread.
    std::thread holder([&] {
        Supports<IUpdateObject>(owning)->BeginRead();
        held = true;
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Supports<IUpdateObject>(owning)->EndRead();
    });
    // Without this wait the attempts could run before the lock is taken and succeed by chance.
    ASSERT_TRUE(testsupport::WaitFor([&] { return held.load(); }));
    // A timeout of 0 tries once and gives up. A successful attempt has to be ended again, or the
    // object would stay locked.
    const auto freeToChange = [](IUpdateObject* iObject) {
        if (!iObject->BeginUpdateWithTimeout(0))
            return false;
        iObject->EndUpdate();
        return true;
    };
    for (int i = 0; i < 2; ++i) {
        // A reader on the list keeps its own items from being changed, while the other list's
        // items stay free.
        EXPECT_FALSE(freeToChange(shared[std::size_t(i)].get()));
        EXPECT_TRUE(freeToChange(own[std::size_t(i)].get()));
    }
    EXPECT_TRUE(freeToChange(later.get()));
    // Must come before join, since the holder loops until it sees this flag.
    release = true;
    holder.join();
}

TEST_F(SerializableList, TwoItemsWithMetadataRoundTripThroughTheValueTree)
{
    FillTwo();
    Ref<IPersistentStorage> saved = fEntries->Save();
    // Fixes the key order: the item's own field, then Class, then the metadata's Position.
    EXPECT_EQ(saved->AsJSon().toStdString(),
        "{\"Name\":\"Morning\",\"Items\":["
        "{\"Title\":\"One\",\"Class\":\"TestEntry\",\"Position\":5},"
        "{\"Title\":\"Two\",\"Class\":\"TestEntry\",\"Position\":7}]}");

    Ref<ISerializableList> loaded = NewList();
    loaded->Load(JSONToPersistentStorage(saved->AsJSon()));
    ExpectTwo(loaded);

    Ref<ISerializableList> empty = NewList();
    // An empty list still writes its Items array, whereas the Name is left out at its default.
    EXPECT_EQ(empty->Save()->AsJSon(), "{\"Items\":[]}");
    // A tree without Items is no error; it empties the two-item list.
    loaded->Load(JSONToPersistentStorage("{}"));
    EXPECT_EQ(loaded->GetCount(), 0);
}

TEST_F(SerializableList, ARetiredClassNameLoadsAsTheCurrentClassFromXML)
{
    const QString xml = "<EntryList><TestEntry Class=\"OldEntry\"><Title>Old</Title>"
                        "<Position>3</Position></TestEntry></EntryList>";
    fEntriesRef->LoadFromXML(CreateXMLDocFromXML(xml)->GetDocumentElement());

    ASSERT_EQ(fEntries->GetCount(), 1);
    EXPECT_EQ(fEntries->Entry(0)->GetTitle(), "Old");
    EXPECT_EQ(fEntries->Entry(0)->fTranslatedFrom, "OldEntry");
    EXPECT_EQ(fEntries->Place(0)->GetPosition(), 3);

    // The value-tree form has no retired names: it is not translated.
    try {
        // TranslateClassName would turn this name into TestEntry if it were asked, so the error
        // shows that this path skips it.
        fEntriesRef->Load(JSONToPersistentStorage("{\"Items\":[{\"Class\":\"OldEntry\"}]}"));
        // FAIL returns from the test instead of throwing, so the catch below cannot swallow it.
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Unknown class: OldEntry");
    }
}

TEST_F(SerializableList, LoadErrorsKeepTheItemsReadSoFar)
{
    try {
        // The first entry loads, the second names a class the factory does not know; the good one
        // stays in the list.
        fEntriesRef->LoadFromXML(CreateXMLDocFromXML("<EntryList><TestEntry Class=\"TestEntry\"/>"
                                                     "<X Class=\"Nope\"/></EntryList>")
                                     ->GetDocumentElement());
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Unknown class: Nope");
    }
    EXPECT_EQ(fEntries->GetCount(), 1);

    // The number 3 stands where an object is needed. The count is 1 again, not 2, so the entry
    // from the earlier load is not kept beside the new one.
    EXPECT_THROW(
        fEntriesRef->Load(JSONToPersistentStorage("{\"Items\":[{\"Class\":\"TestEntry\"},3]}")),
        EIntfCastError);
    EXPECT_EQ(fEntries->GetCount(), 1);
}

TEST_F(SerializableList, AFileRoundTrip)
{
    FillTwo();
    testsupport::TempDir dir;
    const QString file = dir.Path() + "/entries.xml";
    fEntriesRef->SaveToFile(file);
    EXPECT_TRUE(testsupport::ReadFileBytes(file).startsWith("<?xml version=\"1.0\""));

    Ref<ISerializableList> loaded = NewList();
    loaded->LoadFromFile(file);
    ExpectTwo(loaded);
}

TEST_F(SerializableList, GUIDsComeFromTheClassOrItsAncestors)
{
    EXPECT_EQ(fEntriesRef->GetGUID(), ITestEntryList::IID);
    Ref<ISerializableList> derived(NewObject<TDerivedEntryList>(fInstanceRef));
    EXPECT_EQ(derived->GetItemGUID(), ITestEntry::IID);
    // The last word is the class's XML node name, not the C++ class name.
    EXPECT_EQ(fEntriesRef->GetClipboardFormatName(), "Quorvane EntryList");

    // Making such a list works; the missing GUIDs are noticed only when it loads.
    Ref<ISerializableList> plain(NewObject<TPlainList>(fInstanceRef));
    try {
        plain->LoadFromXML(CreateXMLDocFromXML("<TPlainList/>")->GetDocumentElement());
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Cannot determine PersistentList GUIDs for TPlainList");
    }
}

TEST_F(SerializableList, AnOwningListOwnsItsItemsAndItsClonesAreDeep)
{
    FillTwo();
    // This Ref keeps the item alive after Delete, so its owner can still be asked for at the end.
    Ref<ISerializable> first = fEntries->GetSerializableListItem(0);
    EXPECT_EQ(first->GetOwner().get(), static_cast<IInterface*>(fEntriesRef.get()));

    Ref<ISerializableList> clone = fEntriesRef->CloneList();
    ExpectTwo(clone);
    // Different pointers with equal content: the clone made new items instead of sharing them.
    EXPECT_NE(clone->GetListItem(0).get(), fEntries->GetListItem(0).get());
    EXPECT_TRUE(clone->GetSerializableListItem(0)->Equals(first));
    EXPECT_EQ(
        clone->GetSerializableListItem(0)->GetOwner().get(), static_cast<IInterface*>(clone.get()));

    fEntries->Delete(0);
    // Leaving the list clears the item's owner, so it does not point at a list it no longer
    // belongs to.
    EXPECT_FALSE(first->GetOwner());
}

TEST_F(SerializableList, MetadataChangesReachTheListWhileThePlaceExists)
{
    FillTwo();
    TTestPlace* place = fEntries->Place(1);
    // Keeps the place alive past Delete(1); otherwise the last SetPosition would use a destroyed
    // object.
    Ref<ISerializableListMetadata> keep(place);
    const TObjectID item = fEntries->Entry(1)->GetObjectID();
    // FillTwo has already changed positions, so the test counts from here instead of from zero.
    const auto before = Posted("LIST_METADATACHANGE").size();

    place->SetPosition(9);
    auto forwarded = Posted("LIST_METADATACHANGE");
    ASSERT_EQ(forwarded.size(), before + 1);
    // The message names the item's ID with the place's flags, not the ID of the place.
    EXPECT_EQ(Supports<IObjectsChangeMessage>(forwarded.back())->GetChanges(),
        (TObjectChangesArray { { item, 0x10 } }));

    fEntries->Delete(1);
    place->SetPosition(10);
    EXPECT_EQ(Posted("LIST_METADATACHANGE").size(), before + 1);
}

// A place's own change that nobody hears keeps only its flags; an observer that comes
// before they are forwarded hears of every place, and a dropped place's change is no one's.
TEST_F(SerializableList, UnheardChangesOfPlacesReachAnObserverThatCameMeanwhile)
{
    FillTwo();
    TTestPlace* dropped = fEntries->Place(1);
    Ref<ISerializableListMetadata> keep(dropped);
    fEntries->Delete(1);
    fEntries->Add(Ref<ISerializable>(NewEntry("Three")));
    const TObjectID one = fEntries->Entry(0)->GetObjectID();
    const TObjectID three = fEntries->Entry(1)->GetObjectID();
    // With the observer removed as well, nobody hears the change, which leads to the case where
    // only flags are kept.
    fInstance->fDispatcher.fBroadcastHeard = false;
    fEntries->RemoveObserver(fObserver);

    // Holds back the forwarding until EndUpdate, which leaves time for the observer to return in
    // between.
    fEntries->BeginUpdate();
    fEntries->Place(0)->SetPosition(9);
    dropped->SetPosition(11); // its list let it go
    fEntries->AddObserver(fObserver);
    const auto before = Posted("LIST_METADATACHANGE").size();
    fEntries->EndUpdate();
    auto forwarded = Posted("LIST_METADATACHANGE");
    ASSERT_EQ(forwarded.size(), before + 1);
    TObjectChangesArray changes = Supports<IObjectsChangeMessage>(forwarded.back())->GetChanges();
    // The order of the entries is not part of the contract, so the first item's entry is moved to
    // the front before comparing.
    std::sort(
        changes.begin(), changes.end(), [one](const TObjectChanges& x, const TObjectChanges& y) {
            return x.ObjectID == one && y.ObjectID != one;
        });
    // The place of "Three" never changed but is reported too, because the kept flags no longer say
    // which place they came from.
    EXPECT_EQ(changes, (TObjectChangesArray { { one, 0x10 }, { three, 0x10 } }));

    // Without a change of a place, nothing is forwarded.
    fEntries->RemoveObserver(fObserver);
    // The dropped place changes again, yet the empty update below forwards nothing: it no longer
    // marks its former list.
    dropped->SetPosition(12);
    fEntries->AddObserver(fObserver);
    fEntries->BeginUpdate();
    fEntries->EndUpdate();
    EXPECT_EQ(Posted("LIST_METADATACHANGE").size(), before + 1);
}

TEST_F(SerializableList, TakingOverAFreshListMovesItsPlacesToTheNewOwner)
{
    fEntries->Add(Ref<ISerializable>(NewEntry("Old")));
    Ref<ISerializableList> fresh = NewList();
    TTestEntryList* source = AsEntries(fresh);
    source->fName = "Morning";
    source->Add(Ref<ISerializable>(NewEntry("One")));
    source->Add(Ref<ISerializable>(NewEntry("Two")));
    source->Place(0)->SetPosition(5);
    source->Place(1)->SetPosition(7);

    // Refused while another reference exists, or for another class.
    Ref<ISerializable> held = fresh;
    EXPECT_FALSE(fEntries->TakeOver(held));
    // Lets the extra reference go, so that the later attempt finds just one.
    held = nullptr;
    Ref<ISerializableList> derived(NewObject<TDerivedEntryList>(fInstanceRef, true));
    // Moving leaves a single reference, so this refusal is due to the class and not to the count.
    EXPECT_FALSE(fEntries->TakeOver(Ref<ISerializable>(std::move(derived))));
    ASSERT_EQ(fEntries->GetCount(), 1);

    // Moved, not copied: a second Ref would make TakeOver refuse. The bare source pointer stays
    // valid through only.
    Ref<ISerializable> only = std::move(fresh);
    TTestEntry* first = source->Entry(0);
    EXPECT_TRUE(fEntries->TakeOver(only));
    ExpectTwo(fEntriesRef);
    EXPECT_EQ(source->GetCount(), 0);
    EXPECT_EQ(fEntries->Entry(0), first) << "the item itself, not a copy";
    EXPECT_EQ(first->GetOwner().get(), static_cast<IInterface*>(fEntriesRef.get()));
    // The checks below run after the source is destroyed, so a place still tied to it would show.
    only = nullptr; // the emptied source goes

    TTestPlace* place = fEntries->Place(1);
    EXPECT_EQ(fEntries->FindByMetadataID(place->GetObjectID()).get(),
        static_cast<IObservable*>(fEntries->Entry(1)));
    const auto before = Posted("LIST_METADATACHANGE").size();
    place->SetPosition(9);
    EXPECT_EQ(Posted("LIST_METADATACHANGE").size(), before + 1);
}
