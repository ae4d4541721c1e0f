#pragma once

// Translation of user-visible texts through the program's GNU gettext catalogue, the
// domain "quorvane": "<folder>/<language>/LC_MESSAGES/quorvane.mo".
//
// Threads: BindLocaleFolder and SwitchLanguage are called by start-up on the main thread
// before other threads run (they change the process's environment and locale);
// TranslateText may be called from any thread at any time.

#include <QString>

namespace i18n {

// The domain of the program's catalogue.
inline constexpr const char* TextDomain = "quorvane";

// Looks for the catalogues below iFolder (one subfolder per language).
void BindLocaleFolder(const QString& iFolder);
// Makes iLanguage ("de", "de_AT", "fr:en", as gettext's LANGUAGE takes them) the
// language of the texts from now on; an empty one goes back to the system's.
void SwitchLanguage(const QString& iLanguage);
// The translation of a UTF-8 text in the current language; the text itself when the
// catalogue has none.
QString TranslateText(const char* iText);
// The header of the catalogue of the current language (its translation of the empty
// text); empty without a catalogue.
QString CatalogueHeader();

} // namespace i18n
