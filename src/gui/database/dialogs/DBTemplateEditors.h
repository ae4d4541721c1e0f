#pragma once

// The editors of the three template kinds, as the windows that show one template
// register them: template management opens the registered editor of a kind for a new or
// a stored template and stores what the editor kept. A kind without a registered editor
// cannot be edited. The run mode (or the editor's own registration routine it calls)
// registers them before the first window opens. Main thread only.

#include "db/intf/TemplateAssignment.h"

#include "core/Interface.h"

#include <QString>

#include <functional>

class IDBAccess;
class IInstanceData;
class ISerializable;
class QWidget;

struct TDBTemplateEditContext {
    TDBTemplateEditContext();
    TDBTemplateEditContext(const TDBTemplateEditContext& iOther);
    TDBTemplateEditContext& operator=(const TDBTemplateEditContext& iOther);
    ~TDBTemplateEditContext();

    QWidget* Owner = nullptr;
    // A template not stored yet (New, Copy).
    bool IsNew = false;
    // The kind's template object: an IDBTemplate, IDBMusicTemplate or IDBTransitionTemplate.
    Ref<ISerializable> Template;
    QString Station;
    Ref<IDBAccess> DBAccess;
    Ref<IInstanceData> Instance;
};

// Shows the template modally; true after OK, with the template changed in place.
using TDBTemplateEditor = std::function<bool(const TDBTemplateEditContext& iContext)>;

// Replaces the kind's editor (none: the kind has no editor again).
void RegisterDBTemplateEditor(TDBTemplateKind iKind, TDBTemplateEditor iEditor);
bool HasDBTemplateEditor(TDBTemplateKind iKind);
// False without a registered editor.
bool EditDBTemplate(TDBTemplateKind iKind, const TDBTemplateEditContext& iContext);
