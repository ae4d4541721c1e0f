#pragma once

// The translation call for user-visible texts, through the program's catalogue
// (Gettext.h), or through the catalogue lookup a higher layer installed (the GUI loads
// its own message catalogues); the English text itself where neither has one.

#include <QString>

#include <cstdint>

QString _(const char* iText);
QString _(const QString& iText);

// A catalogue lookup in front of the program's catalogue: the translation of an English
// text, or the text itself. Set once at start and on a language switch; null goes back
// to the program's catalogue.
using TTranslateHook = QString (*)(const QString& iText);
void SetTranslateHook(TTranslateHook iHook);

// Raised by every change that can change a translation: a new hook, a catalogue folder or a
// language switch (Gettext.h). A caller that keeps translations keeps them with the value
// it read before translating and translates again once it differs.
std::uint32_t TranslationGeneration();
// Raises the generation; the catalogue's own changes call it.
void NoteTranslationChange();
