/*
 * Builds the player settings sheet and edits one TPlayerConfig in place. The constructor creates
 * the tabs, fills the lists and combo boxes with their choices and then connects the signals;
 * afterwards ShowRecord selects the record to edit. Each user change is written to that record at
 * once, with no separate apply step here. Two members steer this: fRecord is the target of the
 * edits, and fShowing suppresses write-back while the controls are being loaded.
 */
#include "gui/config/PlayerSheet.h"

#include "gui/config/ConfigSheetControls.h"
#include "gui/config/PlaylistSettings.h"

#include "gui/framework/GUIEnumSet.h"
#include "gui/widgets/ColorBox.h"
#include "gui/widgets/EditUpDown.h"

#include "core/Translate.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Wraps a list in a tab page of its own. The list arrives as a child of the sheet and is moved to
// the page, which then owns it; an empty heading adds no label.
void AddListTab(QTabWidget* iTabs, const QString& iCaption, QListWidget* iList,
    const QString& iHeading = QString())
{
    auto* page = new QWidget(iTabs);
    auto* layout = new QVBoxLayout(page);
    if (!iHeading.isEmpty())
        layout->addWidget(new QLabel(iHeading, page));
    iList->setParent(page);
    layout->addWidget(iList);
    iTabs->addTab(page, iCaption);
}

} // namespace

