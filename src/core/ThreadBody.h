#pragma once

// What every thread of the program does around its procedure: it takes its name (for
// debuggers and crash reports), runs the procedure, sends an exception that ends it to the
// debug output instead of ending the program, and forgets its name when done.

#include <QString>

#include <functional>

// Runs iProc on the calling thread under iName (no name for an empty one).
void RunThreadBody(const QString& iName, const std::function<void()>& iProc);
