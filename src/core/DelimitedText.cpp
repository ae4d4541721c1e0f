#include "core/DelimitedText.h"

#include <algorithm>

namespace {

bool IsBlank(QChar iChar)
{
    return iChar.unicode() >= 1 && iChar.unicode() <= 32;
}

bool IsLineBreak(QChar iChar)
{
    return iChar == u'\r' || iChar == u'\n';
}

} // namespace

TDelimitedTextWriter::TDelimitedTextWriter(TDelimitedTextFormat iFormat)
    : fFormat(std::move(iFormat))
{
}

QString TDelimitedTextWriter::Field(QStringView iValue) const
{
    const QChar quote = fFormat.Quote;
    if (quote.isNull())
        return iValue.toString();
    const bool needed = fFormat.Quoting == TDelimitedQuoting::Always
        || std::any_of(iValue.begin(), iValue.end(), [&](QChar c) {
               return c == fFormat.Delimiter || c == quote || IsLineBreak(c)
                   || (fFormat.QuoteBlanks && c.unicode() <= 32);
           });
    if (!needed)
        return iValue.toString();
    QString field;
    field.reserve(iValue.size() + 2);
    field += quote;
    for (QChar c : iValue) {
        if (c == quote)
            field += quote;
        field += c;
    }
    field += quote;
    return field;
}

QString TDelimitedTextWriter::Record(const QStringList& iFields) const
{
    QString record;
    for (qsizetype i = 0; i < iFields.size(); ++i) {
        if (i > 0)
            record += fFormat.Delimiter;
        record += Field(iFields[i]);
    }
    return record;
}

void TDelimitedTextWriter::AppendRecord(QString& ioText, const QStringList& iFields) const
{
    ioText += Record(iFields);
    ioText += fFormat.LineEnd;
}

TDelimitedTextReader::TDelimitedTextReader(QStringView iText, TDelimitedTextFormat iFormat)
    : fText(iText)
    , fFormat(std::move(iFormat))
{
}

bool TDelimitedTextReader::Next(QStringList& oFields)
{
    oFields.clear();
    const qsizetype size = fText.size();
    qsizetype& i = fPosition;
    if (i >= size)
        return false;
    const QChar delimiter = fFormat.Delimiter;
    const QChar quote = fFormat.Quote;
    const bool loose = fFormat.Loose;
    auto atEndOfRecord = [&] { return i >= size || IsLineBreak(fText[i]); };
    auto endsField
        = [&](QChar c) { return c == delimiter || IsLineBreak(c) || (loose && IsBlank(c)); };
    auto skipBlanks = [&] {
        if (loose)
            while (i < size && IsBlank(fText[i]) && !IsLineBreak(fText[i]))
                ++i;
    };
    // Whether a delimiter was the last thing read: the next field exists even if empty.
    bool pending = false;
    skipBlanks();
    while (!atEndOfRecord()) {
        QString field;
        if (!quote.isNull() && fText[i] == quote) {
            ++i;
            while (i < size) {
                if (fText[i] == quote) {
                    if (i + 1 < size && fText[i + 1] == quote) {
                        field += quote;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += fText[i++];
            }
            // Text after the closing quote up to the delimiter still belongs to the field.
            while (i < size && !endsField(fText[i]))
                field += fText[i++];
        } else {
            while (i < size && !endsField(fText[i]))
                field += fText[i++];
        }
        oFields.append(field);
        pending = false;
        skipBlanks();
        if (i < size && fText[i] == delimiter) {
            ++i;
            pending = true;
            skipBlanks();
        }
    }
    if (pending)
        oFields.append(QString());
    // The line end: CR LF, LF or CR.
    if (i < size && fText[i] == u'\r')
        ++i;
    if (i < size && fText[i] == u'\n')
        ++i;
    return true;
}

QStringList DelimitedFields(QStringView iLine, const TDelimitedTextFormat& iFormat)
{
    TDelimitedTextReader reader(iLine, iFormat);
    QStringList fields;
    reader.Next(fields);
    return fields;
}
