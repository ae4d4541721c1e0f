#include "core/JSONTextWriter.h"

#include "core/PersistentArrayText.h"
#include "core/PersistentStorage.h"
#include "core/Exception.h"

#include <QFile>
#include <QSaveFile>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

// --- numbers ------------------------------------------------------------------------

namespace {

// The digits of a scientific text before its exponent.
int SignificantDigits(const char* iText, const char* iEnd)
{
    int count = 0;
    for (; iText < iEnd && *iText != 'e'; ++iText)
        count += *iText >= '0' && *iText <= '9';
    return count;
}

} // namespace

int FormatJSONNumber(double iValue, char* oBuffer)
{
    if (!std::isfinite(iValue)) {
        std::memcpy(oBuffer, "null", 4);
        return 4;
    }
    if (iValue == 0) { // both signs of zero
        *oBuffer = '0';
        return 1;
    }
    char* out = oBuffer;
    // Whole numbers below 1E15 are their own text.
    if (std::fabs(iValue) < 1e15 && std::trunc(iValue) == iValue)
        return static_cast<int>(
            std::to_chars(out, out + 32, static_cast<std::int64_t>(iValue)).ptr - oBuffer);
    char digits[24];
    int nd = 0;
    int exp = 0;
    if (iValue < 0)
        *out++ = '-';
    const double magnitude = std::fabs(iValue);
    // A value with up to four decimals: when the value times 10^k comes out whole (N), the
    // value lies within a rounding step of N/10^k, far less than half a step of 15 digits,
    // so N's digits are the value's.
    static constexpr double kScales[] = { 10, 100, 1000, 10000 };
    for (int k = 0; k < 4 && nd == 0; ++k) {
        const double scaled = magnitude * kScales[k];
        if (scaled < 1e15 && std::trunc(scaled) == scaled) {
            nd = static_cast<int>(
                std::to_chars(digits, digits + sizeof digits, static_cast<std::int64_t>(scaled)).ptr
                - digits);
            exp = nd - 2 - k;
        }
    }
    if (nd == 0) {
        // The shortest text that reads back as the value, d.ddde[+-]x. When it has at most
        // 15 significant digits it is also the value rounded to 15 digits (the value lies
        // far closer to it than half a step of 15 digits, which does not hold for the
        // subnormal numbers); otherwise the slower rounding to 15 digits decides.
        char sci[40];
        auto res = std::to_chars(sci, sci + sizeof sci, magnitude, std::chars_format::scientific);
        if (res.ec != std::errc() || magnitude < std::numeric_limits<double>::min()
            || SignificantDigits(sci, res.ptr) > 15)
            res = std::to_chars(
                sci, sci + sizeof sci, magnitude, std::chars_format::scientific, 14);
        const char* p = sci;
        for (; p < res.ptr && *p != 'e'; ++p)
            if (*p != '.')
                digits[nd++] = *p;
        std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), res.ptr, exp);
    }
    while (nd > 1 && digits[nd - 1] == '0')
        --nd;
    if (nd == 1 && digits[0] == '0') {
        *out++ = '0';
        return static_cast<int>(out - oBuffer);
    }
    if (exp >= 15 || exp < -4) {
        *out++ = digits[0];
        if (nd > 1) {
            *out++ = '.';
            std::memcpy(out, digits + 1, static_cast<size_t>(nd - 1));
            out += nd - 1;
        }
        *out++ = 'E';
        out = std::to_chars(out, out + 8, exp).ptr;
    } else if (exp >= 0) {
        for (int i = 0; i <= exp; ++i)
            *out++ = i < nd ? digits[i] : '0';
        if (nd > exp + 1) {
            *out++ = '.';
            std::memcpy(out, digits + exp + 1, static_cast<size_t>(nd - exp - 1));
            out += nd - exp - 1;
        }
    } else {
        *out++ = '0';
        *out++ = '.';
        for (int i = 0; i < -exp - 1; ++i)
            *out++ = '0';
        std::memcpy(out, digits, static_cast<size_t>(nd));
        out += nd;
    }
    return static_cast<int>(out - oBuffer);
}

QByteArray JSONNumberText(double iValue)
{
    char buffer[40];
    int n = FormatJSONNumber(iValue, buffer);
    return QByteArray(buffer, n);
}

// --- writer -------------------------------------------------------------------------

