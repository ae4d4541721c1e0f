/*
 * Implements a basic playlist item whose fields live in memory and can be filled from XML, from an
 * object store or from another item by cloning. Both loaders write the fields directly within one
 * update, so a load counts as a single change. Cloning creates an object of the same class and
 * copies the fields under the source's read lock.
 */
#include "playlist/StandInPlaylistItem.h"

#include "core/PersistentStorageIntf.h"
#include "core/SimpleXMLIntf.h"

const TClassInfo& TStandInPlaylistItem::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TStandInPlaylistItem, TUpdateObject>("TStandInPlaylistItem",
            Attributes(ClassIDAttribute("StandInItem"), ClassDescriptionAttribute("Item")));
    return sInfo;
}

TStandInPlaylistItem::TStandInPlaylistItem(const Ref<IInstanceData>& iInstance)
    : TUpdateObject(iInstance)
{
}

HRESULT TStandInPlaylistItem::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IPlaylistItem>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TUpdateObject::QueryInterface(iIID, oObject);
}

// Decided by the interfaces the object offers, so a descendant that answers for IFilePlaylistItem
// counts as a file without overriding this.
bool TStandInPlaylistItem::IsFile()
{
    return static_cast<bool>(Supports<IFilePlaylistItem>(Ref<IPlaylistItem>(this)));
}

QString TStandInPlaylistItem::GetSummary()
{
    return QStringLiteral("%1 (%2)").arg(GetObjectClassDescription(), GetTitle());
}

// The type's numeric value is the index into the cue positions, here and in SetCuePosition, so it
// must lie within that array.
double TStandInPlaylistItem::GetCuePosition(TCuePositionType iType)
{
    BeginRead();
    double value = fCuePositions[static_cast<std::size_t>(iType)];
    EndRead();
    return value;
}

void TStandInPlaylistItem::SetCuePosition(TCuePositionType iType, double iValue)
{
    UpdateFieldDefault(fCuePositions[static_cast<std::size_t>(iType)], iValue);
}

// Takes no lock and flags no change on either item: the caller must hold this item for reading,
// and nobody else may be using the target. Clone meets both conditions. A new field that clones
// should carry has to be added here; the stored class name is not copied.
void TStandInPlaylistItem::AssignTo(TStandInPlaylistItem& oItem)
{
    oItem.fTitle = fTitle;
    oItem.fArtist = fArtist;
    oItem.fComment = fComment;
    oItem.fDuration = fDuration;
    oItem.fItemType = fItemType;
    oItem.fDatabase = fDatabase;
    oItem.fDatabaseID = fDatabaseID;
    oItem.fExternalID = fExternalID;
    oItem.fIconFilename = fIconFilename;
    oItem.fIconData = fIconData;
    oItem.fTiming = fTiming;
    oItem.fFixTime = fFixTime;
    oItem.fPadding = fPadding;
    oItem.fCuePositions = fCuePositions;
    oItem.fAttributes.Assign(fAttributes);
}

Ref<IPlaylistItem> TStandInPlaylistItem::Clone()
{
    // ClassType() gives the object's actual class, so a descendant is cloned as its own kind.
    Ref<IInterface> made = TInstanceObject::CreateInstance(ClassType(), fInstance);
    Ref<IPlaylistItem> result = Supports<IPlaylistItem>(made);
    auto* copy = dynamic_cast<TStandInPlaylistItem*>(result.get());
    if (copy) {
        // Only the source is locked, since the new copy is not yet known to anyone else.
        BeginRead();
        AssignTo(*copy);
        EndRead();
    }
    return result;
}

// A missing title, artist or comment keeps its current value, because that value is passed as the
// default. Duration text that is not a number becomes 0. The node must not be null.
void TStandInPlaylistItem::LoadFromXML(const Ref<ISXMLNode>& iNode)
{
    BeginUpdate();
    fTitle = iNode->GetChildNodeText(QStringLiteral("Title"), fTitle);
    fArtist = iNode->GetChildNodeText(QStringLiteral("Artist"), fArtist);
    fComment = iNode->GetChildNodeText(QStringLiteral("Comment"), fComment);
    fDuration = iNode->GetChildNodeText(QStringLiteral("Duration"), QString::number(fDuration))
                    .toDouble();
    // Without a "UserData" node the attributes stay as they are.
    if (Ref<ISXMLNode> userData = iNode->SelectNode(QStringLiteral("UserData")))
        fAttributes.LoadFromXML(userData);
    // Flagged even when the loaded values equal the old ones.
    fChanged |= fDefaultChangedDetails;
    EndUpdate();
}

void TStandInPlaylistItem::Load(const Ref<IPersistentStorage>& iValue)
{
    Ref<IPersistentObject> object = iValue ? iValue->AsObject() : Ref<IPersistentObject>();
    // With no storage, or one that holds no object, the item is left alone and no update is
    // opened.
    if (!object)
        return;
    BeginUpdate();
    fTitle = object->FindString(QStringLiteral("Title"), fTitle);
    fArtist = object->FindString(QStringLiteral("Artist"), fArtist);
    fComment = object->FindString(QStringLiteral("Comment"), fComment);
    // Read as a number here, whereas the XML form holds text that must be converted.
    fDuration = object->FindNumber(QStringLiteral("Duration"), fDuration);
    fChanged |= fDefaultChangedDetails;
    EndUpdate();
}

void TStandInPlaylistItem::HandleTranslatedClassName(const QString& iStoredClassName)
{
    UpdateFieldDefault(fStoredClassName, iStoredClassName);
}
