#pragma once

// How values stored as text in tags and side-car files are read: decimal numbers with "."
// or "," as separator, and times in integer milliseconds.

#include <QString>

// A decimal number with "." or "," as separator; false when the text is none.
bool ParseTagDecimal(const QString& iText, double& oValue);
// A decimal number with "." or ","; 0 when the text is none.
double TagDecimal(const QString& iText);
// Integer milliseconds in seconds; 0 when the text is no integer.
double TagMilliseconds(const QString& iText);
