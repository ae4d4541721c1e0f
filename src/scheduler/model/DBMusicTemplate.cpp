/*
 * Builds, loads, saves, clears and copies a music template together with its parts. Name,
 * description, import settings and transition rules travel through the field table in ClassInfo
 * and the base class; the blocks are handled by hand in each Do... method, after the base call.
 * The block objects are made once in the constructor and then refilled in place, so a block
 * obtained from GetBlockConfig stays part of the template through a load, a clear or an
 * assignment.
 */
#include "scheduler/model/DBMusicTemplate.h"

#include "scheduler/model/DBMusicBlockConfig.h"
#include "scheduler/model/DBTransitionTemplate.h"

#include "playlist/storage/PlaylistImportSettings.h"

#include "core/PersistentAttributes.h"
#include "core/PersistentStorageIntf.h"
#include "core/RuntimeExceptions.h"
#include "core/SimpleXMLIntf.h"

const TClassInfo& TDBMusicTemplate::ClassInfo()
{
    using T = TDBMusicTemplate;
    // The ID has no entry in this table, so the base class neither stores nor reads it with the
    // other fields.
    static const TClassInfo sInfo = TClassInfo::Of<T, TSerializableObject>("TDBMusicTemplate",
        Attributes(PersistencyUseClassNameAttribute(false),
            PersistentFields(Field(&T::fName, PersistentXMLAttributeAttribute(),
                                 PersistentStringAttribute("Name", "")),
                Field(&T::fDescription, PersistentXMLAttributeAttribute(),
                    PersistentStringAttribute("Description", "")),
                Field(&T::fImportSettings, PersistentSerializableAttribute("ImportSettings")),
                Field(&T::fTransitionRules,
                    PersistentSerializableAttribute("TransitionRules", 0, kAllChanges, true)))));
    return sInfo;
}

TDBMusicTemplate::TDBMusicTemplate(const Ref<IInstanceData>& iInstance)
    : TSerializableObject(iInstance)
    , fImportSettings(
          static_cast<IPlaylistImportSettings*>(NewObject<TPlaylistImportSettings>(iInstance)))
    , fTransitionRules(NewTransitionRuleList(iInstance, fMutex))
{
    // Every slot gets its block here, which is why the later methods call into the blocks without
    // a null test. Each block takes over the template's lock at once.
    for (Ref<IDBMusicBlockConfig>& block : fBlockConfig) {
        block = Ref<IDBMusicBlockConfig>(
            static_cast<IDBMusicBlockConfig*>(NewObject<TDBMusicBlockConfig>(iInstance)));
        block->SetSharedLock(fMutex);
    }
}

HRESULT TDBMusicTemplate::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IDBMusicTemplate>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TSerializableObject::QueryInterface(iIID, oObject);
}

Ref<IPlaylistImportSettings> TDBMusicTemplate::GetImportSettings()
{
    return Supports<IPlaylistImportSettings>(fImportSettings);
}

Ref<IDBMusicBlockConfig> TDBMusicTemplate::GetBlockConfig(std::int32_t iBlock)
{
    // Checked before the subtraction and the cast: block 1 is index 0 and block 16 is index 15,
    // while block 0 would turn into a huge unsigned index.
    if (iBlock < 1 || iBlock > kMusicBlockCount)
        throw ERangeError();
    return fBlockConfig[static_cast<std::size_t>(iBlock - 1)];
}

void TDBMusicTemplate::SetMutex(const Ref<IMutex>& iValue)
{
    // The template, its rule list and its blocks have to change locks together; a part left on the
    // old lock would no longer be guarded against work done under the new one.
    TSerializableObject::SetMutex(iValue);
    if (fTransitionRules)
        fTransitionRules->SetSharedLock(iValue);
    for (Ref<IDBMusicBlockConfig>& block : fBlockConfig)
        if (block)
            block->SetSharedLock(iValue);
}

