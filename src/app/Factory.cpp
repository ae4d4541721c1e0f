#include "app/Factory.h"

#include "app/EventListIntf.h"
#include "app/actions/ActionsIntf.h"

#include "core/InstanceDataIntf.h"
#include "playlist/intf/ContainerItemIntf.h"
#include "playlist/intf/PlaylistStorageIntf.h"

#include "core/BugReport.h"
#include "core/ConfigIntf.h"
#include "core/ConfigurationIntf.h"
#include "core/CoreErrors.h"
#include "core/FactoryClassAdapter.h"
#include "core/FileRoutines.h"
#include "core/InstanceObjectIntf.h"
#include "core/InstanceServicesIntf.h"
#include "core/LockedField.h"
#include "core/PersistentStorageIntf.h"
#include "core/SimpleXMLIntf.h"
#include "core/StringsIntf.h"
#include "core/RuntimeExceptions.h"
#include "core/Translate.h"
#include "core/UpdateObjectIntf.h"
#include "audio/intf/MetadataHandlerIntf.h"

#include <QLocale>

#include <algorithm>

namespace {

const QString kFileImport = QStringLiteral("FileImport");

// The file name without its folder; both separators count.
QString FileNameOf(const QString& iPath)
{
    qsizetype slash
        = std::max(iPath.lastIndexOf(QLatin1Char('/')), iPath.lastIndexOf(QLatin1Char('\\')));
    return iPath.mid(slash + 1);
}

// The extension of the file name without its dot; empty when it has none.
QString ExtensionOf(const QString& iPath)
{
    QString name = FileNameOf(iPath);
    qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1);
}

TPlaylistItemType ItemTypeFromKey(const QString& iKey)
{
    TPlaylistItemType type = pitUnknown;
    if (iKey.isEmpty() || !TEnum<TPlaylistItemType>::TryFromKey(iKey, type))
        return pitUnknown;
    return type;
}

} // namespace

TFactory::TFactory(const Ref<IInstanceData>& iInstance, TFactoryCreators iCreators)
    : fInstance(iInstance)
    , fCreators(std::move(iCreators))
    , fPlaylistFileExtensions(::CreateStrings())
    , fAudioFileExtensions(::CreateStrings())
{
    LoadSettings();
}

TFactory::~TFactory() = default;

HRESULT TFactory::QueryInterface(const TGUID& iIID, void** oObject)
{
    return QueryInterfaceOf<IFactory>(this, iIID, oObject);
}

void TFactory::ReleaseInstance()
{
    std::lock_guard guard(fMutex);
    fInstance = nullptr;
}

void TFactory::LoadSettings()
{
    Ref<IConfiguration> config = fInstance ? fInstance->GetConfig() : Ref<IConfiguration>();
    if (!config)
        return;
    fFileImportOptions = TEnumSet<TFileImportOption>::FromConfig(
        config, kQuorvaneCategory, kFileImport, DefaultFileImportOptions);

    // Older versions kept three of the tasks among the import options.
    TFileImportTasks defaultTasks = DefaultFileImportTasks;
    for (TFileImportTask task : { fitLoudness, fitNormalize, fitAutoSaveQMD }) {
        QString key = TEnum<TFileImportTask>::ToKey(task);
        if (config->ReadOnOff(kQuorvaneCategory, kFileImport, key, false)) {
            defaultTasks.Include(task);
            config->DeleteKey(kQuorvaneCategory, kFileImport, key);
        }
    }
    fDefaultImportTasks = TEnumSet<TFileImportTask>::FromConfig(
        config, kQuorvaneCategory, QStringLiteral("FileImportTasks"), defaultTasks);

    fDefaultItemType = ItemTypeFromKey(config->ReadString(
        kQuorvaneCategory, kFileImport, QStringLiteral("DefaultItemType"), QString()));
    fDefaultTrackCueDataItemType = ItemTypeFromKey(config->ReadString(
        kQuorvaneCategory, kFileImport, QStringLiteral("DefaultTrackCueDataItemType"), QString()));
    fQMDFolder = config->ReadString(
        kQuorvaneCategory, QStringLiteral("Options"), QStringLiteral("QMDFolder"), QString());

    Ref<IStrings> rules
        = config->ReadSectionItems(kQuorvaneCategory, QStringLiteral("AutoBackupCache"));
    for (int i = 0; rules && i < rules->GetCount(); ++i) {
        QStringList parts = rules->GetItem(i).split(QLatin1Char(';'));
        while (parts.size() < 3)
            parts.append(QString());
        fAutoBackupCacheConfig.push_back({ parts[0].toLower(), parts[1], parts[2] });
    }
}

