#pragma once

// The program-wide list of registered module classes, in registration order. The program
// block fills it before start-up; the run-mode selection and the instance's
// initialization read it from the first entry to the last. It accepts a class twice and
// nothing removes entries.
//
// Threads: registered on the main thread before anything reads it.

#include <QList>

class TClassInfo;

// The class reference of a module class (its descriptor; the class derives from TModule).
using TModuleClass = const TClassInfo*;

// Appends iClass, then iClass2 when it is given.
void RegisterModule(TModuleClass iClass, TModuleClass iClass2 = nullptr);
QList<TModuleClass> RegisteredModuleClasses();
// Empties the list; for tests that register classes of their own.
void ClearRegisteredModuleClasses();
