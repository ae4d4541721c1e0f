/*
 * Checks the factory that keeps registered classes by kind and creates objects from them, by
 * position, class ID, XML or JSON. Small classes of a made-up kind show the ordering and lookup
 * rules without touching the real kinds, and an importer with its own adapter shows how file
 * extensions are collected. Most tests create the instance first and then register what they need,
 * because a fresh instance brings the action classes but no classes of the test kind. The settings
 * test works the other way round and writes its configuration before the instance exists.
 */
#include "app/Factory.h"

#include "InstanceFixture.h"

#include "playlist/FilePlaylistItem.h"

#include "app/AppActionClasses.h"
#include "app/actions/ActionClasses.h"
#include "app/actions/ActionsIntf.h"

#include "core/CoreErrors.h"
#include "core/FactoryClassAdapter.h"
#include "core/PersistentStorageIntf.h"
#include "core/StandardAttribute.h"
#include "core/StandardAttributeIntf.h"
#include "core/StringsIntf.h"

#include "playlist/intf/ContainerItemIntf.h"
#include "playlist/intf/PlaylistStorageIntf.h"

using instancetest::TInstanceFixture;

namespace {

// A kind that nothing else registers classes for, so its class list holds exactly what a test puts
// there.
class ITestKind : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{AB2C1954-B530-458A-A57E-406B4C485FCD}");
    virtual QString Name() = 0;
};

// A class of the test kind named by its class ID.
class TKindBase : public TInstanceObject, public ITestKind {
public:
    static const TClassInfo& ClassInfo();
    using TInstanceObject::TInstanceObject;
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        // The test kind is answered here and everything else by the base, so Supports can turn a
        // created object into an ITestKind.
        if (QueryInterfaceOf<ITestKind>(this, iIID, oObject) == S_OK)
            return S_OK;
        return TInstanceObject::QueryInterface(iIID, oObject);
    }
    // Gives the class ID of the object's actual class, which tells a test which of the registered
    // classes was chosen.
    QString Name() override { return GetObjectClassID(); }
};

const TClassInfo& TKindBase::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TKindBase, TInstanceObject>("TKindBase");
    return sInfo;
}

// Class N of the test kind, with the class ID "A", "B", ... by N.
template <int N> class TKind : public TKindBase {
public:
    // Each N has its own pair of statics, so TKind<0> and TKind<1> are separate classes to the
    // factory. For N = 2 the name is "TKindC" and the class ID "C". The name array is static so
    // that it outlives the call that builds the class information.
    static const TClassInfo& ClassInfo()
    {
        static const char kName[] = { 'T', 'K', 'i', 'n', 'd', char('A' + N), 0 };
        static const TClassInfo sInfo = TClassInfo::Of<TKind, TKindBase>(
            kName, Attributes(ClassIDAttribute(QString(QChar('A' + N)))));
        return sInfo;
    }
    using TKindBase::TKindBase;
};
using TKindA = TKind<0>;
using TKindB = TKind<1>;
using TKindC = TKind<2>;
using TKindD = TKind<3>;

Ref<IFactoryClass> Adapter(const TClassInfo& iClass)
{
    return Ref<IFactoryClass>(new TFactoryClassAdapter(iClass));
}

// Returns a fixed text when nothing is thrown, so a missing exception shows up as a failed
// comparison. Exceptions of other types pass through and fail the test.
QString ExceptionText(const std::function<void()>& iCall)
{
    try {
        iCall();
    } catch (const Exception& e) {
        return e.Message();
    }
    return QStringLiteral("(nothing raised)");
}

