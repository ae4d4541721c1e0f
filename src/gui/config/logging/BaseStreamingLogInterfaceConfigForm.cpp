/*
 * Puts a "General" tab with the stream and title settings in front of the common tabs and binds
 * its fields by key, leaving load and save to the base class.
 */
#include "gui/config/logging/BaseStreamingLogInterfaceConfigForm.h"

#include "encoder/LogOutputIntf.h"

#include "core/Translate.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

const TConfigFormClass& TBaseStreamingLogInterfaceConfigForm::Class()
{
    static const TConfigFormClass sClass = ConfigFormClassOf<TBaseStreamingLogInterfaceConfigForm>(
        "TBaseStreamingLogInterfaceConfigForm", TBaseLogInterfaceConfigForm::Class(),
        { IBaseStreamingLogInterface::IID });
    return sClass;
}

TBaseStreamingLogInterfaceConfigForm::TBaseStreamingLogInterfaceConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext,
    const TConfigFormClass* iClass)
    : TBaseLogInterfaceConfigForm(iOwner, iInstance, iObject, iContext, iClass ? iClass : &Class())
{
    // The tab and the form layout of its first group are kept in members so that a descendant's
    // constructor can add groups and rows to them.
    tsGeneral = AddSettingsTab(_("General"), "tsGeneral");
    loStream = AddGroup(tsGeneral, _("Stream Parameters"), "gbStreamParameters");
    edURL = Bound(
        loStream, _("Server URL:"), "edURL", QStringLiteral("URL"), new QLineEdit(tsGeneral));
    auto* hint = new QLabel(_("(for example http://stream.example.com:8000)"), tsGeneral);
    hint->setObjectName(QStringLiteral("lblURLHint"));
    // The empty caption places the hint in the field column, right under the address it explains.
    loStream->addRow(QString(), hint);
    edPassword = Bound(loStream, _("Password:"), "edPassword", QStringLiteral("Password"),
        new QLineEdit(tsGeneral));
    edPassword->setEchoMode(QLineEdit::Password);
    QFormLayout* format = AddGroup(tsGeneral, _("Log Format"), "gbLogFormat");
    // Bound always makes a captioned row, so this field is named and bound by hand and then spans
    // the whole width of the group.
    edLogFormat = new QLineEdit(tsGeneral);
    edLogFormat->setObjectName(QStringLiteral("edLogFormat"));
    Bind(edLogFormat, QStringLiteral("LogFormat"));
    format->addRow(edLogFormat);
}
