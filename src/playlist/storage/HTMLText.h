#pragma once

// Text to HTML for the printable exports: every character with a named HTML 4 entity
// (the Latin-1 characters from 160 on, Greek letters, mathematical and typographical
// symbols, arrows, card suits, the euro sign), the quotation mark, ampersand, apostrophe
// ("&apos;"), less-than and greater-than become their entity, and in a run of blanks
// every second blank becomes "&nbsp;". Any thread.

#include <QString>

QString TextToHTML(const QString& iText);