void TDBMusicTemplate::ClearBlocks()
{
    for (Ref<IDBMusicBlockConfig>& block : fBlockConfig)
        block->Clear();
}

void TDBMusicTemplate::DoLoadFromXML(const Ref<ISXMLNode>& iNode)
{
    TSerializableObject::DoLoadFromXML(iNode);
    // A block without an element in the XML must end up empty instead of keeping what it held
    // before the load.
    ClearBlocks();
    Ref<ISXMLNodeList> blocks = iNode->SelectNodes(QStringLiteral("BlockConfig"));
    for (int i = 0; blocks && i < blocks->GetCount(); ++i) {
        Ref<ISXMLNode> node = blocks->GetItem(i);
        bool ok = false;
        // The attribute decides the slot, not the order of the elements: Block="3" fills index 2
        // wherever it stands. A number that does not parse, or one such as 17, skips the element
        // without an error.
        const int number = node->GetAttribute(QStringLiteral("Block")).toInt(&ok);
        if (ok && number >= 1 && number <= kMusicBlockCount)
            fBlockConfig[static_cast<std::size_t>(number - 1)]->LoadFromXML(node);
    }
}

void TDBMusicTemplate::DoSaveToXML(const Ref<ISXMLNode>& iNode, std::uint32_t iFilter)
{
    TSerializableObject::DoSaveToXML(iNode, iFilter);
    for (std::size_t i = 0; i < fBlockConfig.size(); ++i) {
        Ref<ISXMLNode> node = fBlockConfig[i]->SaveAsXML(iNode->GetOwnerDocument(), iFilter);
        node->SetAttribute(QStringLiteral("Block"), QString::number(i + 1));
        iNode->AppendChild(node);
    }
}

void TDBMusicTemplate::DoLoad(const Ref<IPersistentObject>& iObject)
{
    // Import-settings keys may stand in the template's object itself; "ImportSettings",
    // read by the fields below, comes after them and wins.
    fImportSettings->Load(iObject);
    TSerializableObject::DoLoad(iObject);
    // Comes before the array lookup, so an object without "BlockConfig" also leaves sixteen empty
    // blocks.
    ClearBlocks();
    Ref<IPersistentArray> blocks;
    if (!iObject->FindArray(QStringLiteral("BlockConfig"), blocks))
        return;
    // Position is the only block number here. Entries past the sixteenth are ignored, and a
    // shorter array leaves the remaining blocks empty.
    for (int i = 0; i < blocks->GetCount() && i < kMusicBlockCount; ++i)
        fBlockConfig[static_cast<std::size_t>(i)]->Load(blocks->GetItem(i));
}

Ref<IPersistentObject> TDBMusicTemplate::DoSave(std::uint32_t iFilter)
{
    Ref<IPersistentObject> result = TSerializableObject::DoSave(iFilter);
    Ref<IPersistentArray> blocks = result->CreateArray(QStringLiteral("BlockConfig"));
    // Empty blocks are written too; leaving one out would move every later block down by one
    // number at the next load.
    for (const Ref<IDBMusicBlockConfig>& block : fBlockConfig)
        blocks->Add(block->Save(iFilter));
    return result;
}

void TDBMusicTemplate::DoClear()
{
    TSerializableObject::DoClear();
    ClearBlocks();
}

void TDBMusicTemplate::DoAssign(const Ref<ISerializable>& iSource, bool iCopy)
{
    TSerializableObject::DoAssign(iSource, iCopy);
    Ref<IDBMusicTemplate> source = Supports<IDBMusicTemplate>(iSource);
    if (!source)
        return;
    // Reads the source through its interface, hence the numbers from 1, and assigns into the
    // existing blocks instead of sharing the source's.
    for (int i = 1; i <= kMusicBlockCount; ++i)
        fBlockConfig[static_cast<std::size_t>(i - 1)]->Assign(
            Ref<ISerializable>(source->GetBlockConfig(i).get()));
    fChanged |= fDefaultChangedDetails;
}