namespace {

// Per ASCII character: 0 when written as it is, else the letter after the backslash ('u'
// for \u00XX).
constexpr auto kEscapes = [] {
    std::array<char, 128> table {};
    for (int c = 0; c < 0x20; ++c)
        table[c] = 'u';
    table['"'] = '"';
    table['\\'] = '\\';
    table['/'] = '/';
    table['\b'] = 'b';
    table['\f'] = 'f';
    table['\n'] = 'n';
    table['\r'] = 'r';
    table['\t'] = 't';
    return table;
}();

#if defined(__SSE2__)
// Per unit of eight, all ones where it is not ASCII written as it is: below a space, from
// 0x80 up, quotation mark, backslash or solidus.
inline __m128i Special(__m128i iUnits)
{
    // Signed: the units from 0x8000 up count as below a space too.
    return _mm_or_si128(_mm_or_si128(_mm_cmplt_epi16(iUnits, _mm_set1_epi16(0x20)),
                            _mm_cmpgt_epi16(iUnits, _mm_set1_epi16(0x7F))),
        _mm_or_si128(_mm_cmpeq_epi16(iUnits, _mm_set1_epi16('"')),
            _mm_or_si128(_mm_cmpeq_epi16(iUnits, _mm_set1_epi16('\\')),
                _mm_cmpeq_epi16(iUnits, _mm_set1_epi16('/')))));
}
#endif

inline bool IsPlain(char16_t iUnit)
{
    return iUnit < 0x80 && !kEscapes[iUnit];
}

// Copies the text's units as bytes while they are plain ASCII (written as they are); how
// many it copied: all of them for a plain text, else at least those before the first one
// that is not plain. Short texts take a fixed number of loads, whatever their length.
qsizetype CopyPlainRun(const char16_t* iText, qsizetype iCount, char* oOut)
{
#if defined(__SSE2__)
    if (iCount >= 8) {
        qsizetype i = 0;
        for (; i + 8 <= iCount; i += 8) {
            const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(iText + i));
            if (_mm_movemask_epi8(Special(units)) != 0)
                return i;
            _mm_storel_epi64(reinterpret_cast<__m128i*>(oOut + i), _mm_packus_epi16(units, units));
        }
        if (i < iCount) {
            // The last eight, some of them copied already and written again as they are.
            const __m128i units
                = _mm_loadu_si128(reinterpret_cast<const __m128i*>(iText + iCount - 8));
            if (_mm_movemask_epi8(Special(units)) != 0)
                return i;
            _mm_storel_epi64(
                reinterpret_cast<__m128i*>(oOut + iCount - 8), _mm_packus_epi16(units, units));
        }
        return iCount;
    }
    if (iCount >= 4) {
        // The first four and the last four, overlapping.
        const __m128i first = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(iText));
        const __m128i last = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(iText + iCount - 4));
        if (((_mm_movemask_epi8(Special(first)) | _mm_movemask_epi8(Special(last))) & 0xFF) != 0)
            return 0;
        const int firstBytes = _mm_cvtsi128_si32(_mm_packus_epi16(first, first));
        const int lastBytes = _mm_cvtsi128_si32(_mm_packus_epi16(last, last));
        std::memcpy(oOut, &firstBytes, 4);
        std::memcpy(oOut + iCount - 4, &lastBytes, 4);
        return iCount;
    }
#endif
    for (qsizetype i = 0; i < iCount; ++i) {
        if (!IsPlain(iText[i]))
            return i;
        oOut[i] = static_cast<char>(iText[i]);
    }
    return iCount;
}

// The separator and line break before an entry of an indented text, with the indentation
// of the deepest entries written from it; deeper ones are indented by LineBreak.
constexpr int kBreakSpaces = 32;
// One space more than it is used for, so that a copy of fixed size from its first or
// second character fits.
constexpr auto kEntryBreak = [] {
    std::array<char, 3 + kBreakSpaces + 1> text {};
    text[0] = ',';
    text[1] = '\r';
    text[2] = '\n';
    for (std::size_t i = 3; i < text.size(); ++i)
        text[i] = ' ';
    return text;
}();

} // namespace

TJSONTextWriter::TJSONTextWriter(bool iIndent, QByteArray&& iBuffer)
    : fIndent(iIndent)
    , fOut(std::move(iBuffer))
{
    // A buffer someone else still reads is left to them.
    if (!fOut.isDetached() || fOut.capacity() == 0) {
        fOut = QByteArray();
        return;
    }
    fOut.resize(fOut.capacity());
    fData = fOut.data();
    fCapacity = fOut.size();
}

void TJSONTextWriter::Grow(qsizetype iCount)
{
    fOut.resize(std::max<qsizetype>(fSize + iCount, 2 * fOut.size() + 256));
    fData = fOut.data();
    fCapacity = fOut.size();
}

void TJSONTextWriter::WriteBoolean(bool iValue)
{
    if (iValue)
        Put("true", 4);
    else
        Put("false", 5);
}

void TJSONTextWriter::WriteNumber(double iValue)
{
    fSize += FormatJSONNumber(iValue, Room(40));
}