// A playlist importer class: its factory adapter tells the extensions it reads.
class TTestImporter : public TInstanceObject {
public:
    // The extensions belong to the class and not to an object, so the factory can ask for them
    // without creating an importer.
    class TAdapter : public TFactoryClassAdapter, public IFileStorageClass {
    public:
        using TFactoryClassAdapter::TFactoryClassAdapter;
        HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
        {
            if (QueryInterfaceOf<IFileStorageClass>(this, iIID, oObject) == S_OK)
                return S_OK;
            return TFactoryClassAdapter::QueryInterface(iIID, oObject);
        }
        Ref<IStrings> GetExtensions() override
        {
            Ref<IStrings> extensions = ::CreateStrings();
            // One entry is in capitals on purpose of the test: a file ending in ".pls" has to
            // match it.
            extensions->AddStringArray({ "m3u", "PLS" });
            return extensions;
        }
        // Says no to every extension, yet the test expects "Monday.m3u" to be recognized, so the
        // factory's answer has to come from GetExtensions.
        bool SupportsExtension(const QString&) override { return false; }
        Ref<IStrings> GetFileFilter() override { return ::CreateStrings(); }
        QString GetDefaultExtension() override { return QStringLiteral("m3u"); }
    };

    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo
            = TClassInfo::Of<TTestImporter, TInstanceObject>("TTestImporter");
        return sInfo;
    }
    static Ref<IFactoryClass> CreateAdapter(const TClassInfo& iClass)
    {
        return Ref<IFactoryClass>(new TAdapter(iClass));
    }
    using TInstanceObject::TInstanceObject;
};

class FactoryTest : public TInstanceFixture {
protected:
    Ref<IFactory> Factory() { return fInstance->GetFactory(); }

    // Needed by the tests that create items from XML or JSON with the file item class.
    void RegisterFileItem()
    {
        Factory()->RegisterClass(IPlaylistItem::IID, Adapter(TFilePlaylistItem::ClassInfo()), 0);
    }
};

// The higher priority comes first, and classes of equal priority keep the order of their
// registration. A and C have 10, B and D have 20, which gives B, D, A, C.
TEST_F(FactoryTest, ClassesComeBackInDescendingPriorityFirstRegisteredFirst)
{
    CreateInstance();
    Factory()->RegisterClass(ITestKind::IID, Adapter(TKindA::ClassInfo()), 10);
    Factory()->RegisterClass(ITestKind::IID, Adapter(TKindB::ClassInfo()), 20);
    Factory()->RegisterClass(ITestKind::IID, Adapter(TKindC::ClassInfo()), 10);
    Factory()->RegisterClass(ITestKind::IID, Adapter(TKindD::ClassInfo()), 20);

    QStringList order;
    for (const Ref<IFactoryClass>& c : Factory()->GetClasses(ITestKind::IID))
        order.append(c->GetClassID());
    EXPECT_EQ(order, QStringList({ "B", "D", "A", "C" }));

    // The index counts in this sorted order, not in that of registration: 0 is B and 3 is C. With
    // four classes, index 4 is out of range and raises.
    EXPECT_EQ(Supports<ITestKind>(Factory()->CreateObject(ITestKind::IID, 0))->Name(), "B");
    EXPECT_EQ(Supports<ITestKind>(Factory()->CreateObject(ITestKind::IID, 3))->Name(), "C");
    EXPECT_EQ(
        Supports<ITestKind>(Factory()->CreateObjectByClassID(ITestKind::IID, "A"))->Name(), "A");
    EXPECT_THROW(Factory()->CreateObject(ITestKind::IID, 4), EArgumentOutOfRange);
    // The class ID compares exactly.
    EXPECT_EQ(ExceptionText([&] { Factory()->CreateObjectByClassID(ITestKind::IID, "a"); }),
        "Invalid class ID: a");
}

TEST_F(FactoryTest, AClassOfferedAgainForItsKindIsKeptOnceWhereItCameFirst)
{
    CreateInstance();
    // The instance offers the general actions and the standard attribute itself; the core
    // module offers them again.
    const auto ids = [&](const TGUID& iKind) {
        QStringList found;
        for (const Ref<IFactoryClass>& c : Factory()->GetClasses(iKind))
            found.append(c->GetClassID());
        return found;
    };
    const QStringList actions = ids(IAction::IID);
    // Ends the test if the list is not complete at the start, as comparing two empty lists later
    // would prove nothing.
    ASSERT_EQ(actions.size(), 9);
    RegisterActionClasses(*Factory());
    RegisterAppActionClasses(*Factory());
    RegisterStandardAttributeClass(*Factory());
    EXPECT_EQ(ids(IAction::IID), actions);
    EXPECT_EQ(ids(IStandardAttribute::IID).size(), 1);

    Factory()->RegisterClass(ITestKind::IID, Adapter(TKindA::ClassInfo()), 10);
    Factory()->RegisterClass(ITestKind::IID, Adapter(TKindB::ClassInfo()), 10);
    // The repeated class comes with a higher priority. If it were taken in, the result would be A,
    // A, B; the first registration stands and the new one is dropped.
    Factory()->RegisterClass(ITestKind::IID, Adapter(TKindA::ClassInfo()), 20);
    EXPECT_EQ(ids(ITestKind::IID), QStringList({ "A", "B" }));
}

