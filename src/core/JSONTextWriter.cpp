#include "core/JSONTextWriter.h"

#include "core/PersistentStorage.h"
#include "core/Exception.h"

#include <QFile>
#include <QSaveFile>

#include <charconv>
#include <cmath>
#include <cstring>

// --- numbers ------------------------------------------------------------------------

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
    // Round to 15 significant digits: d.dddddddddddddde[+-]x
    char sci[40];
    auto res = std::to_chars(sci, sci + sizeof sci, iValue, std::chars_format::scientific, 14);
    const char* p = sci;
    char* out = oBuffer;
    if (*p == '-') {
        *out++ = '-';
        ++p;
    }
    char digits[16];
    int nd = 0;
    for (; p < res.ptr && *p != 'e'; ++p)
        if (*p != '.')
            digits[nd++] = *p;
    int exp = 0;
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), res.ptr, exp);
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

void TJSONTextWriter::WriteBoolean(bool iValue)
{
    if (iValue)
        fOut.append("true", 4);
    else
        fOut.append("false", 5);
}

void TJSONTextWriter::WriteNumber(double iValue)
{
    char buffer[40];
    int n = FormatJSONNumber(iValue, buffer);
    fOut.append(buffer, n);
}

void TJSONTextWriter::WriteString(const QString& iValue)
{
    static const char kHex[] = "0123456789ABCDEF";
    const char16_t* p = reinterpret_cast<const char16_t*>(iValue.constData());
    const char16_t* end = p + iValue.size();
    // At most three bytes per UTF-16 unit, six for a \u00XX escape.
    const qsizetype start = fOut.size();
    fOut.resize(start + 2 + 6 * iValue.size());
    char* out = fOut.data() + start;
    *out++ = '"';
    while (p < end) {
        char16_t c = *p++;
        if (c < 0x80) {
            switch (c) {
            case u'"':
                *out++ = '\\';
                *out++ = '"';
                break;
            case u'\\':
                *out++ = '\\';
                *out++ = '\\';
                break;
            case u'/':
                *out++ = '\\';
                *out++ = '/';
                break;
            case u'\b':
                *out++ = '\\';
                *out++ = 'b';
                break;
            case u'\f':
                *out++ = '\\';
                *out++ = 'f';
                break;
            case u'\n':
                *out++ = '\\';
                *out++ = 'n';
                break;
            case u'\r':
                *out++ = '\\';
                *out++ = 'r';
                break;
            case u'\t':
                *out++ = '\\';
                *out++ = 't';
                break;
            default:
                if (c < 0x20) {
                    std::memcpy(out, "\\u00", 4);
                    out += 4;
                    *out++ = kHex[c >> 4];
                    *out++ = kHex[c & 15];
                } else {
                    *out++ = static_cast<char>(c);
                }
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
    fOut.resize(out - fOut.data());
}

void TJSONTextWriter::LineBreak(int iDepth)
{
    fOut.append("\r\n", 2);
    fOut.append(2 * iDepth, ' ');
}

void TJSONTextWriter::Entry(int iDepth, bool iFirst)
{
    if (!iFirst)
        fOut.append(',');
    if (fIndent)
        LineBreak(iDepth + 1);
}

void TJSONTextWriter::Name(const QString& iName)
{
    WriteString(iName);
    if (fIndent)
        fOut.append(": ", 2);
    else
        fOut.append(':');
}

void TJSONTextWriter::Close(char iBracket, int iDepth, bool)
{
    if (fIndent)
        LineBreak(iDepth);
    fOut.append(iBracket);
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
    bool first = true;
    for (const TMember& m : fItems) {
        iWriter.Entry(iDepth, first);
        first = false;
        iWriter.Name(m.first);
        iWriter.WriteValue(m.second.get(), iDepth + 1);
    }
    iWriter.Close('}', iDepth, fItems.empty());
}

// --- text, streams and files --------------------------------------------------------

QByteArray PersistentStorageToJSONUtf8(const Ref<IPersistentStorage>& iValue, bool iIndent)
{
    TJSONTextWriter writer(iIndent);
    writer.WriteValue(iValue.get(), 0);
    return writer.Text();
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
