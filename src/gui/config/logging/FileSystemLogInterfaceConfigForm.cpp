/*
 * Adds the "Log File" tab, with an output folder and a file name format, in front of "Categories".
 * Both fields are bound by key, so the base class loads and saves them, and the folder dialog only
 * changes the text of its field.
 */
#include "gui/config/logging/FileSystemLogInterfaceConfigForm.h"

#include "gui/framework/GUITools.h"

#include "app/LogInterfaceIntf.h"

#include "core/Translate.h"

#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

const TConfigFormClass& TFileSystemLogInterfaceConfigForm::Class()
{
    static const TConfigFormClass sClass
        = ConfigFormClassOf<TFileSystemLogInterfaceConfigForm>("TFileSystemLogInterfaceConfigForm",
            TBaseSystemLogInterfaceConfigForm::Class(), { IFileSystemLogInterface::IID });
    return sClass;
}

TFileSystemLogInterfaceConfigForm::TFileSystemLogInterfaceConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext)
    : TBaseSystemLogInterfaceConfigForm(iOwner, iInstance, iObject, iContext, &Class())
{
    // Runs after the base constructor and so replaces the general title set there.
    setWindowTitle(_("System Log File"));
    QFormLayout* tab = AddSettingsTab(_("Log File"), "tsLogFile");
    auto* group = new QGroupBox(_("Filename"), tab->parentWidget());
    group->setObjectName(QStringLiteral("gbFilename"));
    auto* rows = new QFormLayout(group);
    rows->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    edOutputFolder = new QLineEdit(group);
    edOutputFolder->setObjectName(QStringLiteral("edOutputFolder"));
    Bind(edOutputFolder, QStringLiteral("OutputFolder"));
    auto* browse = new QPushButton(QStringLiteral("..."), group);
    browse->setObjectName(QStringLiteral("btnSelectOutputFolder"));
    // Passing the form as context ends the connection when the form is destroyed.
    connect(browse, &QPushButton::clicked, this, [this] { SelectOutputFolder(); });
    rows->addRow(_("Output folder:"), FieldWithButton(edOutputFolder, browse));
    edFilenameFormat = new QLineEdit(group);
    edFilenameFormat->setObjectName(QStringLiteral("edFilenameFormat"));
    Bind(edFilenameFormat, QStringLiteral("FilenameFormat"));
    rows->addRow(_("Filename format:"), edFilenameFormat);
    // The group takes a whole row of the tab's form layout, and its own layout lines up the two
    // captions.
    tab->addRow(group);
}

// The dialog opens at the folder now in the field and returns an empty string when cancelled, in
// which case the field keeps its text. A chosen folder reaches the destination only with the next
// DoSave.
void TFileSystemLogInterfaceConfigForm::SelectOutputFolder()
{
    const QString chosen
        = QFileDialog::getExistingDirectory(this, _("Output folder"), edOutputFolder->text());
    if (!chosen.isEmpty())
        edOutputFolder->setText(chosen);
}
