/*
 * Answers the class factory's queries about one tool window class by passing them to an inner form
 * adapter built from the same descriptor. Among these calls CreateInstance alone bypasses that
 * adapter and builds a TToolWindowWrapper from the instance data and the descriptor.
 */
#include "gui/framework/ToolWindowAdapter.h"

#include "gui/framework/BaseToolWindowForm.h"
#include "gui/framework/ToolWindowWrapper.h"

#include "core/InterfacedObject.h"
#include "core/Translate.h"

namespace {

class TToolWindowAdapter : public TInterfacedObject, public IInstanceFormAdapter {
public:
    explicit TToolWindowAdapter(const TToolWindowFormClass& iClass)
        : fClass(iClass)
        , fForms(CreateFormAdapter(iClass))
    {
    }
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        // Any result but S_OK falls through to IFactoryClass, whose result is then final, so an ID
        // matching neither interface gets that second answer.
        if (QueryInterfaceOf<IInstanceFormAdapter>(this, iIID, oObject) == S_OK)
            return S_OK;
        return QueryInterfaceOf<IFactoryClass>(this, iIID, oObject);
    }
    QString GetClassID() override { return fForms->GetClassID(); }
    QString GetClassDescription() override { return fForms->GetClassDescription(); }
    QString GetClassTypeDescription() override { return fForms->GetClassTypeDescription(); }
    QString GetClassCategory() override { return fForms->GetClassCategory(); }
    std::int32_t GetClassPriority() override { return fForms->GetClassPriority(); }
    QString GetClassColor() override { return fForms->GetClassColor(); }
    bool SupportsClassID(const QString& iID) override { return fForms->SupportsClassID(iID); }
    void InitializeClass(const Ref<IInstanceData>& iInstance) override
    {
        fForms->InitializeClass(iInstance);
    }
    Ref<IInterface> CreateInstance(const Ref<IInstanceData>& iInstance) override
    {
        // The typed Ref holds the wrapper until the returned IInterface Ref has taken its own
        // hold.
        Ref<IToolWindow> wrapper(NewObject<TToolWindowWrapper>(iInstance, fClass));
        return Ref<IInterface>(wrapper.get());
    }
    TBaseInstanceForm* CreateForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance) override
    {
        return fForms->CreateForm(iOwner, iInstance);
    }

private:
    // Kept by reference and read again at each CreateInstance, so the descriptor must outlive this
    // adapter.
    const TToolWindowFormClass& fClass;
    Ref<IInstanceFormAdapter> fForms;
};

} // namespace

Ref<IInstanceFormAdapter> CreateToolWindowAdapter(const TToolWindowFormClass& iClass)
{
    return Ref<IInstanceFormAdapter>(new TToolWindowAdapter(iClass));
}
