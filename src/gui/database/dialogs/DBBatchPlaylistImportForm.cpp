/*
 * Turns already loaded playlists into hour playlists and stores them for a station. The
 * constructor hands the input to fSplitter and restores the last split settings. Apply/Generate
 * then runs the splitter with the current controls and keeps the result in fOutput, which also
 * fills the preview list and decides whether OK is enabled. OK saves the settings and stores what
 * fOutput holds, so a generation has to come first.
 */
#include "gui/database/dialogs/DBBatchPlaylistImportForm.h"

#include "gui/database/dialogs/SlotOverwritePrompt.h"

#include "gui/database/dialogs/SubPlaylistGroup.h"

#include "gui/framework/DialogButtons.h"
#include "gui/framework/MessageDialogs.h"

#include "db/intf/DBAccessIntf.h"
#include "db/intf/DBSlotPlaylists.h"
#include "db/intf/DBTypes.h"
#include "playlist/intf/PlaylistListIntf.h"

#include "core/ConfigurationIntf.h"
#include "core/EnumRoutines.h"
#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/Translate.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTime>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

const QString kBatchImportCategory = QStringLiteral("preferences");
// The section name is fixed, so the split settings are shared by all stations and databases that
// use the same configuration.
const QString kBatchImportSection = QStringLiteral("PlaylistImport");

// The base class is given this object's address, hence a static that lives as long as the program.
const TFormClass& DBBatchPlaylistImportFormClass()
{
    static const TFormClass sClass = [] {
        TFormClass c;
        c.ID = QStringLiteral("DBBatchPlaylistImport");
        return c;
    }();
    return sClass;
}

// The rule's key in the preferences: its name less "sm".
QString BatchImportSplitKey(TPlaylistSplitMode iMode)
{
    // btnOkClick writes this key and the constructor compares it with the stored text, so both
    // must get it from here. The mode smDuration, for example, is kept as "Duration". Renaming an
    // enumerator makes an older stored key match nothing, and the form then falls back to the
    // first row.
    QString key = EnumValueToKey(&EnumTypeInfo<TPlaylistSplitMode>(), iMode);
    if (key.startsWith(QLatin1String("sm")))
        key.remove(0, 2);
    return key;
}

// iOwner, once the input is known to hold playlists: the check comes before the window.
QWidget* BatchImportOwner(QWidget* iOwner, const std::vector<Ref<IPlaylist>>& iPlaylists)
{
    if (iPlaylists.empty())
        throw Exception(_("No playlists."));
    return iOwner;
}

} // namespace

