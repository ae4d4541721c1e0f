/*
 * Supplies the key tables of the shared enumerations, the texts and colours shown for cue
 * positions and commands, the text form of byte sets, and regular-expression matching. The tables
 * are local statics, built on first use and then handed out by reference. Byte sets travel to text
 * and back through two functions that agree on comma-separated numbers and ranges, while the
 * searches over a set raise an exception when it is empty. Matching takes its compiled expression
 * from a small cache kept per thread, so it needs no lock.
 */
#include "core/QuorvaneTypes.h"

#include "core/DelimitedText.h"
#include "core/Translate.h"

#include <vector>

template <> const TEnumTypeInfo& EnumTypeInfo<TCuePositionType>()
{
    // Keys and display texts are parallel lists of 17 entries each, so a new position needs an
    // entry at the same place in both.
    static const TEnumTypeInfo kInfo {
        "TCuePositionType",
        "pt",
        { "ptCueIn", "ptFadeIn", "ptRamp1", "ptRamp2", "ptRamp3", "ptHookIn", "ptHookFade",
            "ptHookOut", "ptLoopIn", "ptLoopOut", "ptOutro", "ptStartNext", "ptFadeOut",
            "ptFadeEnd", "ptCueOut", "ptPreroll", "ptAnchor" },
        { "Cue In", "Fade In", "Ramp 1", "Ramp 2", "Ramp 3", "Hook In", "Hook Fade", "Hook Out",
            "Loop In", "Loop Out", "Outro", "Start Next", "Fade Out", "Fade End", "Cue Out",
            "Preroll", "Anchor" },
        {},
    };
    return kInfo;
}

template <> const TEnumTypeInfo& EnumTypeInfo<TCuePositionCategory>()
{
    static const TEnumTypeInfo kInfo {
        "TCuePositionCategory",
        "cpc",
        { "cpcCueIn", "cpcRamp", "cpcHook", "cpcLoop", "cpcOutro", "cpcStartNext", "cpcFade",
            "cpcCueOut", "cpcMisc" },
        {},
        {},
    };
    return kInfo;
}

template <> const TEnumTypeInfo& EnumTypeInfo<TPlayerCommand>()
{
    static const TEnumTypeInfo kInfo {
        "TPlayerCommand",
        "pc",
        { "pcNone", "pcStart", "pcPause", "pcStop", "pcFadeOut", "pcStartPause", "pcPauseStop",
            "pcPausePauseStop", "pcStartPauseStop", "pcStartStop", "pcStartFadeOut", "pcPFLOn",
            "pcPFLOff", "pcPFLOnOff", "pcReset", "pcClose" },
        {},
        {},
    };
    return kInfo;
}

template <> const TEnumTypeInfo& EnumTypeInfo<TCartwallItemCommand>()
{
    static const TEnumTypeInfo kInfo {
        "TCartwallItemCommand",
        "cic",
        { "cicClick", "cicStart", "cicPause", "cicStop", "cicFadeOut", "cicStartPause",
            "cicPauseStop", "cicStartPauseStop", "cicStartStop", "cicStartFadeOut", "cicReset",
            "cicClose", "cicSelect", "cicDeselect", "cicSelectDeselect" },
        {},
        {},
    };
    return kInfo;
}

TCuePositionCategory CuePositionTypeToCategory(TCuePositionType iType)
{
    // There is no default branch, which lets a compiler warn when a new position type is left out.
    // The return after the switch only serves values that are no enumerator.
    switch (iType) {
    case ptCueIn:
        return cpcCueIn;
    case ptFadeIn:
    case ptFadeOut:
    case ptFadeEnd:
        return cpcFade;
    case ptRamp1:
    case ptRamp2:
    case ptRamp3:
        return cpcRamp;
    case ptHookIn:
    case ptHookFade:
    case ptHookOut:
        return cpcHook;
    case ptLoopIn:
    case ptLoopOut:
        return cpcLoop;
    case ptOutro:
        return cpcOutro;
    case ptStartNext:
        return cpcStartNext;
    case ptCueOut:
        return cpcCueOut;
    case ptPreroll:
    case ptAnchor:
        return cpcMisc;
    }
    return cpcMisc;
}

QString CuePositionTypeToCommandKey(TCuePositionType iType)
{
    return TEnum<TCuePositionType>::ToKey(iType).toUpper();
}