TEST_F(FactoryTest, AKindWithoutClassesIsEmptyRaisesOrGivesNull)
{
    CreateInstance();
    EXPECT_TRUE(Factory()->GetClasses(ITestKind::IID).isEmpty());
    EXPECT_EQ(ExceptionText([&] { Factory()->CreateObject(ITestKind::IID, 0); }),
        "Don't have any classes of this kind");
    EXPECT_EQ(ExceptionText([&] { Factory()->CreateObjectByClassID(ITestKind::IID, "A"); }),
        "Don't have any classes of this kind");
    // The Try variant gives null where CreateObject raises, so callers can probe for a kind.
    EXPECT_FALSE(Factory()->TryCreateObject(ITestKind::IID, 0));
}

TEST_F(FactoryTest, LegacyClassNameInXMLBecomesAFileItem)
{
    CreateInstance();
    RegisterFileItem();
    // "MP3File" is not registered under that name. The factory translates it to the file item
    // class, and the item keeps the old name, which StoredClassName returns.
    Ref<IPlaylistItem> item = Factory()->CreatePlaylistItemFromXMLString(
        "<PlaylistItem Class=\"MP3File\"><Title>Morning</Title>"
        "<Filename>/music/morning.mp3</Filename></PlaylistItem>");
    Ref<IFilePlaylistItem> file = Supports<IFilePlaylistItem>(item);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->GetFilename(), "/music/morning.mp3");
    EXPECT_EQ(item->GetTitle(), "Morning");
    // StoredClassName is reached through the implementing class, hence the cast.
    EXPECT_EQ(dynamic_cast<TFilePlaylistItem*>(item.get())->StoredClassName(), "MP3File");

    // A node named after its class needs no translation.
    Ref<IPlaylistItem> plain = Factory()->CreatePlaylistItemFromXMLString("<File/>");
    EXPECT_TRUE(plain->IsFile());
    EXPECT_EQ(dynamic_cast<TFilePlaylistItem*>(plain.get())->StoredClassName(), "");

    // A name that is neither registered nor a known old one is refused, and the message names it.
    EXPECT_EQ(ExceptionText([&] { Factory()->CreatePlaylistItemFromXMLString("<Jingle/>"); }),
        "Unknown class: Jingle");
}

TEST_F(FactoryTest, JSONItemsAreMadeByTheirClassMember)
{
    CreateInstance();
    RegisterFileItem();
    Ref<IPersistentObject> object = CreatePersistentObject();
    // The "Class" member selects the class, and "WAVFile" is translated to the file item just as
    // "MP3File" is in XML.
    object->SetString("Class", "WAVFile")->SetString("Filename", "/a.wav");
    Ref<IFilePlaylistItem> file
        = Supports<IFilePlaylistItem>(Factory()->CreatePlaylistItemFromPersistentObject(object));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->GetFilename(), "/a.wav");

    // Without a "Class" member the name is empty, which is why the message ends after the colon.
    EXPECT_EQ(ExceptionText([&] {
        Factory()->CreatePlaylistItemFromPersistentObject(CreatePersistentObject());
    }),
        "Invalid playlist item class: ");
}