// The order of initialization matters. The arguments of the base class are evaluated first, so
// BatchImportOwner sees iPlaylists while it is still filled, and an exception there leaves no
// window behind. Only afterwards does fSplitter take the vector by move, so the body must ask
// fSplitter for the inputs and no longer touch iPlaylists.
TDBBatchPlaylistImportForm::TDBBatchPlaylistImportForm(QWidget* iOwner, int iSubPlaylist,
    TDateTime iFirstSlot, std::vector<Ref<IPlaylist>> iPlaylists, const QString& iStation,
    const Ref<IDBAccess>& iDBAccess, const Ref<IInstanceData>& iInstance)
    : TBaseDBAccessForm(BatchImportOwner(iOwner, iPlaylists), iDBAccess, iInstance,
        &DBBatchPlaylistImportFormClass())
    , fSplitter(std::make_unique<TBatchPlaylistSplitter>(std::move(iPlaylists)))
    , fStation(iStation)
{
    setObjectName(QStringLiteral("DBBatchPlaylistImportForm"));
    setWindowFlags(Qt::Dialog);
    setWindowTitle(_("Playlist Import"));
    auto* layout = new QVBoxLayout(this);

    auto* input = new QGroupBox(_("Input"), this);
    auto* inputLayout = new QVBoxLayout(input);
    lblInputPlaylistCount
        = new QLabel(_("%1 playlists have been loaded").arg(fSplitter->Inputs().size()), input);
    lblInputPlaylistCount->setObjectName(QStringLiteral("lblInputPlaylistCount"));
    inputLayout->addWidget(lblInputPlaylistCount);
    layout->addWidget(input);

    auto* output = new QGroupBox(_("Output"), this);
    auto* outputLayout = new QVBoxLayout(output);
    auto* period = new QGroupBox(_("Period"), output);
    auto* periodLayout = new QFormLayout(period);
    auto* firstRow = new QHBoxLayout;
    dtpOutputDate = new QDateEdit(DateTimeToQDate(iFirstSlot), period);
    dtpOutputDate->setObjectName(QStringLiteral("dtpOutputDate"));
    dtpOutputDate->setCalendarPopup(true);
    dtpOutputDate->setDisplayFormat(QLocale().dateFormat(QLocale::LongFormat));
    cbOutputHour = new QComboBox(period);
    cbOutputHour->setObjectName(QStringLiteral("cbOutputHour"));
    for (int h = 0; h < 24; ++h)
        cbOutputHour->addItem(QLocale().toString(QTime(h, 0), QLocale::ShortFormat));
    // The fraction of a TDateTime is the part of the day that has passed, so times 24 it gives the
    // hour: 13:30 is 0.5625, which yields 13.5 and row 13. A full hour such as 13:00 has no exact
    // binary fraction and may come out just below 13; the added 1e-6 hours, about 4 ms, keeps the
    // cast from cutting it to 12. The rows of cbOutputHour are the hours 0 to 23 in order.
    const double fraction = iFirstSlot - std::floor(iFirstSlot);
    cbOutputHour->setCurrentIndex(std::clamp(static_cast<int>(fraction * 24 + 1e-6), 0, 23));
    firstRow->addWidget(dtpOutputDate, 1);
    firstRow->addWidget(cbOutputHour);
    periodLayout->addRow(_("First day and hour:"), firstRow);
    outputLayout->addWidget(period);

    auto* splitting = new QGroupBox(_("Splitting"), output);
    auto* splitLayout = new QFormLayout(splitting);
    cbSplitType = new QComboBox(splitting);
    cbSplitType->setObjectName(QStringLiteral("cbSplitType"));
    // The mode travels as item data, so the rows may follow the order of OfferedModes without
    // regard to the enum's values.
    for (const TPlaylistSplitMode mode : TBatchPlaylistSplitter::OfferedModes())
        cbSplitType->addItem(TBatchPlaylistSplitter::ModeCaption(mode), static_cast<int>(mode));
    splitLayout->addRow(_("Split input playlist by:"), cbSplitType);
    dtpSplitDuration = new QTimeEdit(QTime(1, 0), splitting);
    dtpSplitDuration->setObjectName(QStringLiteral("dtpSplitDuration"));
    dtpSplitDuration->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    edSplitText = new QLineEdit(splitting);
    edSplitText->setObjectName(QStringLiteral("edSplitText"));
    // Both editors get a row without a label; UpdateSplitControls shows the one that the chosen
    // mode needs.
    splitLayout->addRow(dtpSplitDuration);
    splitLayout->addRow(edSplitText);
    outputLayout->addWidget(splitting);

    auto* generateRow = new QHBoxLayout;
    btnOutputGenerate = new QPushButton(_("Apply/Generate"), output);
    btnOutputGenerate->setObjectName(QStringLiteral("btnOutputGenerate"));
    lblOutputStatus = new QLabel(output);
    lblOutputStatus->setObjectName(QStringLiteral("lblOutputStatus"));
    generateRow->addWidget(btnOutputGenerate);
    generateRow->addWidget(lblOutputStatus, 1);
    outputLayout->addLayout(generateRow);
    cbOutputPlaylist = new QComboBox(output);
    cbOutputPlaylist->setObjectName(QStringLiteral("cbOutputPlaylist"));
    outputLayout->addWidget(cbOutputPlaylist);
    layout->addWidget(output);

    cbSubPlaylist
        = AddSubPlaylistGroup(this, layout, _("Load into subplaylist"), iDBAccess, iSubPlaylist);

    const TOkCancelButtons buttons = AddOkCancelRow(this, layout);
    btnOk = buttons.Ok;
    btnCancel = buttons.Cancel;
    // There is nothing to store until btnOutputGenerateClick has produced at least one hour.
    btnOk->setEnabled(false);

    if (const Ref<IConfiguration> config = iInstance->GetConfig()) {
        const QString key = config->ReadString(kBatchImportCategory, kBatchImportSection,
            QStringLiteral("Split"), QStringLiteral("None"));
        // Row 0 stays selected when the stored key belongs to none of the offered modes.
        int index = 0;
        for (int i = 0; i < cbSplitType->count(); ++i)
            if (BatchImportSplitKey(
                    static_cast<TPlaylistSplitMode>(cbSplitType->itemData(i).toInt()))
                == key)
                index = i;
        cbSplitType->setCurrentIndex(index);
        edSplitText->setText(config->ReadString(
            kBatchImportCategory, kBatchImportSection, QStringLiteral("SplitText"), QString()));
        const QTime duration
            = QTime::fromString(config->ReadString(kBatchImportCategory, kBatchImportSection,
                                    QStringLiteral("SplitDuration"), QStringLiteral("01:00:00")),
                QStringLiteral("HH:mm:ss"));
        // Text that does not parse, such as "25:00:00", gives an invalid QTime; the editor then
        // keeps the hour it was created with.
        if (duration.isValid())
            dtpSplitDuration->setTime(duration);
    }
    // Needed as a direct call: the signal is connected further down, and setting an index that is
    // already current would not emit it anyway.
    UpdateSplitControls();

    connect(cbSplitType, &QComboBox::currentIndexChanged, this, [this] { UpdateSplitControls(); });
    connect(btnOutputGenerate, &QPushButton::clicked, this, [this] { btnOutputGenerateClick(); });
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { EndModal(false); });
}