TColor CuePositionCategoryToColor(TCuePositionCategory iCategory)
{
    switch (iCategory) {
    case cpcCueIn:
        return RGBColor(0x00, 0xFF, 0x00);
    case cpcRamp:
        return RGBColor(0xFF, 0xFF, 0x00);
    case cpcHook:
        return RGBColor(0xFF, 0x00, 0xFF);
    case cpcLoop:
        return RGBColor(0xFF, 0xA5, 0x00);
    case cpcOutro:
        return RGBColor(0x80, 0x80, 0x00);
    case cpcStartNext:
        return RGBColor(0xC0, 0xDC, 0xC0);
    case cpcFade:
        return RGBColor(0xA6, 0xCA, 0xF0);
    case cpcCueOut:
        return RGBColor(0xFF, 0x00, 0x00);
    case cpcMisc:
        return RGBColor(0xFF, 0x80, 0x40);
    }
    // Reached only by a value outside the enumeration.
    return 0;
}

QString PlayerCommandToString(TPlayerCommand iCommand)
{
    // Indexed by the command's value, so the order must stay that of the enumeration. The null
    // entry holds the place of pcNone, which is answered before the table is read.
    static const char* const kTexts[] = { nullptr, "START", "PAUSE", "STOP", "FADEOUT",
        "START/PAUSE", "PAUSE/STOP", "PAUSE/PAUSE/STOP", "START/PAUSE/STOP", "START/STOP",
        "START/FADEOUT", "PFL ON", "PFL OFF", "PFL ON/OFF", "RESET", "CLOSE" };
    if (iCommand == pcNone)
        return _("(none)");
    // Guards the table access below, since an enumeration variable may carry a number that has no
    // entry; such a value gives a null string.
    if (iCommand < 0 || iCommand > pcClose)
        return QString();
    return QString::fromLatin1(kTexts[iCommand]);
}

QString CartwallItemCommandToString(TCartwallItemCommand iCommand)
{
    static const char* const kTexts[] = { "CLICK", "START", "PAUSE", "STOP", "FADEOUT",
        "START/PAUSE", "PAUSE/STOP", "START/PAUSE/STOP", "START/STOP", "START/FADEOUT", "RESET",
        "CLOSE", "SELECT", "DESELECT", "SELECT/DESELECT" };
    if (iCommand < 0 || iCommand > cicSelectDeselect)
        return QString();
    return QString::fromLatin1(kTexts[iCommand]);
}

QString SetOfByteToString(const TSetOfByte& iSet)
{
    // One pass over all 256 values writes the start of a run at once and its end only when the run
    // breaks. The set 1, 2, 3, 7 gives "1-3, 7", two neighbours give "4-5", and an empty set gives
    // an empty string.
    QString r;
    int runStart = -1;
    int last = -1;
    auto closeRun = [&]() {
        // A run of one value has its end equal to its start and gets no dash. Resetting the start
        // makes further calls in a gap do nothing.
        if (runStart >= 0 && last > runStart)
            r += '-' + QString::number(last);
        runStart = -1;
    };
    for (int i = 0; i < 256; ++i) {
        if (iSet.test(i)) {
            if (runStart >= 0 && last == i - 1) {
                last = i;
                continue;
            }
            if (!r.isEmpty())
                r += QStringLiteral(", ");
            r += QString::number(i);
            runStart = i;
            last = i;
        } else {
            closeRun();
        }
    }
    // A run that reaches 255 meets no gap inside the loop, so it is closed here.
    closeRun();
    return r;
}

TSetOfByte StringToSetOfByte(const QString& iText, const TSetOfByte& iAllowed)
{
    // Compiled once per thread. Both patterns allow blanks around the numbers, so the ", " written
    // by SetOfByteToString reads back.
    static thread_local const QRegularExpression kSingle(QStringLiteral("^\\s*(\\d+)\\s*$"));
    static thread_local const QRegularExpression kRange(
        QStringLiteral("^\\s*(\\d+)\\s*\\-\\s*(\\d+)\\s*$"));
    TSetOfByte r;
    for (const QString& piece : iText.split(',', Qt::SkipEmptyParts)) {
        bool bad = true;
        if (auto single = kSingle.match(piece); single.hasMatch()) {
            bool ok = false;
            const uint v = single.captured(1).toUInt(&ok);
            // The conversion fails for digits too large for an unsigned integer, hence the flag is
            // checked beside the upper limit.
            if (ok && v <= 255) {
                r.set(v);
                bad = false;
            }
        } else if (auto range = kRange.match(piece); range.hasMatch()) {
            bool ok1 = false, ok2 = false;
            const uint a = range.captured(1).toUInt(&ok1);
            const uint b = range.captured(2).toUInt(&ok2);
            // The bounds must ascend and stay within the set before the loop may write: "3-5" sets
            // 3, 4 and 5.
            if (ok1 && ok2 && a < b && b <= 255) {
                for (uint v = a; v <= b; ++v)
                    r.set(v);
                bad = false;
            }
        }
        if (bad)
            r.reset();
    }
    // Values that are not allowed drop out silently: "1-10" with only 2 to 4 allowed gives 2, 3
    // and 4.
    return r & iAllowed;
}

