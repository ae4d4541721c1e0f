#include "gui/config/encoder/EncoderConnectionsConfigPageForm.h"

#include "gui/config/encoder/EncoderConnectionListTreeView.h"

#include "core/Translate.h"

const TConfigPageClass& TEncoderConnectionsConfigPageForm::Class()
{
    static const TConfigPageClass sClass = [] {
        TConfigPageClass c;
        c.Form.ID = QStringLiteral("TEncoderConnectionsConfigPageForm");
        c.Form.Description = QStringLiteral("Connections");
        c.Form.Parent = &TBaseConfigPageForm::Class().Form;
        c.Parent = &TBaseConfigPageForm::Class();
        c.RuntimePage = true;
        return c;
    }();
    return sClass;
}

TEncoderConnectionsConfigPageForm::TEncoderConnectionsConfigPageForm(QWidget* iOwner, bool iRuntime,
    const Ref<IInstanceData>& iInstance, const Ref<IConfigObjectList>& iList)
    : TConfigObjectListConfigPageForm(iOwner, iRuntime, iInstance, &Class(), iList)
{
    setWindowTitle(_("Connections"));
}

TBaseListTreeView* TEncoderConnectionsConfigPageForm::CreateTreeView()
{
    return new TEncoderConnectionListTreeView(pnlTreeView, Instance(), Runtime());
}
