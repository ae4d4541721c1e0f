/*
 * Edits the file name and the template of an XML file output. Both fields are bound to properties,
 * so no load or save code is needed here; the rest arranges the tab so that the template editor
 * gets the spare height.
 */
#include "gui/config/logging/XMLLogInterfaceConfigForm.h"

#include "gui/framework/GUITools.h"

#include "encoder/LogOutputIntf.h"

#include "core/Translate.h"

#include <QFileDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

const TConfigFormClass& TXMLLogInterfaceConfigForm::Class()
{
    static const TConfigFormClass sClass
        = ConfigFormClassOf<TXMLLogInterfaceConfigForm>("TXMLLogInterfaceConfigForm",
            TBaseLogInterfaceConfigForm::Class(), { IXMLLogInterface::IID });
    return sClass;
}

TXMLLogInterfaceConfigForm::TXMLLogInterfaceConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext)
    : TBaseLogInterfaceConfigForm(iOwner, iInstance, iObject, iContext, &Class())
{
    QWidget* tab = AddSettingsTab(_("General"), "tsGeneral");
    QFormLayout* file = AddGroup(tab, _("Filename"), "gbFilename");
    edFilename = new QLineEdit(tab);
    edFilename->setObjectName(QStringLiteral("edFilename"));
    // Bind is called on its own here because the field shares its form row with the browse button,
    // and that row is put together by hand below.
    Bind(edFilename, QStringLiteral("Filename"));
    auto* browse = new QPushButton(QStringLiteral("..."), tab);
    browse->setObjectName(QStringLiteral("btnSelectDir"));
    connect(browse, &QPushButton::clicked, this, [this] { SelectFilename(); });
    file->addRow(FieldWithButton(edFilename, browse));
    QFormLayout* rows = AddGroup(tab, _("XML Template"), "gbXMLTemplate");
    mmXMLTemplate = new QPlainTextEdit(tab);
    mmXMLTemplate->setObjectName(QStringLiteral("mmXMLTemplate"));
    mmXMLTemplate->setLineWrapMode(QPlainTextEdit::NoWrap);
    Bind(mmXMLTemplate, QStringLiteral("XMLTemplate"));
    rows->addRow(mmXMLTemplate);
    // The template takes the room the tab has.
    auto* column = static_cast<QVBoxLayout*>(tab->layout());
    // The stretch belongs to the group box around the editor, not to the editor itself.
    // parentWidget() yields that box only after addRow has moved the editor into it, so this must
    // come later.
    column->setStretchFactor(mmXMLTemplate->parentWidget(), 1);
    // A trailing spacer would compete with the template for the free height. takeAt hands the item
    // over to the caller, hence the delete.
    if (QLayoutItem* last = column->itemAt(column->count() - 1); last && last->spacerItem())
        delete column->takeAt(column->count() - 1);
}

void TXMLLogInterfaceConfigForm::SelectFilename()
{
    // The dialog starts from the current name. Cancelling returns an empty string, which leaves
    // the field as it was.
    const QString chosen
        = QFileDialog::getSaveFileName(this, QString(), edFilename->text(), _("XML File (*.xml)"));
    if (!chosen.isEmpty())
        edFilename->setText(chosen);
}