void TJSONTextWriter::WriteString(const QString& iValue)
{
    static const char kHex[] = "0123456789ABCDEF";
    const char16_t* p = reinterpret_cast<const char16_t*>(iValue.constData());
    const char16_t* end = p + iValue.size();
    // At most three bytes per UTF-16 unit, six for a \u00XX escape.
    char* out = Room(2 + 6 * iValue.size());
    *out++ = '"';
    // Most texts are plain throughout.
    const qsizetype plain = CopyPlainRun(p, end - p, out);
    p += plain;
    out += plain;
    while (p < end) {
#if defined(__SSE2__)
        // Eight units at a time while all of them are ASCII that is written as it is: at
        // least a space, below 0x80 and none of quotation mark, backslash and solidus.
        while (end - p >= 8) {
            const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            if (_mm_movemask_epi8(Special(units)) != 0)
                break;
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(units, units));
            out += 8;
            p += 8;
        }
        if (p == end)
            break;
#endif
        char16_t c = *p++;
        if (c < 0x80) {
            const char escape = kEscapes[c];
            if (!escape) {
                *out++ = static_cast<char>(c);
                continue;
            }
            *out++ = '\\';
            *out++ = escape;
            if (escape == 'u') {
                std::memcpy(out, "00", 2);
                out += 2;
                *out++ = kHex[c >> 4];
                *out++ = kHex[c & 15];
            }
        } else if (c < 0x800) {
            *out++ = static_cast<char>(0xC0 | (c >> 6));
            *out++ = static_cast<char>(0x80 | (c & 0x3F));
        } else if (c >= 0xD800 && c <= 0xDBFF && p < end && *p >= 0xDC00 && *p <= 0xDFFF) {
            char32_t u = 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (*p++ - 0xDC00);
            *out++ = static_cast<char>(0xF0 | (u >> 18));
            *out++ = static_cast<char>(0x80 | ((u >> 12) & 0x3F));
            *out++ = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            *out++ = static_cast<char>(0x80 | (u & 0x3F));
        } else {
            if (c >= 0xD800 && c <= 0xDFFF)
                c = 0xFFFD; // a lone surrogate has no UTF-8 form
            *out++ = static_cast<char>(0xE0 | (c >> 12));
            *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *out++ = static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    *out++ = '"';
    Commit(out);
}

void TJSONTextWriter::LineBreak(int iDepth)
{
    char* out = Room(2 + 2 * static_cast<qsizetype>(iDepth));
    *out++ = '\r';
    *out++ = '\n';
    std::memset(out, ' ', 2 * static_cast<std::size_t>(iDepth));
    Commit(out + 2 * iDepth);
}

void TJSONTextWriter::Entry(int iDepth, bool iFirst)
{
    if (!fIndent) {
        if (!iFirst)
            Put(',');
        return;
    }
    const int spaces = 2 * (iDepth + 1);
    if (spaces > kBreakSpaces) {
        if (!iFirst)
            Put(',');
        LineBreak(iDepth + 1);
        return;
    }
    // A copy of fixed size, which the compiler does in a few moves; the counted part is kept.
    const int skip = iFirst ? 1 : 0;
    char* out = Room(kEntryBreak.size() - 1);
    std::memcpy(out, kEntryBreak.data() + skip, kEntryBreak.size() - 1);
    Commit(out + 3 - skip + spaces);
}

void TJSONTextWriter::Name(const QString& iName)
{
    // A name is nearly always a few plain ASCII letters: copied with its quotation marks
    // and colon in one go; any other goes the way of the texts.
    const qsizetype size = iName.size();
    if (size <= 64) {
        const char16_t* p = reinterpret_cast<const char16_t*>(iName.constData());
        char* out = Room(size + 4);
        *out = '"';
        if (CopyPlainRun(p, size, out + 1) == size) {
            out += 1 + size;
            *out++ = '"';
            *out++ = ':';
            if (fIndent)
                *out++ = ' ';
            Commit(out);
            return;
        }
    }
    WriteString(iName);
    if (fIndent)
        Put(": ", 2);
    else
        Put(':');
}

void TJSONTextWriter::Close(char iBracket, int iDepth, bool)
{
    if (fIndent)
        LineBreak(iDepth);
    Put(iBracket);
}

void TJSONTextWriter::WriteValue(IPersistentStorage* iValue, int iDepth)
{
    if (!iValue) {
        WriteNull();
        return;
    }
    if (TPersistentStorage* own = TPersistentStorage::Of(iValue)) {
        own->WriteJSON(*this, iDepth);
        return;
    }
    // A value of another implementation: through its interfaces.
    switch (iValue->GetType()) {
    case ptNumber:
        WriteNumber(iValue->AsNumber()->GetValue());
        break;
    case ptString:
        WriteString(iValue->AsString()->GetValue());
        break;
    case ptBoolean:
        WriteBoolean(iValue->AsBoolean()->GetValue());
        break;
    case ptArray: {
        Ref<IPersistentArray> a = iValue->AsArray();
        Open('[');
        int n = a->GetCount();
        for (int i = 0; i < n; ++i) {
            Entry(iDepth, i == 0);
            WriteValue(a->GetItem(i).get(), iDepth + 1);
        }
        Close(']', iDepth, n == 0);
        break;
    }
    case ptObject: {
        Ref<IPersistentObject> o = iValue->AsObject();
        QStringList names;
        o->GetNames(names);
        Open('{');
        for (qsizetype i = 0; i < names.size(); ++i) {
            Entry(iDepth, i == 0);
            Name(names[i]);
            WriteValue(o->GetValue(names[i]).get(), iDepth + 1);
        }
        Close('}', iDepth, names.isEmpty());
        break;
    }
    default:
        WriteNull();
    }
}

// --- the value classes' text --------------------------------------------------------

void TPersistentNull::WriteJSON(TJSONTextWriter& iWriter, int)
{
    iWriter.WriteNull();
}

void TPersistentNumber::WriteJSON(TJSONTextWriter& iWriter, int)
{
    iWriter.WriteNumber(fValue);
}

void TPersistentString::WriteJSON(TJSONTextWriter& iWriter, int)
{
    iWriter.WriteString(fValue);
}

void TPersistentBoolean::WriteJSON(TJSONTextWriter& iWriter, int)
{
    iWriter.WriteBoolean(fValue);
}

void TPersistentArray::WriteJSON(TJSONTextWriter& iWriter, int iDepth)
{
    iWriter.Open('[');
    bool first = true;
    for (const Ref<IPersistentStorage>& item : fItems) {
        iWriter.Entry(iDepth, first);
        first = false;
        iWriter.WriteValue(item.get(), iDepth + 1);
    }
    iWriter.Close(']', iDepth, fItems.empty());
}

void TPersistentObject::WriteJSON(TJSONTextWriter& iWriter, int iDepth)
{
    iWriter.Open('{');
    WriteMembers(iWriter, iDepth, true);
    iWriter.Close('}', iDepth, fItems.empty());
}

void TPersistentObject::WriteMembers(TJSONTextWriter& iWriter, int iDepth, bool iFirst)
{
    bool first = iFirst;
    for (const TMember& m : fItems) {
        iWriter.Entry(iDepth, first);
        first = false;
        iWriter.Name(m.Name);
        if (!m.InPlace())
            iWriter.WriteValue(m.Value().get(), iDepth + 1);
        else if (m.Kind() == ptString)
            iWriter.WriteString(m.InPlaceText());
        else if (m.Kind() == ptNumber)
            iWriter.WriteNumber(m.Number());
        else if (m.Kind() == ptBoolean)
            iWriter.WriteBoolean(m.Number() != 0);
        else
            iWriter.WriteNull();
    }
}

// --- text, streams and files --------------------------------------------------------

namespace {

// The text of a value that is its whole indented text already (shared), else null.
const QByteArray* WrittenText(const Ref<IPersistentStorage>& iValue, bool iIndent)
{
    if (!iIndent)
        return nullptr;
    const auto* text
        = dynamic_cast<const TPersistentArrayText*>(TPersistentStorage::Of(iValue.get()));
    return text ? text->Text() : nullptr;
}

} // namespace

QByteArray PersistentStorageToJSONUtf8(const Ref<IPersistentStorage>& iValue, bool iIndent)
{
    if (const QByteArray* text = WrittenText(iValue, iIndent))
        return *text;
    TJSONTextWriter writer(iIndent);
    writer.WriteValue(iValue.get(), 0);
    return writer.Text();
}

QByteArray PersistentStorageToJSONUtf8Reusing(
    const Ref<IPersistentStorage>& iValue, bool iIndent, QByteArray& ioBuffer)
{
    if (const QByteArray* text = WrittenText(iValue, iIndent))
        return *text;
    TJSONTextWriter writer(iIndent, std::move(ioBuffer));
    writer.WriteValue(iValue.get(), 0);
    ioBuffer = writer.Text();
    return ioBuffer;
}

void SavePersistentStorageToStream(const Ref<IPersistentStorage>& iValue, QIODevice& iStream)
{
    QByteArray text = PersistentStorageToJSONUtf8(iValue, true);
    if (iStream.write(text) != text.size())
        throw Exception(QStringLiteral("Stream write error: %1").arg(iStream.errorString()));
}

void SavePersistentStorageToFile(const Ref<IPersistentStorage>& iValue, const QString& iFilename)
{
    QByteArray text = PersistentStorageToJSONUtf8(iValue, true);
    QSaveFile file(iFilename);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        throw Exception(
            QStringLiteral("Cannot create file \"%1\". %2").arg(iFilename, file.errorString()));
}
