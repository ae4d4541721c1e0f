/*
 * Adds cue positions and a marker list to a playable item. The positions are held as stored
 * values, where 0 means not set and a negative value counts from the end; the effective getters
 * resolve them against the duration on each call. The marker list is made on first use, shares the
 * item's lock and reports its changes as changes of the item. Loading accepts three XML forms of
 * the positions, while saving writes just the current one.
 */
#include "playlist/CueablePlaylistItem.h"

#include "playlist/CueData.h"
#include "playlist/CuePositionRoutines.h"
#include "playlist/ItemXMLChildren.h"

#include "core/InstanceAccess.h"
#include "core/PersistentStorage.h"
#include "core/PersistentStorageIntf.h"
#include "core/SimpleXML.h"
#include "core/SimpleXMLIntf.h"
#include "core/TextRoutines.h"
#include "core/UpdateScope.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

const TEnumTypeInfo& CueTypes()
{
    return EnumTypeInfo<TCuePositionType>();
}

// The keys of the types, made once: every load and save of an item asks for each.
const QString& KeyOf(int iType)
{
    // These keys are also the names under which positions are stored, so a renamed enumeration key
    // would no longer match existing data.
    static const QStringList kKeys = [] {
        QStringList keys;
        for (int i = 0; i < kCuePositionTypeCount; ++i)
            keys.append(EnumValueToKey(&CueTypes(), i));
        return keys;
    }();
    return kKeys[iType];
}

// The cue position type named by a key; false for none.
bool CueTypeOf(const QString& iKey, TCuePositionType& oType)
{
    // The keys as they are written come first; any other letter case goes to the
    // enumeration's reader.
    for (int i = 0; i < kCuePositionTypeCount; ++i)
        if (KeyOf(i) == iKey) {
            oType = static_cast<TCuePositionType>(i);
            return true;
        }
    int value = 0;
    // An unknown key leaves oType untouched, so callers have to check the result first.
    if (!EnumKeyToValue(&CueTypes(), iKey, value))
        return false;
    oType = static_cast<TCuePositionType>(value);
    return true;
}

// The same for a key in UTF-8: the keys as they are written are told without a text.
bool CueTypeOfUtf8(const char* iKey, TCuePositionType& oType)
{
    static const std::vector<QByteArray> kKeys = [] {
        std::vector<QByteArray> keys;
        for (int i = 0; i < kCuePositionTypeCount; ++i)
            keys.push_back(KeyOf(i).toUtf8());
        return keys;
    }();
    // Comparing the first character spares most calls of strcmp.
    for (int i = 0; i < kCuePositionTypeCount; ++i)
        if (const QByteArray& key = kKeys[static_cast<std::size_t>(i)];
            key[0] == iKey[0] && std::strcmp(key.constData(), iKey) == 0) {
            oType = static_cast<TCuePositionType>(i);
            return true;
        }
    // Reached for keys in another letter case and for unknown ones; only these pay for a
    // conversion to QString.
    return CueTypeOf(QString::fromUtf8(iKey), oType);
}

// Whether an element of that name may stand for a position in the oldest form: false only
// for an ASCII name that is no type's key (nor "Ramp") in any letter case, as CueTypeOf
// compares; every other element an item holds is passed over without a text for its name.
bool MayNameCueType(const char* iName)
{
    struct TNames {
        std::vector<QByteArray> Lowered;
        std::uint64_t Lengths = 0; // bit n: a name of n characters
        bool FirstLetters[128] = {}; // the first letters of the names, in lower case
    };
    static const TNames kNames = [] {
        TNames names;
        for (int i = 0; i < kCuePositionTypeCount; ++i)
            names.Lowered.push_back(KeyOf(i).toLatin1().toLower());
        // "Ramp" is no key of its own but an old name for the first ramp, which ReadLegacyPosition
        // translates; without this entry such elements would be dropped.
        names.Lowered.push_back(QByteArrayLiteral("ramp"));
        for (const QByteArray& name : names.Lowered) {
            // "ramp" sets bit 4. Names of 63 characters or more share bit 63, which keeps the
            // shift within the 64 bits.
            names.Lengths |= std::uint64_t(1) << std::min<qsizetype>(name.size(), 63);
            if (!name.isEmpty() && static_cast<unsigned char>(name[0]) < 128)
                names.FirstLetters[static_cast<unsigned char>(name[0])] = true;
        }
        return names;
    }();
    // Most names are told by their first letter.
    const unsigned char first = static_cast<unsigned char>(iName[0]);
    // Adding 32 turns an ASCII capital into its small letter, to match the lowered names. A first
    // byte of 128 or more goes on to the loop below.
    if (first < 128 && !kNames.FirstLetters[first >= 'A' && first <= 'Z' ? first + 32 : first])
        return false;
    std::size_t length = 0;
    for (; iName[length] != 0; ++length)
        if (static_cast<unsigned char>(iName[length]) >= 0x80)
            return true;
    if ((kNames.Lengths & (std::uint64_t(1) << std::min<std::size_t>(length, 63))) == 0)
        return false;
    for (const QByteArray& name : kNames.Lowered) {
        if (static_cast<std::size_t>(name.size()) != length)
            continue;
        std::size_t i = 0;
        while (i < length
            && name[i] == (iName[i] >= 'A' && iName[i] <= 'Z' ? iName[i] + 32 : iName[i]))
            ++i;
        if (i == length)
            return true;
    }
    return false;
}

} // namespace

