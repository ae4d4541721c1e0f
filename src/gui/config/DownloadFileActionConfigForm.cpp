/*
 * Builds the edit form for a download action by binding each control to a named property of the
 * edited object. The constructor does all the work: it creates a control, gives it an object name
 * and hands it to AddBoundRow with its caption and property name. The destination row also carries
 * a browse button, whose dialog writes only into the edit.
 */
#include "gui/config/DownloadFileActionConfigForm.h"

#include "app/actions/ActionsIntf.h"
#include "core/Translate.h"
#include "gui/framework/PlaylistFileDialogs.h"

#include <QComboBox>
#include <QLineEdit>

const TConfigFormClass& TDownloadFileActionConfigForm::Class()
{
    // Built on the first call and kept for the program's life, so the reference returned stays
    // valid and each call gives the same object.
    static const TConfigFormClass sClass
        = ConfigFormClassOf<TDownloadFileActionConfigForm>("TDownloadFileActionConfigForm",
            TBaseActionConfigForm::Class(), { IDownloadFileAction::IID });
    return sClass;
}

TDownloadFileActionConfigForm::TDownloadFileActionConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext,
    const TConfigFormClass* iClass)
    : TLinkedActionConfigForm(
        iOwner, iInstance, iObject, iContext, iClass ? iClass : &Class(), _("General"))
{
    edURL = new QLineEdit(tsGeneral);
    edURL->setObjectName(QStringLiteral("edURL"));
    AddBoundRow(_("Source URL"), edURL, QStringLiteral("URL"));
    edUser = new QLineEdit(tsGeneral);
    edUser->setObjectName(QStringLiteral("edUser"));
    AddBoundRow(_("User:"), edUser, QStringLiteral("User"));
    edPassword = new QLineEdit(tsGeneral);
    edPassword->setObjectName(QStringLiteral("edPassword"));
    edPassword->setEchoMode(QLineEdit::Password);
    AddBoundRow(_("Password:"), edPassword, QStringLiteral("Password"));
    edLocalFilename = new QLineEdit;
    edLocalFilename->setObjectName(QStringLiteral("edLocalFilename"));
    AddBoundRow(_("Destination Filename"), edLocalFilename, QStringLiteral("LocalFilename"),
        BrowseRow(edLocalFilename, [this] {
            // Runs on each click and starts from the text the edit holds at that moment, typed
            // changes included.
            TFileDialogRequest request;
            request.Save = true;
            request.Title = _("Destination Filename");
            request.Filter = QStringLiteral("Any file|*.*");
            request.FileName = edLocalFilename->text();
            const TFileDialogResult result = RunFileDialog(request);
            // A cancelled dialog leaves the edit as it was.
            if (result.Accepted && !result.Files.isEmpty())
                edLocalFilename->setText(result.Files.first());
        }));
    cbDownloadType = new QComboBox(tsGeneral);
    cbDownloadType->setObjectName(QStringLiteral("cbDownloadType"));
    // The order fixes the indexes: 0 is the direct download, 1 the feed.
    cbDownloadType->addItems({ _("Direct download"), _("RSS/Atom feed, most recent item") });
    AddBoundRow(_("Type"), cbDownloadType, QStringLiteral("Type"));
}
