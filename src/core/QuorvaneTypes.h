#pragma once

// The shared type vocabulary: failure kinds callers tell apart, cue position types and
// their categories, the command words of players and cartwall players, sets of small
// numbers with their text form, CSV lines and regular-expression groups.

#include "core/TextRoutines.h"
#include "core/EnumRoutines.h"
#include "core/Exception.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <bitset>
#include <cstdint>

// A failure whose message is shown to the user unchanged.
class EMessage : public Exception {
public:
    using Exception::Exception;
};

// A file item's file is older than the item's maximum age.
class EMaxAge : public Exception {
public:
    using Exception::Exception;
};

// An operation needs a database connection that is not open.
class ENotConnected : public Exception {
public:
    using Exception::Exception;
};

// A container item has nothing to play.
class EContainerIsEmpty : public Exception {
public:
    using Exception::Exception;
};

// The kinds of cue position a playlist item carries, in stored order.
enum TCuePositionType {
    ptCueIn,
    ptFadeIn,
    ptRamp1,
    ptRamp2,
    ptRamp3,
    ptHookIn,
    ptHookFade,
    ptHookOut,
    ptLoopIn,
    ptLoopOut,
    ptOutro,
    ptStartNext,
    ptFadeOut,
    ptFadeEnd,
    ptCueOut,
    ptPreroll,
    ptAnchor,
};
template <> const TEnumTypeInfo& EnumTypeInfo<TCuePositionType>();
using TCuePositionTypes = TSet<TCuePositionType>;
inline constexpr int kCuePositionTypeCount = 17;

// One position in seconds per cue position type; 0 means "not set".
struct TCuePositions {
    double Positions[kCuePositionTypeCount] = {};
    double& operator[](TCuePositionType iType) { return Positions[iType]; }
    double operator[](TCuePositionType iType) const { return Positions[iType]; }
};

enum TCuePositionCategory {
    cpcCueIn,
    cpcRamp,
    cpcHook,
    cpcLoop,
    cpcOutro,
    cpcStartNext,
    cpcFade,
    cpcCueOut,
    cpcMisc,
};
template <> const TEnumTypeInfo& EnumTypeInfo<TCuePositionCategory>();

enum TPlayerCommand {
    pcNone,
    pcStart,
    pcPause,
    pcStop,
    pcFadeOut,
    pcStartPause,
    pcPauseStop,
    pcPausePauseStop,
    pcStartPauseStop,
    pcStartStop,
    pcStartFadeOut,
    pcPFLOn,
    pcPFLOff,
    pcPFLOnOff,
    pcReset,
    pcClose,
};
template <> const TEnumTypeInfo& EnumTypeInfo<TPlayerCommand>();

enum TCartwallItemCommand {
    cicClick,
    cicStart,
    cicPause,
    cicStop,
    cicFadeOut,
    cicStartPause,
    cicPauseStop,
    cicStartPauseStop,
    cicStartStop,
    cicStartFadeOut,
    cicReset,
    cicClose,
    cicSelect,
    cicDeselect,
    cicSelectDeselect,
};
template <> const TEnumTypeInfo& EnumTypeInfo<TCartwallItemCommand>();

// A set of the numbers 0 to 255 (regions, hours, days).
using TSetOfByte = std::bitset<256>;

TCuePositionCategory CuePositionTypeToCategory(TCuePositionType iType);
// The key in upper case (CUEIN, RAMP1, STARTNEXT), from which remote command texts are built.
QString CuePositionTypeToCommandKey(TCuePositionType iType);
TColor CuePositionCategoryToColor(TCuePositionCategory iCategory);

QString PlayerCommandToString(TPlayerCommand iCommand);
QString CartwallItemCommandToString(TCartwallItemCommand iCommand);

// Runs written first-last, items joined by ", " (for example 1-3, 5, 7-8).
QString SetOfByteToString(const TSetOfByte& iSet);
// Reads the text form; a bad piece empties what was read before it; the result is cut
// down to iAllowed. Never fails.
TSetOfByte StringToSetOfByte(const QString& iText, const TSetOfByte& iAllowed);
// The smallest member at least iStart, or 0 when there is none; "Set is empty" for an
// empty set.
int SetOfByteNextFrom(const TSetOfByte& iSet, int iStart);
int SetOfByteMin(const TSetOfByte& iSet);
int SetOfByteMax(const TSetOfByte& iSet);
int SetOfByteCount(const TSetOfByte& iSet);

// One delimited line; with a quote character other than the null character each item is
// quoted with inner quotes doubled.
QString StringsToDelimitedText(const QStringList& iItems, QChar iDelimiter, QChar iQuote);

// Searches the pattern in the text; on a match oGroups holds the whole match, then each
// group up to the highest-numbered group that took part (groups before it that did not
// take part are empty texts).
bool RegexMatchGroups(const QString& iText, const QString& iPattern, QStringList& oGroups);
bool RegexMatchGroupsWithOptions(const QString& iText, const QString& iPattern,
    QRegularExpression::PatternOptions iOptions, QStringList& oGroups);
