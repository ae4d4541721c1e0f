/*
 * Writes lists of field values as delimited records and cuts such text back into fields. Each
 * written field ends in AppendField or FieldAppended, which ask NeedsQuotes and then leave the
 * value bare or put it in quotes. Next and NextRecordText move the same position forward through
 * the text, so calls to the two can be mixed and each takes the record that follows. Both must
 * agree on where a quote opens a field, or they would end records at different places.
 */
#include "core/DelimitedText.h"

#include <algorithm>

namespace {

// The range takes in CR and LF, so a caller that must stay within the record tests for line breaks
// itself. Code 0 is no blank.
bool IsBlank(QChar iChar)
{
    return iChar.unicode() >= 1 && iChar.unicode() <= 32;
}

bool IsLineBreak(QChar iChar)
{
    return iChar == u'\r' || iChar == u'\n';
}

// A blank that TrimUnquoted drops around a field.
bool IsDelimitedTrimBlank(QChar iChar, QChar iDelimiter)
{
    // With the tab as delimiter a tab is never trimmed; otherwise empty columns would vanish.
    return iChar != iDelimiter && (iChar == u' ' || iChar == u'\t');
}

// iFrom is a floor: blanks before it are kept, even when nothing follows them.
void ChopDelimitedTrimBlanks(QString& ioText, qsizetype iFrom, QChar iDelimiter)
{
    qsizetype end = ioText.size();
    while (end > iFrom && IsDelimitedTrimBlank(ioText[end - 1], iDelimiter))
        --end;
    ioText.truncate(end);
}

// The value in quotes with each inner quote doubled, written in place behind ioText.
void AppendQuotedText(QString& ioText, QStringView iValue, QChar iQuote)
{
    const qsizetype quotes = iValue.count(iQuote);
    const qsizetype at = ioText.size();
    // The size must be exact, since the copy below writes through a raw pointer: a"b has 3
    // characters and 1 quote, so 3 + 1 + 2 = 6 for "a""b". The resize may move the buffer, so
    // iValue must not be a view into ioText.
    ioText.resize(at + iValue.size() + quotes + 2);
    QChar* out = ioText.data() + at;
    *out++ = iQuote;
    if (quotes == 0)
        out = std::copy(iValue.begin(), iValue.end(), out);
    else
        for (const QChar c : iValue) {
            *out++ = c;
            if (c == iQuote)
                *out++ = iQuote;
        }
    *out = iQuote;
}

// CR LF counts as one line end, but LF CR as two, with an empty record between them.
void SkipDelimitedLineEnd(QStringView iText, qsizetype& ioPosition)
{
    if (ioPosition < iText.size() && iText[ioPosition] == u'\r')
        ++ioPosition;
    if (ioPosition < iText.size() && iText[ioPosition] == u'\n')
        ++ioPosition;
}

} // namespace

TDelimitedTextWriter::TDelimitedTextWriter(TDelimitedTextFormat iFormat)
    : fFormat(std::move(iFormat))
{
}

QString TDelimitedTextWriter::Field(QStringView iValue) const
{
    QString field;
    field.reserve(iValue.size() + 2);
    AppendField(field, iValue);
    return field;
}

bool TDelimitedTextWriter::NeedsQuotes(QStringView iValue) const
{
    const char16_t quote = fFormat.Quote.unicode();
    // Here even an empty value gets its quotes.
    if (fFormat.Quoting == TDelimitedQuoting::Always)
        return true;
    const char16_t delimiter = fFormat.Delimiter.unicode();
    // Most characters lie above every one that needs quotes: one comparison tells them.
    const char16_t highest
        = std::max({ delimiter, quote, u'\r', fFormat.QuoteBlanks ? char16_t(32) : char16_t(0) });
    for (const QChar c : iValue) {
        const char16_t u = c.unicode();
        // With the default format highest is 44, the comma, so a letter costs one comparison. LF
        // (10) lies below CR (13) and needs no place of its own in the maximum.
        if (u <= highest
            && (u == delimiter || u == quote || u == u'\r' || u == u'\n'
                || (fFormat.QuoteBlanks && u <= 32)))
            return true;
    }
    return false;
}

void TDelimitedTextWriter::AppendField(QString& ioText, QStringView iValue) const
{
    const QChar quote = fFormat.Quote;
    // The null quote wins over Always: without a quote character the value goes out bare, even if
    // it holds the delimiter.
    if (quote.isNull() || !NeedsQuotes(iValue)) {
        ioText += iValue;
        return;
    }
    AppendQuotedText(ioText, iValue, quote);
}

void TDelimitedTextWriter::FieldAppended(QString& ioText, qsizetype iFrom) const
{
    const QChar quote = fFormat.Quote;
    if (quote.isNull() || !NeedsQuotes(QStringView(ioText).mid(iFrom)))
        return;
    // This has to be a copy: the truncated text is overwritten in place, and a view would read the
    // new characters.
    const QString value = ioText.mid(iFrom);
    ioText.truncate(iFrom);
    AppendQuotedText(ioText, value, quote);
}