TEST_F(FactoryTest, AudioFilesAreKnownByTheirRegisteredExtensions)
{
    CreateInstance();
    EXPECT_FALSE(Factory()->IsAudioFile("/music/Song.mp3"));
    // Registration drops the dot and the capitals, so the stored extension is "mp3".
    Factory()->RegisterAudioFileExtension(".MP3");
    EXPECT_EQ(Factory()->GetAudioFileExtensions()->ToStringArray(), QStringList({ "mp3" }));
    EXPECT_TRUE(Factory()->IsAudioFile("/music/Song.mp3"));
    // Backslashes separate folders on every platform, and the case of the file's extension does
    // not matter.
    EXPECT_TRUE(Factory()->IsAudioFile("C:\\Music\\SONG.MP3"));
    EXPECT_TRUE(Factory()->IsAudioFile("Song.mp3"));
    // A name that consists of nothing but the extension has no base name and does not count as an
    // audio file.
    EXPECT_FALSE(Factory()->IsAudioFile("/music/.mp3"));
    EXPECT_FALSE(Factory()->IsAudioFile("/music/Song.wav"));
    // The extension is taken from the last part of the path, so a dot in a folder name is ignored.
    EXPECT_FALSE(Factory()->IsAudioFile("/music.mp3/Song"));
}

// Extensions are picked up at registration, and just for classes registered as playlist importers.
// The same adapter under the test kind changes nothing.
TEST_F(FactoryTest, PlaylistImportersBringTheirExtensions)
{
    CreateInstance();
    // Under another kind the same class adds nothing.
    Factory()->RegisterClass(
        ITestKind::IID, TTestImporter::CreateAdapter(TTestImporter::ClassInfo()), 0);
    EXPECT_FALSE(Factory()->IsPlaylistFile("/lists/Monday.m3u"));

    Factory()->RegisterClass(
        IPlaylistImporter::IID, TTestImporter::CreateAdapter(TTestImporter::ClassInfo()), 0);
    EXPECT_TRUE(Factory()->IsPlaylistFile("/lists/Monday.m3u"));
    EXPECT_TRUE(Factory()->IsPlaylistFile("/lists/Monday.pls"));
    EXPECT_FALSE(Factory()->IsPlaylistFile("/lists/Monday.mp3"));
}

TEST_F(FactoryTest, SettingsAreReadFromTheConfigurationOnce)
{
    // Written before CreateInstance, since the factory takes its settings from this file. The
    // extra extensions differ in form on purpose of the check: one is plain, the other has a dot
    // and capitals, and two spaces separate them.
    WriteConfig("Quorvane",
        { "[Options]", "ExtraFileExtensions=wav  .FLAC", "QMDFolder=/qmd", "[FileImport]",
            "ImportComment=off", "ImportArtwork=on", "Loudness=on", "DefaultItemType=Music",
            "DefaultTrackCueDataItemType=NoSuchType", "[FileImportTasks]", "AutoCue=off",
            "[AutoBackupCache]", "Item0=\\\\Server\\Music;/backup;/cache", "Item1=/Only" });
    CreateInstance();
    TFileImportOptions options = Factory()->GetFileImportOptions();
    EXPECT_FALSE(options.Contains(fioImportComment));
    EXPECT_TRUE(options.Contains(fioImportArtwork));
    // The file has no line for tags, so this shows a default that is on.
    EXPECT_TRUE(options.Contains(fioImportTags));

    // The legacy key moved the task into the defaults and is gone from the file.
    TFileImportTasks tasks = Factory()->GetDefaultImportTasks();
    EXPECT_TRUE(tasks.Contains(fitLoudness));
    EXPECT_FALSE(tasks.Contains(fitAutoCue));
    // No line in the tasks section mentions this task, so it is on by default, while AutoCue has
    // been switched off there.
    EXPECT_TRUE(tasks.Contains(fitQMD));
    EXPECT_FALSE(fInstance->GetConfig()->ReadOnOff("Quorvane", "FileImport", "Loudness", false));

    EXPECT_EQ(Factory()->GetDefaultItemType(), pitMusic);
    // A type name that is not known gives pitUnknown instead of raising.
    EXPECT_EQ(Factory()->GetDefaultTrackCueDataItemType(), pitUnknown);
    EXPECT_EQ(Factory()->GetQMDFolder(), "/qmd");
    EXPECT_TRUE(Factory()->IsAudioFile("a.WAV"));
    EXPECT_TRUE(Factory()->IsAudioFile("a.flac"));

    // The backup and cache rules are not reached through IFactory here, so the test goes to the
    // implementing class.
    auto* factory = dynamic_cast<TFactory*>(Factory().get());
    ASSERT_NE(factory, nullptr);
    auto rules = factory->GetAutoBackupCacheConfig();
    // Each item is split at semicolons into original, backup and cache path. The original path is
    // put in lower case, so "\\Server\Music" becomes "\\server\music". Missing parts stay empty,
    // as in the second item.
    ASSERT_EQ(rules.size(), 2u);
    EXPECT_EQ(rules[0].OriginalPath, "\\\\server\\music");
    EXPECT_EQ(rules[0].BackupPath, "/backup");
    EXPECT_EQ(rules[0].CachePath, "/cache");
    EXPECT_EQ(rules[1].OriginalPath, "/only");
    EXPECT_EQ(rules[1].CachePath, "");

    // Setters change the memory only.
    Factory()->SetDefaultItemType(pitJingle);
    // The file still says "Music" although the factory's default is now a jingle.
    EXPECT_EQ(fInstance->GetConfig()->ReadString("Quorvane", "FileImport", "DefaultItemType", ""),
        "Music");
}