TPlayerSheet::TPlayerSheet(QWidget* iParent)
    : QWidget(iParent)
{
    setObjectName(QStringLiteral("tsPlayer"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pcPlayer = new QTabWidget(this);
    pcPlayer->setObjectName(QStringLiteral("pcPlayer"));
    layout->addWidget(pcPlayer);
    pcPlayer->addTab(NewGeneralTab(), _(QStringLiteral("General")));

    clbPlayerControlOptions = NewCheckList(this, QStringLiteral("clbPlayerControlOptions"));
    AddListTab(pcPlayer, _(QStringLiteral("Options")), clbPlayerControlOptions);
    clbPlayerOptions = NewCheckList(this, QStringLiteral("clbPlayerOptions"));
    AddListTab(pcPlayer, _(QStringLiteral("GUI Options")), clbPlayerOptions);
    clbPlayerButtons = NewCheckList(this, QStringLiteral("clbPlayerButtons"));
    AddListTab(pcPlayer, _(QStringLiteral("Buttons")), clbPlayerButtons);
    clbPlayerProgressBarOptions = NewCheckList(this, QStringLiteral("clbPlayerProgressBarOptions"));
    AddListTab(pcPlayer, _(QStringLiteral("Progress Bar")), clbPlayerProgressBarOptions);
    clbPlayerWaveformOptions = NewCheckList(this, QStringLiteral("clbPlayerWaveformOptions"));
    AddListTab(pcPlayer, _(QStringLiteral("Waveform")), clbPlayerWaveformOptions);
    clbPlayerPeakmeterOptions = NewCheckList(this, QStringLiteral("clbPlayerPeakmeterOptions"));
    AddListTab(pcPlayer, _(QStringLiteral("Peakmeter")), clbPlayerPeakmeterOptions);
    clbPlayerItemTypes = NewCheckList(this, QStringLiteral("clbPlayerItemTypes"));
    AddListTab(pcPlayer, _(QStringLiteral("Item Types")), clbPlayerItemTypes,
        _(QStringLiteral("Only auto-load items of the following types:")));

    // Runs before Connect, so filling the lists and boxes reaches no handler. It also needs the
    // widgets created above, including those of the General tab.
    PrepareLists();
    Connect();
}

QWidget* TPlayerSheet::NewGeneralTab()
{
    auto* general = new QWidget(pcPlayer);
    auto* layout = new QVBoxLayout(general);
    auto* form = new QFormLayout;
    edPlayerName = new QLineEdit(general);
    edPlayerName->setObjectName(QStringLiteral("edPlayerName"));
    cbPlayerColor = new TColorBox(general);
    cbPlayerColor->setObjectName(QStringLiteral("cbPlayerColor"));
    cbPlayerDisplayMode = new QComboBox(general);
    cbPlayerDisplayMode->setObjectName(QStringLiteral("cbPlayerDisplayMode"));
    cbPlayerClickCommand = new QComboBox(general);
    cbPlayerClickCommand->setObjectName(QStringLiteral("cbPlayerClickCommand"));
    form->addRow(_(QStringLiteral("Caption:")), edPlayerName);
    form->addRow(_(QStringLiteral("Color:")), cbPlayerColor);
    form->addRow(_(QStringLiteral("Default time display mode:")), cbPlayerDisplayMode);
    // The edit and up-down members are handed over here and used by Connect and ShowRecord, so the
    // row must be built before either runs.
    form->addRow(_(QStringLiteral("EOF warning:")),
        NewEditUpDownRow(general, edPlayerEOFWarning, udPlayerEOFWarning,
            QStringLiteral("PlayerEOFWarning"), 0, 1000, 1,
            _(QStringLiteral("seconds before reaching EOF"))));
    form->addRow(_(QStringLiteral("Command when clicked:")), cbPlayerClickCommand);
    form->addRow(_(QStringLiteral("Fade duration (ms):")),
        NewEditUpDownRow(general, edPlayerFadeDuration, udPlayerFadeDuration,
            QStringLiteral("PlayerFadeDuration"), 0, 20000, 100,
            _(QStringLiteral("(0 = default)"))));
    layout->addLayout(form);
    auto* formats = new QGroupBox(_(QStringLiteral("Time Formats")), general);
    auto* formatsForm = new QFormLayout(formats);
    cbPlayerTimeFormatRemain
        = NewTimeFormatBox(formats, QStringLiteral("cbPlayerTimeFormatRemain"));
    cbPlayerTimeFormatElapsed
        = NewTimeFormatBox(formats, QStringLiteral("cbPlayerTimeFormatElapsed"));
    cbPlayerTimeFormatRamp = NewTimeFormatBox(formats, QStringLiteral("cbPlayerTimeFormatRamp"));
    formatsForm->addRow(_(QStringLiteral("Remaining time:")), cbPlayerTimeFormatRemain);
    formatsForm->addRow(_(QStringLiteral("Elapsed time:")), cbPlayerTimeFormatElapsed);
    formatsForm->addRow(_(QStringLiteral("Ramp:")), cbPlayerTimeFormatRamp);
    layout->addWidget(formats);
    layout->addStretch(1);
    return general;
}

void TPlayerSheet::PrepareLists()
{
    // The default player supplies only the initial check marks; ShowRecord replaces them with the
    // record's own.
    const TPlayerConfig d = TPlaylistSettings::DefaultPlayer(0);
    TGUIEnumSet<TPlayerControlOption>::ToCheckListBox(clbPlayerControlOptions, d.ControlOptions);
    TGUIEnumSet<TPlayerOption>::ToCheckListBoxFiltered(
        clbPlayerOptions, d.GUIOptions, TPlaylistSettings::PlayerOptionsFilter());
    TGUIEnumSet<TPlayerButton>::ToCheckListBoxFiltered(
        clbPlayerButtons, d.Buttons, TEnumSet<TPlayerButton>::AllValues());
    // The filters used here must match those in ShowLists and Connect. Filling and reading a list
    // with different filters could pair a row with the wrong option.
    TGUIEnumSet<TProgressBarOption>::ToCheckListBoxFiltered(
        clbPlayerProgressBarOptions, d.ProgressBarOptions, TPlaylistSettings::ProgressBarFilter());
    TGUIEnumSet<TWaveformOption>::ToCheckListBoxFiltered(
        clbPlayerWaveformOptions, d.WaveformOptions, TPlaylistSettings::WaveformFilter());
    TGUIEnumSet<TPeakmeterOption>::ToCheckListBoxFiltered(
        clbPlayerPeakmeterOptions, d.PeakmeterOptions, TEnumSet<TPeakmeterOption>::AllValues());
    TGUIEnumSet<TPlaylistItemType>::ToCheckListBox(clbPlayerItemTypes, d.AutoLoadItemTypes);
    // One command is left out, so from there on a row number no longer equals the command's value.
    // Each item therefore carries its command as data, which is what the handler and ShowRecord
    // use.
    for (int c = pcNone; c <= pcClose; ++c)
        if (c != pcPausePauseStop)
            cbPlayerClickCommand->addItem(PlayerCommandToString(TPlayerCommand(c)), c);
    // No data is attached here: the row number itself serves as the mode in both directions. This
    // holds only while dmElapsed is 0 and the modes are contiguous.
    for (int m = dmElapsed; m <= dmBacktime; ++m)
        cbPlayerDisplayMode->addItem(TEnum<TPlayerDisplayMode>::ToCaption(TPlayerDisplayMode(m)));
}

void TPlayerSheet::Connect()
{
    // Wraps a change function into a slot that accepts and ignores whatever arguments the signal
    // carries. The change function is captured by value because the slot outlives Connect. fRecord
    // is looked up when the signal arrives, so the same connections serve every record shown
    // later, and do nothing while there is none.
    auto edit = [this](auto iChange) {
        return [this, iChange](auto&&...) {
            if (fRecord && !fShowing)
                iChange(*fRecord);
        };
    };
    connect(edPlayerName, &QLineEdit::textChanged, this,
        edit([this](TPlayerConfig& r) { r.Name = edPlayerName->text(); }));
    connect(cbPlayerColor, &TColorBox::ColorChanged, this,
        edit([this](TPlayerConfig& r) { r.Color = cbPlayerColor->GetSelected(); }));
    connect(
        cbPlayerDisplayMode, &QComboBox::currentIndexChanged, this, edit([this](TPlayerConfig& r) {
            // An empty selection has index -1, which is not a mode; the record then keeps its
            // previous one.
            if (cbPlayerDisplayMode->currentIndex() >= 0)
                r.DisplayMode = TPlayerDisplayMode(cbPlayerDisplayMode->currentIndex());
        }));
    // activated is emitted for a user's choice only, not for setCurrentIndex, so currentData
    // belongs to an item that was really picked.
    connect(cbPlayerClickCommand, &QComboBox::activated, this, edit([this](TPlayerConfig& r) {
        r.ClickCommand = TPlayerCommand(cbPlayerClickCommand->currentData().toInt());
    }));
    connect(edPlayerEOFWarning, &QLineEdit::textChanged, this, edit([this](TPlayerConfig& r) {
        // Only the edit's text is connected, not the up-down control, so a new number reaches the
        // record when the text changes.
        r.EOFWarning = TakeTypedNumber(edPlayerEOFWarning, udPlayerEOFWarning);
    }));
    connect(edPlayerFadeDuration, &QLineEdit::textChanged, this, edit([this](TPlayerConfig& r) {
        r.FadeDuration = TakeTypedNumber(edPlayerFadeDuration, udPlayerFadeDuration);
    }));
    // Pairs each box with the record field it edits, as a pointer to member, so one handler body
    // covers the three formats.
    const std::pair<QComboBox*, QString TPlayerConfig::*> formats[] = {
        { cbPlayerTimeFormatRemain, &TPlayerConfig::TimeFormatRemain },
        { cbPlayerTimeFormatElapsed, &TPlayerConfig::TimeFormatElapsed },
        { cbPlayerTimeFormatRamp, &TPlayerConfig::TimeFormatRamp },
    };
    for (const auto& [box, field] : formats)
        connect(box, &QComboBox::editTextChanged, this,
            edit([box, field](TPlayerConfig& r) { r.*field = box->currentText(); }));
    connect(
        clbPlayerControlOptions, &QListWidget::itemChanged, this, edit([this](TPlayerConfig& r) {
            // The signal names a single item, but the whole set is read again, so the record
            // matches the list after each click.
            r.ControlOptions
                = TGUIEnumSet<TPlayerControlOption>::FromCheckListBox(clbPlayerControlOptions);
        }));
    connect(clbPlayerOptions, &QListWidget::itemChanged, this, edit([this](TPlayerConfig& r) {
        r.GUIOptions = TGUIEnumSet<TPlayerOption>::FromCheckListBoxFiltered(
            clbPlayerOptions, TPlaylistSettings::PlayerOptionsFilter());
    }));
    connect(clbPlayerButtons, &QListWidget::itemChanged, this, edit([this](TPlayerConfig& r) {
        r.Buttons = TGUIEnumSet<TPlayerButton>::FromCheckListBox(clbPlayerButtons);
    }));
    connect(clbPlayerProgressBarOptions, &QListWidget::itemChanged, this,
        edit([this](TPlayerConfig& r) {
            r.ProgressBarOptions = TGUIEnumSet<TProgressBarOption>::FromCheckListBoxFiltered(
                clbPlayerProgressBarOptions, TPlaylistSettings::ProgressBarFilter());
        }));
    connect(
        clbPlayerWaveformOptions, &QListWidget::itemChanged, this, edit([this](TPlayerConfig& r) {
            r.WaveformOptions = TGUIEnumSet<TWaveformOption>::FromCheckListBoxFiltered(
                clbPlayerWaveformOptions, TPlaylistSettings::WaveformFilter());
        }));
    connect(
        clbPlayerPeakmeterOptions, &QListWidget::itemChanged, this, edit([this](TPlayerConfig& r) {
            r.PeakmeterOptions
                = TGUIEnumSet<TPeakmeterOption>::FromCheckListBox(clbPlayerPeakmeterOptions);
        }));
    connect(clbPlayerItemTypes, &QListWidget::itemChanged, this, edit([this](TPlayerConfig& r) {
        r.AutoLoadItemTypes = TGUIEnumSet<TPlaylistItemType>::FromCheckListBox(clbPlayerItemTypes);
    }));
}

// Keeps the pointer without taking ownership: the record must stay alive until another one, or
// null, is shown. With null, the controls keep their last contents, but edits go nowhere.
void TPlayerSheet::ShowRecord(TPlayerConfig* iRecord)
{
    fRecord = iRecord;
    if (!fRecord)
        return;
    // The setters below emit the same change signals as typing does. Without this flag, loading a
    // record would write back into it halfway through.
    fShowing = true;
    edPlayerName->setText(fRecord->Name);
    cbPlayerColor->SetSelected(fRecord->Color);
    udPlayerEOFWarning->setValue(fRecord->EOFWarning);
    // The text comes from the up-down control, not from the record, so both show the same number.
    // Should the control limit a value, the record keeps its own until the user edits it.
    edPlayerEOFWarning->setText(QString::number(udPlayerEOFWarning->value()));
    udPlayerFadeDuration->setValue(fRecord->FadeDuration);
    edPlayerFadeDuration->setText(QString::number(udPlayerFadeDuration->value()));
    ShowLists();
    // findData gives -1 for a command that is not offered. A record holding pcPausePauseStop thus
    // shows an empty selection and keeps its command until the user picks another.
    cbPlayerClickCommand->setCurrentIndex(
        cbPlayerClickCommand->findData(int(fRecord->ClickCommand)));
    cbPlayerDisplayMode->setCurrentIndex(int(fRecord->DisplayMode));
    SetBoxText(cbPlayerTimeFormatRemain, fRecord->TimeFormatRemain);
    SetBoxText(cbPlayerTimeFormatElapsed, fRecord->TimeFormatElapsed);
    SetBoxText(cbPlayerTimeFormatRamp, fRecord->TimeFormatRamp);
    // Nothing between setting and clearing the flag returns early. An early return added there
    // would leave the sheet ignoring all further edits.
    fShowing = false;
}

// Expects a non-null fRecord and fShowing set, as ShowRecord arranges. Otherwise the first row to
// change would fire itemChanged, and the handler would store a set read from a half-updated list.
void TPlayerSheet::ShowLists()
{
    TGUIEnumSet<TPlayerControlOption>::ToCheckListBox(
        clbPlayerControlOptions, fRecord->ControlOptions);
    TGUIEnumSet<TPlayerOption>::ToCheckListBoxFiltered(
        clbPlayerOptions, fRecord->GUIOptions, TPlaylistSettings::PlayerOptionsFilter());
    TGUIEnumSet<TPlayerButton>::ToCheckListBox(clbPlayerButtons, fRecord->Buttons);
    TGUIEnumSet<TProgressBarOption>::ToCheckListBoxFiltered(clbPlayerProgressBarOptions,
        fRecord->ProgressBarOptions, TPlaylistSettings::ProgressBarFilter());
    TGUIEnumSet<TWaveformOption>::ToCheckListBoxFiltered(
        clbPlayerWaveformOptions, fRecord->WaveformOptions, TPlaylistSettings::WaveformFilter());
    TGUIEnumSet<TPeakmeterOption>::ToCheckListBox(
        clbPlayerPeakmeterOptions, fRecord->PeakmeterOptions);
    TGUIEnumSet<TPlaylistItemType>::ToCheckListBox(clbPlayerItemTypes, fRecord->AutoLoadItemTypes);
}
