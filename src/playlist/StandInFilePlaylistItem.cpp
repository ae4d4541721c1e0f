#include "playlist/StandInFilePlaylistItem.h"

#include "playlist/CueData.h"

#include "core/FileDataIntf.h"
#include "core/PersistentStorageIntf.h"
#include "core/SimpleXMLIntf.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"

#include <algorithm>

namespace {

const TEnumTypeInfo& CueTypes()
{
    return EnumTypeInfo<TCuePositionType>();
}

// The cue position type named by a key; false for none.
bool CueTypeOf(const QString& iKey, std::size_t& oIndex)
{
    int value = 0;
    if (!EnumKeyToValue(&CueTypes(), iKey, value))
        return false;
    oIndex = static_cast<std::size_t>(value);
    return true;
}

} // namespace

const TClassInfo& TStandInFilePlaylistItem::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TStandInFilePlaylistItem, TPlaylistItem>(
        "TStandInFilePlaylistItem",
        Attributes(ClassIDAttribute("File"), ClassDescriptionAttribute("File"),
            PersistentFields(Field(&TStandInFilePlaylistItem::fFilename,
                                 PersistentStringAttribute("Filename", "", pidFilename)),
                Field(&TStandInFilePlaylistItem::fBackupFilename,
                    PersistentStringAttribute("BackupFilename", "", pidFilename)),
                Field(&TStandInFilePlaylistItem::fCacheFilename,
                    PersistentStringAttribute("CacheFilename", "", pidFilename)),
                Field(&TStandInFilePlaylistItem::fPadding,
                    PersistentTimeValueAttribute("Padding", 0, pidOther)),
                Field(&TStandInFilePlaylistItem::fCueData,
                    PersistentSerializableAttribute("CueData", pidCueData, kAllChanges, true)))));
    return sInfo;
}

TStandInFilePlaylistItem::TStandInFilePlaylistItem(const Ref<IInstanceData>& iInstance)
    : TPlaylistItem(iInstance)
    , fCueData(static_cast<ICueData*>(NewObject<TCueData>(iInstance)))
{
    fCueData->SetSharedLock(fMutex);
}

TStandInFilePlaylistItem::~TStandInFilePlaylistItem() = default;

HRESULT TStandInFilePlaylistItem::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IFilePlaylistItem>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TPlaylistItem::QueryInterface(iIID, oObject);
}

void TStandInFilePlaylistItem::HandleTranslatedClassName(const QString& iClassName)
{
    UpdateFieldDefault(fStoredClassName, iClassName);
}

void TStandInFilePlaylistItem::SetPadding(double iValue)
{
    UpdateFloatField(fPadding, iValue, 0.001, cdPIPositionValue);
}

double TStandInFilePlaylistItem::GetCuePosition(TCuePositionType iType)
{
    return ReadField(fCuePositions[static_cast<std::size_t>(iType)]);
}

void TStandInFilePlaylistItem::SetCuePosition(TCuePositionType iType, double iValue)
{
    UpdateFloatField(
        fCuePositions[static_cast<std::size_t>(iType)], iValue, 0.001, cdPIPositionValue);
}

void TStandInFilePlaylistItem::DoSaveToXML(const Ref<ISXMLNode>& iNode, std::uint32_t iFilter)
{
    TPlaylistItem::DoSaveToXML(iNode, iFilter);
    if (iFilter & pidCueMarkers)
        return;
    Ref<ISXMLNode> markers = iNode->GetOwnerDocument()->CreateElement(QStringLiteral("Markers"));
    bool any = false;
    for (std::size_t i = 0; i < fCuePositions.size(); ++i) {
        if (fCuePositions[i] == 0)
            continue;
        Ref<ISXMLNode> marker = markers->AddChild(QStringLiteral("Marker"));
        marker->SetAttribute(QStringLiteral("Type"), EnumValueToKey(&CueTypes(), int(i)));
        marker->SetAttribute(QStringLiteral("Position"), FloatToStr3Dot(fCuePositions[i]));
        any = true;
    }
    if (any)
        iNode->AppendChild(markers);
}

void TStandInFilePlaylistItem::DoLoadFromXML(const Ref<ISXMLNode>& iNode)
{
    fCuePositions.fill(0);
    TPlaylistItem::DoLoadFromXML(iNode);
    auto readMarkers = [this](const Ref<ISXMLNode>& iParent, bool iOldForm) {
        Ref<ISXMLNodeList> children = iParent->GetChildNodes();
        for (int i = 0; i < children->GetCount(); ++i) {
            Ref<ISXMLNode> child = children->GetItem(i);
            if (iOldForm && child->GetAttribute(QStringLiteral("Class")) != QLatin1String("Marker"))
                continue;
            std::size_t index = 0;
            if (CueTypeOf(child->GetAttribute(QStringLiteral("Type")), index))
                fCuePositions[index]
                    = ParseDuration(child->GetAttribute(QStringLiteral("Position")), 0);
        }
    };
    Ref<ISXMLNodeList> children = iNode->GetChildNodes();
    for (int i = 0; i < children->GetCount(); ++i) {
        Ref<ISXMLNode> child = children->GetItem(i);
        if (child->GetNodeName() == QLatin1String("Markers"))
            readMarkers(child, false);
        else if (child->GetNodeName() == QLatin1String("CueData"))
            readMarkers(child, true);
    }
}

Ref<IPersistentObject> TStandInFilePlaylistItem::DoSave(std::uint32_t iFilter)
{
    Ref<IPersistentObject> result = TPlaylistItem::DoSave(iFilter);
    if (iFilter & pidCueMarkers)
        return result;
    Ref<IPersistentObject> markers;
    for (std::size_t i = 0; i < fCuePositions.size(); ++i)
        if (fCuePositions[i] != 0) {
            if (!markers)
                markers = result->CreateObject(QStringLiteral("Markers"));
            markers->SetNumber(EnumValueToKey(&CueTypes(), int(i)), fCuePositions[i]);
        }
    return result;
}

void TStandInFilePlaylistItem::DoLoad(const Ref<IPersistentObject>& iObject)
{
    TPlaylistItem::DoLoad(iObject);
    fCuePositions.fill(0);
    Ref<IPersistentObject> markers;
    if (iObject->FindObject(QStringLiteral("Markers"), markers))
        for (std::size_t i = 0; i < fCuePositions.size(); ++i)
            fCuePositions[i] = markers->FindNumber(EnumValueToKey(&CueTypes(), int(i)), 0);
}

void TStandInFilePlaylistItem::DoAssign(const Ref<ISerializable>& iSource, bool iCopy)
{
    TPlaylistItem::DoAssign(iSource, iCopy);
    if (auto* source = dynamic_cast<TStandInFilePlaylistItem*>(iSource->GetImplementor())) {
        fCuePositions = source->fCuePositions;
        fLevels = source->fLevels;
    }
}

Ref<IStrings> TStandInFilePlaylistItem::GetFileTagData()
{
    return CreateStrings();
}

double TStandInFilePlaylistItem::GetLevel(TLevelType iType)
{
    return ReadField(fLevels[static_cast<std::size_t>(iType)]);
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

double TStandInFilePlaylistItem::GetEffectiveCuePosition(TCuePositionType iType)
{
    const double stored = GetCuePosition(iType);
    return stored < 0 ? std::max(0.0, GetDuration() + stored) : stored;
}
