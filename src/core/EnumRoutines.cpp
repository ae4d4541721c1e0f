/*
 * Converts enumeration values, and sets of them held as 32 bits, to and from text by way of a
 * table of names for each type. A key is a name without as many leading characters as the prefix
 * has. Single lookups use an index per table, built on first use and shared by all threads. The
 * set functions build on them, with bit i standing for value i, and differ in their text form: key
 * lists and comma text, plainly joined keys, or one on/off entry per value.
 */
#include "core/EnumRoutines.h"

#include "core/StringsAdapter.h"
#include "core/TextRoutines.h"

#include <QRegularExpression>

#include <memory>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace {

const TEnumTypeInfo& Checked(const TEnumTypeInfo* iType)
{
    // A null type ends in an exception here, so the callers can work with a reference.
    if (!iType)
        throw Exception(kNotAnEnumeration);
    return *iType;
}

// The keys of a table whose names and prefix are ASCII, lower-cased, to their first value.
// For ASCII text a comparison without letter case is the same as one of the lower-cased
// forms; a table with any other character is scanned instead (folding may map such a
// character onto an ASCII letter).
struct TKeyIndex {
    // Together with std::equal_to<> this lets find take a string_view without making a
    // std::string. The two hash alike for the same characters, which the lookup relies on.
    struct THash {
        using is_transparent = void;
        std::size_t operator()(std::string_view iKey) const
        {
            return std::hash<std::string_view>()(iKey);
        }
    };
    // While this is false fValues may be half filled and must not be searched; fKeys is complete
    // either way.
    bool fUsable = false;
    std::unordered_map<std::string, int, THash, std::equal_to<>> fValues;
    // Each value's key, made once: every record of a list names its kinds, and a shared
    // text costs no block of its own.
    QStringList fKeys;
};

// On false oText holds only a partial result and must not be used.
bool ToLowerAscii(QStringView iText, std::string& oText)
{
    oText.resize(static_cast<std::size_t>(iText.size()));
    for (qsizetype i = 0; i < iText.size(); ++i) {
        const char16_t c = iText[i].unicode();
        if (c >= 0x80)
            return false;
        oText[static_cast<std::size_t>(i)]
            = static_cast<char>(c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c);
    }
    return true;
}

// Whether two texts of the same length are equal ignoring case. Names and keys are
// nearly always ASCII, which is folded here; any other character leaves it to Qt.
bool SameIgnoringCase(QStringView iA, QStringView iB)
{
    // iB is indexed up to iA's length, so the caller has to compare the lengths first.
    for (qsizetype i = 0; i < iA.size(); ++i) {
        char16_t a = iA[i].unicode(), b = iB[i].unicode();
        if (a >= 0x80 || b >= 0x80)
            return iA.compare(iB, Qt::CaseInsensitive) == 0;
        if (a >= u'A' && a <= u'Z')
            a += u'a' - u'A';
        if (b >= u'A' && b <= u'Z')
            b += u'a' - u'A';
        if (a != b)
            return false;
    }
    return true;
}

std::unique_ptr<TKeyIndex> BuildKeyIndex(const TEnumTypeInfo& iType)
{
    auto index = std::make_unique<TKeyIndex>();
    // The prefix's length is cut off without testing that the name starts with it.
    index->fKeys.reserve(iType.Count());
    for (const QString& name : iType.Names)
        index->fKeys.append(name.mid(iType.Prefix.size()));
    std::string prefix;
    if (!ToLowerAscii(iType.Prefix, prefix))
        return index;
    std::string name;
    for (int i = 0; i < iType.Count(); ++i) {
        if (!ToLowerAscii(iType.Names[i], name))
            return index;
        // A name that lacks the prefix, or is nothing but the prefix, cannot be found by key. Of
        // names that differ only in case try_emplace keeps the first, the same one the scan in
        // EnumKeyToValue would find.
        if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0)
            index->fValues.try_emplace(name.substr(prefix.size()), i);
    }
    index->fUsable = true;
    return index;
}

// The tables are static and never change, so each one's index is made once and kept.
const TKeyIndex& KeyIndexOf(const TEnumTypeInfo& iType)
{
    // The table asked for last on this thread: rows ask for the same one over and over.
    thread_local const TEnumTypeInfo* tLastType = nullptr;
    thread_local const TKeyIndex* tLastIndex = nullptr;
    // This path takes no lock. It relies on an index never being removed or changed once it is in
    // the map.
    if (tLastType == &iType)
        return *tLastIndex;
    // Kept past the program's static destructors: a key may be asked for in one of them.
    static auto* const sMonitor = new std::shared_mutex;
    // The map holds pointers, so an index stays where it is when the map grows, and the addresses
    // remembered by the threads remain valid. The key is the table's address, so a table must not
    // be freed and another put in its place.
    static auto* const sIndexes
        = new std::unordered_map<const TEnumTypeInfo*, std::unique_ptr<TKeyIndex>>;
    {
        std::shared_lock read(*sMonitor);
        auto it = sIndexes->find(&iType);
        if (it != sIndexes->end()) {
            tLastType = &iType;
            tLastIndex = it->second.get();
            return *tLastIndex;
        }
    }
    // The index is built outside the lock, so two threads may both build one for the same table.
    // try_emplace then keeps the first, and the second thread drops its own and uses that one.
    std::unique_ptr<TKeyIndex> built = BuildKeyIndex(iType);
    std::unique_lock write(*sMonitor);
    tLastType = &iType;
    tLastIndex = sIndexes->try_emplace(&iType, std::move(built)).first->second.get();
    return *tLastIndex;
}

} // namespace

