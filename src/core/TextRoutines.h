#pragma once

// Small stateless routines that fix how the system writes and reads small values in
// files, configuration and requests: booleans, numbers independent of the locale,
// URL and Base64 encodings, the stored form of passwords, colours, GUIDs, level
// conversions, the region mapping and the weekday-hour filter. These forms are part
// of the file formats; change none of them lightly.

#include "core/Interface.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string_view>

class IStrings;
class IPersistentArray;
class IPersistentObject;
class IPersistentStorage;
class ISXMLNode;
class TStringList;

// --- text and numbers ---------------------------------------------------------------

// Through the translation catalogue; an empty text stays empty.
QString TranslateText(const QString& iText);

// The one natural order of the system's names (file names, folder and list names): without
// regard to case, runs of digits compared as numbers ("x9" before "x10", "news007" equal to
// "news7"). <0, 0, >0.
int CompareFilenamesNaturally(QStringView iA, QStringView iB);
inline int CompareFilenamesNaturally(const QString& iA, const QString& iB)
{
    return CompareFilenamesNaturally(QStringView(iA), QStringView(iB));
}
QString OnOffToStr(bool iValue);
QString TrueFalseToStr(bool iValue);
// "on", "true", "1" and "off", "false", "0" (letter case ignored); else iDefault.
bool StrToBoolDef(const QString& iText, bool iDefault);
int BoolToInt(bool iValue);

// Decimal numbers with "." or "," as separator on every machine; no thousands
// separators. StrToFloatDot raises EConvertError for a text that is no number.
double StrToFloatDot(const QString& iText);
double StrToFloatDotDef(const QString& iText, double iDefault);
long double StrToFloatDotDefExt(const QString& iText, long double iDefault);
// The common form of stored numbers, [-]digits[.digits] in ASCII, read without a text
// made for it; false for any other form (which StrToFloatDot may still read).
bool TryPlainDecimal(std::string_view iText, double& oValue);
float StrToSingleDot(const QString& iText);
// Fixed notation with iDecimals decimals and ".".
QString FloatToStrDot(int iDecimals, double iValue);
QString SingleToStrDot(int iDecimals, float iValue);
// "%.3f" with ".": the file form of times in seconds.
QString FloatToStr3Dot(double iValue);
// iA when iA and iB are equal after rounding both to 10^iDigit (-2: hundredths).
double KeepIfRoundedEqual(int iDigit, double iA, double iB);
QString IntToStrZeroPad(int iWidth, std::int64_t iValue);
QString IntToStrOrEmpty(std::int64_t iValue, std::int64_t iNullValue);
// 16 upper-case hexadecimal digits.
QString ObjectIDToHex(std::int64_t iValue);
void AssignIStringsToStrings(const Ref<IStrings>& iSource, TStringList& oTarget);
int AtomicIncrement(std::atomic<int>& ioValue);
int AtomicDecrement(std::atomic<int>& ioValue);

// --- encodings ----------------------------------------------------------------------

// Blank, # % & * + / < > [ ] and every byte outside 33 to 126 as "%XX"; the other bytes
// (letters, digits, ? = & the like) stay: " /?" gives "%20%2F?".
QString URLEncodeBytes(const QByteArray& iBytes);
QString URLEncodeAnsi(const QString& iText);
QString URLEncodeUTF8(const QString& iText);
// Form encoding: UTF-8; letters, digits and ! ' ( ) * - . _ ~ stay, a blank is "+".
QByteArray URLEncodeForm(const QString& iText);
// The same rule over bytes of any code page.
QByteArray URLEncodeFormBytes(const QByteArray& iBytes);
QString AnsiStringToHexDump(const QByteArray& iText);
// Two upper-case hexadecimal digits per byte, separated by one blank.
QString BytesToHexDump(const QByteArray& iBytes);
// MIME alphabet, "=" padding, no line breaks.
QString BytesToBase64(const QByteArray& iBytes);
// Empty when the text is no Base64.
QByteArray Base64ToBytes(const QString& iText);
bool TryBase64ToBytes(const QString& iText, QByteArray& oBytes);

