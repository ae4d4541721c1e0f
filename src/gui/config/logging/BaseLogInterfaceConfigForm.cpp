/*
 * Builds the tabs shared by the item-log output forms and moves the output's settings into the
 * controls and back. Values travel by two routes: controls registered with Bind are recorded in
 * fLinks and exchanged by key through ISerializable, while the scope, item types, options and
 * regions go through ILogInterface as sets. Constructors only create and register controls; the
 * values move later, in DoLoad and DoSave. A descendant's constructor therefore runs after the
 * common tabs exist, puts its own tab in front with AddSettingsTab, fills it with AddGroup, and
 * binds its controls before the first load.
 */
#include "gui/config/logging/BaseLogInterfaceConfigForm.h"

#include "gui/framework/GUIEnumSet.h"

#include "app/LogInterfaceIntf.h"

#include "core/InstanceDataIntf.h"
#include "core/SerializableIntf.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <climits>

namespace {

// The region rows: 0 to 254 (255 is no region a form offers).
constexpr int kRegionRows = 255;

// The list starts without rows. The constructor fills only the region list; the others get their
// content when DoLoad hands them to TGUIEnumSet.
QListWidget* CheckList(QWidget* iParent, const char* iName)
{
    auto* list = new QListWidget(iParent);
    list->setObjectName(QString::fromLatin1(iName));
    return list;
}

// Constructing the layout with a parent also installs it on that parent, so call this once for a
// widget that has no layout yet.
QVBoxLayout* Column(QWidget* iParent)
{
    return new QVBoxLayout(iParent);
}

} // namespace

// The descriptor is built on the first call, and the parent's Class() runs as part of that, so the
// order in which static objects of different files are initialised does not matter.
const TConfigFormClass& TBaseLogInterfaceConfigForm::Class()
{
    static const TConfigFormClass sClass = ConfigFormClassOf<TBaseLogInterfaceConfigForm>(
        "TBaseLogInterfaceConfigForm", TBaseConfigForm::Class(), { ILogInterface::IID });
    return sClass;
}

// A descendant passes its own descriptor in iClass; null means the form is used as it is and takes
// this class's descriptor.
TBaseLogInterfaceConfigForm::TBaseLogInterfaceConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext,
    const TConfigFormClass* iClass)
    : TBaseConfigForm(iOwner, iInstance, iObject, iContext, iClass ? iClass : &Class())
{
    auto* layout = new QVBoxLayout(pnlMain);
    layout->setContentsMargins(0, 0, 0, 0);
    pcMain = new QTabWidget(pnlMain);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    layout->addWidget(pcMain);

    auto* filter = new QWidget(pcMain);
    filter->setObjectName(QStringLiteral("tsFilter"));
    pcMain->addTab(filter, _("Filter"));
    QVBoxLayout* filterColumn = Column(filter);
    auto* scope = new QGroupBox(_("Scope"), filter);
    scope->setObjectName(QStringLiteral("gbScope"));
    clbScope = CheckList(scope, "clbScope");
    clbScope->setMaximumHeight(clbScope->sizeHintForRow(0) * 3 + 60);
    Column(scope)->addWidget(clbScope);
    filterColumn->addWidget(scope);
    auto* types = new QGroupBox(_("Item Types"), filter);
    types->setObjectName(QStringLiteral("gbItemTypes"));
    QVBoxLayout* typesColumn = Column(types);
    typesColumn->addWidget(new QLabel(_("Only log items of the following types:"), types));
    clbItemTypes = CheckList(types, "clbItemTypes");
    typesColumn->addWidget(clbItemTypes);
    filterColumn->addWidget(types, 1);

    tsRegions = new QWidget(pcMain);
    tsRegions->setObjectName(QStringLiteral("tsRegions"));
    QVBoxLayout* regionsColumn = Column(tsRegions);
    regionsColumn->addWidget(new QLabel(_("Only log items for the following regions:"), tsRegions));
    clbRegions = CheckList(tsRegions, "clbRegions");
    regionsColumn->addWidget(clbRegions);
    // Without an instance there are no names, and each row falls back to its number.
    const Ref<IStrings> names = iInstance ? iInstance->GetEffectiveRegionNames(true) : nullptr;
    // The row index is the region number, and DoLoad and DoSave rely on that: do not sort, skip or
    // insert rows. The fallback caption counts from one, so row 4 without a name reads "Region 5".
    for (int i = 0; i < kRegionRows; ++i) {
        const QString name = names && i < names->GetCount()
            ? names->GetItem(i)
            : QStringLiteral("Region %1").arg(i + 1);
        auto* row = new QListWidgetItem(name, clbRegions);
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(Qt::Unchecked);
    }
    // The region list is filled even when its tab is not added, so DoLoad and DoSave still carry
    // the output's regions through unchanged. The page is already a child of pcMain, so it has to
    // be hidden or it would be drawn over the tab widget.
    if (iInstance && iInstance->GetActiveRegionCount() > 0)
        pcMain->addTab(tsRegions, _("Regions"));
    else
        tsRegions->hide();

    auto* options = new QWidget(pcMain);
    options->setObjectName(QStringLiteral("tsOptions"));
    pcMain->addTab(options, _("Options"));
    QVBoxLayout* optionsColumn = Column(options);
    // This group goes in before the "Options" group below, which puts the delay at the top of the
    // tab.
    QFormLayout* settings = AddGroup(options, _("Settings"), "gbSettings");
    edDelay = Bound(
        settings, _("Delay (seconds):"), "edDelay", QStringLiteral("Delay"), new QSpinBox(options));
    // A spin box stops at 99 by default and clamps what it is given: a stored delay of 120 would
    // show as 99 and be saved as 99. The range must be set before DoLoad runs.
    edDelay->setRange(0, INT_MAX);
    auto* optionGroup = new QGroupBox(_("Options"), options);
    optionGroup->setObjectName(QStringLiteral("gbOptions"));
    clbOptions = CheckList(optionGroup, "clbOptions");
    Column(optionGroup)->addWidget(clbOptions);
    optionsColumn->addWidget(optionGroup, 1);
    resize(520, 480);
}

