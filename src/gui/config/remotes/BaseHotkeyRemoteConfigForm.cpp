#include "gui/config/remotes/BaseHotkeyRemoteConfigForm.h"

#include "gui/config/remotes/RemoteCommandTable.h"
#include "gui/framework/ComboBoxItemDelegate.h"
#include "gui/framework/MessageDialogs.h"

#include "remotes/CoreRemoteIntf.h"

#include "core/StringsIntf.h"
#include "core/Translate.h"

#include "platform/hotkeys/Shortcut.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int kHotkeyColumn = 0;
constexpr int kHotkeyCommandColumn = 1;

} // namespace

const TConfigFormClass& TBaseHotkeyRemoteConfigForm::Class()
{
    static const TConfigFormClass sClass = [] {
        TConfigFormClass c;
        c.Form.ID = QStringLiteral("TBaseHotkeyRemoteConfigForm");
        c.Form.Description = QStringLiteral("Hotkey Configuration");
        c.Form.Parent = &TBaseRemoteConfigForm::Class().Form;
        c.Parent = &TBaseRemoteConfigForm::Class();
        c.SupportsObject = { IBaseHotkeyRemote::IID };
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance,
                       const Ref<IInterface>& iObject, TEditContext iContext) -> TBaseConfigForm* {
            return TBaseConfigForm::New<TBaseHotkeyRemoteConfigForm>(
                iOwner, iInstance, iObject, iContext);
        };
        return c;
    }();
    return sClass;
}