const TClassInfo& TCueablePlaylistItem::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TCueablePlaylistItem, TPlayablePlaylistItem>("TCueablePlaylistItem",
            Attributes(PersistentFields(Field(&TCueablePlaylistItem::fTempo,
                                            PersistentFloatAttribute("Tempo", 0, 0, cdPITempo)),
                Field(&TCueablePlaylistItem::fPitch,
                    PersistentFloatAttribute("Pitch", 0, 0, cdPIPitch)),
                Field(&TCueablePlaylistItem::fCueData,
                    PersistentSerializableAttribute("CueData", pidCueData, cdPICueData, true)))));
    return sInfo;
}

TCueablePlaylistItem::TCueablePlaylistItem(const Ref<IInstanceData>& iInstance)
    : TPlayablePlaylistItem(iInstance)
{
}

// A caller may still hold the list after the item is gone, and the callback refers to the item by
// a bare pointer.
TCueablePlaylistItem::~TCueablePlaylistItem()
{
    // The list's last notifications raise nothing on an item being torn down.
    if (fCueData)
        fCueData->SetOnSyncChange({});
}

ICueData* TCueablePlaylistItem::CueData()
{
    // Made on first request, so an item whose markers nobody asks for carries no list. It gets the
    // lock before it can report a change.
    if (!fCueData) {
        Ref<ICueData> cueData(static_cast<ICueData*>(NewObject<TCueData>(fInstance)));
        cueData->SetSharedLock(fMutex);
        // Any change in the list becomes a change of the item: the flag is set within an update,
        // so that EndUpdate finds it.
        cueData->SetOnSyncChange([this](TUpdateObject*, TObjectID, const QString&, std::uint32_t) {
            BeginUpdate();
            fChanged |= cdPICueData;
            EndUpdate();
        });
        fCueData = cueData;
    }
    return fCueData.get();
}

Ref<ICueData> TCueablePlaylistItem::GetCueData()
{
    TReadScope read(this);
    return Ref<ICueData>(CueData());
}

ISerializable* TCueablePlaylistItem::NestedObject(const TFieldInfo& iField)
{
    // Handing out the list here creates it when needed, so loading has an object to fill. The text
    // has to match the field's key in ClassInfo.
    if (iField.Attribute->fKey == QLatin1String("CueData"))
        return CueData();
    return TPlayablePlaylistItem::NestedObject(iField);
}

void TCueablePlaylistItem::SetMutex(const Ref<IMutex>& iValue)
{
    TPlayablePlaylistItem::SetMutex(iValue);
    // An existing list has to follow to the new lock, or item and list would be guarded by
    // different ones. A list made later takes fMutex in CueData.
    if (fCueData)
        fCueData->SetSharedLock(iValue);
}

double TCueablePlaylistItem::GetCuePosition(TCuePositionType iType)
{
    // This is the stored value, so it may be negative; GetEffectiveCuePosition gives the resolved
    // one.
    return ReadField(fCuePositions[iType]);
}

void TCueablePlaylistItem::SetCuePosition(TCuePositionType iType, double iValue)
{
    UpdateFloatField(fCuePositions[iType], iValue, 0.001, cdPIPositionValue);
}

TCuePositions TCueablePlaylistItem::DoGetEffectiveCuePositions()
{
    return ResolveCuePositions(fCuePositions, GetDuration());
}

TCuePositions TCueablePlaylistItem::EffectivePositions(double& oDuration)
{
    // Duration and positions are read under one lock, so an end counted back from the duration
    // fits the duration returned with it.
    TReadScope read(this);
    oDuration = GetDuration();
    return DoGetEffectiveCuePositions();
}

double TCueablePlaylistItem::GetEffectiveCuePosition(TCuePositionType iType)
{
    return GetEffectiveCuePositions()[iType];
}

