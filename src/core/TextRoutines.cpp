#include "core/TextRoutines.h"

#include "core/CoreErrors.h"
#include "core/PersistentStorageIntf.h"
#include "core/SimpleXMLIntf.h"
#include "core/StringList.h"
#include "core/StringsAdapter.h"
#include "core/TextEncoding.h"
#include "core/Translate.h"

#include <QCryptographicHash>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <mutex>

// --- text and numbers ---------------------------------------------------------------

QString TranslateText(const QString& iText)
{
    return iText.isEmpty() ? QString() : _(iText);
}

QString OnOffToStr(bool iValue)
{
    return iValue ? QStringLiteral("on") : QStringLiteral("off");
}

QString TrueFalseToStr(bool iValue)
{
    return iValue ? QStringLiteral("true") : QStringLiteral("false");
}

bool StrToBoolDef(const QString& iText, bool iDefault)
{
    QString t = iText.toLower();
    if (t == u"on" || t == u"true" || t == u"1")
        return true;
    if (t == u"off" || t == u"false" || t == u"0")
        return false;
    return iDefault;
}

int BoolToInt(bool iValue)
{
    return iValue ? 1 : 0;
}

namespace {

// A character of a QString or of an ASCII text, for the plain decimal reader.
char16_t PlainDecimalChar(const QString& iText, qsizetype iIndex)
{
    return iText[iIndex].unicode();
}

char16_t PlainDecimalChar(std::string_view iText, qsizetype iIndex)
{
    return static_cast<unsigned char>(iText[static_cast<std::size_t>(iIndex)]);
}

// The common form of stored numbers, [-]digits[.digits], read without the locale's reader:
// both give the nearest double.
template <class TChars> bool ParsePlainDecimalOf(const TChars& iText, double& oValue)
{
    constexpr qsizetype kMaxLength = 32;
    const qsizetype length = static_cast<qsizetype>(iText.size());
    if (length == 0 || length > kMaxLength)
        return false;
    char text[kMaxLength];
    bool digits = false;
    bool point = false;
    // The digits as a whole number and how many stand after the point.
    std::uint64_t mantissa = 0;
    int digitCount = 0;
    int decimals = 0;
    for (qsizetype i = 0; i < length; ++i) {
        const char16_t c = PlainDecimalChar(iText, i);
        if (c >= u'0' && c <= u'9') {
            digits = true;
            mantissa = mantissa * 10 + (c - u'0');
            ++digitCount;
            decimals += point ? 1 : 0;
        } else if (c == u'-' && i == 0)
            ;
        else if (c == u'.' && digits && !point && i + 1 < length)
            point = true;
        else
            return false;
        text[i] = static_cast<char>(c);
    }
    if (!digits || text[length - 1] == '.')
        return false;
    // Up to 15 digits the whole number and the power of ten are exact doubles, and their
    // quotient, rounded once, is the nearest double to the text: what the reader gives.
    constexpr double kPowersOfTen[]
        = { 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15 };
    if (digitCount <= 15) {
        const double value = static_cast<double>(mantissa) / kPowersOfTen[decimals];
        oValue = text[0] == '-' ? -value : value;
        return true;
    }
    const auto [end, error] = std::from_chars(text, text + length, oValue);
    return error == std::errc() && end == text + length;
}

// Both separators read as the decimal point; thousands separators are never taken,
// so a text with both, or with two separators, is no number.
bool ParseDotOrComma(const QString& iText, double& oValue)
{
    if (iText.isEmpty())
        return false; // the common missing value, without the reader's set-up
    // A stored number is mostly plain already: read it before trimming or replacing.
    if (ParsePlainDecimalOf(iText, oValue))
        return true;
    QString t = iText.trimmed();
    t.replace(u',', u'.');
    if (ParsePlainDecimalOf(t, oValue))
        return true;
    bool ok = false;
    // Made once per thread: the reader's options would cost a copy of the locale each call.
    static thread_local const QLocale kReader = [] {
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::RejectGroupSeparator);
        return c;
    }();
    oValue = kReader.toDouble(t, &ok);
    return ok && !t.isEmpty();
}

} // namespace

bool TryPlainDecimal(std::string_view iText, double& oValue)
{
    return ParsePlainDecimalOf(iText, oValue);
}

double StrToFloatDot(const QString& iText)
{
    double v;
    if (!ParseDotOrComma(iText, v))
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(iText));
    return v;
}