Ref<IInterface> TFactory::Make(TFactoryObjectKind iKind)
{
    const TFactoryCreators::TCreator& creator = fCreators[iKind];
    if (!creator)
        throw Exception(
            _("%1 cannot be created: it is not available").arg(FactoryObjectKindName(iKind)));
    return creator(fInstance);
}

template <class T> Ref<T> TFactory::MakeAs(TFactoryObjectKind iKind)
{
    Ref<T> result = Supports<T>(Make(iKind));
    if (!result)
        throw EIntfCastError();
    return result;
}

Ref<IPlaylist> TFactory::CreatePlaylist()
{
    return MakeAs<IPlaylist>(fokPlaylist);
}

Ref<IPlaylist> TFactory::CreateTemporaryPlaylist()
{
    return MakeAs<IPlaylist>(fokTemporaryPlaylist);
}

Ref<IMultiPlaylist> TFactory::CreateMultiPlaylist()
{
    return MakeAs<IMultiPlaylist>(fokMultiPlaylist);
}

Ref<IActionList> TFactory::CreateActionList()
{
    return MakeAs<IActionList>(fokActionList);
}

Ref<IEventList> TFactory::CreateEventList()
{
    return MakeAs<IEventList>(fokEventList);
}

Ref<IStrings> TFactory::CreateStrings()
{
    return ::CreateStrings();
}

Ref<ILoggingTicketList> TFactory::CreateLoggingTicketList()
{
    return MakeAs<ILoggingTicketList>(fokLoggingTicketList);
}

Ref<IFilePlaylistItem> TFactory::CreateFilePlaylistItem(
    const QString& iFilename, TFileImportTasks iTasks)
{
    if (!fCreators.ImportFileItem)
        throw Exception(_("%1 cannot be created: it is not available")
                            .arg(FactoryObjectKindName(fokFilePlaylistItem)));
    return fCreators.ImportFileItem(*this, iFilename, iTasks);
}

Ref<IPlaylistItem> TFactory::CreatePlaylistItemFromFile(
    const QString& iFilename, TFileImportTasks iTasks, const Ref<IItemLookup>& iLookup)
{
    if (!fCreators.ImportFile)
        throw Exception(_("%1 cannot be created: it is not available")
                            .arg(FactoryObjectKindName(fokFilePlaylistItem)));
    return fCreators.ImportFile(*this, iFilename, iTasks, iLookup);
}

Ref<IFilePlaylistItem> TFactory::CreateEmptyFilePlaylistItem()
{
    return MakeAs<IFilePlaylistItem>(fokFilePlaylistItem);
}

Ref<IInstanceData> TFactory::GetInstance()
{
    std::lock_guard guard(fMutex);
    return fInstance;
}

Ref<IPlaylistItem> TFactory::CreateItemByClassName(const QString& iClassName)
{
    std::lock_guard guard(fMutex);
    if (const auto* classes = FindClasses(IPlaylistItem::IID))
        for (const TFactoryClassInfo& info : *classes)
            if (info.TheClass->SupportsClassID(iClassName)) {
                Ref<IPlaylistItem> item
                    = Supports<IPlaylistItem>(info.TheClass->CreateInstance(fInstance));
                if (!item)
                    throw EIntfCastError();
                return item;
            }
    return {};
}