TCuePositions TCueablePlaylistItem::GetEffectiveCuePositions()
{
    double duration = 0;
    return EffectivePositions(duration);
}

double TCueablePlaylistItem::GetEffectivePlaybackEnd()
{
    double duration = 0;
    const TCuePositions effective = EffectivePositions(duration);
    return CuePlaybackEnd(effective, duration);
}

double TCueablePlaylistItem::GetEffectivePlaybackDuration()
{
    // The positions are resolved once for both ends.
    double duration = 0;
    const TCuePositions e = EffectivePositions(duration);
    return CuePlaybackDuration(e, duration);
}

double TCueablePlaylistItem::GetEffectivePreroll()
{
    const TCuePositions e = GetEffectiveCuePositions();
    // The preroll counts from the cue-in: preroll 5 and cue-in 3 give 2, while a preroll before
    // the cue-in gives 0.
    return std::max(0.0, e[ptPreroll] - e[ptCueIn]);
}

double TCueablePlaylistItem::GetEffectiveDisplayEnd()
{
    double duration = 0;
    const TCuePositions e = EffectivePositions(duration);
    double result = duration;
    if (e[ptCueOut] > 0)
        result = std::min(duration, e[ptCueOut]);
    // Start-next and fade-out shorten the displayed end only under their options, unlike the
    // playback end. With duration 180, cue-out 178, start-next 175 and fade-out 170, the display
    // ends at 178 without options, at 175 with the first and at 170 with both; playback ends at
    // 175.
    const TGlobalOptions options = InstanceOptions(fInstance);
    if (options.Contains(goStartNextEffectiveEnd) && e[ptStartNext] > 0)
        result = std::min(result, e[ptStartNext]);
    if (options.Contains(goFadeOutEffectiveEnd) && e[ptFadeOut] > 0)
        result = std::min(result, e[ptFadeOut]);
    return result;
}

double TCueablePlaylistItem::GetEffectiveDisplayDuration()
{
    // Held across both calls, so that end and cue-in come from the same state. The called getters
    // take the read lock again inside this one.
    TReadScope read(this);
    return std::max(0.0, GetEffectiveDisplayEnd() - GetEffectiveCuePosition(ptCueIn));
}

double TCueablePlaylistItem::GetFadeEnd()
{
    // The fade duration is read under the same lock as the positions it is combined with.
    TReadScope read(this);
    double duration = 0;
    const TCuePositions e = EffectivePositions(duration);
    return CalcFadeEnd(fInstance, e, duration, GetFadeDuration());
}

double TCueablePlaylistItem::GetAudibleDuration()
{
    TReadScope read(this);
    // Runs from the cue-in to the point of silence, so it can exceed the playback duration when
    // the next item starts during the fade.
    return std::max(0.0, GetFadeEnd() - GetEffectiveCuePosition(ptCueIn));
}

void TCueablePlaylistItem::DoSaveToXML(const Ref<ISXMLNode>& iNode, std::uint32_t iFilter)
{
    TPlayablePlaylistItem::DoSaveToXML(iNode, iFilter);
    // A set bit in the filter leaves the positions out; it does not ask for them.
    if (iFilter & pidCueMarkers)
        return;
    Ref<ISXMLNode> markers = iNode->GetOwnerDocument()->CreateElement(QStringLiteral("Markers"));
    bool any = false;
    for (int i = 0; i < kCuePositionTypeCount; ++i) {
        // Positions that are not set are not written. Loading starts from a fresh set, so they
        // come back as not set.
        if (fCuePositions.Positions[i] == 0)
            continue;
        Ref<ISXMLNode> marker = markers->AddChild(QStringLiteral("Marker"));
        marker->SetAttribute(QStringLiteral("Type"), KeyOf(i));
        // The stored value is written, not the effective one, so a position counted from the end
        // stays so when the duration changes.
        marker->SetAttribute(
            QStringLiteral("Position"), FloatToStr3Dot(fCuePositions.Positions[i]));
        any = true;
    }
    // The element is attached only once it holds a marker, so an item without positions gets no
    // empty "Markers".
    if (any)
        iNode->AppendChild(markers);
}

