#include "gui/config/BaseFileActionConfigForm.h"

#include "core/Translate.h"
#include "gui/framework/PlaylistFileDialogs.h"
#include "playout/actions/PlayoutActionsIntf.h"

#include <QLineEdit>

const TConfigFormClass& TBaseFileActionConfigForm::Class()
{
    static const TConfigFormClass sClass = [] {
        TConfigFormClass c;
        c.Form.ID = QStringLiteral("TBaseFileActionConfigForm");
        c.Form.Description = c.Form.ID;
        c.Form.Parent = &TBaseActionConfigForm::Class().Form;
        c.Parent = &TBaseActionConfigForm::Class();
        c.SupportsObject = { IBaseFileAction::IID };
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance,
                       const Ref<IInterface>& iObject, TEditContext iContext) -> TBaseConfigForm* {
            return TBaseConfigForm::New<TBaseFileActionConfigForm>(
                iOwner, iInstance, iObject, iContext);
        };
        return c;
    }();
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
            TFileDialogRequest request;
            request.Title = _("Filename");
            request.Filter = action ? action->GetFilter() : QString();
            request.FileName = edFilename->text();
            const TFileDialogResult result = RunFileDialog(request);
            if (result.Accepted && !result.Files.isEmpty())
                edFilename->setText(result.Files.first());
        }));
}
