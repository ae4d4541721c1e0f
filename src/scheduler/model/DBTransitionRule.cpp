/*
 * Declares how a rule is stored as XML attributes and decides whether a rule applies at a given
 * gap. TransitionRuleMatches tests the cheap conditions first: position, length of the run before
 * the gap, and folder. Then it counts the music ahead if the rule asks for that, and last it
 * compares the attributes of the two neighbouring items. It reads the rule through its interface
 * and changes nothing.
 */
#include "scheduler/model/DBTransitionRule.h"

#include "core/PersistentAttributes.h"

const TClassInfo& TDBTransitionRule::ClassInfo()
{
    using T = TDBTransitionRule;
    // The defaults 1, 0 and false repeat the initialisers of the fields in the class, so change
    // both together. The folder's default here is empty, unlike the value InitDefaults sets.
    static const TClassInfo sInfo = TClassInfo::Of<T, TSerializableObject>("TDBTransitionRule",
        Attributes(PersistentXMLNodeNameAttribute("TransitionRule"),
            PersistencyUseClassNameAttribute(false),
            PersistentFields(Field(&T::fMusicItemCount, PersistentXMLAttributeAttribute(),
                                 PersistentIntegerAttribute("MusicItemCount", 1)),
                Field(&T::fMinAheadCount, PersistentXMLAttributeAttribute(),
                    PersistentIntegerAttribute("MinAheadCount", 0)),
                Field(&T::fItem1AttributeName, PersistentXMLAttributeAttribute(),
                    PersistentStringAttribute("Item1AttributeName", "")),
                Field(&T::fItem1AttributeValue, PersistentXMLAttributeAttribute(),
                    PersistentStringAttribute("Item1AttributeValue", "")),
                Field(&T::fItem2AttributeName, PersistentXMLAttributeAttribute(),
                    PersistentStringAttribute("Item2AttributeName", "")),
                Field(&T::fItem2AttributeValue, PersistentXMLAttributeAttribute(),
                    PersistentStringAttribute("Item2AttributeValue", "")),
                Field(&T::fFolder, PersistentXMLAttributeAttribute(),
                    PersistentStringAttribute("Folder", "")),
                Field(&T::fRecursive, PersistentXMLAttributeAttribute(),
                    PersistentBooleanAttribute("Recursive", false)),
                Field(&T::fMatchArtist, PersistentXMLAttributeAttribute(),
                    PersistentBooleanAttribute("MatchArtist", false)))));
    return sInfo;
}

HRESULT TDBTransitionRule::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IDBTransitionRule>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TSerializableObject::QueryInterface(iIID, oObject);
}

void TDBTransitionRule::InitDefaults()
{
    TSerializableObject::InitDefaults();
    fFolder = QStringLiteral("Unsorted");
}

namespace {

// An empty wanted value asks for any value that is not empty.
bool AttributeMatches(const ITransitionCandidates& iItems, std::int32_t iIndex,
    const QString& iName, const QString& iValue)
{
    // Without a name there is no condition, and the wanted value is not looked at. With a name,
    // the comparison is exact and case-sensitive: "rock" does not match "Rock".
    if (iName.isEmpty())
        return true;
    const QString value = iItems.Attribute(iIndex, iName);
    return iValue.isEmpty() ? !value.isEmpty() : value == iValue;
}

} // namespace

bool TransitionRuleMatches(const Ref<IDBTransitionRule>& iRule, const ITransitionCandidates& iItems,
    std::int32_t iAfter, std::int32_t iRunBefore)
{
    // The gap needs an item on both sides. With 5 items, iAfter may be 1 to 4, which also keeps
    // iAfter - 1 a valid index below.
    if (iAfter < 1 || iAfter >= iItems.Count())
        return false;
    // The caller supplies the run length; it is not recounted here. With a count of 3, a run of 2
    // fails and a run of 3 passes.
    if (iRunBefore < iRule->GetMusicItemCount() || iRule->GetFolder().isEmpty())
        return false;
    const std::int32_t ahead = iRule->GetMinAheadCount();
    if (ahead > 0) {
        std::int32_t run = 0;
        // The count starts with the item right after the gap and stops at the first item that is
        // not music or at the end of the list. If 2 are required and only iAfter itself is music,
        // run is 1 and the rule fails.
        for (std::int32_t i = iAfter; i < iItems.Count() && iItems.IsMusic(i); ++i)
            ++run;
        if (run < ahead)
            return false;
    }
    // Item 1 is the neighbour before the gap and item 2 the one after it; both must match.
    // Recursive and MatchArtist play no part in this decision.
    return AttributeMatches(
               iItems, iAfter - 1, iRule->GetItem1AttributeName(), iRule->GetItem1AttributeValue())
        && AttributeMatches(
            iItems, iAfter, iRule->GetItem2AttributeName(), iRule->GetItem2AttributeValue());
}