void TCueablePlaylistItem::DoLoadFromXML(const Ref<ISXMLNode>& iNode)
{
    TPlayablePlaylistItem::DoLoadFromXML(iNode);
    // Positions from before the load must not survive for types the node does not name.
    fCuePositions = TCuePositions();
    auto readMarkers = [this](const TItemXMLChild& iParent, bool iOldForm) {
        iParent.ForEachChild([&](const TItemXMLChild& iMarker) {
            // In the older form the positions stand among the entries of "CueData". Those of class
            // "Marker" are read here; TCueData makes no entries of them, so they are not taken
            // twice.
            if (iOldForm
                && (!iMarker.Is("CueDataItem")
                    || iMarker.Attribute("Class") != QLatin1String("Marker")))
                return;
            TCuePositionType type = ptCueIn;
            bool known = false;
            iMarker.UseAttributeUtf8(
                "Type", [&](const char* iType) { known = CueTypeOfUtf8(iType, type); });
            // The type is needed before the position can be placed; a marker without a known type
            // is ignored.
            if (known)
                iMarker.UseAttributeUtf8("Position", [&](const char* iPosition) {
                    fCuePositions[type] = ParseDurationUtf8(iPosition, 0);
                });
        });
    };
    // The children are read in one pass, so when two forms give the same type, the later element
    // wins.
    ForEachItemXMLChild(iNode, [&](const TItemXMLChild& iChild) {
        const char* const name = iChild.Name();
        if (iChild.Is("Markers"))
            readMarkers(iChild, false);
        else if (iChild.Is("CueData"))
            readMarkers(iChild, true);
        else if (*name != 0 && MayNameCueType(name))
            ReadLegacyPosition(iChild, QString::fromUtf8(name));
    });
}

void TCueablePlaylistItem::ReadLegacyPosition(const TItemXMLChild& iChild, const QString& iName)
{
    // The oldest form: one element per position, named by its type ("Ramp" for the first
    // ramp), holding the value in "Value".
    TCuePositionType type = ptCueIn;
    if (!CueTypeOf(iName == QLatin1String("Ramp") ? QStringLiteral("Ramp1") : iName, type))
        return;
    // Fields of other kinds may share a type's name ("FadeIn"); they have no "Value".
    Ref<ISXMLNode> value = FirstChildNamed(iChild.Node(), QStringLiteral("Value"));
    if (!value)
        return;
    // A "Value" that is no text element is parsed as an empty text.
    fCuePositions[type]
        = ParseDuration(value->IsTextElement() ? value->GetNodeText() : QString(), 0);
}

Ref<IPersistentObject> TCueablePlaylistItem::DoSave(std::uint32_t iFilter)
{
    Ref<IPersistentObject> result = TPlayablePlaylistItem::DoSave(iFilter);
    if (iFilter & pidCueMarkers)
        return result;
    // The markers' object takes room for all of them at once.
    std::size_t count = 0;
    for (int i = 0; i < kCuePositionTypeCount; ++i)
        count += fCuePositions.Positions[i] != 0 ? 1 : 0;
    // Without positions no "Markers" object is stored, which DoLoad reads as none set.
    if (count == 0)
        return result;
    Ref<TPersistentObject> markers = TPersistentObject::WithRoom(count);
    for (int i = 0; i < kCuePositionTypeCount; ++i)
        if (fCuePositions.Positions[i] != 0)
            markers->PutNumber(KeyOf(i), fCuePositions.Positions[i]);
    result->SetObject(QStringLiteral("Markers"), Ref<IPersistentObject>(markers));
    return result;
}

void TCueablePlaylistItem::DoLoad(const Ref<IPersistentObject>& iObject)
{
    TPlayablePlaylistItem::DoLoad(iObject);
    fCuePositions = TCuePositions();
    Ref<IPersistentObject> markers;
    if (iObject->FindObject(QStringLiteral("Markers"), markers))
        for (int i = 0; i < kCuePositionTypeCount; ++i)
            fCuePositions.Positions[i] = markers->FindNumber(KeyOf(i), 0);
}

void TCueablePlaylistItem::DoAssign(const Ref<ISerializable>& iSource, bool iCopy)
{
    TPlayablePlaylistItem::DoAssign(iSource, iCopy);
    // Another cueable item hands over its positions under one read lock.
    if (auto* cueable
        = dynamic_cast<TCueablePlaylistItem*>(iSource ? iSource->GetImplementor() : nullptr)) {
        // A source that is not cueable right now hands over nothing, and this item keeps its
        // positions. The same holds for sources of other classes below.
        if (cueable->IsCueable()) {
            TReadScope read(cueable);
            fCuePositions = cueable->fCuePositions;
        }
        return;
    }
    Ref<IPlaylistItem> source = Supports<IPlaylistItem>(iSource);
    if (!source || !source->IsCueable())
        return;
    // Sources of another class are read through the interface, one position at a time and without
    // a common lock.
    for (int i = 0; i < kCuePositionTypeCount; ++i)
        fCuePositions.Positions[i] = source->GetCuePosition(static_cast<TCuePositionType>(i));
}
