#pragma once

// The request parameters of the REST server: the text is cut at every "&" (empty pieces
// kept), each piece has "+" turned into a blank and is then percent-decoded once and read
// in the given character set (UTF-8 when it is empty or unknown).

#include <QByteArray>
#include <QStringList>

QStringList DecodeRequestParameters(const QByteArray& iText, const QByteArray& iCharSet);
