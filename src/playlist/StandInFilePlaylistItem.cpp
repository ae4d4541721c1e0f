#include "playlist/StandInFilePlaylistItem.h"

#include "core/PersistentStorageIntf.h"
#include "core/SimpleXMLIntf.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"

const TClassInfo& TStandInFilePlaylistItem::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TStandInFilePlaylistItem, TStandInPlaylistItem>("TStandInFilePlaylistItem",
            Attributes(ClassIDAttribute("File"), ClassDescriptionAttribute("File")));
    return sInfo;
}

TStandInFilePlaylistItem::TStandInFilePlaylistItem(const Ref<IInstanceData>& iInstance)
    : TStandInPlaylistItem(iInstance)
{
}

HRESULT TStandInFilePlaylistItem::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IFilePlaylistItem>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TStandInPlaylistItem::QueryInterface(iIID, oObject);
}

void TStandInFilePlaylistItem::LoadFromXML(const Ref<ISXMLNode>& iNode)
{
    BeginUpdate();
    try {
        TStandInPlaylistItem::LoadFromXML(iNode);
        fFilename = iNode->GetChildNodeText(QStringLiteral("Filename"), fFilename);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStandInFilePlaylistItem::Load(const Ref<IPersistentStorage>& iValue)
{
    BeginUpdate();
    try {
        TStandInPlaylistItem::Load(iValue);
        if (Ref<IPersistentObject> object = iValue ? iValue->AsObject() : Ref<IPersistentObject>())
            fFilename = object->FindString(QStringLiteral("Filename"), fFilename);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

Ref<IStrings> TStandInFilePlaylistItem::GetFileTagData()
{
    return CreateStrings();
}

double TStandInFilePlaylistItem::GetLevel(TLevelType iType)
{
    BeginRead();
    double value = fLevels[static_cast<std::size_t>(iType)];
    EndRead();
    return value;
}

void TStandInFilePlaylistItem::SetLevel(TLevelType iType, double iValue)
{
    UpdateFieldDefault(fLevels[static_cast<std::size_t>(iType)], iValue);
}

Ref<IFileData> TStandInFilePlaylistItem::CreateFileData(std::int32_t)
{
    return {};
}

void TStandInFilePlaylistItem::SaveQMD()
{
    throw Exception(_("Saving QMD files is not available"));
}

void TStandInFilePlaylistItem::AssignTo(TStandInPlaylistItem& oItem)
{
    TStandInPlaylistItem::AssignTo(oItem);
    if (auto* file = dynamic_cast<TStandInFilePlaylistItem*>(&oItem)) {
        file->fFilename = fFilename;
        file->fBackupFilename = fBackupFilename;
        file->fCacheFilename = fCacheFilename;
        file->fLevels = fLevels;
    }
}
