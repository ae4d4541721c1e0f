#pragma once

// Reads one HTTP/1.x request from a connection: the request line, the headers and the body
// (by Content-Length or chunked). Malformed, oversized and too slow requests raise
// EHTTPRequestError with the status of the reply that refuses them: 400 for a bad request
// line, header or length, 413 for headers over the limit or a body over it, 408 when the
// headers do not arrive within the header time-out (a client that sends a byte now and
// then), 501 for a transfer coding other than chunked.

#include "net/HTTPRequest.h"

class TBufferedReader;

// False when the connection ended (or stayed idle too long) before a new request began.
// Answers "Expect: 100-continue" before reading the body.
bool ReadHTTPRequest(TBufferedReader& iReader, const THTTPLimits& iLimits, THTTPRequest& oRequest);

// Percent-decodes the bytes (a malformed escape stays as it is).
QByteArray PercentDecode(const QByteArray& iText);
