/*
 * Ties controls on the first tab to fields of the edited action, so that a derived form needs no
 * load or save code for them. AddBoundRow records each control with its field key in fLinks, and
 * DoLoad and DoSave run the whole list against the action's ISerializable. Rows must therefore be
 * added before the form loads.
 */
#include "gui/config/LinkedActionConfigForm.h"

#include "core/SerializableIntf.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>

TLinkedActionConfigForm::TLinkedActionConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext,
    const TConfigFormClass* iClass, const QString& iTabCaption)
    : TBaseActionConfigForm(iOwner, iInstance, iObject, iContext, iClass)
{
    tsGeneral = new QWidget(pcMain);
    tsGeneral->setObjectName(QStringLiteral("tsGeneral"));
    pcMain->insertTab(0, tsGeneral, iTabCaption);
    // Inserting in front of existing tabs leaves the one that was current selected, so the new
    // first tab is chosen explicitly.
    pcMain->setCurrentIndex(0);
    loGeneral = new QFormLayout(tsGeneral);
    loGeneral->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
}

void TLinkedActionConfigForm::AddBoundRow(
    const QString& iCaption, QWidget* iControl, const QString& iKey, QWidget* iRow)
{
    iControl->setMinimumWidth(300);
    loGeneral->addRow(iCaption, iRow ? iRow : iControl);
    fLinks.append({ iControl, { iKey, {}, {} } });
}

// Only builds the row; the result goes to AddBoundRow as iRow, with iControl as the bound control.
// iControl needs its object name beforehand: "edFile" yields a button named "edFileBrowse".
QWidget* TLinkedActionConfigForm::BrowseRow(QWidget* iControl, const std::function<void()>& iBrowse)
{
    auto* row = new QWidget(tsGeneral);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    iControl->setParent(row);
    layout->addWidget(iControl, 1);
    auto* browse = new QPushButton(QStringLiteral("..."), row);
    browse->setObjectName(iControl->objectName() + QStringLiteral("Browse"));
    browse->setMaximumWidth(32);
    layout->addWidget(browse);
    connect(browse, &QPushButton::clicked, this, iBrowse);
    return row;
}

void TLinkedActionConfigForm::DoLoad()
{
    TBaseActionConfigForm::DoLoad();
    BindLinkToControlsLoad(fLinks, Supports<ISerializable>(EditedObject()));
}

void TLinkedActionConfigForm::DoSave()
{
    TBaseActionConfigForm::DoSave();
    BindLinkToControlsSave(fLinks, Supports<ISerializable>(EditedObject()));
}
