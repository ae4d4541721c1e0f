#include "gui/config/StandardAttributesConfigPageForm.h"

#include "app/StandardAttributeServices.h"

#include "core/ConfigurationIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/StandardAttributeIntf.h"
#include "core/Translate.h"

#include <QDir>

const TConfigPageClass& TStandardAttributesConfigPageForm::Class()
{
    static const TConfigPageClass sClass = [] {
        TConfigPageClass c;
        c.Form.ID = QStringLiteral("TStandardAttributesConfigPageForm");
        c.Form.Description = QStringLiteral("Standard Attributes");
        c.Form.Parent = &TEditStandardAttributesForm::Class().Form;
        c.Parent = &TEditStandardAttributesForm::Class();
        c.ConfigPath = QStringLiteral("Miscellaneous\\Standard Attributes");
        c.RuntimePage = true;
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance,
                       bool iRuntime) -> TBaseConfigPageForm* {
            return TBaseConfigPageForm::New<TStandardAttributesConfigPageForm>(
                iOwner, iRuntime, iInstance);
        };
        return c;
    }();
    return sClass;
}

TStandardAttributesConfigPageForm::TStandardAttributesConfigPageForm(
    QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance)
    : TEditStandardAttributesForm(iOwner, iRuntime, iInstance, &Class())
{
    setWindowTitle(_("Standard Attributes"));
}

void TStandardAttributesConfigPageForm::FormCreate()
{
    TEditStandardAttributesForm::FormCreate();
    if (const Ref<IStandardAttributeList> own
        = Instance() ? Instance()->GetStandardAttributes() : nullptr)
        SetList(Ref<IBaseList>(own->CloneList().get()));
}

void TStandardAttributesConfigPageForm::ApplySettings()
{
    TEditStandardAttributesForm::ApplySettings();
    if (const Ref<IStandardAttributeList> own = Instance()->GetStandardAttributes())
        if (AttributeList())
            own->Assign(Ref<ISerializable>(AttributeList().get()));
}

void TStandardAttributesConfigPageForm::SaveSettings()
{
    TEditStandardAttributesForm::SaveSettings();
    const Ref<IStandardAttributeList> own = Instance()->GetStandardAttributes();
    if (!own)
        return;
    own->SaveToFile(
        QDir(Instance()->GetConfigFolder()).filePath(QLatin1String(kStandardAttributesFileName)));
    if (const Ref<IConfiguration> config = Instance()->GetConfig())
        config->EraseSection(QStringLiteral("gui"), QStringLiteral("Attributes"));
}
