#pragma once

// The request parameters of the REST server: the text is cut at every "&" (empty pieces
// kept), each piece has "+" turned into a blank and is then percent-decoded once and read
// in the given character set (UTF-8 when it is empty or unknown).

#include "core/Interface.h"

#include <QByteArray>
#include <QStringList>

class IPersistentStorage;

QStringList DecodeRequestParameters(const QByteArray& iText, const QByteArray& iCharSet);

// A JSON text the client sent (UTF-8), as a value tree; ERESTException 400 "Bad request"
// with the parser's message when it does not parse (or nests too deeply).
Ref<IPersistentStorage> ParseRequestJSON(const QByteArray& iText);
