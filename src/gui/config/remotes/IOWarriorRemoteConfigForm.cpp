#include "gui/config/remotes/IOWarriorRemoteConfigForm.h"

#include "gui/framework/ComboBoxItemDelegate.h"

#include "core/StringsIntf.h"
#include "core/Translate.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int kPinOnColumn = 1;
constexpr int kPinOffColumn = 2;
constexpr std::uint16_t kIOWarriorVendor = 0x07C0;

} // namespace

const TConfigFormClass& TIOWarriorRemoteConfigForm::Class()
{
    static const TConfigFormClass sClass = [] {
        TConfigFormClass c;
        c.Form.ID = QStringLiteral("TIOWarriorRemoteConfigForm");
        c.Form.Description = QStringLiteral("IO-Warrior Configuration");
        c.Form.Parent = &TBaseHIDRemoteConfigForm::Class().Form;
        c.Parent = &TBaseHIDRemoteConfigForm::Class();
        c.SupportsObject = { IIOWarriorRemote::IID };
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance,
                       const Ref<IInterface>& iObject, TEditContext iContext) -> TBaseConfigForm* {
            return TBaseConfigForm::New<TIOWarriorRemoteConfigForm>(
                iOwner, iInstance, iObject, iContext);
        };
        return c;
    }();
    return sClass;
}

TIOWarriorRemoteConfigForm::TIOWarriorRemoteConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext)
    : TBaseHIDRemoteConfigForm(iOwner, iInstance, iObject, iContext, &Class())
{
    setWindowTitle(_("IO-Warrior Configuration"));
    fVendorFilter = kIOWarriorVendor;
    tsCommands = AddPage(QStringLiteral("tsCommands"), _("Commands"));
    tvCommands = new QTableWidget(IOWarriorMaxPinCount, 3, tsCommands);
    tvCommands->setObjectName(QStringLiteral("tvCommands"));
    tvCommands->setHorizontalHeaderLabels({ _("Pin"), _("On"), _("Off") });
    tvCommands->verticalHeader()->hide();
    tvCommands->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    tvCommands->horizontalHeader()->setSectionResizeMode(kPinOnColumn, QHeaderView::Stretch);
    tvCommands->horizontalHeader()->setSectionResizeMode(kPinOffColumn, QHeaderView::Stretch);
    tvCommands->setSelectionMode(QAbstractItemView::SingleSelection);
    tvCommands->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
        | QAbstractItemView::AnyKeyPressed);
    QStringList commands;
    if (fCommandList)
        for (std::int32_t i = 0; i < fCommandList->GetCount(); ++i)
            commands.append(fCommandList->GetItem(i));
    for (const int column : { kPinOnColumn, kPinOffColumn })
        tvCommands->setItemDelegateForColumn(
            column, new TComboBoxItemDelegate(commands, false, tvCommands));
    for (int p = 0; p < IOWarriorMaxPinCount; ++p) {
        auto* pin = new QTableWidgetItem(QStringLiteral("P%1.%2").arg(p / 8).arg(p % 8));
        pin->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        tvCommands->setItem(p, 0, pin);
        tvCommands->setItem(p, kPinOnColumn, new QTableWidgetItem);
        tvCommands->setItem(p, kPinOffColumn, new QTableWidgetItem);
    }
    tsCommands->layout()->addWidget(tvCommands);
    resize(560, 520);
}

TIOWarriorRemoteConfigForm::~TIOWarriorRemoteConfigForm() = default;

TIOWarriorRemoteConfigData TIOWarriorRemoteConfigForm::ConfigData() const
{
    TIOWarriorRemoteConfigData table;
    for (int p = 0; p < IOWarriorMaxPinCount; ++p) {
        table.Commands[static_cast<std::size_t>(p)].On = tvCommands->item(p, kPinOnColumn)->text();
        table.Commands[static_cast<std::size_t>(p)].Off
            = tvCommands->item(p, kPinOffColumn)->text();
    }
    return table;
}

void TIOWarriorRemoteConfigForm::DoLoad()
{
    TBaseHIDRemoteConfigForm::DoLoad();
    const Ref<IIOWarriorRemote> remote = Supports<IIOWarriorRemote>(EditedObject());
    if (!remote)
        return;
    const TIOWarriorRemoteConfigData table = remote->GetConfigData();
    for (int p = 0; p < IOWarriorMaxPinCount; ++p) {
        tvCommands->item(p, kPinOnColumn)->setText(table.Commands[static_cast<std::size_t>(p)].On);
        tvCommands->item(p, kPinOffColumn)
            ->setText(table.Commands[static_cast<std::size_t>(p)].Off);
    }
}

void TIOWarriorRemoteConfigForm::DoSave()
{
    TBaseHIDRemoteConfigForm::DoSave();
    if (QWidget* editor = tvCommands->indexWidget(tvCommands->currentIndex())) {
        QMetaObject::invokeMethod(tvCommands, "commitData", Q_ARG(QWidget*, editor));
        QMetaObject::invokeMethod(tvCommands, "closeEditor", Q_ARG(QWidget*, editor),
            Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
    }
    if (const Ref<IIOWarriorRemote> remote = Supports<IIOWarriorRemote>(EditedObject()))
        remote->SetConfigData(ConfigData());
}
