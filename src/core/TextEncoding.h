#pragma once

// Text in files: the encoding a byte-order mark names, else the legacy code page
// (windows-1252), which texts written "in the ANSI code page" use.

#include <QByteArray>
#include <QString>
#include <QStringConverter>

#include <optional>

// The legacy code page.
QString AnsiToString(const QByteArray& iBytes);
// Characters the code page lacks become "?".
QByteArray StringToAnsi(const QString& iText);

// Decodes by the byte-order mark (UTF-8, UTF-16, UTF-32), which is dropped; without one
// by the legacy code page. oEncoding is the encoding found, none for the code page.
QString DecodeTextWithBOM(
    const QByteArray& iBytes, std::optional<QStringConverter::Encoding>& oEncoding);
// Encodes with the byte-order mark of iEncoding; none: the legacy code page, no mark.
QByteArray EncodeTextWithBOM(
    const QString& iText, const std::optional<QStringConverter::Encoding>& iEncoding);
