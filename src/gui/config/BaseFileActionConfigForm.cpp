#include "gui/config/BaseFileActionConfigForm.h"

#include "core/Translate.h"
#include "gui/framework/PlaylistFileDialogs.h"
#include "playout/actions/PlayoutActionsIntf.h"

#include <QLineEdit>

const TConfigFormClass& TBaseFileActionConfigForm::Class()
{
    static const TConfigFormClass sClass = ConfigFormClassOf<TBaseFileActionConfigForm>(
        "TBaseFileActionConfigForm", TBaseActionConfigForm::Class(), { IBaseFileAction::IID });
    return sClass;
}

TBaseFileActionConfigForm::TBaseFileActionConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext,
    const TConfigFormClass* iClass)
    : TLinkedActionConfigForm(
        iOwner, iInstance, iObject, iContext, iClass ? iClass : &Class(), _("General"))
{
    edFilename = new QLineEdit;
    edFilename->setObjectName(QStringLiteral("edFilename"));
    AddBoundRow(
        _("Filename"), edFilename, QStringLiteral("Filename"), BrowseRow(edFilename, [this] {
            const Ref<IBaseFileAction> action = Supports<IBaseFileAction>(EditedObject());
            ChooseFileInto(edFilename, _("Filename"), action ? action->GetFilter() : QString());
        }));
}
