#pragma once

// Text in files: the encoding a byte-order mark names; without one UTF-8 when the bytes
// are valid UTF-8 (what editors on this system write), else the legacy code page
// (windows-1252), which texts written "in the ANSI code page" by older stations use.
// Texts are written as UTF-8 with a byte-order mark, which those stations detect.

#include <QByteArray>
#include <QString>
#include <QStringConverter>

#include <optional>

// The legacy code page.
QString AnsiToString(const QByteArray& iBytes);
// Characters the code page lacks become "?".
QByteArray StringToAnsi(const QString& iText);

// Decodes by the byte-order mark (UTF-8, UTF-16, UTF-32), which is dropped; without one
// as UTF-8 when the bytes are valid UTF-8, else by the legacy code page. oEncoding is the
// encoding found (UTF-8 for unmarked UTF-8), none for the code page.
QString DecodeTextWithBOM(
    const QByteArray& iBytes, std::optional<QStringConverter::Encoding>& oEncoding);
// Encodes with the byte-order mark of iEncoding; none: UTF-8 with its mark.
QByteArray EncodeTextWithBOM(
    const QString& iText, const std::optional<QStringConverter::Encoding>& iEncoding);
