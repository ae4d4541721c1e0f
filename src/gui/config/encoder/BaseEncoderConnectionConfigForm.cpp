/*
 * Creates the tabs that encoder connection dialogs share and carries their values to and from the
 * edited object. Derived constructors add pages and call Bind; DoLoad and DoSave then walk the
 * collected fLinks, so a bound control needs no transfer code of its own. Regions and sample rate
 * take a separate path through IEncoderConnection, because they need converting. A row number in
 * the region list is a region number, which ties the constructor's fill order to both methods.
 */
#include "gui/config/encoder/BaseEncoderConnectionConfigForm.h"

#include "gui/framework/ConfigObjectListConfigPageForm.h"

#include "encoder/EncoderIntf.h"
#include "encoder/EncoderModule.h"

#include "audio/BassDSPPluginIntf.h"

#include "core/Exception.h"
#include "core/InstanceDataIntf.h"
#include "core/SerializableIntf.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

const TConfigFormClass& TBaseEncoderConnectionConfigForm::Class()
{
    static const TConfigFormClass sClass = ConfigFormClassOf<TBaseEncoderConnectionConfigForm>(
        "TBaseEncoderConnectionConfigForm", TBaseConfigForm::Class(), { IEncoderConnection::IID });
    return sClass;
}

TBaseEncoderConnectionConfigForm::TBaseEncoderConnectionConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext,
    const TConfigFormClass* iClass)
    : TBaseConfigForm(iOwner, iInstance, iObject, iContext, iClass ? iClass : &Class())
{
    setWindowTitle(_("Configure Encoder Connection"));
    resize(520, 440);
    auto* layout = new QVBoxLayout(pnlMain);
    layout->setContentsMargins(0, 0, 0, 0);
    pgcPages = new QTabWidget(pnlMain);
    pgcPages->setObjectName(QStringLiteral("pgcPages"));
    layout->addWidget(pgcPages);

    tsRegions = new QWidget(pgcPages);
    tsRegions->setObjectName(QStringLiteral("tsRegions"));
    auto* regions = new QVBoxLayout(tsRegions);
    regions->addWidget(
        new QLabel(_("Include the broadcast signal for the following regions:"), tsRegions));
    clbRegions = new QListWidget(tsRegions);
    clbRegions->setObjectName(QStringLiteral("clbRegions"));
    regions->addWidget(clbRegions);
    pgcPages->addTab(tsRegions, _("Regions"));

    // The connection's own chain, edited in place.
    tsSoundProcessing = new QWidget(pgcPages);
    tsSoundProcessing->setObjectName(QStringLiteral("tsSoundProcessing"));
    auto* processing = new QVBoxLayout(tsSoundProcessing);
    const Ref<IEncoderConnection> edited = Supports<IEncoderConnection>(iObject);
    // An object without IEncoderConnection gives the page a null list. DoLoad and DoSave have no
    // step for the chain, since the page is handed the connection's own list.
    fDSPPlugins = TBaseConfigPageForm::New<TConfigObjectListConfigPageForm>(tsSoundProcessing, true,
        iInstance, nullptr,
        Ref<IConfigObjectList>(edited ? edited->GetDSPPlugins() : Ref<IBassDSPPluginList>()));
    processing->addWidget(fDSPPlugins);
    pgcPages->addTab(tsSoundProcessing, _("Sound Processing"));

    QFormLayout* advanced = AddTab(_("Advanced"));
    // AddTab has just appended its page, so the last index is "Advanced"; adding another tab in
    // between would give the field the wrong parent.
    edCustomCaption = new QLineEdit(pgcPages->widget(pgcPages->count() - 1));
    edCustomCaption->setObjectName(QStringLiteral("edCustomCaption"));
    advanced->addRow(_("Custom caption:"), edCustomCaption);
    Bind(edCustomCaption, QStringLiteral("CustomCaption"));
    edSamplerate = new QLineEdit(pgcPages->widget(pgcPages->count() - 1));
    edSamplerate->setObjectName(QStringLiteral("edSamplerate"));
    advanced->addRow(_("Sample rate:"), edSamplerate);

    // "Common", then as many region names as the encoder carries.
    std::int32_t count = 0;
    // Without an encoder the count stays 0, which hides the tab below but still lets the dialog
    // open.
    try {
        count = GetInstanceEncoder(iInstance)->GetRegionCount();
    } catch (const Exception&) {
        count = 0;
    }
    // Has to be the first item, since row 0 stands for region 0; name i then lands on row i + 1.
    auto* common = new QListWidgetItem(_("Common"), clbRegions);
    common->setFlags(common->flags() | Qt::ItemIsUserCheckable);
    const Ref<IStrings> names = iInstance ? iInstance->GetEffectiveRegionNames(true) : nullptr;
    // The smaller number wins: 5 names with 2 regions show 2 names, so 3 rows with "Common"; 2
    // names with 4 regions also show 2.
    const int shown = names ? std::min<int>(names->GetCount(), count) : 0;
    for (int i = 0; i < shown; ++i) {
        auto* item = new QListWidgetItem(names->GetItem(i), clbRegions);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    }
    // The tab is hidden, not removed: the list still holds "Common", so DoSave writes region 0
    // back as it was loaded.
    pgcPages->setTabVisible(pgcPages->indexOf(tsRegions), count > 0);
}