Ref<IPlaylistItem> TFactory::CreatePlaylistItemFromXML(const Ref<ISXMLNode>& iNode)
{
    try {
        QString stored = GetItemClassNameFromXML(iNode);
        QString name = TranslateItemClassName(stored);
        Ref<IPlaylistItem> item = CreateItemByClassName(name);
        if (!item)
            throw Exception(_("Unknown class: %1").arg(name));
        item->LoadFromXML(iNode);
        if (name != stored)
            item->HandleTranslatedClassName(stored);
        return item;
    } catch (...) {
        SaveBugReport(fInstance, false,
            QStringLiteral("Error creating a playlist item from XML: %1")
                .arg(CurrentExceptionText()));
        throw;
    }
}

Ref<IPlaylistItem> TFactory::CreatePlaylistItemFromXMLString(const QString& iXML)
{
    Ref<ISXMLDocument> document = CreateXMLDocFromXML(iXML);
    Ref<ISXMLNode> root = document->GetDocumentElement();
    if (!root)
        throw Exception(_("Unknown class: %1").arg(QString()));
    return CreatePlaylistItemFromXML(root);
}

Ref<IPlaylistItem> TFactory::CreatePlaylistItemFromPersistentObject(
    const Ref<IPersistentObject>& iValue)
{
    QString name = TranslateLegacyItemClassName(
        iValue ? iValue->FindString(QStringLiteral("Class"), QString()) : QString());
    Ref<IPlaylistItem> item = CreateItemByClassName(name);
    if (!item)
        throw Exception(_("Invalid playlist item class: %1").arg(name));
    item->Load(iValue);
    return item;
}

Ref<IPlaylistItem> TFactory::CreateBreakPlaylistItem()
{
    return MakeAs<IPlaylistItem>(fokBreakPlaylistItem);
}

Ref<IPlaylistItem> TFactory::CreateCommandPlaylistItem()
{
    return MakeAs<IPlaylistItem>(fokCommandPlaylistItem);
}

Ref<IPlaylistItem> TFactory::CreateContainerPlaylistItem()
{
    return MakeAs<IPlaylistItem>(fokContainerPlaylistItem);
}

Ref<IPlaylistItem> TFactory::CreateRegionContainerPlaylistItem()
{
    return MakeAs<IPlaylistItem>(fokRegionContainerPlaylistItem);
}

Ref<IPlaylistItem> TFactory::CreateAdContainerPlaylistItem()
{
    return MakeAs<IPlaylistItem>(fokAdContainerPlaylistItem);
}

Ref<IPlaylistItem> TFactory::CreateAdRegionContainerPlaylistItem()
{
    return MakeAs<IPlaylistItem>(fokAdRegionContainerPlaylistItem);
}

Ref<IPlaylistItem> TFactory::CreateNewsContainerPlaylistItem()
{
    return MakeAs<IPlaylistItem>(fokNewsContainerPlaylistItem);
}

Ref<IPlaylistItem> TFactory::CreateDummyPlaylistItem()
{
    return MakeAs<IPlaylistItem>(fokDummyPlaylistItem);
}

Ref<IPlaylistItem> TFactory::CreateSilencePlaylistItem()
{
    return MakeAs<IPlaylistItem>(fokSilencePlaylistItem);
}

Ref<IStreamPlaylistItem> TFactory::CreateStreamPlaylistItem()
{
    return MakeAs<IStreamPlaylistItem>(fokStreamPlaylistItem);
}

Ref<IPlaylist> TFactory::CreatePlaylistFromFile(const QString& iFilename)
{
    Ref<IPlaylist> playlist = CreatePlaylist();
    playlist->LoadFromFile(iFilename);
    return playlist;
}

Ref<IHookContainerPlaylistItem> TFactory::CreateHookContainer(const Ref<IPlaylist>& iItems)
{
    Ref<IHookContainerPlaylistItem> container
        = MakeAs<IHookContainerPlaylistItem>(fokHookContainerPlaylistItem);
    if (iItems) {
        Ref<IPlaylist> own = container->GetPlaylist();
        own->Clear();
        for (std::int32_t i = 0; i < iItems->GetCount(); ++i)
            own->Add(Supports<IPlaylistItem>(iItems->GetItem(i)->Clone()));
    }
    return container;
}

