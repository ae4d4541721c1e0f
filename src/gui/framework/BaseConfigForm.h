#pragma once

// TBaseConfigForm: the base of the dialogs that edit one object (an action, a screen
// object's settings, a log output ...). A form class is described by a TConfigFormClass:
// its window class, the interfaces the edited object must support (SupportsObject, each
// class adding to its ancestors'), how to make a form of it, and optionally how to prepare
// a new object before its first configuration. The program picks for an object the class
// whose list is longest among those whose every interface the object supports.
//
// The form holds the object for its whole life and hands the caller's edit context on
// unchanged. Embedded, it shows no buttons and lives inside another window. Forms are made
// in two steps, so that DoLoad and AfterLoad run the descendants' overrides: the
// constructor, then FormCreate (New does both). Main thread only.

#include "gui/framework/ConfigPageIntf.h"

#include "core/Exception.h"

#include <vector>

class QPushButton;
class TModalState;

// Raised by CanSave or DoSave to keep the form open without a message.
class EConfigFormAbort : public Exception {
public:
    EConfigFormAbort()
        : Exception(QStringLiteral("Operation aborted"))
    {
    }
};

struct TConfigFormClass {
    TFormClass Form;
    // The interfaces this class adds to its ancestors'.
    std::vector<TGUID> SupportsObject;
    const TConfigFormClass* Parent = nullptr;
    std::function<TBaseConfigForm*(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext)>
        Create;
    // None: every new object is accepted as it is.
    std::function<bool(
        const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext)>
        PreConfigure;
};

// What the attributes of a form class and its ancestors come to.
struct TBaseConfigFormClassConfig {
    // Ancestors' first, in the order they were met.
    std::vector<TGUID> SupportedGUIDs;

    static TBaseConfigFormClassConfig Of(const TConfigFormClass& iClass);
    // 0 when the object lacks any of SupportedGUIDs (or the list is empty), else its length.
    std::int32_t SupportsObject(const Ref<IInterface>& iObject) const;
};

class TBaseConfigForm : public TBaseInstanceForm, public virtual IConfigForm {
    Q_OBJECT
public:
    // The class of the base ("Configuration dialog", no interfaces).
    static const TConfigFormClass& Class();

    template <class T, class... A> static T* New(A&&... iArgs)
    {
        T* form = new T(std::forward<A>(iArgs)...);
        static_cast<TBaseConfigForm*>(form)->FormCreate();
        return form;
    }
    // Makes a form of the class with no owner, shows it modally and frees it; true when it
    // was closed with OK. The form is freed also when showing it raised.
    static bool ConfigureExistingObject(const TConfigFormClass& iClass,
        const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext);

    TBaseConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext, const TConfigFormClass* iClass);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;
    std::int32_t _AddRef() override { return 0; }
    std::int32_t _Release() override { return 0; }

    // IConfigForm
    bool GetEmbedded() override { return fEmbedded; }
    void SetEmbedded(bool iValue) override;
    void Save() override;

    const Ref<IInterface>& EditedObject() const { return fObject; }
    TEditContext EditContext() const { return fData; }
    TModalState* Modal() const { return fModal; }

    // The buttons' work (also for callers that drive the form without a user).
    void ApplyClick();
    void OkClick();
    void CancelClick();

protected:
    // Caption from the object's class when the form has none; DoLoad; AfterLoad.
    virtual void FormCreate();
    // Sets the caption "Configure %s" from the object's class when the form has none.
    virtual void DoLoad();
    virtual void AfterLoad() { }
    virtual void DoSave() { }
    virtual void DoCancel() { }
    // Leaves oAllowed true; a descendant clears it (after telling the user why).
    virtual void CanSave(bool& oAllowed) { oAllowed = true; }

    // The panel for the descendants' controls, and the button row.
    QWidget* pnlMain;
    QWidget* pnlButtons;
    QPushButton* btnOk;
    QPushButton* btnCancel;
    QPushButton* btnApply;

private:
    Ref<IInterface> fObject;
    TEditContext fData;
    bool fEmbedded = false;
    TModalState* fModal;
};

// The class of a form type T made by T(owner, instance, object, context) with New: the
// window class iID under iParent, adding iSupports to its ancestors' interfaces.
template <class T>
TConfigFormClass ConfigFormClassOf(const char* iID, const TConfigFormClass& iParent,
    std::vector<TGUID> iSupports, const char* iDescription = nullptr)
{
    TConfigFormClass c;
    c.Form.ID = QLatin1String(iID);
    c.Form.Description = iDescription ? QLatin1String(iDescription) : c.Form.ID;
    c.Form.Parent = &iParent.Form;
    c.Parent = &iParent;
    c.SupportsObject = std::move(iSupports);
    c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance,
                   const Ref<IInterface>& iObject, TEditContext iContext) -> TBaseConfigForm* {
        return TBaseConfigForm::New<T>(iOwner, iInstance, iObject, iContext);
    };
    return c;
}