QString EnumValueToKey(const TEnumTypeInfo* iType, int iValue)
{
    const TEnumTypeInfo& t = Checked(iType);
    // A value without a name becomes its number, such as "7"; EnumKeyToValue looks that up like
    // any other key and does not read it as a number.
    if (iValue < 0 || iValue >= t.Count())
        return QString::number(iValue);
    return KeyIndexOf(t).fKeys[iValue];
}

// oValue is written only when the key is found, so a caller's earlier value survives a failed
// lookup.
bool EnumKeyToValue(const TEnumTypeInfo* iType, const QString& iKey, int& oValue)
{
    const TEnumTypeInfo& t = Checked(iType);
    if (iKey.isEmpty())
        return false;
    // Each name is compared as the prefix and the key, without joining them.
    const qsizetype prefix = t.Prefix.size();
    const qsizetype length = prefix + iKey.size();
    // The limit is on prefix and key together: with a prefix of 3, a key of 252 characters is
    // looked up and one of 253 is refused.
    if (length >= 256)
        return false;
    const TKeyIndex& index = KeyIndexOf(t);
    thread_local std::string lowered;
    // Both sides must be ASCII for the index to decide. A key with any other character goes to the
    // scan below even if the table is plain ASCII. The buffer is kept per thread to save an
    // allocation on each call.
    if (index.fUsable && ToLowerAscii(iKey, lowered)) {
        auto it = index.fValues.find(std::string_view(lowered));
        if (it == index.fValues.end())
            return false;
        oValue = it->second;
        return true;
    }
    const QChar first = iKey.front().toCaseFolded();
    for (int i = 0; i < t.Count(); ++i) {
        const QStringView name(t.Names[i]);
        // Equal lengths and a key that is not empty put name[prefix] within the name. Comparing
        // that one character first rules out most names cheaply.
        if (name.size() == length && name[prefix].toCaseFolded() == first
            && SameIgnoringCase(name.left(prefix), t.Prefix)
            && SameIgnoringCase(name.mid(prefix), iKey)) {
            oValue = i;
            return true;
        }
    }
    return false;
}

QString EnumGetPrefix(const TEnumTypeInfo* iType)
{
    return Checked(iType).Prefix;
}

QString EnumValueToCaption(const TEnumTypeInfo* iType, int iValue)
{
    const TEnumTypeInfo& t = Checked(iType);
    // The caption list may be shorter than the list of names; values past its end show their key.
    if (iValue >= 0 && iValue < t.Captions.size())
        return TranslateText(t.Captions[iValue]);
    return EnumValueToKey(iType, iValue);
}

QString EnumValueToDescription(const TEnumTypeInfo* iType, int iValue)
{
    const TEnumTypeInfo& t = Checked(iType);
    if (iValue >= 0 && iValue < t.Descriptions.size())
        return TranslateText(t.Descriptions[iValue]);
    // The fallback goes in steps: description, then caption, then key or number.
    return EnumValueToCaption(iType, iValue);
}

QStringList EnumSetToKeyList(const TEnumTypeInfo* iType, std::uint32_t iSet, bool* oAll)
{
    const TEnumTypeInfo& t = Checked(iType);
    QStringList r;
    bool all = true;
    // Values from 32 on have no bit, and shifting by 32 or more would be undefined. Hence oAll
    // speaks only of the first 32 values, and it is true for a table without names.
    for (int i = 0; i < t.Count() && i < 32; ++i) {
        if (iSet & (std::uint32_t(1) << i))
            r.append(EnumValueToKey(iType, i));
        else
            all = false;
    }
    if (oAll)
        *oAll = all;
    return r;
}

std::uint32_t EnumSetFromKeyList(const TEnumTypeInfo* iType, const QStringList& iKeys)
{
    Checked(iType);
    std::uint32_t r = 0;
    for (const QString& k : iKeys) {
        int v = 0;
        // Unknown keys are skipped without an error, and a repeated key sets the same bit again.
        if (EnumKeyToValue(iType, k, v) && v < 32)
            r |= std::uint32_t(1) << v;
    }
    return r;
}

QString EnumSetToString(const TEnumTypeInfo* iType, std::uint32_t iSet)
{
    const TEnumTypeInfo& t = Checked(iType);
    // Masking comes first, so that stray bits neither hide a full set from the "All" test nor keep
    // an empty one from becoming "-".
    iSet &= t.AllBits();
    if (iSet == 0)
        return QStringLiteral("-");
    if (iSet == t.AllBits())
        return QStringLiteral("All");
    return TStringsAdapter::LinesToCommaText(EnumSetToKeyList(iType, iSet));
}

