#pragma once

// Whether the windows of a run mode have a display to go to, asked before the application
// object is made (the platform plugin would end the process with its own abort text).
// Main thread, at start-up.

#include <QString>

// Empty when there is a display (or a platform that needs none, such as "offscreen"); else
// one line that says what is missing and how to start the program.
QString MissingDisplayMessage();
