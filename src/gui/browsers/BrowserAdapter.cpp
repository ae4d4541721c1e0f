/*
 * Wraps a TBrowserFormClass, a record of optional creation functions, as a class the factory can
 * register and create from. Each creation method calls the matching function of the record and has
 * the new form translate its texts before handing it over. A function the record lacks decides the
 * outcome: null, a fallback to the default way, or a refused interface.
 */
#include "gui/browsers/BrowserAdapter.h"

#include "gui/browsers/BaseBrowserForm.h"

#include "gui/framework/FormClassAdapter.h"

namespace {

class TBrowserAdapter : public TFormClassAdapter, public IDirectoryBrowserClass {
public:
    explicit TBrowserAdapter(const TBrowserFormClass& iClass)
        : TFormClassAdapter(iClass)
        , fBrowserClass(iClass)
    {
    }
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        // The C++ type implements the folder interface for all browser classes, so a class that
        // cannot open a folder has to deny it here. Callers can thus tell folder browsers apart by
        // asking for the interface.
        if (iIID == IDirectoryBrowserClass::IID && !fBrowserClass.CreateOnDirectory) {
            *oObject = nullptr;
            return E_NOINTERFACE;
        }
        return QueryInterfaceOf<IDirectoryBrowserClass, IBrowserClass, IInstanceFormAdapter,
            IFactoryClass>(this, iIID, oObject);
    }

    // The factory-class answers come from the window adapter.
    QString GetClassID() override { return TFormClassAdapter::GetClassID(); }
    QString GetClassDescription() override { return TFormClassAdapter::GetClassDescription(); }
    QString GetClassTypeDescription() override
    {
        return TFormClassAdapter::GetClassTypeDescription();
    }
    QString GetClassCategory() override { return TFormClassAdapter::GetClassCategory(); }
    std::int32_t GetClassPriority() override { return TFormClassAdapter::GetClassPriority(); }
    QString GetClassColor() override { return TFormClassAdapter::GetClassColor(); }
    bool SupportsClassID(const QString& iID) override
    {
        return TFormClassAdapter::SupportsClassID(iID);
    }
    void InitializeClass(const Ref<IInstanceData>& iInstance) override
    {
        TFormClassAdapter::InitializeClass(iInstance);
    }
    Ref<IInterface> CreateInstance(const Ref<IInstanceData>& iInstance) override
    {
        return TFormClassAdapter::CreateInstance(iInstance);
    }
    // A class with no way to make a window (the separators of the list) makes none.
    TBaseInstanceForm* CreateForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance) override
    {
        // The owner is passed on here, whereas the CreateInstance methods below make the form
        // without one.
        return fBrowserClass.CreateDefault
            ? Translated(fBrowserClass.CreateDefault(iOwner, iInstance))
            : nullptr;
    }

    TBaseBrowserForm* CreateInstanceDefault(const Ref<IInstanceData>& iInstance) override
    {
        return fBrowserClass.CreateDefault
            ? Translated(fBrowserClass.CreateDefault(nullptr, iInstance))
            : nullptr;
    }
    TBaseBrowserForm* CreateInstanceInteractive(const Ref<IInstanceData>& iInstance) override
    {
        // A class with nothing to ask is made the default way. A null from CreateInteractive is a
        // cancelled question and is returned as it is, with no fallback.
        if (!fBrowserClass.CreateInteractive)
            return CreateInstanceDefault(iInstance);
        return Translated(fBrowserClass.CreateInteractive(nullptr, iInstance));
    }
    TBaseBrowserForm* CreateInstanceXML(
        const Ref<IInstanceData>& iInstance, const Ref<ISXMLNode>& iXML) override
    {
        // No fallback to the default here: a class that cannot read XML yields null.
        return fBrowserClass.CreateFromXML
            ? Translated(fBrowserClass.CreateFromXML(nullptr, iXML, iInstance))
            : nullptr;
    }
    TBaseBrowserForm* CreateInstanceDirectory(
        const Ref<IInstanceData>& iInstance, const QString& iDirectory) override
    {
        // QueryInterface already denies the interface to such classes; this covers a call made
        // directly on the adapter.
        if (!fBrowserClass.CreateOnDirectory)
            return nullptr;
        return Translated(fBrowserClass.CreateOnDirectory(nullptr, iDirectory, iInstance));
    }

private:
    static TBaseBrowserForm* Translated(TBaseBrowserForm* iForm)
    {
        // Null has to pass through, because a cancelled question produces no form to translate.
        if (iForm)
            iForm->TranslateTexts();
        return iForm;
    }

    // Held by reference, so the record must outlive the adapter. A function-local static, as in
    // DummyObjectClass(), does; a temporary would leave the reference dangling.
    const TBrowserFormClass& fBrowserClass;
};

} // namespace

Ref<IBrowserClass> CreateBrowserAdapter(const TBrowserFormClass& iClass)
{
    return Ref<IBrowserClass>(new TBrowserAdapter(iClass));
}
