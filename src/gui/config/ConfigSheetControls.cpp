/*
 * Builds and fills the few controls that several configuration sheets need in the same form.
 */
#include "gui/config/ConfigSheetControls.h"

#include "gui/framework/BrowserCommands.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

QListWidget* NewCheckList(QWidget* iParent, const QString& iName)
{
    auto* list = new QListWidget(iParent);
    list->setObjectName(iName);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

QComboBox* NewTimeFormatBox(QWidget* iParent, const QString& iName)
{
    auto* box = new QComboBox(iParent);
    box->setObjectName(iName);
    box->setEditable(true);
    // Without this, pressing Enter on a typed pattern would add it to the offered list.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(TimeFormatList());
    return box;
}

void SetBoxText(QComboBox* iBox, const QString& iText)
{
    // Needs an editable box: without a line edit the call does nothing.
    iBox->setEditText(iText);
}
