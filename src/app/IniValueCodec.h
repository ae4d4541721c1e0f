#pragma once

// The stored form of every value in the configuration files.
//
// A value with a line break (CR LF, CR or a bare LF) is stored as "**multiline**" followed
// by the comma text of its lines. A stored text that begins or ends with a blank or a
// control character, or that is at least two characters long and begins and ends with a
// double quote, is enclosed in one more pair of double quotes (the ini reader trims blanks
// and control characters at both ends of a value). Decoding reverses both steps; a decoded
// multi-line value has each of its lines followed by CR LF.

#include <QString>
#include <QStringList>

inline constexpr const char* IniMultilineMarker = "**multiline**";

QString EncodeIniValue(const QString& iValue);
QString DecodeIniValue(const QString& iText);
