#pragma once

// TBaseConfigPageForm: the base of every configuration page, a borderless form that edits
// one area of the configuration inside a container (the control panel, the configuration
// program). A page class is described by a TConfigPageClass: its window class, its place in
// the container's menu tree (ConfigPath; empty: the parent class's) and whether it is also
// offered while the program runs (RuntimePage; a mark of an ancestor stays). The runtime
// flag a page is made with says whether it edits the running system.
//
// Pages are made in two steps, so that FormCreate runs the descendants' overrides: the
// constructor, then FormCreate (New does both). Main thread only.

#include "gui/framework/ConfigPageIntf.h"

class QWidget;

struct TConfigPageClass {
    TFormClass Form;
    QString ConfigPath;
    bool RuntimePage = false;
    const TConfigPageClass* Parent = nullptr;
    std::function<TBaseConfigPageForm*(
        QWidget* iOwner, const Ref<IInstanceData>& iInstance, bool iRuntime)>
        Create;
};

// What the attributes of a page class and its ancestors come to.
struct TBaseConfigPageFormClassConfig {
    QString ConfigPath;
    bool IsRuntimePage = false;

    static TBaseConfigPageFormClassConfig Of(const TConfigPageClass& iClass);
};

class TBaseConfigPageForm : public TBaseInstanceForm, public virtual IConfigPage {
    Q_OBJECT
public:
    // The class of the base ("Configuration page"); descendants name it as their parent.
    static const TConfigPageClass& Class();

    template <class T, class... A> static T* New(A&&... iArgs)
    {
        T* page = new T(std::forward<A>(iArgs)...);
        static_cast<TBaseConfigPageForm*>(page)->FormCreate();
        return page;
    }

    TBaseConfigPageForm(QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance,
        const TConfigPageClass* iClass);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;
    std::int32_t _AddRef() override { return 0; }
    std::int32_t _Release() override { return 0; }

    // IConfigPage; the three operations are empty here.
    void ApplySettings() override { }
    void SaveSettings() override { }
    Ref<IConfigPage> SetOnConfigReplaced(TConfigReplacedEvent iHandler) override;
    void RefreshPage() override { }

    const TConfigPageClass* PageClass() const { return fPageClass; }
    QString GetConfigPath() const;
    bool Runtime() const { return fRuntime; }
    // Calls the configuration-replaced handler when one is set.
    void NotifyConfigReplaced();

protected:
    virtual void FormCreate();
    // The panel that fills the page; descendants put their controls in it.
    QWidget* pnlMain;

private:
    const TConfigPageClass* fPageClass;
    bool fRuntime;
    TConfigReplacedEvent fOnConfigReplaced;
};