QString TDelimitedTextWriter::Record(const QStringList& iFields) const
{
    QString record;
    // Three more per field cover the delimiter and two quotes; doubled inner quotes can still make
    // the string grow.
    qsizetype size = iFields.size() * 3;
    for (const QString& field : iFields)
        size += field.size();
    record.reserve(size);
    AppendFields(record, iFields);
    return record;
}

// When no quotes are written, a single empty field gives the same empty text as no fields at all,
// so the two cannot be told apart on reading.
void TDelimitedTextWriter::AppendFields(QString& ioText, const QStringList& iFields) const
{
    for (qsizetype i = 0; i < iFields.size(); ++i) {
        if (i > 0)
            ioText += fFormat.Delimiter;
        AppendField(ioText, iFields[i]);
    }
}

void TDelimitedTextWriter::AppendRecord(QString& ioText, const QStringList& iFields) const
{
    AppendFields(ioText, iFields);
    ioText += fFormat.LineEnd;
}

TDelimitedTextReader::TDelimitedTextReader(QStringView iText, TDelimitedTextFormat iFormat)
    : fText(iText)
    , fFormat(std::move(iFormat))
{
}

// Each pass of the loop reads one field and then at most one delimiter. The fields are cleared
// even when the result is false, and a line end at the very end of the text starts no further
// record.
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
    // Stopping at a line break keeps Loose from running on into the next record.
    auto skipBlanks = [&] {
        if (loose)
            while (i < size && IsBlank(fText[i]) && !IsLineBreak(fText[i]))
                ++i;
    };
    // Whether a delimiter was the last thing read: the next field exists even if empty.
    bool pending = false;
    const bool trim = fFormat.TrimUnquoted;
    skipBlanks();
    while (!atEndOfRecord()) {
        QString field;
        if (trim) {
            while (i < size && IsDelimitedTrimBlank(fText[i], delimiter))
                ++i;
        }
        // Without the isNull test, a null character in the text would open a quoted field in a
        // format that has no quote.
        if (i < size && !quote.isNull() && fText[i] == quote) {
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
            const qsizetype quoted = field.size();
            while (i < size && !endsField(fText[i]))
                field += fText[i++];
            // The floor protects what stood inside the quotes: only blanks read after the closing
            // quote can be cut.
            if (trim)
                ChopDelimitedTrimBlanks(field, quoted, delimiter);
        } else {
            while (i < size && !endsField(fText[i]))
                field += fText[i++];
            if (trim)
                ChopDelimitedTrimBlanks(field, 0, delimiter);
        }
        oFields.append(field);
        pending = false;
        // Loose text "a b , c" gives three fields: the blank ends a without setting pending, and
        // the blanks around the comma are passed over, so it counts as one separator.
        skipBlanks();
        if (i < size && fText[i] == delimiter) {
            ++i;
            pending = true;
            skipBlanks();
        }
    }
    // For "a," the loop stops right after the delimiter with one field read, and the empty second
    // one is added here.
    if (pending)
        oFields.append(QString());
    // The line end: CR LF, LF or CR.
    SkipDelimitedLineEnd(fText, i);
    return true;
}

bool TDelimitedTextReader::NextRecordText(QStringView& oRecord)
{
    const qsizetype size = fText.size();
    qsizetype& i = fPosition;
    if (i >= size)
        return false;
    const qsizetype start = i;
    const QChar quote = fFormat.Quote;
    // Where a field starts, a quote opens it; elsewhere it is plain text, as Next reads.
    bool atFieldStart = true;
    while (i < size && !IsLineBreak(fText[i])) {
        const QChar c = fText[i];
        // In Loose text a blank separates fields, so a quote after it opens a field just as one
        // after the delimiter does.
        if (c == fFormat.Delimiter || (fFormat.Loose && IsBlank(c))) {
            atFieldStart = true;
            ++i;
        } else if (atFieldStart && fFormat.TrimUnquoted
            && IsDelimitedTrimBlank(c, fFormat.Delimiter)) {
            ++i;
        } else if (atFieldStart && !quote.isNull() && c == quote) {
            ++i;
            while (i < size) {
                if (fText[i] == quote) {
                    if (i + 1 < size && fText[i + 1] == quote) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            // From here to the next separator a quote is plain text: in "a"b"c the third quote
            // opens nothing.
            atFieldStart = false;
        } else {
            atFieldStart = false;
            ++i;
        }
    }
    // The record is a view into the reader's text, not a copy; an empty line gives an empty view
    // and still returns true.
    oRecord = fText.mid(start, i - start);
    SkipDelimitedLineEnd(fText, i);
    return true;
}

// Only the first record is read, and whatever follows an unquoted line break is ignored. Empty
// text gives an empty list, so the result of Next is not needed.
QStringList DelimitedFields(QStringView iLine, const TDelimitedTextFormat& iFormat)
{
    TDelimitedTextReader reader(iLine, iFormat);
    QStringList fields;
    reader.Next(fields);
    return fields;
}
