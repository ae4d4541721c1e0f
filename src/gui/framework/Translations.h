#pragma once

// The message catalogue of the user's language and the walker that translates a window's
// texts. Catalogues are GNU gettext .mo files (written by msgfmt), read here directly so
// that a language switch needs no installed system locale. Installing a catalogue also
// makes it the one behind _().
//
// The walker keeps each text's English original on the object it translated (a dynamic
// property), so translating again after a language switch starts from the English text.
// Main thread for the walker; the catalogue itself may be read from any thread.

#include <QString>

class QObject;
class QWidget;

// Loads a .mo file as the current catalogue; false (the catalogue unchanged) when the file
// cannot be read or is no catalogue.
bool LoadTranslationCatalogue(const QString& iMoFile);
// Back to the English texts.
void ClearTranslationCatalogue();
// The current catalogue's translation of iText, or iText.
QString CatalogueText(const QString& iText);
// The header of the current catalogue (or else of the program's gettext catalogue), which
// names its translators: "Name: value" lines; empty without a catalogue.
QString CatalogueHeader();

// Translates every text of the widget and of its child widgets and actions.
void TranslateComponent(QWidget* iRoot);
// The object's text is data (a caption the user chose), which the walker leaves alone.
void MarkAsDataText(QObject* iObject);
// Loads the catalogue and translates again every top-level window translated before.
bool SwitchLanguage(const QString& iMoFile);