TDBBatchPlaylistImportForm::~TDBBatchPlaylistImportForm() = default;

TPlaylistSplitMode TDBBatchPlaylistImportForm::SplitMode() const
{
    return static_cast<TPlaylistSplitMode>(cbSplitType->currentData().toInt());
}

// Modes other than these three hide both editors. A hidden editor keeps its value, which is still
// passed to the splitter and saved on OK.
void TDBBatchPlaylistImportForm::UpdateSplitControls()
{
    const TPlaylistSplitMode mode = SplitMode();
    dtpSplitDuration->setVisible(mode == smDuration);
    edSplitText->setVisible(mode == smTitle || mode == smExactTitle);
}

// May be pressed repeatedly, each time with other settings, because the inputs stay in fSplitter.
// If Split throws, the assignment does not take place: fOutput, the preview list and the state of
// OK remain those of the previous generation, and the message is shown.
void TDBBatchPlaylistImportForm::btnOutputGenerateClick()
{
    const QDate day = dtpOutputDate->date();
    const TDateTime start
        = EncodeDateTime(day.year(), day.month(), day.day(), cbOutputHour->currentIndex());
    // The splitter is given the length in seconds: 01:30:00 becomes 3600 + 1800 = 5400.
    const QTime duration = dtpSplitDuration->time();
    try {
        fOutput = fSplitter->Split(SplitMode(), edSplitText->text(),
            duration.hour() * 3600 + duration.minute() * 60 + duration.second(), start);
    } catch (const Exception& e) {
        ShowErrorBox(this, e.Message());
        edSplitText->setFocus();
        return;
    }
    // The list is a preview of the generated slots. Its selection is not read anywhere here; OK
    // stores every entry of fOutput, not just the one shown.
    cbOutputPlaylist->clear();
    for (const TOutputPlaylistInfo& hour : fOutput)
        cbOutputPlaylist->addItem(FormatDateTime(QStringLiteral("dddddd t"), hour.Slot));
    lblOutputStatus->setText(_("%1 playlists have been generated").arg(fOutput.size()));
    // A later generation without any hours disables OK again.
    btnOk->setEnabled(!fOutput.empty());
}

// Stores fOutput as the last generation left it; a date, hour or split setting changed since then
// has no effect on the stored hours until Apply/Generate is pressed again. The settings are
// written before the playlists, so they are kept even if saving returns false. In that case the
// form stays open and OK can be pressed again.
void TDBBatchPlaylistImportForm::btnOkClick()
{
    if (const Ref<IConfiguration> config = Instance()->GetConfig()) {
        config->WriteString(kBatchImportCategory, kBatchImportSection, QStringLiteral("Split"),
            BatchImportSplitKey(SplitMode()));
        config->WriteString(kBatchImportCategory, kBatchImportSection,
            QStringLiteral("SplitDuration"),
            dtpSplitDuration->time().toString(QStringLiteral("HH:mm:ss")));
        config->WriteString(kBatchImportCategory, kBatchImportSection, QStringLiteral("SplitText"),
            edSplitText->text());
    }
    // Each generated hour becomes one entry for the same station, so three hours in fOutput give
    // three entries that differ in slot and playlist. The whole list goes out in a single call.
    TDBSlotPlaylists list;
    for (const TOutputPlaylistInfo& hour : fOutput)
        list.push_back({ fStation, hour.Slot, hour.Playlist });
    // Stored hours are replaced only as the user answers, as in the mini scheduler.
    if (SaveSlotPlaylistsAsking(
            this, Instance(), DBAccess(), std::max(0, cbSubPlaylist->currentIndex()), list, false))
        EndModal(true);
}
