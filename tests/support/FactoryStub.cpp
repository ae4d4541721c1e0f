/*
 * Gives tests a factory that keeps registered classes but creates next to nothing. The nested
 * TFactory is the object behind the IFactory interface; it holds no state and passes each
 * operation to the TFactoryStub that owns it. The stub's own methods are the defaults: empty
 * references, false or value-initialised results, and setters that store nothing. The exceptions
 * are CreateStrings, which gives a real list, and the pair RegisterClass and GetClasses, which
 * share fClasses. Each stub has its own TFactory, so copying a stub copies the registrations but
 * never the forwarding object.
 */
#include "support/FactoryStub.h"

#include "core/FactoryIntf.h"
#include "core/SemiInterfacedObject.h"

// The factory handed out: every operation goes to the stub that owns it.
class TFactoryStub::TFactory : public TSemiInterfacedObject, public virtual IFactory {
public:
    // Only stores the reference and calls nothing on it, which matters because the stub passes
    // itself in while it is still being constructed.
    explicit TFactory(TFactoryStub& iOwner)
        : fOwner(iOwner)
    {
    }

    // Answers through IFactory alone; a request for another interface is not handed on to the base
    // class.
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        return QueryInterfaceOf<IFactory>(this, iIID, oObject);
    }

    QList<Ref<IFactoryClass>> GetClasses(const TGUID& iGUID) override
    {
        return fOwner.GetClasses(iGUID);
    }
    // The priority is passed on like the other arguments, although the stub's own RegisterClass
    // makes no use of it.
    void RegisterClass(
        const TGUID& iGUID, const Ref<IFactoryClass>& iClass, std::int32_t iPriority) override
    {
        fOwner.RegisterClass(iGUID, iClass, iPriority);
    }
    // This and the following methods add nothing of their own: arguments go to the owner's method
    // of the same name unchanged, and its result comes back as it is, empty references included.
    Ref<IPlaylist> CreatePlaylist() override { return fOwner.CreatePlaylist(); }
    Ref<IPlaylist> CreateTemporaryPlaylist() override { return fOwner.CreateTemporaryPlaylist(); }
    Ref<IMultiPlaylist> CreateMultiPlaylist() override { return fOwner.CreateMultiPlaylist(); }
    Ref<IActionList> CreateActionList() override { return fOwner.CreateActionList(); }
    Ref<IEventList> CreateEventList() override { return fOwner.CreateEventList(); }
    Ref<IStrings> CreateStrings() override { return fOwner.CreateStrings(); }
    Ref<ILoggingTicketList> CreateLoggingTicketList() override
    {
        return fOwner.CreateLoggingTicketList();
    }
    Ref<IFilePlaylistItem> CreateFilePlaylistItem(
        const QString& iFilename, TFileImportTasks iTasks) override
    {
        return fOwner.CreateFilePlaylistItem(iFilename, iTasks);
    }
    Ref<IPlaylistItem> CreatePlaylistItemFromFile(
        const QString& iFilename, TFileImportTasks iTasks, const Ref<IItemLookup>& iLookup) override
    {
        return fOwner.CreatePlaylistItemFromFile(iFilename, iTasks, iLookup);
    }
    Ref<IPlaylistItem> CreatePlaylistItemFromXML(const Ref<ISXMLNode>& iNode) override
    {
        return fOwner.CreatePlaylistItemFromXML(iNode);
    }
    Ref<IPlaylistItem> CreatePlaylistItemFromXMLString(const QString& iXML) override
    {
        return fOwner.CreatePlaylistItemFromXMLString(iXML);
    }
    Ref<IPlaylistItem> CreatePlaylistItemFromPersistentObject(
        const Ref<IPersistentObject>& iValue) override
    {
        return fOwner.CreatePlaylistItemFromPersistentObject(iValue);
    }
    Ref<IPlaylistItem> CreateBreakPlaylistItem() override
    {
        return fOwner.CreateBreakPlaylistItem();
    }
    Ref<IPlaylistItem> CreateCommandPlaylistItem() override
    {
        return fOwner.CreateCommandPlaylistItem();
    }
    Ref<IPlaylistItem> CreateContainerPlaylistItem() override
    {
        return fOwner.CreateContainerPlaylistItem();
    }
    Ref<IPlaylistItem> CreateRegionContainerPlaylistItem() override
    {
        return fOwner.CreateRegionContainerPlaylistItem();
    }
    Ref<IPlaylistItem> CreateAdContainerPlaylistItem() override
    {
        return fOwner.CreateAdContainerPlaylistItem();
    }
    Ref<IPlaylistItem> CreateAdRegionContainerPlaylistItem() override
    {
        return fOwner.CreateAdRegionContainerPlaylistItem();
    }
    Ref<IPlaylistItem> CreateNewsContainerPlaylistItem() override
    {
        return fOwner.CreateNewsContainerPlaylistItem();
    }
    Ref<IPlaylistItem> CreateDummyPlaylistItem() override
    {
        return fOwner.CreateDummyPlaylistItem();
    }
    Ref<IPlaylistItem> CreateSilencePlaylistItem() override
    {
        return fOwner.CreateSilencePlaylistItem();
    }
    Ref<IStreamPlaylistItem> CreateStreamPlaylistItem() override
    {
        return fOwner.CreateStreamPlaylistItem();
    }
    Ref<IPlaylist> CreatePlaylistFromFile(const QString& iFilename) override
    {
        return fOwner.CreatePlaylistFromFile(iFilename);
    }
    Ref<IHookContainerPlaylistItem> CreateHookContainer(const Ref<IPlaylist>& iItems) override
    {
        return fOwner.CreateHookContainer(iItems);
    }
    Ref<IMetadataHandler> CreateMetadataHandler(const Ref<IPlaylistItem>& iItem) override
    {
        return fOwner.CreateMetadataHandler(iItem);
    }
    Ref<IEventListItem> CreateEventListItem() override { return fOwner.CreateEventListItem(); }
    Ref<IPersistentNull> CreatePersistentNull() override { return fOwner.CreatePersistentNull(); }
    Ref<IPersistentNumber> CreatePersistentNumber(double iValue) override
    {
        return fOwner.CreatePersistentNumber(iValue);
    }
    Ref<IPersistentString> CreatePersistentString(const QString& iValue) override
    {
        return fOwner.CreatePersistentString(iValue);
    }
    Ref<IPersistentBoolean> CreatePersistentBoolean(bool iValue) override
    {
        return fOwner.CreatePersistentBoolean(iValue);
    }
    Ref<IPersistentObject> CreatePersistentObject() override
    {
        return fOwner.CreatePersistentObject();
    }
    Ref<IPersistentArray> CreatePersistentArray() override
    {
        return fOwner.CreatePersistentArray();
    }
    // The three ways of creating an object by interface stay apart here, so the owner can answer a
    // call by index, by class ID or by trial differently.
    Ref<IInterface> CreateObject(const TGUID& iGUID, std::int32_t iIndex) override
    {
        return fOwner.CreateObject(iGUID, iIndex);
    }
    Ref<IInterface> CreateObjectByClassID(const TGUID& iGUID, const QString& iClassID) override
    {
        return fOwner.CreateObjectByClassID(iGUID, iClassID);
    }
    Ref<IInterface> TryCreateObject(const TGUID& iGUID, std::int32_t iIndex) override
    {
        return fOwner.TryCreateObject(iGUID, iIndex);
    }
    Ref<ISXMLDocument> CreateXMLDocument() override { return fOwner.CreateXMLDocument(); }
    Ref<ISXMLDocument> CreateXMLDocumentFromString(const QString& iString) override
    {
        return fOwner.CreateXMLDocumentFromString(iString);
    }
    TFileImportOptions GetFileImportOptions() override { return fOwner.GetFileImportOptions(); }
    void SetFileImportOptions(TFileImportOptions iValue) override
    {
        fOwner.SetFileImportOptions(iValue);
    }
    TFileImportTasks GetDefaultImportTasks() override { return fOwner.GetDefaultImportTasks(); }
    void SetDefaultImportTasks(TFileImportTasks iValue) override
    {
        fOwner.SetDefaultImportTasks(iValue);
    }
    TPlaylistItemType GetDefaultItemType() override { return fOwner.GetDefaultItemType(); }
    void SetDefaultItemType(TPlaylistItemType iValue) override
    {
        fOwner.SetDefaultItemType(iValue);
    }
    TPlaylistItemType GetDefaultTrackCueDataItemType() override
    {
        return fOwner.GetDefaultTrackCueDataItemType();
    }
    void SetDefaultTrackCueDataItemType(TPlaylistItemType iValue) override
    {
        fOwner.SetDefaultTrackCueDataItemType(iValue);
    }
    QString GetQMDFolder() override { return fOwner.GetQMDFolder(); }
    void SetQMDFolder(const QString& iValue) override { fOwner.SetQMDFolder(iValue); }
    void RegisterAudioFileExtension(const QString& iExtension) override
    {
        fOwner.RegisterAudioFileExtension(iExtension);
    }
    Ref<IStrings> GetAudioFileExtensions() override { return fOwner.GetAudioFileExtensions(); }
    bool IsAudioFile(const QString& iFilename) override { return fOwner.IsAudioFile(iFilename); }
    bool IsPlaylistFile(const QString& iFilename) override
    {
        return fOwner.IsPlaylistFile(iFilename);
    }

