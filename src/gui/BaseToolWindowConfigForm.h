#pragma once

// The configuration dialogs of screen objects. A dialog class names the screen-object
// classes it edits (each with its descendants); it inherits the names of its parent
// dialog. The configuration program picks, for a screen object, the registered dialog
// with the highest SupportsObject score (the first registered among equal scores): the
// base dialog names no class and scores 1 for every screen object, a more specific one
// scores one more for every name it matches along its ancestry, and 0 as soon as one name
// does not match.

#include "gui/BaseToolWindowForm.h"

#include <QList>

struct TToolWindowConfigFormClass {
    QString ID;
    const TToolWindowConfigFormClass* Parent = nullptr;
    QList<const TToolWindowFormClass*> SupportsToolWindow;

    // 0 for an object that is no screen object or one this dialog cannot edit.
    int SupportsObject(const Ref<IInterface>& iObject) const;
};

// The base dialog's class: it edits every screen object.
const TToolWindowConfigFormClass& BaseToolWindowConfigFormClass();

// "Left", "Right" or "Center", and back (the text exactly; else iDefault).
QString AlignmentToText(Qt::Alignment iAlignment);
Qt::Alignment TextToAlignment(const QString& iText, Qt::Alignment iDefault);
