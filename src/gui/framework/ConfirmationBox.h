#pragma once

// A yes/no question to the user in a topmost message box captioned "Confirmation" (both
// texts translated). A program that runs without a user (the tests) installs an answerer
// that takes the place of the box. Main thread only.

#include <QString>

#include <functional>

class QWidget;

using TConfirmationAnswerer = std::function<bool(const QString& iText)>;

// True when the user answered Yes; iDefaultYes picks the default button.
bool AskConfirmation(QWidget* iParent, const QString& iText, bool iDefaultYes);
// Replaces the box by iAnswerer (none: the box again).
void SetConfirmationAnswerer(TConfirmationAnswerer iAnswerer);