Ref<IMetadataHandler> TFactory::CreateMetadataHandler(const Ref<IPlaylistItem>& iItem)
{
    Ref<IMetadataHandler> handler
        = Supports<IMetadataHandler>(CreateObject(IMetadataHandler::IID, 0));
    if (!handler)
        throw EIntfCastError();
    handler->SetItem(iItem);
    return handler;
}

Ref<IEventListItem> TFactory::CreateEventListItem()
{
    return MakeAs<IEventListItem>(fokEventListItem);
}

Ref<IEmbeddedPlaylistPlaylistItem> TFactory::CreateEmbeddedPlaylistPlaylistItem()
{
    return MakeAs<IEmbeddedPlaylistPlaylistItem>(fokEmbeddedPlaylistPlaylistItem);
}

Ref<ICartwallPagePlaylistItem> TFactory::CreateCartwallPagePlaylistItem()
{
    return MakeAs<ICartwallPagePlaylistItem>(fokCartwallPagePlaylistItem);
}

Ref<IPersistentNull> TFactory::CreatePersistentNull()
{
    return ::CreatePersistentNull();
}

Ref<IPersistentNumber> TFactory::CreatePersistentNumber(double iValue)
{
    return ::CreatePersistentNumber(iValue);
}

Ref<IPersistentString> TFactory::CreatePersistentString(const QString& iValue)
{
    return ::CreatePersistentString(iValue);
}

Ref<IPersistentBoolean> TFactory::CreatePersistentBoolean(bool iValue)
{
    return ::CreatePersistentBoolean(iValue);
}

Ref<IPersistentObject> TFactory::CreatePersistentObject()
{
    return ::CreatePersistentObject();
}

Ref<IPersistentArray> TFactory::CreatePersistentArray()
{
    return ::CreatePersistentArray();
}

const std::vector<TFactory::TFactoryClassInfo>* TFactory::FindClasses(const TGUID& iGUID) const
{
    auto it = fClasses.find(iGUID);
    return it == fClasses.end() ? nullptr : &it->second;
}

QList<Ref<IFactoryClass>> TFactory::GetClasses(const TGUID& iGUID)
{
    std::lock_guard guard(fMutex);
    QList<Ref<IFactoryClass>> result;
    if (const auto* classes = FindClasses(iGUID))
        for (const TFactoryClassInfo& info : *classes)
            result.append(info.TheClass);
    return result;
}

Ref<IInterface> TFactory::CreateObject(const TGUID& iGUID, std::int32_t iIndex)
{
    std::lock_guard guard(fMutex);
    const auto* classes = FindClasses(iGUID);
    if (!classes || classes->empty())
        throw Exception(_("Don't have any classes of this kind"));
    if (iIndex < 0 || static_cast<std::size_t>(iIndex) >= classes->size())
        throw EArgumentOutOfRange();
    return (*classes)[static_cast<std::size_t>(iIndex)].TheClass->CreateInstance(fInstance);
}

Ref<IInterface> TFactory::CreateObjectByClassID(const TGUID& iGUID, const QString& iClassID)
{
    std::lock_guard guard(fMutex);
    const auto* classes = FindClasses(iGUID);
    if (!classes || classes->empty())
        throw Exception(_("Don't have any classes of this kind"));
    for (const TFactoryClassInfo& info : *classes)
        if (info.TheClass->GetClassID() == iClassID)
            return info.TheClass->CreateInstance(fInstance);
    throw Exception(_("Invalid class ID: %1").arg(iClassID));
}

Ref<IInterface> TFactory::TryCreateObject(const TGUID& iGUID, std::int32_t iIndex)
{
    std::lock_guard guard(fMutex);
    const auto* classes = FindClasses(iGUID);
    if (!classes || classes->empty())
        return {};
    return CreateObject(iGUID, iIndex);
}

Ref<ISXMLDocument> TFactory::CreateXMLDocument()
{
    return CreateXMLDoc();
}

Ref<ISXMLDocument> TFactory::CreateXMLDocumentFromString(const QString& iString)
{
    return CreateXMLDocFromXML(iString);
}

