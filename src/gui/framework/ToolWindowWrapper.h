#pragma once

// TToolWindowWrapper: one screen object as a configuration object (IToolWindow). It
// creates its window with itself and frees it with itself; its configuration is its own
// "Enabled" followed by the window's settings, and its class ID is that of its window's
// class. Created, configured and freed on the main thread (its window is a widget).

#include "gui/framework/ToolWindowIntf.h"

#include "core/ConfigObject.h"

struct TToolWindowFormClass;

class TToolWindowWrapper : public TConfigObject, public virtual IToolWindow {
public:
    static const TClassInfo& ClassInfo();

    TToolWindowWrapper(const Ref<IInstanceData>& iInstance, const TToolWindowFormClass& iClass);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    TBaseToolWindowForm* GetForm() override { return fForm; }
    QString GetObjectClassID() override;
    QString GetCaption() override;

protected:
    ~TToolWindowWrapper() override;

    Ref<IConfigValues> DoGetConfig() override;
    void DoSetConfig(const Ref<IConfigValues>& iConfig) override;

private:
    TBaseToolWindowForm* fForm = nullptr;
};
