#pragma once

// Texts that come from data (an action's title, a file's name, a product name) shown as a
// menu entry's or a button's text: each "&" doubled, so that it shows as it is instead of
// marking the next letter as the shortcut. Main thread.

#include <QString>

QString MenuText(QString iText);
