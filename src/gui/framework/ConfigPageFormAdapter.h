#pragma once

// TConfigPageFormAdapter: a configuration page class as the class factory files it under
// the kind IConfigPageAdapter. The class description must outlive the adapter (a static
// descriptor). Main thread only.

#include "gui/framework/BaseConfigPageForm.h"
#include "gui/framework/FormClassAdapter.h"

class TConfigPageFormAdapter : public TFormClassAdapter, public virtual IConfigPageAdapter {
public:
    explicit TConfigPageFormAdapter(const TConfigPageClass& iClass);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // IInstanceFormAdapter: a page for the configuration program (not runtime).
    TBaseInstanceForm* CreateForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance) override;
    // IConfigPageAdapter
    TBaseConfigPageForm* CreatePage(
        QWidget* iOwner, const Ref<IInstanceData>& iInstance, bool iRuntime) override;
    QString GetConfigPath() override { return fConfig.ConfigPath; }
    bool IsRuntimePage() override { return fConfig.IsRuntimePage; }

private:
    const TConfigPageClass& fPageClass;
    TBaseConfigPageFormClassConfig fConfig;
};
