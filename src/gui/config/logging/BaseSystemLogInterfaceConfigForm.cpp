/*
 * Builds the "Categories" tab shared by the system-log destination forms and moves the settings
 * between the destination and the controls. The category set goes through ISystemLogInterface; the
 * controls a descendant registers with Bind go by key through ISerializable. Descendants add their
 * tab and bind their controls in the constructor, before DoLoad first runs. The base is
 * TBaseConfigForm, so the filter, region and delay controls of the item-log forms do not appear
 * here.
 */
#include "gui/config/logging/BaseSystemLogInterfaceConfigForm.h"

#include "gui/framework/GUIEnumSet.h"

#include "app/LogInterfaceIntf.h"

#include "core/SerializableIntf.h"
#include "core/Translate.h"

#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QVBoxLayout>

const TConfigFormClass& TBaseSystemLogInterfaceConfigForm::Class()
{
    static const TConfigFormClass sClass
        = ConfigFormClassOf<TBaseSystemLogInterfaceConfigForm>("TBaseSystemLogInterfaceConfigForm",
            TBaseConfigForm::Class(), { ISystemLogInterface::IID });
    return sClass;
}

// A null iClass selects this class's own descriptor; a descendant passes its own. The title set
// here holds until a descendant sets another.
TBaseSystemLogInterfaceConfigForm::TBaseSystemLogInterfaceConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext,
    const TConfigFormClass* iClass)
    : TBaseConfigForm(iOwner, iInstance, iObject, iContext, iClass ? iClass : &Class())
{
    setWindowTitle(_("Configure System Log"));
    auto* layout = new QVBoxLayout(pnlMain);
    layout->setContentsMargins(0, 0, 0, 0);
    pcMain = new QTabWidget(pnlMain);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    layout->addWidget(pcMain);
    auto* categories = new QWidget(pcMain);
    categories->setObjectName(QStringLiteral("tsCategories"));
    auto* column = new QVBoxLayout(categories);
    column->addWidget(new QLabel(_("Only log events of the following kinds:"), categories));
    clbCategories = new QListWidget(categories);
    clbCategories->setObjectName(QStringLiteral("clbCategories"));
    column->addWidget(clbCategories);
    pcMain->addTab(categories, _("Categories"));
    resize(460, 380);
}

// Returns the tab's form layout rather than the tab, so callers that need the widget as a parent
// get it from the layout's parentWidget(). The tab goes to index 0 and is selected.
QFormLayout* TBaseSystemLogInterfaceConfigForm::AddSettingsTab(
    const QString& iCaption, const char* iName)
{
    auto* tab = new QWidget(pcMain);
    tab->setObjectName(QString::fromLatin1(iName));
    auto* rows = new QFormLayout(tab);
    rows->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    pcMain->insertTab(0, tab, iCaption);
    pcMain->setCurrentIndex(0);
    return rows;
}

// Records the control and its key for DoLoad and DoSave; nothing is transferred yet.
void TBaseSystemLogInterfaceConfigForm::Bind(QWidget* iControl, const QString& iKey)
{
    fLinks.append({ iControl, { iKey, {}, {} } });
}

// The bound controls are loaded even if the object has no ISystemLogInterface; only the category
// list is then skipped.
void TBaseSystemLogInterfaceConfigForm::DoLoad()
{
    TBaseConfigForm::DoLoad();
    BindLinkToControlsLoad(fLinks, Supports<ISerializable>(EditedObject()));
    if (const Ref<ISystemLogInterface> output = Supports<ISystemLogInterface>(EditedObject()))
        TGUIEnumSet<TLogCategory>::ToCheckListBox(clbCategories, output->GetCategories());
}

// Same order as DoLoad: the base, the bound keys, then the categories.
void TBaseSystemLogInterfaceConfigForm::DoSave()
{
    TBaseConfigForm::DoSave();
    BindLinkToControlsSave(fLinks, Supports<ISerializable>(EditedObject()));
    if (const Ref<ISystemLogInterface> output = Supports<ISystemLogInterface>(EditedObject()))
        output->SetCategories(TGUIEnumSet<TLogCategory>::FromCheckListBox(clbCategories));
}