// insertTab is given a real position, so a negative iIndex becomes the current tab count. The
// caller fills the returned layout, whose page belongs to pgcPages.
QFormLayout* TBaseEncoderConnectionConfigForm::AddTab(const QString& iCaption, int iIndex)
{
    auto* tab = new QWidget(pgcPages);
    auto* form = new QFormLayout(tab);
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    pgcPages->insertTab(iIndex < 0 ? pgcPages->count() : iIndex, tab, iCaption);
    return form;
}

// Just records the pair and reads nothing yet. A control bound after DoLoad stays unfilled until
// the next load.
void TBaseEncoderConnectionConfigForm::Bind(QWidget* iControl, const QString& iKey)
{
    fLinks.append({ iControl, { iKey, {}, {} } });
}

void TBaseEncoderConnectionConfigForm::DoLoad()
{
    TBaseConfigForm::DoLoad();
    BindLinkToControlsLoad(fLinks, Supports<ISerializable>(EditedObject()));
    Ref<IEncoderConnection> connection = Supports<IEncoderConnection>(EditedObject());
    if (!connection)
        return;
    const TSetOfByte regions = connection->GetRegions();
    for (int i = 0; i < clbRegions->count(); ++i)
        clbRegions->item(i)->setCheckState(
            regions.test(static_cast<std::size_t>(i)) ? Qt::Checked : Qt::Unchecked);
    const std::int32_t rate = connection->GetSamplerate();
    // A rate of 0 shows as an empty field, which DoSave turns back into 0.
    edSamplerate->setText(rate > 0 ? QString::number(rate) : QString());
}

void TBaseEncoderConnectionConfigForm::DoSave()
{
    TBaseConfigForm::DoSave();
    BindLinkToControlsSave(fLinks, Supports<ISerializable>(EditedObject()));
    Ref<IEncoderConnection> connection = Supports<IEncoderConnection>(EditedObject());
    if (!connection)
        return;
    // Starts from the stored set, not an empty one: with 3 rows, regions 0 to 2 are rewritten and
    // a region 7 stays set.
    TSetOfByte regions = connection->GetRegions();
    for (int i = 0; i < clbRegions->count(); ++i)
        regions.set(static_cast<std::size_t>(i), clbRegions->item(i)->checkState() == Qt::Checked);
    connection->SetRegions(regions);
    bool ok = false;
    const int rate = edSamplerate->text().trimmed().toInt(&ok);
    // "48000" is stored as 48000; empty, unreadable or negative text as 0.
    connection->SetSamplerate(ok && rate > 0 ? rate : 0);
}
