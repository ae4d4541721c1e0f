/*
 * Implements a file item that only holds data: three file names registered as persistent fields,
 * and three levels and a stored class name kept beside them. The levels are outside the persistent
 * fields, so assignment copies them separately. Requests that would need the file itself get a
 * placeholder list, a null reference or an exception.
 */
#include "playlist/StandInFilePlaylistItem.h"

#include "core/FileDataIntf.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"

const TClassInfo& TStandInFilePlaylistItem::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TStandInFilePlaylistItem, TCueablePlaylistItem>("TStandInFilePlaylistItem",
            Attributes(ClassIDAttribute("File"), ClassDescriptionAttribute("File"),
                PersistentFields(Field(&TStandInFilePlaylistItem::fFilename,
                                     PersistentStringAttribute("Filename", "", pidFilename)),
                    Field(&TStandInFilePlaylistItem::fBackupFilename,
                        PersistentStringAttribute("BackupFilename", "", pidFilename)),
                    Field(&TStandInFilePlaylistItem::fCacheFilename,
                        PersistentStringAttribute("CacheFilename", "", pidFilename)))));
    return sInfo;
}

TStandInFilePlaylistItem::TStandInFilePlaylistItem(const Ref<IInstanceData>& iInstance)
    : TCueablePlaylistItem(iInstance)
{
}

TStandInFilePlaylistItem::~TStandInFilePlaylistItem() = default;

HRESULT TStandInFilePlaylistItem::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IFilePlaylistItem>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TCueablePlaylistItem::QueryInterface(iIID, oObject);
}

// Keeps the name so that StoredClassName can return it later; the item's class does not change.
void TStandInFilePlaylistItem::HandleTranslatedClassName(const QString& iClassName)
{
    UpdateFieldDefault(fStoredClassName, iClassName);
}

void TStandInFilePlaylistItem::DoAssign(const Ref<ISerializable>& iSource, bool iCopy)
{
    TCueablePlaylistItem::DoAssign(iSource, iCopy);
    // Levels are copied only from another item of this class; with any other source the present
    // levels stay.
    if (auto* source = dynamic_cast<TStandInFilePlaylistItem*>(iSource->GetImplementor()))
        fLevels = source->fLevels;
}

// Callers get a list object here, not null, though no tag is read.
Ref<IStrings> TStandInFilePlaylistItem::GetFileTagData()
{
    return CreateStrings();
}

double TStandInFilePlaylistItem::GetLevel(TLevelType iType)
{
    // The type's numeric value is the index into the three levels, so it must be 0 to 2; nothing
    // checks it here. A level that was never set reads as LevelNotMeasured.
    return ReadField(fLevels[static_cast<std::size_t>(iType)]);
}

void TStandInFilePlaylistItem::SetLevel(TLevelType iType, double iValue)
{
    UpdateFieldDefault(fLevels[static_cast<std::size_t>(iType)], iValue);
}

// Null for every purpose, so a caller must test the result before using it.
Ref<IFileData> TStandInFilePlaylistItem::CreateFileData(std::int32_t)
{
    return {};
}

void TStandInFilePlaylistItem::SaveQMD()
{
    throw Exception(_("Saving QMD files is not available"));
}
