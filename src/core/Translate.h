#pragma once

// The translation call for user-visible texts. Until a catalogue is installed (the GUI
// layer loads the message catalogues) it returns the English text unchanged.

#include <QString>

QString _(const char* iText);
QString _(const QString& iText);

// The catalogue lookup behind _(): the translation of an English text, or the text itself.
// Set once at start and on a language switch; null restores the English texts.
using TTranslateHook = QString (*)(const QString& iText);
void SetTranslateHook(TTranslateHook iHook);