double StrToFloatDotDef(const QString& iText, double iDefault)
{
    double v;
    return ParseDotOrComma(iText, v) ? v : iDefault;
}

long double StrToFloatDotDefExt(const QString& iText, long double iDefault)
{
    double v;
    return ParseDotOrComma(iText, v) ? static_cast<long double>(v) : iDefault;
}

float StrToSingleDot(const QString& iText)
{
    return static_cast<float>(StrToFloatDot(iText));
}

QString FloatToStrDot(int iDecimals, double iValue)
{
    return QString::number(iValue, 'f', std::max(0, iDecimals));
}

QString SingleToStrDot(int iDecimals, float iValue)
{
    return FloatToStrDot(iDecimals, static_cast<double>(iValue));
}

QString FloatToStr3Dot(double iValue)
{
    // The thousandths of a value of a sane size are its product by 1000 rounded, unless
    // that product lies near a half: its error (a quarter of a thousandth at most below
    // 1e9) cannot then move it across one. Those, and a negative value that rounds to
    // zero, are left to Qt, whose text this gives.
    if (std::abs(iValue) < 1e9) {
        const double scaled = iValue * 1000;
        const double rounded = std::nearbyint(scaled);
        if (std::abs(std::abs(scaled - rounded) - 0.5) > 1e-3 && (rounded != 0 || iValue > 0)) {
            const auto thousandths = static_cast<std::int64_t>(std::abs(rounded));
            char text[32];
            char* end = text + sizeof(text);
            char* p = end;
            std::int64_t rest = thousandths;
            for (int i = 0; i < 3; ++i, rest /= 10)
                *--p = static_cast<char>('0' + rest % 10);
            *--p = '.';
            do {
                *--p = static_cast<char>('0' + rest % 10);
                rest /= 10;
            } while (rest > 0);
            if (rounded < 0)
                *--p = '-';
            return QString::fromLatin1(p, end - p);
        }
    }
    return QString::number(iValue, 'f', 3);
}

double KeepIfRoundedEqual(int iDigit, double iA, double iB)
{
    // Halves to the even neighbour, as the stored values were rounded.
    const double factor = std::pow(10.0, iDigit);
    auto rounded = [factor](double v) { return std::nearbyint(v / factor) * factor; };
    return rounded(iA) == rounded(iB) ? iA : iB;
}

QString IntToStrZeroPad(int iWidth, std::int64_t iValue)
{
    QString s = QString::number(iValue);
    if (s.size() < iWidth)
        s.prepend(QString(iWidth - s.size(), u'0'));
    return s;
}

QString IntToStrOrEmpty(std::int64_t iValue, std::int64_t iNullValue)
{
    return iValue == iNullValue ? QString() : QString::number(iValue);
}

QString ObjectIDToHex(std::int64_t iValue)
{
    return QStringLiteral("%1").arg(static_cast<quint64>(iValue), 16, 16, QChar(u'0')).toUpper();
}

void AssignIStringsToStrings(const Ref<IStrings>& iSource, TStringList& oTarget)
{
    oTarget.BeginUpdate();
    oTarget.Clear();
    if (iSource) {
        iSource->BeginRead();
        for (int i = 0; i < iSource->GetCount(); ++i)
            oTarget.Add(iSource->GetItem(i), iSource->GetData(i));
        iSource->EndRead();
    }
    oTarget.EndUpdate();
}

int AtomicIncrement(std::atomic<int>& ioValue)
{
    return ioValue.fetch_add(1) + 1;
}

int AtomicDecrement(std::atomic<int>& ioValue)
{
    return ioValue.fetch_sub(1) - 1;
}

// --- encodings ----------------------------------------------------------------------

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Blank, # % & * + / < > [ ] and the bytes outside 33 to 126. The bytes 127 and 128 are
// escaped too: a raw DEL is no valid URL character, and a raw 128 would leave this text as
// U+0080 and reach the server as the two bytes of its UTF-8 form.
bool IsEscaped(unsigned char c)
{
    if (c < 33 || c > 126)
        return true;
    switch (c) {
    case '#':
    case '%':
    case '&':
    case '*':
    case '+':
    case '/':
    case '<':
    case '>':
    case '[':
    case ']':
        return true;
    default:
        return false;
    }
}

} // namespace

QString URLEncodeBytes(const QByteArray& iBytes)
{
    QString out;
    out.reserve(iBytes.size() * 3);
    for (char ch : iBytes) {
        auto c = static_cast<unsigned char>(ch);
        if (!IsEscaped(c)) {
            out += QChar(c);
        } else {
            out += u'%';
            out += QChar(kHexDigits[c >> 4]);
            out += QChar(kHexDigits[c & 15]);
        }
    }
    return out;
}

