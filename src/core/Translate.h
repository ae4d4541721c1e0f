#pragma once

// The translation call for user-visible texts: the text in the language start-up
// switched to, through the program's catalogue (platform/i18n); the English text itself
// where the catalogue has none.

#include <QString>

QString _(const char* iText);
QString _(const QString& iText);
