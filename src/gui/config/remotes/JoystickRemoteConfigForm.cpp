/*
 * Lets the user pick a joystick and give its buttons commands for press and release. ShowDevices
 * fills fInfo and the combo box in step, so a combo index is also an index into fInfo.
 * DeviceChanged then hides the rows the chosen device has no buttons for. Edits flow the other way
 * from the other remote tables: CellChanged copies a cell into fConfigData as soon as it changes,
 * and DoSave hands over that record without reading the table.
 */
#include "gui/config/remotes/JoystickRemoteConfigForm.h"

#include "gui/config/remotes/RemoteCommandTable.h"

#include "remotes/JoystickRemote.h"

#include "core/Translate.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

namespace {

constexpr int kDownColumn = 1;
constexpr int kUpColumn = 2;

} // namespace

const TConfigFormClass& TJoystickRemoteConfigForm::Class()
{
    static const TConfigFormClass sClass = [] {
        TConfigFormClass c;
        c.Form.ID = QStringLiteral("TJoystickRemoteConfigForm");
        c.Form.Description = QStringLiteral("Joystick/Gamepad Configuration");
        c.Form.Parent = &TBaseRemoteConfigForm::Class().Form;
        c.Parent = &TBaseRemoteConfigForm::Class();
        c.SupportsObject = { IJoystickRemote::IID };
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance,
                       const Ref<IInterface>& iObject, TEditContext iContext) -> TBaseConfigForm* {
            return TBaseConfigForm::New<TJoystickRemoteConfigForm>(
                iOwner, iInstance, iObject, iContext);
        };
        return c;
    }();
    return sClass;
}

TJoystickRemoteConfigForm::TJoystickRemoteConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext)
    : TBaseRemoteConfigForm(iOwner, iInstance, iObject, iContext, &Class())
{
    setWindowTitle(_("Joystick/Gamepad Configuration"));
    tsGeneral = AddPage(QStringLiteral("tsGeneral"), _("General"));
    gbDevice = new QGroupBox(_("Device"), tsGeneral);
    gbDevice->setObjectName(QStringLiteral("gbDevice"));
    tsGeneral->layout()->addWidget(gbDevice);
    auto* form = new QFormLayout(gbDevice);
    cbJoystick = new QComboBox(gbDevice);
    cbJoystick->setObjectName(QStringLiteral("cbJoystick"));
    // The width comes from the minimum length set below, so a long device name does not widen the
    // dialog.
    cbJoystick->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbJoystick->setMinimumContentsLength(24);
    form->addRow(_("Joystick:"), cbJoystick);
    // The table gets a row for the largest button count once and is never resized, so row b stays
    // button index b whatever device is chosen.
    tvCommands = TRemoteCommandTable::Create(tsGeneral, "tvCommands",
        { _("Button"), _("On press"), _("On release") }, MaxJoystickButton, fCommandList);
    for (int b = 0; b < MaxJoystickButton; ++b)
        TRemoteCommandTable::SetCaption(tvCommands, b, QString::number(b + 1));
    // cellChanged also fires when code sets a text, so the captions are written before this
    // connection and DoLoad guards its own writes with fShowing.
    connect(tvCommands, &QTableWidget::cellChanged, this,
        [this](int iRow, int iColumn) { CellChanged(iRow, iColumn); });
    connect(tvCommands, &QTableWidget::currentCellChanged, this,
        [this](int iRow, int iColumn) { CurrentCellChanged(iRow, iColumn); });
    connect(cbJoystick, &QComboBox::currentIndexChanged, this, [this] { DeviceChanged(); });
    resize(600, 560);
}

TJoystickRemoteConfigForm::~TJoystickRemoteConfigForm() = default;

int TJoystickRemoteConfigForm::VisibleRows() const
{
    int rows = 0;
    // Asks for the hidden flag of the row, not for what is on screen, so the count also holds
    // before the dialog is shown.
    for (int r = 0; r < tvCommands->rowCount(); ++r)
        if (!tvCommands->isRowHidden(r))
            ++rows;
    return rows;
}