TEST_F(FactoryTest, NamedCreatorsMakeTheirKinds)
{
    CreateInstance();
    Ref<IPlaylist> playlist = Factory()->CreatePlaylist();
    ASSERT_TRUE(playlist);
    EXPECT_EQ(playlist->GetCount(), 0);

    // New file items take their type from this default, so the item created next has to be a
    // jingle.
    Factory()->SetDefaultItemType(pitJingle);
    Ref<IFilePlaylistItem> item = Factory()->CreateFilePlaylistItem("/music/Top Hit.mp3", {});
    // The title is the file name without its folder and extension.
    EXPECT_EQ(item->GetTitle(), "Top Hit");
    EXPECT_EQ(item->GetItemType(), pitJingle);

    EXPECT_EQ(Factory()->CreateBreakPlaylistItem()->GetTitle(), "BREAK");
    EXPECT_EQ(Factory()->CreateStreamPlaylistItem()->GetItemType(), pitStream);
    EXPECT_EQ(Factory()->CreateContainerPlaylistItem()->GetItemType(), pitContainer);
    EXPECT_TRUE(
        Supports<IRegionContainerPlaylistItem>(Factory()->CreateRegionContainerPlaylistItem()));
    EXPECT_EQ(Factory()->CreateAdContainerPlaylistItem()->GetItemType(), pitAdvertising);
    EXPECT_EQ(Factory()->CreateAdRegionContainerPlaylistItem()->GetItemType(), pitAdvertising);
    EXPECT_EQ(Factory()->CreateNewsContainerPlaylistItem()->GetItemType(), pitNews);
}

// The container gets its own copies, so changing an item inside it does not touch the playlist it
// was made from.
TEST_F(FactoryTest, AHookContainerIsMadeWithCopiesOfTheItems)
{
    CreateInstance();
    Ref<IPlaylist> items = Factory()->CreatePlaylist();
    Ref<IPlaylistItem> song(Factory()->CreateFilePlaylistItem("/music/Song.mp3", {}));
    items->Add(Ref<IInterface>(song));
    Ref<IHookContainerPlaylistItem> hook = Factory()->CreateHookContainer(items);
    ASSERT_TRUE(hook);
    EXPECT_EQ(hook->GetTitle(), "Hook Container");
    ASSERT_EQ(hook->GetPlaylist()->GetCount(), 1);
    // Another object with the same title: this tells a copy from a shared item.
    EXPECT_NE(hook->GetPlaylist()->GetItem(0).get(), song.get());
    EXPECT_EQ(hook->GetPlaylist()->GetItem(0)->GetTitle(), "Song");
    // A null playlist is accepted and gives a container without items.
    EXPECT_EQ(Factory()->CreateHookContainer({})->GetPlaylist()->GetCount(), 0);
}

} // namespace