private:
    // A reference cannot be pointed at another stub later. The owner has to outlive this object,
    // and a TFactory made for one stub cannot serve a copy of it.
    TFactoryStub& fOwner;
};

// fFactory is built from the pointer in fImplementation. Members are initialised in the order of
// their declaration, so fImplementation has to be declared before fFactory.
TFactoryStub::TFactoryStub()
    : fImplementation(std::make_unique<TFactory>(*this))
    , fFactory(fImplementation.get())
{
}

// Makes a forwarding object of its own instead of taking over iOther's, whose calls would still
// end up at iOther. The registered classes are copied, and from then on the two lists grow
// separately.
TFactoryStub::TFactoryStub(const TFactoryStub& iOther)
    : fImplementation(std::make_unique<TFactory>(*this))
    , fFactory(fImplementation.get())
    , fClasses(iOther.fClasses)
{
}

// Takes over the registrations and replaces those held so far. fImplementation and fFactory stay
// as they are, because they already lead to this stub and interface pointers handed out earlier
// must keep working.
TFactoryStub& TFactoryStub::operator=(const TFactoryStub& iOther)
{
    fClasses = iOther.fClasses;
    return *this;
}

// Defaulted here, where TFactory is a complete type, because the unique_ptr needs its full
// definition to delete it.
TFactoryStub::~TFactoryStub() = default;

