#include "gui/framework/CueEditorIntf.h"

#include "gui/framework/BaseInstanceForm.h"

#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/InstanceAccess.h"

#include <memory>

ICueEditor* CreateCueEditor(QWidget* iOwner, const Ref<IInstanceData>& iInstance)
{
    const Ref<IFactory> factory = InstanceFactory(iInstance);
    if (!factory)
        return nullptr;
    const QList<Ref<IFactoryClass>> classes = factory->GetClasses(ICueEditor::IID);
    if (classes.isEmpty())
        return nullptr;
    const Ref<IInstanceFormAdapter> adapter = Supports<IInstanceFormAdapter>(classes.first());
    if (!adapter)
        throw Exception(QStringLiteral("%1 is no window class").arg(classes.first()->GetClassID()));
    std::unique_ptr<TBaseInstanceForm> form(adapter->CreateForm(iOwner, iInstance));
    auto* editor = dynamic_cast<ICueEditor*>(form.get());
    if (!editor)
        throw Exception(QStringLiteral("%1 is no cue editor").arg(classes.first()->GetClassID()));
    form.release();
    return editor;
}