namespace {
void RequireNotEmpty(const TSetOfByte& iSet)
{
    if (iSet.none())
        throw Exception(QStringLiteral("Set is empty"));
}
} // namespace

int SetOfByteNextFrom(const TSetOfByte& iSet, int iStart)
{
    RequireNotEmpty(iSet);
    // A negative start counts as 0, and the search doesn't wrap around. For the set 3, 9 a start
    // of 4 gives 9, while 10 finds nothing and gives 0.
    for (int i = std::max(iStart, 0); i < 256; ++i)
        if (iSet.test(i))
            return i;
    return 0;
}

int SetOfByteMin(const TSetOfByte& iSet)
{
    RequireNotEmpty(iSet);
    for (int i = 0; i < 256; ++i)
        if (iSet.test(i))
            return i;
    // Not reached, because the check above guarantees a member.
    return 0;
}

int SetOfByteMax(const TSetOfByte& iSet)
{
    RequireNotEmpty(iSet);
    for (int i = 255; i >= 0; --i)
        if (iSet.test(i))
            return i;
    return 0;
}

int SetOfByteCount(const TSetOfByte& iSet)
{
    return static_cast<int>(iSet.count());
}

QString StringsToDelimitedText(const QStringList& iItems, QChar iDelimiter, QChar iQuote)
{
    TDelimitedTextFormat format;
    format.Delimiter = iDelimiter;
    format.Quote = iQuote;
    // Every item is quoted, whether or not it contains the delimiter.
    format.Quoting = TDelimitedQuoting::Always;
    return TDelimitedTextWriter(format).Record(iItems);
}

bool RegexMatchGroups(const QString& iText, const QString& iPattern, QStringList& oGroups)
{
    return RegexMatchGroupsWithOptions(
        iText, iPattern, QRegularExpression::NoPatternOption, oGroups);
}

namespace {

// The expressions a thread used last, compiled: a file import asks the same few patterns
// of every file's name, and compiling one costs far more than matching it.
const QRegularExpression& CompiledRegex(
    const QString& iPattern, QRegularExpression::PatternOptions iOptions)
{
    struct TEntry {
        QString Pattern;
        QRegularExpression::PatternOptions Options;
        QRegularExpression Expression;
    };
    constexpr std::size_t kKept = 16;
    // The returned reference points into this vector, and a later call on the same thread may move
    // or overwrite the entry. Callers must use it at once and not keep it.
    thread_local std::vector<TEntry> tKept;
    thread_local std::size_t tNext = 0;
    // Options are part of the key, so one pattern used with and without case sensitivity takes two
    // entries.
    for (const TEntry& entry : tKept)
        if (entry.Options == iOptions && entry.Pattern == iPattern)
            return entry.Expression;
    TEntry entry { iPattern, iOptions, QRegularExpression(iPattern, iOptions) };
    if (tKept.size() < kKept) {
        tKept.push_back(std::move(entry));
        return tKept.back().Expression;
    }
    // When full, slots are reused in turn: the 17th distinct expression replaces slot 0, the 18th
    // slot 1. A hit doesn't move the turn, so a frequently used entry is replaced too.
    TEntry& replaced = tKept[tNext];
    tNext = (tNext + 1) % kKept;
    replaced = std::move(entry);
    return replaced.Expression;
}

} // namespace

bool RegexMatchGroupsWithOptions(const QString& iText, const QString& iPattern,
    QRegularExpression::PatternOptions iOptions, QStringList& oGroups)
{
    // Cleared first, so a failed match leaves an empty list and no groups of an earlier call.
    oGroups.clear();
    // The match may lie anywhere in the text unless the pattern has anchors. An invalid pattern
    // never matches and so gives false. Entry 0 of the result is the whole match. An unused group
    // in the middle gives an empty string, but unused groups at the end are missing: "(a)(b)?" on
    // "a" gives two entries, not three, so callers must check the list's size.
    const QRegularExpressionMatch m = CompiledRegex(iPattern, iOptions).match(iText);
    if (!m.hasMatch())
        return false;
    // lastCapturedIndex is the highest group that took part in the match.
    for (int i = 0; i <= m.lastCapturedIndex(); ++i)
        oGroups.append(m.captured(i));
    return true;
}