// Goes through the registrations from first to last and collects the classes of the given
// interface. An interface without a registration gives an empty list, and a class registered twice
// appears twice.
QList<Ref<IFactoryClass>> TFactoryStub::GetClasses(const TGUID& iGUID)
{
    QList<Ref<IFactoryClass>> result;
    for (const auto& [guid, factoryClass] : fClasses)
        if (guid == iGUID)
            result.append(factoryClass);
    return result;
}

// Appends without looking for duplicates and drops the priority, so the order is purely that of
// the calls: classes registered with priorities 20 and then 10 come back from GetClasses in just
// that order.
void TFactoryStub::RegisterClass(const TGUID& iGUID, const Ref<IFactoryClass>& iClass, std::int32_t)
{
    fClasses.emplace_back(iGUID, iClass);
}

Ref<IStrings> TFactoryStub::CreateStrings()
{
    // The leading :: picks the free function. Without it the name would mean this method, which
    // would call itself without end.
    return ::CreateStrings();
}

// This and the creating methods below give an empty reference, so code that uses the result
// without testing it needs a stub with an answer of its own.
Ref<IPlaylist> TFactoryStub::CreatePlaylist()
{
    return {};
}
Ref<IPlaylist> TFactoryStub::CreateTemporaryPlaylist()
{
    return {};
}
Ref<IMultiPlaylist> TFactoryStub::CreateMultiPlaylist()
{
    return {};
}
Ref<IActionList> TFactoryStub::CreateActionList()
{
    return {};
}
Ref<IEventList> TFactoryStub::CreateEventList()
{
    return {};
}
Ref<ILoggingTicketList> TFactoryStub::CreateLoggingTicketList()
{
    return {};
}
// The file name is ignored and no file is opened, so the result is empty whether or not the file
// exists.
Ref<IFilePlaylistItem> TFactoryStub::CreateFilePlaylistItem(const QString&, TFileImportTasks)
{
    return {};
}
Ref<IPlaylistItem> TFactoryStub::CreatePlaylistItemFromFile(
    const QString&, TFileImportTasks, const Ref<IItemLookup>&)
{
    return {};
}
// The node is not read, so valid XML gives an empty reference just as invalid XML does.
Ref<IPlaylistItem> TFactoryStub::CreatePlaylistItemFromXML(const Ref<ISXMLNode>&)
{
    return {};
}
Ref<IPlaylistItem> TFactoryStub::CreatePlaylistItemFromXMLString(const QString&)
{
    return {};
}
Ref<IPlaylistItem> TFactoryStub::CreatePlaylistItemFromPersistentObject(
    const Ref<IPersistentObject>&)
{
    return {};
}
// The item kinds from here on, from break to stream, are treated alike: none of them is created,
// and no error is raised to tell the caller.
Ref<IPlaylistItem> TFactoryStub::CreateBreakPlaylistItem()
{
    return {};
}
Ref<IPlaylistItem> TFactoryStub::CreateCommandPlaylistItem()
{
    return {};
}
Ref<IPlaylistItem> TFactoryStub::CreateContainerPlaylistItem()
{
    return {};
}
Ref<IPlaylistItem> TFactoryStub::CreateRegionContainerPlaylistItem()
{
    return {};
}
Ref<IPlaylistItem> TFactoryStub::CreateAdContainerPlaylistItem()
{
    return {};
}
Ref<IPlaylistItem> TFactoryStub::CreateAdRegionContainerPlaylistItem()
{
    return {};
}
Ref<IPlaylistItem> TFactoryStub::CreateNewsContainerPlaylistItem()
{
    return {};
}
Ref<IPlaylistItem> TFactoryStub::CreateDummyPlaylistItem()
{
    return {};
}
Ref<IPlaylistItem> TFactoryStub::CreateSilencePlaylistItem()
{
    return {};
}
Ref<IStreamPlaylistItem> TFactoryStub::CreateStreamPlaylistItem()
{
    return {};
}
// An empty reference and not an empty playlist, so a caller cannot count its items.
Ref<IPlaylist> TFactoryStub::CreatePlaylistFromFile(const QString&)
{
    return {};
}
Ref<IHookContainerPlaylistItem> TFactoryStub::CreateHookContainer(const Ref<IPlaylist>&)
{
    return {};
}
// Nothing comes back even for a valid item, so metadata cannot be read or written through this
// stub.
Ref<IMetadataHandler> TFactoryStub::CreateMetadataHandler(const Ref<IPlaylistItem>&)
{
    return {};
}
Ref<IEventListItem> TFactoryStub::CreateEventListItem()
{
    return {};
}
// The result is an empty reference, which is not the same as an object that stands for a null
// value.
Ref<IPersistentNull> TFactoryStub::CreatePersistentNull()
{
    return {};
}
// The value is lost, as it is in the string and boolean versions below; code that builds
// persistent data gets nothing to put into its objects or arrays.
Ref<IPersistentNumber> TFactoryStub::CreatePersistentNumber(double)
{
    return {};
}
Ref<IPersistentString> TFactoryStub::CreatePersistentString(const QString&)
{
    return {};
}
Ref<IPersistentBoolean> TFactoryStub::CreatePersistentBoolean(bool)
{
    return {};
}
Ref<IPersistentObject> TFactoryStub::CreatePersistentObject()
{
    return {};
}
Ref<IPersistentArray> TFactoryStub::CreatePersistentArray()
{
    return {};
}
// fClasses is not consulted. After RegisterClass a class is listed by GetClasses, but this method
// still creates no object of it.
Ref<IInterface> TFactoryStub::CreateObject(const TGUID&, std::int32_t)
{
    return {};
}
// Gives an empty reference for an unknown class ID and for a registered one alike, without raising
// an error.
Ref<IInterface> TFactoryStub::CreateObjectByClassID(const TGUID&, const QString&)
{
    return {};
}
// Behaves exactly like CreateObject in this stub, so a test cannot tell from the result which of
// the two was called.
Ref<IInterface> TFactoryStub::TryCreateObject(const TGUID&, std::int32_t)
{
    return {};
}
Ref<ISXMLDocument> TFactoryStub::CreateXMLDocument()
{
    return {};
}
Ref<ISXMLDocument> TFactoryStub::CreateXMLDocumentFromString(const QString&)
{
    return {};
}
// A value-initialised result, whatever was set before.
TFileImportOptions TFactoryStub::GetFileImportOptions()
{
    return {};
}
// The value is dropped, so setting options and reading them back does not give the same options.
// The other setters below behave in the same way.
void TFactoryStub::SetFileImportOptions(TFileImportOptions) { }
TFileImportTasks TFactoryStub::GetDefaultImportTasks()
{
    return {};
}
void TFactoryStub::SetDefaultImportTasks(TFileImportTasks) { }
// Value-initialised and independent of SetDefaultItemType, so code that relies on a particular
// default type cannot be tested with it as it stands.
TPlaylistItemType TFactoryStub::GetDefaultItemType()
{
    return {};
}
void TFactoryStub::SetDefaultItemType(TPlaylistItemType) { }
TPlaylistItemType TFactoryStub::GetDefaultTrackCueDataItemType()
{
    return {};
}
void TFactoryStub::SetDefaultTrackCueDataItemType(TPlaylistItemType) { }
// An empty string, also after SetQMDFolder.
QString TFactoryStub::GetQMDFolder()
{
    return {};
}
void TFactoryStub::SetQMDFolder(const QString&) { }
// The extension is not kept: after registering "wav", IsAudioFile still returns false for "a.wav".
void TFactoryStub::RegisterAudioFileExtension(const QString&) { }
// An empty reference and not an empty list, unlike CreateStrings, so it has to be tested before
// its entries are read.
Ref<IStrings> TFactoryStub::GetAudioFileExtensions()
{
    return {};
}
// Decided without looking at the name, so code that sorts files by kind takes its branch for files
// that are not audio.
bool TFactoryStub::IsAudioFile(const QString&)
{
    return false;
}
// False as well, so a file passes for neither audio nor a playlist.
bool TFactoryStub::IsPlaylistFile(const QString&)
{
    return false;
}
