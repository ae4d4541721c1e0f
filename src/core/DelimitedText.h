#pragma once

// Delimited text (CSV and its kin): the one writer and the one reader of the system's
// delimited files and lines. The defaults are RFC 4180: "," between fields, a field that
// holds the delimiter, the quote, CR or LF in '"' with each inner quote doubled, CR LF after
// each record. A format changes the delimiter, the quote character (none at all: the null
// character), when a field is quoted, and the line end.
//
// The reader takes what such writers and the old line formats write: a field that starts
// with the quote runs to the closing quote (a doubled quote inside stands for one; the
// delimiter and line breaks inside do not cut), text after the closing quote up to the
// delimiter still belongs to the field, and an unclosed quote runs to the end. Outside
// quotes CR LF, LF or CR end a record. A delimiter at the end of a record adds an empty
// field; an empty line is a record without fields.

#include <QString>
#include <QStringList>
#include <QStringView>

enum class TDelimitedQuoting {
    // A field that holds the delimiter, the quote, CR or LF (and, with QuoteBlanks, a blank
    // or another control character).
    WhenNeeded,
    // Every field.
    Always,
};

struct TDelimitedTextFormat {
    QChar Delimiter = u',';
    // The null character: fields are never quoted, and a quote in the text is plain text.
    QChar Quote = u'"';
    TDelimitedQuoting Quoting = TDelimitedQuoting::WhenNeeded;
    // Writing: blanks and control characters also need quotes (comma text as the old
    // list controls write it).
    bool QuoteBlanks = false;
    // Reading: runs of blanks and control characters around fields are dropped, and a run
    // inside an unquoted field separates fields too (the lists of old music schedulers).
    bool Loose = false;
    // Reading: blanks and tabs (unless the tab is the delimiter) around a field outside
    // its quotes are dropped; a quoted field keeps those inside its quotes.
    bool TrimUnquoted = false;
    QString LineEnd = QStringLiteral("\r\n");
};

class TDelimitedTextWriter {
public:
    explicit TDelimitedTextWriter(TDelimitedTextFormat iFormat = {});

    // One field as it is written.
    QString Field(QStringView iValue) const;
    // The fields of one record, joined by the delimiter, without the line end.
    QString Record(const QStringList& iFields) const;
    // Appends a record and the line end to ioText.
    void AppendRecord(QString& ioText, const QStringList& iFields) const;
    // Appends the fields of a record, joined by the delimiter, without the line end.
    void AppendFields(QString& ioText, const QStringList& iFields) const;
    // Appends one field as it is written to ioText (a writer of records of its own puts
    // the delimiter between them).
    void AppendField(QString& ioText, QStringView iValue) const;
    // The text appended to ioText from iFrom on, one field's value, written as the field in
    // its place (a writer that makes its fields' texts straight into its record).
    void FieldAppended(QString& ioText, qsizetype iFrom) const;

private:
    bool NeedsQuotes(QStringView iValue) const;

    TDelimitedTextFormat fFormat;
};

class TDelimitedTextReader {
public:
    // Reads iText, which must outlive the reader.
    explicit TDelimitedTextReader(QStringView iText, TDelimitedTextFormat iFormat = {});

    // The next record's fields into oFields; false when the text has no more records.
    bool Next(QStringList& oFields);
    // The text of the next record without its line end (a line break inside quotes
    // belongs to it), for a reader that splits the fields later; false at the end.
    bool NextRecordText(QStringView& oRecord);

private:
    QStringView fText;
    TDelimitedTextFormat fFormat;
    qsizetype fPosition = 0;
};

// The fields of one line (a line break in it counts as text only inside quotes).
QStringList DelimitedFields(QStringView iLine, const TDelimitedTextFormat& iFormat = {});