QString URLEncodeAnsi(const QString& iText)
{
    return URLEncodeBytes(StringToAnsi(iText));
}

QString URLEncodeUTF8(const QString& iText)
{
    return URLEncodeBytes(iText.toUtf8());
}

QByteArray URLEncodeForm(const QString& iText)
{
    return URLEncodeFormBytes(iText.toUtf8());
}

QByteArray URLEncodeFormBytes(const QByteArray& iBytes)
{
    QByteArray out;
    for (char ch : iBytes) {
        auto c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')
            || QByteArrayView("!'()*-._~").contains(static_cast<char>(c))) {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHexDigits[c >> 4];
            out += kHexDigits[c & 15];
        }
    }
    return out;
}

QString AnsiStringToHexDump(const QByteArray& iText)
{
    return BytesToHexDump(iText);
}

QString BytesToHexDump(const QByteArray& iBytes)
{
    return QString::fromLatin1(iBytes.toHex(' ').toUpper());
}

QString BytesToBase64(const QByteArray& iBytes)
{
    return QString::fromLatin1(iBytes.toBase64());
}

bool TryBase64ToBytes(const QString& iText, QByteArray& oBytes)
{
    QByteArray::FromBase64Result r = QByteArray::fromBase64Encoding(
        iText.toLatin1(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    // Characters outside Latin-1 are no Base64 either.
    bool latin1
        = std::all_of(iText.begin(), iText.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (!r || !latin1) {
        oBytes.clear();
        return false;
    }
    oBytes = *r;
    return true;
}

QByteArray Base64ToBytes(const QString& iText)
{
    QByteArray bytes;
    TryBase64ToBytes(iText, bytes);
    return bytes;
}

namespace {
const QString kPasswordTag = QStringLiteral("base64:");
const QString kPasswordTagUtf8 = QStringLiteral("base64u8:");
} // namespace

QString EncodePassword(const QString& iPassword)
{
    bool latin1 = std::all_of(
        iPassword.begin(), iPassword.end(), [](QChar c) { return c.unicode() < 256; });
    if (latin1)
        return kPasswordTag + BytesToBase64(iPassword.toLatin1());
    // The one-byte form would turn these characters into "?".
    return kPasswordTagUtf8 + BytesToBase64(iPassword.toUtf8());
}

QString DecodePassword(const QString& iText)
{
    if (iText.startsWith(kPasswordTag))
        return QString::fromLatin1(Base64ToBytes(iText.mid(kPasswordTag.size())));
    if (iText.startsWith(kPasswordTagUtf8))
        return QString::fromUtf8(Base64ToBytes(iText.mid(kPasswordTagUtf8.size())));
    return iText;
}

QString MD5HexLower(const QString& iText)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(iText.toUtf8(), QCryptographicHash::Md5).toHex());
}

QByteArray AnsiStringToBytes(const QByteArray& iText)
{
    return iText;
}

QByteArray AnsiStringToIdBytes(const QByteArray& iText)
{
    return iText;
}

QByteArray BytesToAnsiString(const QByteArray& iBytes)
{
    return iBytes;
}

QByteArray LoadResourceAsAnsiString(const QString& iName, const QString& iType)
{
    QFile file(QStringLiteral(":/%1/%2").arg(iType, iName));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// --- colours ------------------------------------------------------------------------

bool TryParseHTMLColor(const QString& iText, TColor& oColor)
{
    static const QRegularExpression six(
        QStringLiteral("^\\#([0-9a-fA-F]{2})([0-9a-fA-F]{2})([0-9a-fA-F]{2})$"));
    static const QRegularExpression three(
        QStringLiteral("^\\#([0-9a-fA-F])([0-9a-fA-F])([0-9a-fA-F])$"));
    QRegularExpressionMatch m = six.match(iText);
    if (m.hasMatch()) {
        oColor = RGBColor(m.captured(1).toInt(nullptr, 16), m.captured(2).toInt(nullptr, 16),
            m.captured(3).toInt(nullptr, 16));
        return true;
    }
    m = three.match(iText);
    if (m.hasMatch()) {
        // Each digit stands for itself twice: F is FF, 8 is 88.
        oColor = RGBColor(m.captured(1).toInt(nullptr, 16) * 17,
            m.captured(2).toInt(nullptr, 16) * 17, m.captured(3).toInt(nullptr, 16) * 17);
        return true;
    }
    return false;
}

TColor StrToColorDef(const QString& iText, TColor iDefault)
{
    QString t = iText.trimmed();
    if (t.isEmpty())
        return iDefault;
    if (t.startsWith(u'#')) {
        TColor c;
        return TryParseHTMLColor(t, c) ? c : iDefault;
    }
    bool negative = false;
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        negative = t.startsWith(u'-');
        t.remove(0, 1);
    }
    bool ok = false;
    qint64 v = 0;
    if (t.startsWith(u'$'))
        v = t.mid(1).toLongLong(&ok, 16);
    else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = t.mid(2).toLongLong(&ok, 16);
    else if (!t.isEmpty() && t[0].isDigit())
        v = t.toLongLong(&ok, 10);
    if (negative)
        v = -v;
    if (!ok || v < INT32_MIN || v > UINT32_MAX)
        return iDefault;
    return static_cast<TColor>(static_cast<std::uint32_t>(v));
}

namespace {

// The usual desktop defaults of the system colours, by index, as RGB.
constexpr std::uint32_t kSystemColors[] = {
    0xC8C8C8,
    0x000000,
    0x99B4D1,
    0xBFCDDB,
    0xF0F0F0,
    0xFFFFFF,
    0x646464,
    0x000000,
    0x000000,
    0x000000,
    0xB4B4B4,
    0xF4F7FC,
    0xABABAB,
    0x0078D7,
    0xFFFFFF,
    0xF0F0F0,
    0xA0A0A0,
    0x6D6D6D,
    0x000000,
    0x000000,
    0xFFFFFF,
    0x696969,
    0xE3E3E3,
    0x000000,
    0xFFFFE1,
    0x000000,
    0x0066CC,
    0xB9D1EA,
    0xD7E4F2,
    0x3399FF,
    0xF0F0F0,
};

std::mutex gResolverMutex;
TSystemColorResolver gResolver;

} // namespace

void SetSystemColorResolver(TSystemColorResolver iResolver)
{
    std::lock_guard lock(gResolverMutex);
    gResolver = std::move(iResolver);
}

TColor ResolveSystemColor(TColor iColor)
{
    if ((static_cast<std::uint32_t>(iColor) & 0xFF000000u) != 0xFF000000u)
        return iColor;
    {
        std::lock_guard lock(gResolverMutex);
        if (gResolver)
            return gResolver(iColor);
    }
    std::uint32_t index = static_cast<std::uint32_t>(iColor) & 0xFF;
    std::uint32_t rgb = index < std::size(kSystemColors) ? kSystemColors[index] : 0;
    return RGBColor(static_cast<int>(rgb >> 16), static_cast<int>((rgb >> 8) & 0xFF),
        static_cast<int>(rgb & 0xFF));
}

QString ColorToHTML(TColor iColor)
{
    if (iColor == clNone)
        return QString();
    auto c = static_cast<std::uint32_t>(ResolveSystemColor(iColor));
    return QStringLiteral("#%1%2%3")
        .arg(c & 0xFF, 2, 16, QChar(u'0'))
        .arg((c >> 8) & 0xFF, 2, 16, QChar(u'0'))
        .arg((c >> 16) & 0xFF, 2, 16, QChar(u'0'))
        .toUpper();
}

QString CreateGUIDString()
{
    return TGUID::Create().ToString();
}

bool SameGUID(const TGUID& iA, const TGUID& iB)
{
    return iA.ToString() == iB.ToString();
}

// --- levels -------------------------------------------------------------------------

float DBToFactor(float iDB)
{
    if (iDB <= -999.0f)
        return 0.0f;
    return std::pow(10.0f, iDB / 20.0f);
}

float FactorToDB(float iFactor)
{
    if (iFactor == 0.0f)
        return -999.0f;
    return 20.0f * std::log10(iFactor);
}

namespace {

struct TMeterPoint {
    double fPosition;
    double fDB;
};
constexpr TMeterPoint kMeterScale[] = {
    { 0.0, -200.0 },
    { 0.03, -60.0 },
    { 0.15, -40.0 },
    { 0.3, -30.0 },
    { 0.5, -20.0 },
    { 1.0, 0.0 },
};
constexpr int kMeterPoints = static_cast<int>(std::size(kMeterScale));

double HeadroomFactor(double iHeadroom)
{
    return (iHeadroom + 20.0) * 0.5 / 20.0 + 0.5;
}

} // namespace

double DBToMeterPosition(double iHeadroom, double iDB)
{
    if (iDB <= kMeterScale[0].fDB)
        return 0.0;
    int k = 1;
    while (k < kMeterPoints - 1 && iDB > kMeterScale[k].fDB)
        ++k;
    const TMeterPoint& lo = kMeterScale[k - 1];
    const TMeterPoint& hi = kMeterScale[k];
    double position
        = lo.fPosition + (iDB - lo.fDB) * (hi.fPosition - lo.fPosition) / (hi.fDB - lo.fDB);
    if (iHeadroom > 0)
        position /= HeadroomFactor(iHeadroom);
    return position;
}

double MeterPositionToDB(double iHeadroom, double iPosition)
{
    double position = iHeadroom > 0 ? iPosition * HeadroomFactor(iHeadroom) : iPosition;
    if (position <= 0.0)
        return kMeterScale[0].fDB;
    int k = kMeterPoints - 1;
    while (k > 1 && position < kMeterScale[k - 1].fPosition)
        --k;
    const TMeterPoint& lo = kMeterScale[k - 1];
    const TMeterPoint& hi = kMeterScale[k];
    return lo.fDB + (position - lo.fPosition) * (hi.fDB - lo.fDB) / (hi.fPosition - lo.fPosition);
}

// --- region mapping and hour filter -------------------------------------------------

TRegionMappingArray StrToRegionMapping(const QString& iText)
{
    TRegionMappingArray result {};
    if (iText.isEmpty()) {
        for (int i = 0; i <= MAX_REGION; ++i)
            result[static_cast<size_t>(i)] = static_cast<std::uint8_t>(i);
        return result;
    }
    auto held = [](qint64 v) { return static_cast<std::uint8_t>(std::clamp<qint64>(v, 0, 255)); };
    bool whole = false;
    qint64 n = iText.trimmed().toLongLong(&whole);
    if (whole) {
        result[0] = held(n);
        return result;
    }
    static const QRegularExpression separator(QStringLiteral("\\s*,\\s*"));
    QStringList pieces = iText.split(separator);
    for (qsizetype k = 0; k < pieces.size() && k < MAX_REGION; ++k) {
        bool ok = false;
        qint64 v = pieces[k].trimmed().toLongLong(&ok);
        result[static_cast<size_t>(k + 1)] = ok ? held(v) : 0;
    }
    return result;
}

QString WeekdayHourFilterToStr(const TWeekdayHourFilter& iFilter, bool iDefault)
{
    QString out;
    out.reserve(168);
    bool allDefault = true;
    for (const THourFilter& day : iFilter)
        for (bool cell : day) {
            out += cell ? u'1' : u'0';
            allDefault = allDefault && cell == iDefault;
        }
    return allDefault ? QString() : out;
}

TWeekdayHourFilter StrToWeekdayHourFilter(const QString& iText, bool iDefault)
{
    TWeekdayHourFilter result;
    for (THourFilter& day : result)
        day.fill(iDefault);
    for (qsizetype i = 0; i < iText.size() && i < 168; ++i)
        result[static_cast<size_t>(i / 24)][static_cast<size_t>(i % 24)] = iText[i] == u'1';
    return result;
}

// --- regular expressions and value trees --------------------------------------------

bool RegexMatchToStrings(const QString& iPattern, const QString& iText, Ref<IStrings>& oGroups)
{
    oGroups = CreateStrings();
    QRegularExpressionMatch m = QRegularExpression(iPattern).match(iText);
    if (!m.hasMatch())
        return false;
    QStringList groups;
    for (int i = 0; i <= m.lastCapturedIndex(); ++i)
        groups.append(m.captured(i));
    oGroups->AddStringArray(groups);
    return true;
}

bool RegexMatches(const QString& iPattern, const QString& iText)
{
    return QRegularExpression(iPattern).match(iText).hasMatch();
}

Ref<IStrings> SplitRegex(const QString& iPattern, const QString& iText)
{
    Ref<IStrings> result = CreateStrings();
    result->AddStringArray(iText.split(QRegularExpression(iPattern)));
    return result;
}

Ref<IPersistentArray> JSONToPersistentArray(const QString& iText)
{
    if (!iText.isEmpty()) {
        try {
            Ref<IPersistentStorage> v = JSONToPersistentStorage(iText);
            if (v->GetType() == ptArray)
                return v->AsArray();
        } catch (const Exception&) {
        }
    }
    return CreatePersistentArray();
}

namespace {

// Containers nest no deeper than the JSON reader lets them: a deeper file is refused
// before the walk runs out of stack.
constexpr int kMaxPlistDepth = 512;

Ref<IPersistentStorage> PlistNodeToPersistent(const Ref<ISXMLNode>& iNode, int iDepth)
{
    const QString name = iNode->GetNodeName();
    if (name == u"string" || name == u"date" || name == u"data")
        return CreatePersistentString(iNode->GetNodeText());
    if (name == u"integer" || name == u"real") {
        bool ok = false;
        double v = QLocale::c().toDouble(iNode->GetNodeText().trimmed(), &ok);
        return CreatePersistentNumber(ok ? v : 0.0);
    }
    if (name == u"true" || name == u"false")
        return CreatePersistentBoolean(name == u"true");
    // Containers: their element children (white space between them is no node).
    if (iDepth >= kMaxPlistDepth)
        throw Exception(QStringLiteral("Property list nested deeper than %1").arg(kMaxPlistDepth));
    std::vector<Ref<ISXMLNode>> children;
    Ref<ISXMLNodeList> list = iNode->GetChildNodes();
    for (int i = 0; i < list->GetCount(); ++i) {
        Ref<ISXMLNode> child = list->GetItem(i);
        if (!child->GetNodeName().startsWith(u'#'))
            children.push_back(child);
    }
    if (name == u"array") {
        Ref<IPersistentArray> array = CreatePersistentArray();
        for (const Ref<ISXMLNode>& child : children)
            array->Add(PlistNodeToPersistent(child, iDepth + 1));
        return array;
    }
    if (name == u"dict") {
        Ref<IPersistentObject> object = CreatePersistentObject();
        for (size_t i = 0; i < children.size(); i += 2) {
            const Ref<ISXMLNode>& key = children[i];
            if (key->GetNodeName() != u"key")
                throw Exception(
                    QStringLiteral("Invalid node name in dict: %1").arg(key->GetNodeName()));
            if (i + 1 >= children.size())
                break; // a trailing key without a value
            object->Add(key->GetNodeText(), PlistNodeToPersistent(children[i + 1], iDepth + 1));
        }
        return object;
    }
    throw Exception(QStringLiteral("Invalid node name: %1").arg(name));
}

} // namespace

Ref<IPersistentStorage> PlistNodeToPersistent(const Ref<ISXMLNode>& iNode)
{
    return PlistNodeToPersistent(iNode, 0);
}

Ref<IStrings> PersistentObjectNames(const Ref<IPersistentObject>& iObject)
{
    Ref<IStrings> result = CreateStrings();
    if (iObject) {
        QStringList names;
        iObject->GetNames(names);
        result->AddStringArray(names);
    }
    return result;
}

int CompareFilenamesNaturally(QStringView iA, QStringView iB)
{
    const qsizetype lengthA = iA.size();
    const qsizetype lengthB = iB.size();
    qsizetype a = 0, b = 0;
    while (a < lengthA && b < lengthB) {
        const QChar ca = iA[a];
        const QChar cb = iB[b];
        if (ca.isDigit() && cb.isDigit()) {
            // Runs of digits compare as numbers: without leading zeros, the longer is the
            // larger, else the first differing digit decides.
            qsizetype endA = a, endB = b;
            while (endA < lengthA && iA[endA].isDigit())
                ++endA;
            while (endB < lengthB && iB[endB].isDigit())
                ++endB;
            qsizetype startA = a, startB = b;
            while (startA < endA - 1 && iA[startA] == u'0')
                ++startA;
            while (startB < endB - 1 && iB[startB] == u'0')
                ++startB;
            const qsizetype digitsA = endA - startA;
            const qsizetype digitsB = endB - startB;
            if (digitsA != digitsB)
                return digitsA < digitsB ? -1 : 1;
            for (qsizetype i = 0; i < digitsA; ++i)
                if (iA[startA + i] != iB[startB + i])
                    return iA[startA + i] < iB[startB + i] ? -1 : 1;
            a = endA;
            b = endB;
            continue;
        }
        const QChar fa = ca.toCaseFolded();
        const QChar fb = cb.toCaseFolded();
        if (fa != fb)
            return fa < fb ? -1 : 1;
        ++a;
        ++b;
    }
    if (a < lengthA)
        return 1;
    if (b < lengthB)
        return -1;
    return 0;
}
