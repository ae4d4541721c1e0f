/*
 * Common form for console remotes, adding player, cartwall and switch settings to the base remote
 * form. The widgets are views of arrays held in the form: fPlayers, fLEDs and fSwitchCommands.
 * User edits reach these arrays through change signals, and ShowSettings and DoSelectPlayer copy
 * them back into the widgets. That return path must not look like an edit, so it is guarded by
 * fShowing for the tables and by signal blockers for the player controls. Row and item positions
 * double as enum values throughout, so the order in which they are filled matters.
 */
#include "gui/config/remotes/BaseConsoleRemoteConfigForm.h"

#include "gui/config/remotes/RemoteCommandTable.h"
#include "gui/framework/ComboBoxItemDelegate.h"

#include "remotes/ConsoleRemoteSettings.h"

#include "core/Translate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Off, red, green, yellow: the cell's fill and a text colour readable on it.
void PaintColorCell(QTableWidgetItem* iItem, int iColor, const QPalette& iPalette)
{
    static const QColor kFills[]
        = { QColor(), QColor(Qt::red), QColor(0, 255, 0), QColor(Qt::yellow) };
    // Color 0 and values outside 1 to 3 take the palette's button colours, so the cell looks
    // unlit. The test also keeps the array access below within its four entries.
    if (iColor <= 0 || iColor >= 4) {
        iItem->setBackground(iPalette.button());
        iItem->setForeground(iPalette.buttonText());
        return;
    }
    iItem->setBackground(kFills[iColor]);
    // White text goes on red; green and yellow are bright enough to need black.
    iItem->setForeground(iColor == 1 ? QColor(Qt::white) : QColor(Qt::black));
}

// The position in the result equals the numeric value of the state, which lets the LED table use
// the state as its row number.
QStringList PlayerStateCaptions()
{
    QStringList result;
    for (int s = 0; s < PlayerStateCount; ++s)
        result.append(TEnum<TPlayerState>::ToCaption(static_cast<TPlayerState>(s)));
    return result;
}

} // namespace

