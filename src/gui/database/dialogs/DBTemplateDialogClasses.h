#pragma once

// The music and transition template editors as the rest of the database program reaches
// them: RegisterDBTemplateDialogClasses files the dialogs of one transition rule and of
// one music block entry with the class factory (as the forms of IDBTransitionRule and
// IDBMusicBlockConfigItem), which the editors' pages open for "Add..." and "Configure",
// and the hour, music and transition template editors as template management's editors
// of their kinds;
// the Edit functions show an editor modally on the template (edited in place: the caller
// saves it after true and drops it after false). Main thread only.

#include "core/Interface.h"

class IDBAccess;
class IDBMusicTemplate;
class IDBTransitionTemplate;
class IFactory;
class IInstanceData;
class QWidget;

void RegisterDBTemplateDialogClasses(IFactory& ioFactory);

// "Edit Music Template"; true on OK.
bool EditDBMusicTemplate(QWidget* iOwner, bool iIsNew, const Ref<IDBMusicTemplate>& iTemplate,
    const Ref<IDBAccess>& iDatabase, const Ref<IInstanceData>& iInstance);
// "Edit Transision Template"; true on OK.
bool EditDBTransitionTemplate(QWidget* iOwner, bool iIsNew,
    const Ref<IDBTransitionTemplate>& iTemplate, const Ref<IDBAccess>& iDatabase,
    const Ref<IInstanceData>& iInstance);