void TJoystickRemoteConfigForm::ShowDevices(const QString& iSelected)
{
    fInfo.clear();
    // Entry 0 stands for no particular device. Its ID is the same QString() that DoLoad passes
    // when there is no remote, so the search below then ends here.
    fInfo.push_back({ QString(), _("(First available device)"), MaxJoystickButton });
    // The leading :: names the backend's struct; without it the form's own nested TJoystickInfo
    // would be meant.
    for (const ::TJoystickInfo& device : TJoystickRemote::Backend()->Devices()) {
        // A device whose buttons are not known gets every row.
        const int buttons = device.ButtonCount > 0 ? std::min(device.ButtonCount, MaxJoystickButton)
                                                   : MaxJoystickButton;
        fInfo.push_back({ device.ID, device.Name, buttons });
    }
    const auto found = std::find_if(
        fInfo.begin(), fInfo.end(), [&](const TJoystickInfo& i) { return i.GUID == iSelected; });
    // Worked out before the push_back below, which may invalidate the iterator.
    int selected = static_cast<int>(found - fInfo.begin());
    if (found == fInfo.end()) {
        // Not attached now: kept, so that saving does not lose it.
        fInfo.push_back({ iSelected, _("(not attached)"), MaxJoystickButton, true });
        selected = static_cast<int>(fInfo.size()) - 1;
    }
    // Counts how often a name occurs. Two devices named "Pad" are both shown with their ID, while
    // a single "Wheel" keeps its plain name.
    std::map<QString, int> names;
    for (const TJoystickInfo& info : fInfo)
        ++names[info.Name];
    // clear, addItem and setCurrentIndex would each be able to trigger DeviceChanged while the
    // list is incomplete. DoLoad calls it once itself afterwards.
    const QSignalBlocker block(cbJoystick);
    cbJoystick->clear();
    for (const TJoystickInfo& info : fInfo)
        cbJoystick->addItem(names[info.Name] > 1 || info.Missing
                ? QStringLiteral("%1 %2").arg(info.Name, info.GUID)
                : info.Name);
    cbJoystick->setCurrentIndex(selected);
}

void TJoystickRemoteConfigForm::DoLoad()
{
    TBaseRemoteConfigForm::DoLoad();
    const Ref<IJoystickRemote> remote = Supports<IJoystickRemote>(EditedObject());
    ShowDevices(remote ? remote->GetGUID() : QString());
    fConfigData = remote ? remote->GetConfigData() : TJoystickRemoteConfigData {};
    // Keeps CellChanged from writing the texts back into the record they are being read from.
    fShowing = true;
    for (int b = 0; b < MaxJoystickButton; ++b) {
        const TJoystickCommand& command = fConfigData.Commands[static_cast<std::size_t>(b)];
        tvCommands->item(b, kDownColumn)->setText(command.Down);
        tvCommands->item(b, kUpColumn)->setText(command.Up);
    }
    fShowing = false;
    DeviceChanged();
}

void TJoystickRemoteConfigForm::DeviceChanged()
{
    const int index = cbJoystick->currentIndex();
    const int buttons = index >= 0 && index < static_cast<int>(fInfo.size())
        ? fInfo[static_cast<std::size_t>(index)].ButtonCount
        : MaxJoystickButton;
    // Hiding a row does not clear it. Going from a device with 32 buttons to one with 12 hides
    // rows 12 to 31, but their commands stay in fConfigData and are saved.
    for (int r = 0; r < tvCommands->rowCount(); ++r)
        tvCommands->setRowHidden(r, r >= buttons);
}

void TJoystickRemoteConfigForm::CellChanged(int iRow, int iColumn)
{
    // Rows outside the Commands array and the caption column are ignored.
    if (fShowing || iRow < 0 || iRow >= MaxJoystickButton
        || (iColumn != kDownColumn && iColumn != kUpColumn))
        return;
    TJoystickCommand& command = fConfigData.Commands[static_cast<std::size_t>(iRow)];
    (iColumn == kDownColumn ? command.Down : command.Up) = tvCommands->item(iRow, iColumn)->text();
}

void TJoystickRemoteConfigForm::CurrentCellChanged(int iRow, int iColumn)
{
    if (fShowing || iRow < 0 || (iColumn != kDownColumn && iColumn != kUpColumn))
        return;
    // After the table has finished moving its current cell.
    QMetaObject::invokeMethod(
        this,
        [this, iRow, iColumn] {
            // By the time this runs the current cell may have moved on, the table may be hidden or
            // an editor may already be open; in those cases nothing is opened.
            if (tvCommands->currentRow() == iRow && tvCommands->currentColumn() == iColumn
                && tvCommands->isVisible()
                && !tvCommands->indexWidget(tvCommands->model()->index(iRow, iColumn)))
                tvCommands->editItem(tvCommands->item(iRow, iColumn));
        },
        Qt::QueuedConnection);
}

void TJoystickRemoteConfigForm::DoSave()
{
    TBaseRemoteConfigForm::DoSave();
    // Committing the open editor raises cellChanged, and that is how its text gets into
    // fConfigData, so this must precede SetConfigData.
    TRemoteCommandTable::EndEdit(tvCommands);
    const Ref<IJoystickRemote> remote = Supports<IJoystickRemote>(EditedObject());
    if (!remote)
        return;
    const int index = cbJoystick->currentIndex();
    // With no valid choice the remote keeps its device. A missing device was listed under its
    // configured ID, so that ID is written back unchanged.
    if (index >= 0 && index < static_cast<int>(fInfo.size()))
        remote->SetGUID(fInfo[static_cast<std::size_t>(index)].GUID);
    remote->SetConfigData(fConfigData);
}
