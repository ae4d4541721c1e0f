#pragma once

// Helper windows: free-standing tool windows that the playout window lists in its menu.
// A feature module offers one by registering its window class under kHelperWindowKind
// with a THelperWindowClass (CreateHelperFormAdapter gives the factory's adapter). Each
// is a top-level window of its own (its own task-bar entry, not kept above the main
// window); its placement is kept under its class's ID. Main thread only.

#include "gui/framework/FormClassAdapter.h"

#include <functional>

// The factory kind of helper-window classes; each is filed as an IHelperFormAdapter.
inline constexpr TGUID kHelperWindowKind
    = TGUID::FromString("{933D9117-1F02-48E6-A3EA-80468009E309}");

class IHelperFormAdapter : public virtual IInstanceFormAdapter {
public:
    static constexpr TGUID IID = TGUID::FromString("{8B7C1440-F3E1-4DC1-8005-092DC8C98B28}");

    // Whether the window is offered to this instance.
    virtual bool IsAvailable(const Ref<IInstanceData>& iInstance) = 0;
};

struct THelperWindowClass {
    // Its ID names the placement section too.
    TFormClass Form;
    // Empty: offered to every instance.
    std::function<bool(const Ref<IInstanceData>& iInstance)> IsAvailable;
};

class TBaseHelperWindowForm : public TBaseInstanceForm {
    Q_OBJECT
public:
    // iOwner is normally null: the window stands on its own; its maker frees it.
    TBaseHelperWindowForm(
        QWidget* iOwner, const Ref<IInstanceData>& iInstance, const TFormClass* iClass);

    // A window that needs admin rights is hidden while the control panel is locked and
    // shown only after its password.
    virtual bool RequiresAdminMode() const { return false; }
};

class TBaseHelperWindowFormAdapter : public TFormClassAdapter, public virtual IHelperFormAdapter {
public:
    explicit TBaseHelperWindowFormAdapter(const THelperWindowClass& iClass);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;
    TBaseInstanceForm* CreateForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance) override;
    bool IsAvailable(const Ref<IInstanceData>& iInstance) override;

private:
    const THelperWindowClass& fHelperClass;
};

// The class description must outlive the adapter (a static descriptor).
Ref<IHelperFormAdapter> CreateHelperFormAdapter(const THelperWindowClass& iClass);