void TFactory::RegisterClass(
    const TGUID& iGUID, const Ref<IFactoryClass>& iClass, std::int32_t iPriority)
{
    if (!iClass)
        throw EAssertionFailed(QStringLiteral("Assertion failure"));
    std::lock_guard guard(fMutex);
    std::vector<TFactoryClassInfo>& classes = fClasses[iGUID];
    // A class offered again for the same kind (by the instance and by a module) is kept
    // once, where it came first: lists of the kind (the action-list editor's) show it once.
    if (const auto* adapter = dynamic_cast<const TFactoryClassAdapter*>(iClass.get()))
        if (std::any_of(classes.begin(), classes.end(), [adapter](const TFactoryClassInfo& iInfo) {
                const auto* known = dynamic_cast<const TFactoryClassAdapter*>(iInfo.TheClass.get());
                return known && &known->Class() == &adapter->Class();
            }))
            return;
    iClass->InitializeClass(fInstance);
    auto position = std::find_if(classes.begin(), classes.end(),
        [iPriority](const TFactoryClassInfo& iInfo) { return iInfo.Priority < iPriority; });
    classes.insert(position, TFactoryClassInfo { iClass, iPriority });
    if (iGUID == IPlaylistImporter::IID)
        if (Ref<IFileStorageClass> storage = Supports<IFileStorageClass>(iClass))
            if (Ref<IStrings> extensions = storage->GetExtensions())
                fPlaylistFileExtensions->AddStrings(extensions);
}

TFileImportOptions TFactory::GetFileImportOptions()
{
    return LockedRead(fMutex, fFileImportOptions);
}

void TFactory::SetFileImportOptions(TFileImportOptions iValue)
{
    LockedWrite(fMutex, fFileImportOptions, iValue);
}

TFileImportTasks TFactory::GetDefaultImportTasks()
{
    return LockedRead(fMutex, fDefaultImportTasks);
}

void TFactory::SetDefaultImportTasks(TFileImportTasks iValue)
{
    LockedWrite(fMutex, fDefaultImportTasks, iValue);
}

TPlaylistItemType TFactory::GetDefaultItemType()
{
    return LockedRead(fMutex, fDefaultItemType);
}

void TFactory::SetDefaultItemType(TPlaylistItemType iValue)
{
    LockedWrite(fMutex, fDefaultItemType, iValue);
}

TPlaylistItemType TFactory::GetDefaultTrackCueDataItemType()
{
    return LockedRead(fMutex, fDefaultTrackCueDataItemType);
}

void TFactory::SetDefaultTrackCueDataItemType(TPlaylistItemType iValue)
{
    LockedWrite(fMutex, fDefaultTrackCueDataItemType, iValue);
}

QString TFactory::GetQMDFolder()
{
    return LockedRead(fMutex, fQMDFolder);
}

void TFactory::SetQMDFolder(const QString& iValue)
{
    LockedWrite(fMutex, fQMDFolder, iValue);
}

void TFactory::RegisterAudioFileExtension(const QString& iExtension)
{
    QString extension = iExtension.startsWith(QLatin1Char('.')) ? iExtension.mid(1) : iExtension;
    std::lock_guard guard(fMutex);
    fAudioFileExtensions->Add(QLocale().toLower(extension));
}

Ref<IStrings> TFactory::GetAudioFileExtensions()
{
    std::lock_guard guard(fMutex);
    return fAudioFileExtensions->Clone();
}

bool TFactory::IsAudioFile(const QString& iFilename)
{
    if (FileNameOf(iFilename).startsWith(QLatin1Char('.')))
        return false;
    QString extension = QLocale().toLower(ExtensionOf(iFilename));
    std::lock_guard guard(fMutex);
    return fAudioFileExtensions->IndexOf(extension) >= 0;
}

bool TFactory::IsPlaylistFile(const QString& iFilename)
{
    QString extension = QLocale().toLower(ExtensionOf(iFilename));
    std::lock_guard guard(fMutex);
    return fPlaylistFileExtensions->IndexOf(extension) >= 0;
}

std::vector<TAutoBackupCacheConfig> TFactory::GetAutoBackupCacheConfig()
{
    return LockedRead(fMutex, fAutoBackupCacheConfig);
}
