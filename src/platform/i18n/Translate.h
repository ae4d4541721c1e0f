#pragma once

// The translation call for user-visible texts. Until the message catalogues are
// loaded it returns the English text unchanged.

#include <QString>

QString _(const char* iText);
QString _(const QString& iText);