// The new tab takes index 0 and is selected, so if this is called twice the later tab comes first.
// The closing stretch keeps the groups at the top of the tab, and AddGroup looks for it.
QWidget* TBaseLogInterfaceConfigForm::AddSettingsTab(const QString& iCaption, const char* iName)
{
    auto* tab = new QWidget(pcMain);
    tab->setObjectName(QString::fromLatin1(iName));
    pcMain->insertTab(0, tab, iCaption);
    pcMain->setCurrentIndex(0);
    auto* column = Column(tab);
    column->addStretch(1);
    return tab;
}

// iTab must already have a QVBoxLayout, because the cast below is not checked. On a settings tab
// with one group the layout holds two items, the group and the stretch, so the next group goes in
// at index 1, between them. On a tab without a stretch the group is appended.
QFormLayout* TBaseLogInterfaceConfigForm::AddGroup(
    QWidget* iTab, const QString& iCaption, const char* iName)
{
    auto* group = new QGroupBox(iCaption, iTab);
    group->setObjectName(QString::fromLatin1(iName));
    auto* rows = new QFormLayout(group);
    rows->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    auto* column = static_cast<QVBoxLayout*>(iTab->layout());
    // Groups go above the stretch a settings tab ends with.
    const int stretch = column->count() > 0 && column->itemAt(column->count() - 1)->spacerItem()
        ? column->count() - 1
        : column->count();
    column->insertWidget(stretch, group);
    return rows;
}

// The part of Bound that does not depend on the control's type; the template in the header only
// hands the control back as its own type.
void TBaseLogInterfaceConfigForm::AddBound(QFormLayout* iRows, const QString& iCaption,
    const char* iName, const QString& iKey, QWidget* iControl)
{
    iControl->setObjectName(QString::fromLatin1(iName));
    iRows->addRow(iCaption, iControl);
    Bind(iControl, iKey);
}

// Only records the pair; no value is read or written here. A control bound after DoLoad keeps its
// initial content until the next load, yet takes part in the next save.
void TBaseLogInterfaceConfigForm::Bind(QWidget* iControl, const QString& iKey)
{
    fLinks.append({ iControl, { iKey, {}, {} } });
}

// An object that does not support ILogInterface leaves the four check lists as they are; the bound
// controls have been handled by then.
void TBaseLogInterfaceConfigForm::DoLoad()
{
    TBaseConfigForm::DoLoad();
    BindLinkToControlsLoad(fLinks, Supports<ISerializable>(EditedObject()));
    const Ref<ILogInterface> output = Supports<ILogInterface>(EditedObject());
    if (!output)
        return;
    TGUIEnumSet<TLoggingScopeOption>::ToCheckListBox(clbScope, output->GetScope());
    TGUIEnumSet<TPlaylistItemType>::ToCheckListBox(clbItemTypes, output->GetIncludeItemTypes());
    TGUIEnumSet<TLogInterfaceOption>::ToCheckListBox(clbOptions, output->GetOptions());
    const TSetOfByte regions = output->GetRegions();
    for (int i = 0; i < clbRegions->count(); ++i)
        clbRegions->item(i)->setCheckState(
            regions.test(std::size_t(i)) ? Qt::Checked : Qt::Unchecked);
}

// Mirrors DoLoad: the bound keys first, then the sets.
void TBaseLogInterfaceConfigForm::DoSave()
{
    TBaseConfigForm::DoSave();
    BindLinkToControlsSave(fLinks, Supports<ISerializable>(EditedObject()));
    const Ref<ILogInterface> output = Supports<ILogInterface>(EditedObject());
    if (!output)
        return;
    output->SetScope(TGUIEnumSet<TLoggingScopeOption>::FromCheckListBox(clbScope));
    output->SetIncludeItemTypes(TGUIEnumSet<TPlaylistItemType>::FromCheckListBox(clbItemTypes));
    output->SetOptions(TGUIEnumSet<TLogInterfaceOption>::FromCheckListBox(clbOptions));
    // Region 255 has no row: it keeps what it was.
    TSetOfByte regions = output->GetRegions();
    // Only bits 0 to 254 are overwritten in the set read from the output. With regions 3 and 255
    // stored, unchecking 3 and checking 7 saves 7 and 255.
    for (int i = 0; i < clbRegions->count(); ++i)
        regions.set(std::size_t(i), clbRegions->item(i)->checkState() == Qt::Checked);
    output->SetRegions(regions);
}
