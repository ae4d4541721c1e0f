#include "gui/framework/BaseConfigPageForm.h"

#include <QVBoxLayout>

TBaseConfigPageFormClassConfig TBaseConfigPageFormClassConfig::Of(const TConfigPageClass& iClass)
{
    TBaseConfigPageFormClassConfig config;
    bool pathFound = false;
    for (const TConfigPageClass* c = &iClass; c; c = c->Parent) {
        if (!pathFound && !c->ConfigPath.isEmpty()) {
            config.ConfigPath = c->ConfigPath;
            pathFound = true;
        }
        config.IsRuntimePage = config.IsRuntimePage || c->RuntimePage;
    }
    return config;
}

const TConfigPageClass& TBaseConfigPageForm::Class()
{
    static const TConfigPageClass sClass = [] {
        TConfigPageClass c;
        c.Form.ID = QStringLiteral("TBaseConfigPageForm");
        c.Form.Description = c.Form.ID;
        c.Form.TypeDescription = QStringLiteral("Configuration page");
        return c;
    }();
    return sClass;
}

TBaseConfigPageForm::TBaseConfigPageForm(QWidget* iOwner, bool iRuntime,
    const Ref<IInstanceData>& iInstance, const TConfigPageClass* iClass)
    : TBaseInstanceForm(nullptr, iInstance, iClass ? &iClass->Form : &Class().Form)
    , fPageClass(iClass ? iClass : &Class())
    , fRuntime(iRuntime)
{
    // Borderless and embedded: a child of its owner, not a window of its own.
    if (iOwner)
        setParent(iOwner, Qt::Widget);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pnlMain = new QWidget(this);
    pnlMain->setObjectName(QStringLiteral("pnlMain"));
    layout->addWidget(pnlMain);
}

HRESULT TBaseConfigPageForm::QueryInterface(const TGUID& iIID, void** oObject)
{
    return QueryInterfaceOf<IConfigPage>(this, iIID, oObject);
}

Ref<IConfigPage> TBaseConfigPageForm::SetOnConfigReplaced(TConfigReplacedEvent iHandler)
{
    fOnConfigReplaced = std::move(iHandler);
    return Ref<IConfigPage>(this);
}

QString TBaseConfigPageForm::GetConfigPath() const
{
    return TBaseConfigPageFormClassConfig::Of(*fPageClass).ConfigPath;
}

void TBaseConfigPageForm::NotifyConfigReplaced()
{
    if (fOnConfigReplaced)
        fOnConfigReplaced(this);
}

void TBaseConfigPageForm::FormCreate()
{
    // The page blends into its container.
    setAutoFillBackground(false);
}