TBaseHotkeyRemoteConfigForm::TBaseHotkeyRemoteConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext)
    : TBaseRemoteConfigForm(iOwner, iInstance, iObject, iContext, &Class())
{
    setWindowTitle(_("Hotkey Configuration"));
    tsHotkeys = AddPage(QStringLiteral("tsHotkeys"), _("Hotkeys"));

    gbHotkeys = new QGroupBox(_("Hotkeys"), tsHotkeys);
    gbHotkeys->setObjectName(QStringLiteral("gbHotkeys"));
    tsHotkeys->layout()->addWidget(gbHotkeys);
    auto* keys = new QVBoxLayout(gbHotkeys);
    vleKeys = new QTableWidget(0, 2, gbHotkeys);
    vleKeys->setObjectName(QStringLiteral("vleKeys"));
    vleKeys->setHorizontalHeaderLabels({ _("Key"), _("Command") });
    vleKeys->verticalHeader()->hide();
    vleKeys->horizontalHeader()->setSectionResizeMode(kHotkeyColumn, QHeaderView::ResizeToContents);
    vleKeys->horizontalHeader()->setSectionResizeMode(kHotkeyCommandColumn, QHeaderView::Stretch);
    vleKeys->setSelectionBehavior(QAbstractItemView::SelectRows);
    vleKeys->setSelectionMode(QAbstractItemView::SingleSelection);
    vleKeys->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
        | QAbstractItemView::AnyKeyPressed);
    QStringList commands;
    if (fCommandList)
        for (std::int32_t i = 0; i < fCommandList->GetCount(); ++i)
            commands.append(fCommandList->GetItem(i));
    vleKeys->setItemDelegateForColumn(
        kHotkeyCommandColumn, new TComboBoxItemDelegate(commands, false, vleKeys));
    keys->addWidget(vleKeys);
    btnDelete = new QPushButton(_("Delete"), gbHotkeys);
    btnDelete->setObjectName(QStringLiteral("btnDelete"));
    auto* deleteRow = new QHBoxLayout;
    deleteRow->addStretch(1);
    deleteRow->addWidget(btnDelete);
    keys->addLayout(deleteRow);

    gbAddHotkey = new QGroupBox(_("Add Hotkey"), tsHotkeys);
    gbAddHotkey->setObjectName(QStringLiteral("gbAddHotkey"));
    tsHotkeys->layout()->addWidget(gbAddHotkey);
    auto* add = new QHBoxLayout(gbAddHotkey);
    auto* label = new QLabel(_("Shortcut:"), gbAddHotkey);
    hkHotkey = new QKeySequenceEdit(gbAddHotkey);
    hkHotkey->setObjectName(QStringLiteral("hkHotkey"));
    label->setBuddy(hkHotkey);
    btnAdd = new QPushButton(_("Add"), gbAddHotkey);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    add->addWidget(label);
    add->addWidget(hkHotkey, 1);
    add->addWidget(btnAdd);

    connect(btnAdd, &QPushButton::clicked, this, [this] { AddEntered(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { DeleteSelected(); });
    resize(520, 460);
}

TBaseHotkeyRemoteConfigForm::~TBaseHotkeyRemoteConfigForm() = default;

std::uint16_t TBaseHotkeyRemoteConfigForm::EnteredShortcut() const
{
    const QKeySequence sequence = hkHotkey->keySequence();
    if (sequence.isEmpty())
        return 0;
    const QKeyCombination combination = sequence[0];
    return shortcut::FromQtKey(static_cast<int>(combination.key()),
        static_cast<std::uint32_t>(combination.keyboardModifiers().toInt()));
}

int TBaseHotkeyRemoteConfigForm::AppendRow(std::uint16_t iShortcut, const QString& iCommand)
{
    const int row = vleKeys->rowCount();
    vleKeys->insertRow(row);
    auto* key = new QTableWidgetItem(shortcut::ToText(iShortcut));
    key->setData(Qt::UserRole, iShortcut);
    key->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    vleKeys->setItem(row, kHotkeyColumn, key);
    vleKeys->setItem(row, kHotkeyCommandColumn, new QTableWidgetItem(iCommand));
    return row;
}

int TBaseHotkeyRemoteConfigForm::AddEntered()
{
    const std::uint16_t entered = EnteredShortcut();
    if (entered == 0) {
        ShowInformation(_("Select a key first."));
        return -1;
    }
    int row = -1;
    for (int r = 0; r < vleKeys->rowCount() && row < 0; ++r)
        if (vleKeys->item(r, kHotkeyColumn)->data(Qt::UserRole).toUInt() == entered)
            row = r;
    if (row < 0)
        row = AppendRow(entered, QString());
    vleKeys->setCurrentCell(row, kHotkeyCommandColumn);
    vleKeys->setFocus();
    return row;
}

void TBaseHotkeyRemoteConfigForm::DeleteSelected()
{
    const int row = vleKeys->currentRow();
    if (row >= 0)
        vleKeys->removeRow(row);
}

std::vector<std::pair<QString, std::uint16_t>> TBaseHotkeyRemoteConfigForm::Rows() const
{
    std::vector<std::pair<QString, std::uint16_t>> rows;
    for (int r = 0; r < vleKeys->rowCount(); ++r)
        rows.emplace_back(vleKeys->item(r, kHotkeyCommandColumn)->text(),
            static_cast<std::uint16_t>(
                vleKeys->item(r, kHotkeyColumn)->data(Qt::UserRole).toUInt()));
    return rows;
}

void TBaseHotkeyRemoteConfigForm::DoLoad()
{
    TBaseRemoteConfigForm::DoLoad();
    vleKeys->setRowCount(0);
    const Ref<IBaseHotkeyRemote> remote = Supports<IBaseHotkeyRemote>(EditedObject());
    if (!remote)
        return;
    const Ref<IStrings> list = remote->GetShortcuts();
    for (int i = 0; i < list->GetCount(); ++i)
        AppendRow(static_cast<std::uint16_t>(list->GetData(i)), list->GetItem(i));
}

void TBaseHotkeyRemoteConfigForm::DoSave()
{
    TBaseRemoteConfigForm::DoSave();
    TRemoteCommandTable::EndEdit(vleKeys); // an open cell editor's text counts
    const Ref<IBaseHotkeyRemote> remote = Supports<IBaseHotkeyRemote>(EditedObject());
    if (!remote)
        return;
    Ref<IStrings> list = CreateStrings();
    for (const auto& [command, shortcut] : Rows())
        list->AddObject(command, shortcut);
    remote->SetShortcuts(list);
}
