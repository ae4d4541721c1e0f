/*
 * Creates the cue editor window through the form factory and returns it as ICueEditor.
 */
#include "gui/framework/CueEditorIntf.h"

#include "gui/framework/BaseInstanceForm.h"

#include "core/Exception.h"

#include <memory>

ICueEditor* CreateCueEditor(QWidget* iOwner, const Ref<IInstanceData>& iInstance)
{
    QString id;
    // The smart pointer deletes the form when the exception below is thrown; release ends that
    // hold on success.
    std::unique_ptr<TBaseInstanceForm> form(
        CreateFormOfKind(ICueEditor::IID, iOwner, iInstance, &id));
    if (!form)
        return nullptr;
    auto* editor = dynamic_cast<ICueEditor*>(form.get());
    if (!editor)
        throw Exception(QStringLiteral("%1 is no cue editor").arg(id));
    form.release();
    return editor;
}
