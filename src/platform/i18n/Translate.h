#pragma once

// The translation call for user-visible texts, through the program's catalogue
// (Gettext.h); the English text itself where the catalogue has none.

#include <QString>

QString _(const char* iText);
QString _(const QString& iText);