TBaseConsoleRemoteConfigForm::TBaseConsoleRemoteConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext,
    const TConfigFormClass* iClass, QStringList iColors, int iOptionCount,
    const QString& iSwitchColumn, const QStringList& iSwitchCaptions, bool iCartwallChannel)
    : TBaseRemoteConfigForm(iOwner, iInstance, iObject, iContext, iClass)
    , fColorList(std::move(iColors))
    , fOptionCount(iOptionCount)
{
    // The speed captions have to be complete before the column delegates below receive the list.
    for (int s = 0; s < TEnum<TLumetraBlinkSpeed>::Count(); ++s)
        fBlinkSpeedList.append(TEnum<TLumetraBlinkSpeed>::ToCaption(TLumetraBlinkSpeed(s)));
    // This has to come first, as the code below works on the layout of tsAutoPlayers.
    ShowPlayersPage();

    // Players
    auto* players = static_cast<QVBoxLayout*>(tsAutoPlayers->layout());
    gbPlayerAssignment = new QGroupBox(_("Assignment"), tsAutoPlayers);
    gbPlayerAssignment->setObjectName(QStringLiteral("gbPlayerAssignment"));
    auto* assignment = new QFormLayout(gbPlayerAssignment);
    lblPlayerSourceName = new QLabel(_("USB channel used by this player:"), gbPlayerAssignment);
    lblPlayerSourceName->setObjectName(QStringLiteral("lblPlayerSourceName"));
    cbPlayerUSBChannel = new QComboBox(gbPlayerAssignment);
    cbPlayerUSBChannel->setObjectName(QStringLiteral("cbPlayerUSBChannel"));
    lblPlayerSourceName->setBuddy(cbPlayerUSBChannel);
    assignment->addRow(lblPlayerSourceName, cbPlayerUSBChannel);
    // Positions 2 and 3 place the two groups after the first two entries already in the page's
    // layout. Changing what the base class puts there shifts them.
    players->insertWidget(2, gbPlayerAssignment);
    gbPlayerOptions = new QGroupBox(_("Options"), tsAutoPlayers);
    gbPlayerOptions->setObjectName(QStringLiteral("gbPlayerOptions"));
    auto* options = new QVBoxLayout(gbPlayerOptions);
    clbPlayerOptions = new QListWidget(gbPlayerOptions);
    clbPlayerOptions->setObjectName(QStringLiteral("clbPlayerOptions"));
    // Only the first fOptionCount options are listed, in enum order, so that item o stands for
    // option o. PlayerOptionChanged takes care of those beyond the count.
    for (int o = 0; o < fOptionCount; ++o) {
        auto* item = new QListWidgetItem(
            TEnum<TLumetraPlayerOption>::ToCaption(TLumetraPlayerOption(o)), clbPlayerOptions);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
    }
    options->addWidget(clbPlayerOptions);
    players->insertWidget(3, gbPlayerOptions, 1);
    // Both signals are connected after the controls are filled, so building the list does not
    // count as an edit.
    connect(cbPlayerUSBChannel, &QComboBox::currentIndexChanged, this,
        [this](int iIndex) { PlayerChannelChanged(iIndex); });
    connect(clbPlayerOptions, &QListWidget::itemChanged, this, [this] { PlayerOptionChanged(); });

    // Cartwall
    tsCartwall = AddPage(QStringLiteral("tsCartwall"), _("Cartwall"));
    auto* cartwall = static_cast<QVBoxLayout*>(tsCartwall->layout());
    cbCartwallEnabled = new QCheckBox(_("Use control switches for cartwall"), tsCartwall);
    cbCartwallEnabled->setObjectName(QStringLiteral("cbCartwallEnabled"));
    cartwall->addWidget(cbCartwallEnabled);
    gbCartwallSettings = new QGroupBox(_("Buttons to use for Cartwall"), tsCartwall);
    gbCartwallSettings->setObjectName(QStringLiteral("gbCartwallSettings"));
    auto* settings = new QVBoxLayout(gbCartwallSettings);
    cbCartwallButtons = new QComboBox(gbCartwallSettings);
    cbCartwallButtons->setObjectName(QStringLiteral("cbCartwallButtons"));
    // Items are added in enum order, which makes the combo index the numeric value that
    // ShowCartwall and CartwallButtons exchange.
    for (int b = 0; b < TEnum<TLumetraCartwallButtons>::Count(); ++b)
        cbCartwallButtons->addItem(
            TEnum<TLumetraCartwallButtons>::ToCaption(TLumetraCartwallButtons(b)));
    settings->addWidget(cbCartwallButtons);
    cartwall->addWidget(gbCartwallSettings);
    gbCartwallColors = new QGroupBox(_("Color Settings"), tsCartwall);
    gbCartwallColors->setObjectName(QStringLiteral("gbCartwallColors"));
    auto* colors = new QVBoxLayout(gbCartwallColors);
    vstLEDConfig = new QTableWidget(PlayerStateCount, 5, gbCartwallColors);
    vstLEDConfig->setObjectName(QStringLiteral("vstLEDConfig"));
    vstLEDConfig->setHorizontalHeaderLabels(
        { _("State"), _("Color"), _("Blink"), _("Blink Color"), _("Speed") });
    vstLEDConfig->verticalHeader()->hide();
    vstLEDConfig->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    vstLEDConfig->setSelectionMode(QAbstractItemView::SingleSelection);
    // A colour or speed cell that becomes current opens its list, once the table has
    // finished moving there.
    vstLEDConfig->setEditTriggers(QAbstractItemView::CurrentChanged
        | QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    vstLEDConfig->setItemDelegateForColumn(
        kColorColumn, new TComboBoxItemDelegate(fColorList, true, vstLEDConfig));
    vstLEDConfig->setItemDelegateForColumn(
        kBlinkColorColumn, new TComboBoxItemDelegate(fColorList, true, vstLEDConfig));
    vstLEDConfig->setItemDelegateForColumn(
        kSpeedColumn, new TComboBoxItemDelegate(fBlinkSpeedList, true, vstLEDConfig));
    const QStringList states = PlayerStateCaptions();
    for (int s = 0; s < PlayerStateCount; ++s) {
        auto* caption = new QTableWidgetItem(states[s]);
        // The check box in the state column holds the Blink setting; LEDCellChanged reads it from
        // column 0.
        caption->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        caption->setCheckState(Qt::Unchecked);
        vstLEDConfig->setItem(s, 0, caption);
        auto* blink = new QTableWidgetItem(_("Blink"));
        // The flags leave out editing, so this cell is a fixed caption.
        blink->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        vstLEDConfig->setItem(s, kBlinkColumn, blink);
        for (int column : { kColorColumn, kBlinkColorColumn, kSpeedColumn })
            vstLEDConfig->setItem(s, column, new QTableWidgetItem);
        // States that are not stored keep a hidden row instead of being left out, so that row
        // number and state remain equal.
        vstLEDConfig->setRowHidden(s, !consoleremote::IsStoredLEDState(s));
    }
    colors->addWidget(vstLEDConfig);
    cartwall->addWidget(gbCartwallColors, 1);
    // Every cell has its item by now, and connecting this late keeps the setup above from arriving
    // in LEDCellChanged.
    connect(vstLEDConfig, &QTableWidget::cellChanged, this,
        [this](int iRow, int iColumn) { LEDCellChanged(iRow, iColumn); });
    // The cartwall channel box is created on request only, so code that uses it has to allow for
    // its absence, as SetChannelItems does.
    if (iCartwallChannel) {
        GroupBox1 = new QGroupBox(_("Assignment"), tsCartwall);
        GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
        auto* channel = new QFormLayout(GroupBox1);
        Label4 = new QLabel(_("USB channel used by cartwall:"), GroupBox1);
        Label4->setObjectName(QStringLiteral("Label4"));
        cbCartwallUSBChannel = new QComboBox(GroupBox1);
        cbCartwallUSBChannel->setObjectName(QStringLiteral("cbCartwallUSBChannel"));
        Label4->setBuddy(cbCartwallUSBChannel);
        channel->addRow(Label4, cbCartwallUSBChannel);
        cartwall->addWidget(GroupBox1);
    }

    // Switches
    tsSwitches = AddPage(QStringLiteral("tsSwitches"), _("Switches"));
    vstSwitches = TRemoteCommandTable::Create(tsSwitches, "vstSwitches", { iSwitchColumn, _("On"), _("Off") },
        static_cast<int>(iSwitchCaptions.size()), fCommandList);
    for (int r = 0; r < iSwitchCaptions.size(); ++r)
        vstSwitches->item(r, 0)->setText(iSwitchCaptions[r]);
    // One pair of commands per switch row: index 0 is the Off command and index 1 the On command.
    // The size must match the table's rows, because ShowSettings and SwitchCellChanged use the row
    // as index.
    fSwitchCommands.resize(static_cast<std::size_t>(iSwitchCaptions.size()));
    connect(vstSwitches, &QTableWidget::cellChanged, this,
        [this](int iRow, int iColumn) { SwitchCellChanged(iRow, iColumn); });
    resize(640, 600);
}

TBaseConsoleRemoteConfigForm::~TBaseConsoleRemoteConfigForm() = default;

// Puts "none" at index 0, so the first name in iItems becomes channel 1. Afterwards the player box
// stands at "none" whatever the selected player uses, until DoSelectPlayer sets it again.
void TBaseConsoleRemoteConfigForm::SetChannelItems(const QStringList& iItems)
{
    for (QComboBox* box : { cbPlayerUSBChannel, cbCartwallUSBChannel }) {
        if (!box)
            continue;
        // Clearing the box and adding its first item both change the current index. Unblocked,
        // PlayerChannelChanged would write the resulting 0 into the selected player.
        const QSignalBlocker block(box);
        box->clear();
        box->addItem(_("none"));
        box->addItems(iItems);
    }
}

// Copies fLEDs and fSwitchCommands into the tables. Call it after these arrays were filled from
// outside; the player and cartwall controls are not touched.
void TBaseConsoleRemoteConfigForm::ShowSettings()
{
    // setText makes the tables emit cellChanged just as typing does; the flag makes both handlers
    // ignore it.
    fShowing = true;
    for (int s = 0; s < PlayerStateCount; ++s)
        ShowLED(s);
    for (std::size_t r = 0; r < fSwitchCommands.size(); ++r) {
        vstSwitches->item(int(r), TRemoteCommandTable::OnColumn)->setText(fSwitchCommands[r][1]);
        vstSwitches->item(int(r), TRemoteCommandTable::OffColumn)->setText(fSwitchCommands[r][0]);
    }
    fShowing = false;
}

void TBaseConsoleRemoteConfigForm::changeEvent(QEvent* iEvent)
{
    TBaseRemoteConfigForm::changeEvent(iEvent);
    // Unlit cells store brushes taken from the palette at the time they were painted, so a theme
    // change needs them painted again.
    if (iEvent->type() == QEvent::PaletteChange
        || iEvent->type() == QEvent::ApplicationPaletteChange)
        for (int s = 0; s < PlayerStateCount; ++s)
            ShowLED(s);
}

void TBaseConsoleRemoteConfigForm::ShowCartwall(bool iEnabled, int iButtons)
{
    cbCartwallEnabled->setChecked(iEnabled);
    cbCartwallButtons->setCurrentIndex(iButtons);
}

bool TBaseConsoleRemoteConfigForm::CartwallEnabled() const
{
    return cbCartwallEnabled->isChecked();
}

int TBaseConsoleRemoteConfigForm::CartwallButtons() const
{
    return cbCartwallButtons->currentIndex();
}

void TBaseConsoleRemoteConfigForm::ShowLED(int iState)
{
    const TLEDRow& led = fLEDs[static_cast<std::size_t>(iState)];
    // The old value is restored at the end instead of setting false, because ShowSettings calls
    // this in a loop and needs the flag to stay set until its own work is done.
    const bool showing = fShowing;
    fShowing = true;
    // An index outside the list gives an empty cell instead of an invalid access.
    const auto caption = [](const QStringList& iList, int iIndex) {
        return iIndex >= 0 && iIndex < iList.size() ? iList[iIndex] : QString();
    };
    vstLEDConfig->item(iState, 0)->setCheckState(led.Blink ? Qt::Checked : Qt::Unchecked);
    vstLEDConfig->item(iState, kColorColumn)->setText(caption(fColorList, led.Color));
    vstLEDConfig->item(iState, kBlinkColorColumn)->setText(caption(fColorList, led.BlinkColor));
    vstLEDConfig->item(iState, kSpeedColumn)->setText(caption(fBlinkSpeedList, led.Speed));
    PaintColorCell(vstLEDConfig->item(iState, kColorColumn), led.Color, palette());
    PaintColorCell(vstLEDConfig->item(iState, kBlinkColorColumn), led.BlinkColor, palette());
    fShowing = showing;
}

void TBaseConsoleRemoteConfigForm::LEDCellChanged(int iRow, int iColumn)
{
    // Texts, check marks and colours set by ShowLED all arrive here as changes; without the flag
    // each would start another ShowLED.
    if (fShowing || iRow < 0 || iRow >= PlayerStateCount)
        return;
    TLEDRow& led = fLEDs[static_cast<std::size_t>(iRow)];
    // The cell holds a caption while the setting is its position in the list: picking the third
    // colour stores 2, which PaintColorCell fills with green. Unknown text matches no branch and
    // leaves the setting alone.
    const QString text = vstLEDConfig->item(iRow, iColumn)->text();
    if (iColumn == 0)
        led.Blink = vstLEDConfig->item(iRow, 0)->checkState() == Qt::Checked;
    else if (iColumn == kColorColumn && fColorList.contains(text))
        led.Color = static_cast<int>(fColorList.indexOf(text));
    else if (iColumn == kBlinkColorColumn && fColorList.contains(text))
        led.BlinkColor = static_cast<int>(fColorList.indexOf(text));
    else if (iColumn == kSpeedColumn && fBlinkSpeedList.contains(text))
        led.Speed = static_cast<int>(fBlinkSpeedList.indexOf(text));
    ShowLED(iRow); // a text that is no list item shows the setting again
}

void TBaseConsoleRemoteConfigForm::SwitchCellChanged(int iRow, int iColumn)
{
    // Changes to the caption column are ignored; only the On and Off columns hold commands.
    if (fShowing || iRow < 0 || static_cast<std::size_t>(iRow) >= fSwitchCommands.size()
        || (iColumn != TRemoteCommandTable::OnColumn && iColumn != TRemoteCommandTable::OffColumn))
        return;
    fSwitchCommands[static_cast<std::size_t>(iRow)][iColumn == TRemoteCommandTable::OnColumn ? 1 : 0]
        = vstSwitches->item(iRow, iColumn)->text();
}

// Returns a pointer into fPlayers, so writing through it changes the stored setting directly. It
// is null while playlist or player is unselected or beyond ConsolePlayerSlots, and callers must
// check for that.
TLumetraPlayerConfig* TBaseConsoleRemoteConfigForm::SelectedPlayerConfig()
{
    if (fSelectedPlaylist < 0 || fSelectedPlaylist >= ConsolePlayerSlots || fSelectedPlayer < 0
        || fSelectedPlayer >= ConsolePlayerSlots)
        return nullptr;
    return &fPlayers[static_cast<std::size_t>(fSelectedPlaylist)]
                    [static_cast<std::size_t>(fSelectedPlayer)];
}

void TBaseConsoleRemoteConfigForm::DoSelectPlayer()
{
    const TLumetraPlayerConfig* player = SelectedPlayerConfig();
    if (!player)
        return;
    // Without the blockers, the first changed check mark would call PlayerOptionChanged, which
    // rebuilds the player's options from a list still half filled with the previous player's
    // marks.
    const QSignalBlocker blockChannel(cbPlayerUSBChannel);
    const QSignalBlocker blockOptions(clbPlayerOptions);
    // The upper limit is 4 or the last entry, whichever is lower: with "none" and two channels
    // present, a stored 4 shows as 2. The box needs at least one entry here, which SetChannelItems
    // provides. Blocked signals mean the stored channel itself is not altered.
    cbPlayerUSBChannel->setCurrentIndex(
        std::clamp(player->USBChannel, 0, std::min(4, cbPlayerUSBChannel->count() - 1)));
    for (int o = 0; o < clbPlayerOptions->count(); ++o)
        clbPlayerOptions->item(o)->setCheckState(
            player->Options.Contains(TLumetraPlayerOption(o)) ? Qt::Checked : Qt::Unchecked);
}

void TBaseConsoleRemoteConfigForm::PlayerChannelChanged(int iIndex)
{
    // Index -1 means that the box has no current entry and is not a channel, so it is not stored.
    if (TLumetraPlayerConfig* player = SelectedPlayerConfig(); player && iIndex >= 0)
        player->USBChannel = iIndex;
}

void TBaseConsoleRemoteConfigForm::PlayerOptionChanged()
{
    TLumetraPlayerConfig* player = SelectedPlayerConfig();
    if (!player)
        return;
    // The signal handler does not pass on which item changed, so the whole set is built anew from
    // the check marks. With three options listed, 0 to 2 come from the list, and any from 3 up are
    // copied from the old set.
    TLumetraPlayerOptions options;
    for (int o = 0; o < clbPlayerOptions->count(); ++o)
        if (clbPlayerOptions->item(o)->checkState() == Qt::Checked)
            options.Include(TLumetraPlayerOption(o));
    // Options this remote does not show stay as they are.
    for (int o = clbPlayerOptions->count(); o < LumetraPlayerOptionCount; ++o)
        if (player->Options.Contains(TLumetraPlayerOption(o)))
            options.Include(TLumetraPlayerOption(o));
    player->Options = options;
}

// A cell editor that is still open holds a value that has not reached its table item, and
// therefore neither fLEDs nor fSwitchCommands. Ending the edits must come before those arrays are
// read.
void TBaseConsoleRemoteConfigForm::EndEdits()
{
    TRemoteCommandTable::EndEdit(vstLEDConfig);
    TRemoteCommandTable::EndEdit(vstSwitches);
}

void TBaseConsoleRemoteConfigForm::DoSave()
{
    // Nothing here passes the arrays on to the edited object. A derived form that stores them
    // should call this method first, so that it reads them after the edits have ended.
    TBaseRemoteConfigForm::DoSave();
    EndEdits();
}