std::uint32_t EnumSetFromString(const TEnumTypeInfo* iType, const QString& iText)
{
    const TEnumTypeInfo& t = Checked(iType);
    // The comparison is exact: "all" in lower case is looked up as a key.
    if (iText == QLatin1String("All"))
        return t.AllBits();
    if (iText == QLatin1String("-"))
        return 0;
    return EnumSetFromKeyList(iType, TStringsAdapter::CommaTextToLines(iText));
}

QString EnumSetBitsToString(const TEnumTypeInfo& iType, std::uint32_t iSet)
{
    iSet &= iType.AllBits();
    if (iSet == 0)
        return QStringLiteral("-");
    if (iSet == iType.AllBits())
        return QStringLiteral("All");
    // The keys are joined as they are, with no quoting, unlike in EnumSetToString.
    return EnumSetToKeyList(&iType, iSet).join(',');
}

std::uint32_t EnumSetBitsFromString(
    const TEnumTypeInfo& iType, const QString& iText, std::uint32_t iDefault)
{
    // Empty text means that nothing was stated and gives the default; "-" states the empty set.
    if (iText.isEmpty())
        return iDefault;
    if (iText == QLatin1String("All"))
        return iType.AllBits();
    if (iText == QLatin1String("-"))
        return 0;
    // White space after a comma is dropped, so "A, B" splits like "A,B", but a blank before the
    // comma stays in its piece and keeps it from matching.
    static thread_local const QRegularExpression kSplit(QStringLiteral(",\\s*"));
    const QStringList pieces = iText.split(kSplit);
    std::uint32_t r = 0;
    // The outer loop runs over the values, so pieces that match no key are ignored, and keys that
    // differ only in case all get their bits.
    for (int i = 0; i < iType.Count() && i < 32; ++i) {
        const QString key = EnumValueToKey(&iType, i);
        for (const QString& p : pieces)
            if (p.compare(key, Qt::CaseInsensitive) == 0) {
                r |= std::uint32_t(1) << i;
                break;
            }
    }
    return r;
}

Ref<IStrings> EnumSetToKeys(const TEnumTypeInfo* iType, std::uint32_t iSet, bool& oAll)
{
    Ref<IStrings> r = CreateStrings();
    r->AddStringArray(EnumSetToKeyList(iType, iSet, &oAll));
    return r;
}

std::uint32_t EnumSetFromKeys(const TEnumTypeInfo* iType, const Ref<IStrings>& iKeys)
{
    // A null list counts as an empty one and gives the empty set.
    return EnumSetFromKeyList(iType, iKeys ? iKeys->ToStringArray() : QStringList());
}

void EnumSetToConfigValues(
    const TEnumTypeInfo* iType, std::uint32_t iSet, const Ref<IConfigValues>& iValues)
{
    const TEnumTypeInfo& t = Checked(iType);
    // With AllBits as the filter, values not in the set are written too, as off.
    EnumSetBitsToConfigValues(t, iValues, iSet, t.AllBits(), QString(), QString());
}

std::uint32_t EnumSetFromConfigValues(
    const TEnumTypeInfo* iType, const Ref<IConfigValues>& iValues, std::uint32_t iDefault)
{
    const TEnumTypeInfo& t = Checked(iType);
    return EnumSetBitsFromConfigValues(t, iValues, iDefault, t.AllBits(), QString(), QString());
}

void EnumSetBitsToConfigValues(const TEnumTypeInfo& iType, const Ref<IConfigValues>& iValues,
    std::uint32_t iSet, std::uint32_t iFilter, const QString& iPrefix, const QString& iPostfix)
{
    for (int i = 0; i < iType.Count() && i < 32; ++i) {
        const std::uint32_t bit = std::uint32_t(1) << i;
        // With iFilter 5 and iSet 1, value 0 is written as on and value 2 as off, while value 1 is
        // not written at all.
        if (iFilter & bit)
            iValues->WriteOnOff(iPrefix + EnumValueToKey(&iType, i) + iPostfix, (iSet & bit) != 0);
    }
}

// Bits outside iFilter come back as 0 even if iDefault has them, so a caller that wants to keep
// them must merge them in. Without iValues, iDefault 7 and iFilter 5 give 5.
std::uint32_t EnumSetBitsFromConfigValues(const TEnumTypeInfo& iType,
    const Ref<IConfigValues>& iValues, std::uint32_t iDefault, std::uint32_t iFilter,
    const QString& iPrefix, const QString& iPostfix)
{
    std::uint32_t r = 0;
    for (int i = 0; i < iType.Count() && i < 32; ++i) {
        const std::uint32_t bit = std::uint32_t(1) << i;
        if (!(iFilter & bit))
            continue;
        const bool def = (iDefault & bit) != 0;
        const bool on = iValues
            ? iValues->ReadOnOff(iPrefix + EnumValueToKey(&iType, i) + iPostfix, def)
            : def;
        if (on)
            r |= bit;
    }
    return r;
}