// The stored form of passwords: "base64:" and the Base64 of one byte per character
// for texts within Latin-1; "base64u8:" and the Base64 of the UTF-8 bytes for others.
QString EncodePassword(const QString& iPassword);
// Decodes both forms; any other text (an older stored form) passes unchanged.
QString DecodePassword(const QString& iText);
// MD5 of the UTF-8 bytes as 32 lower-case hexadecimal digits.
QString MD5HexLower(const QString& iText);
QByteArray AnsiStringToBytes(const QByteArray& iText);
QByteArray AnsiStringToIdBytes(const QByteArray& iText);
QByteArray BytesToAnsiString(const QByteArray& iBytes);
// The bytes of the resource ":/<type>/<name>"; empty when there is none.
QByteArray LoadResourceAsAnsiString(const QString& iName, const QString& iType);

// --- colours, identifiers and levels ------------------------------------------------

// A colour word: red in the lowest byte, then green, then blue. System colours have
// the top byte 0xFF and the colour index in the lowest byte.
using TColor = std::int32_t;
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor RGBColor(int iRed, int iGreen, int iBlue)
{
    return static_cast<TColor>((iRed & 0xFF) | ((iGreen & 0xFF) << 8) | ((iBlue & 0xFF) << 16));
}

// "#RRGGBB", or "#RGB" with each digit doubled (#F80 is FF 88 00).
bool TryParseHTMLColor(const QString& iText, TColor& oColor);
// Empty: the default; "#" forms; a decimal or "$"/"0x" hexadecimal number; else the
// default.
TColor StrToColorDef(const QString& iText, TColor iDefault);
// Empty for clNone; else "#RRGGBB" upper case, system colours resolved first.
QString ColorToHTML(TColor iColor);
// Resolves system colours to plain ones; the GUI layer may install the desktop's.
using TSystemColorResolver = std::function<TColor(TColor)>;
void SetSystemColorResolver(TSystemColorResolver iResolver);
TColor ResolveSystemColor(TColor iColor);

QString CreateGUIDString();
bool SameGUID(const TGUID& iA, const TGUID& iB);

// 0 for -999 dB and below; -999 dB for a factor of 0.
float DBToFactor(float iDB);
float FactorToDB(float iFactor);
// The meter scale (position 0 .. 1); a headroom above 0 moves the top to +headroom dB.
double MeterPositionToDB(double iHeadroom, double iPosition);
double DBToMeterPosition(double iHeadroom, double iDB);

inline constexpr int MAX_REGION = 255;
using TRegionMappingArray = std::array<std::uint8_t, MAX_REGION + 1>;
TRegionMappingArray StrToRegionMapping(const QString& iText);

// Days 1 .. 7 are indexes 0 .. 6.
using THourFilter = std::array<bool, 24>;
using TWeekdayHourFilter = std::array<THourFilter, 7>;
QString WeekdayHourFilterToStr(const TWeekdayHourFilter& iFilter, bool iDefault);
TWeekdayHourFilter StrToWeekdayHourFilter(const QString& iText, bool iDefault);

// --- regular expressions and value trees --------------------------------------------

// The groups of the first match, whole match first, then each group up to the
// highest one that took part (groups before it that did not are empty).
bool RegexMatchToStrings(const QString& iPattern, const QString& iText, Ref<IStrings>& oGroups);
bool RegexMatches(const QString& iPattern, const QString& iText);
// The pieces of the text between the matches.
Ref<IStrings> SplitRegex(const QString& iPattern, const QString& iText);
// The text as a JSON array; a new empty array for anything else. Never raises.
Ref<IPersistentArray> JSONToPersistentArray(const QString& iText);
// An Apple property-list node as a value.
Ref<IPersistentStorage> PlistNodeToPersistent(const Ref<ISXMLNode>& iNode);
Ref<IStrings> PersistentObjectNames(const Ref<IPersistentObject>& iObject);
