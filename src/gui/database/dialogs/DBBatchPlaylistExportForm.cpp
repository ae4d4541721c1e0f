/*
 * Collects the choices for exporting a station's stored hour playlists and runs the export behind
 * a progress window. The constructor builds the controls, fills them from the preferences and
 * connects the signals last. Changes of the first day pass through SetFirstDay, which keeps the
 * last day from falling behind. On Export, btnExportClick takes one snapshot through Settings, has
 * it validated, runs the export, then saves the choices and closes. If validation fails, the run
 * returns false or an exception is thrown, the form stays open and the preferences stay as they
 * were.
 */
#include "gui/database/dialogs/DBBatchPlaylistExportForm.h"

#include "gui/database/dialogs/SubPlaylistGroup.h"

#include "gui/framework/MessageDialogs.h"
#include "gui/framework/ProgressFormIndicator.h"

#include "db/intf/DBAccessIntf.h"
#include "db/intf/DBTypes.h"
#include "playlist/intf/PlaylistStorageIntf.h"

#include "core/ConfigurationIntf.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/InstanceObjectIntf.h"
#include "core/QuorvaneTypes.h"
#include "core/Translate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kBatchExportCategory = QStringLiteral("preferences");

// The form's constructor passes the address of this object to the base class, so it has to outlive
// the form. A function-local static is built on the first call and lives until the program ends.
const TFormClass& DBBatchPlaylistExportFormClass()
{
    static const TFormClass sClass = [] {
        TFormClass c;
        c.ID = QStringLiteral("DBBatchPlaylistExport");
        return c;
    }();
    return sClass;
}

QDateEdit* BatchExportDatePicker(const QString& iName, const QDate& iDay, QWidget* iParent)
{
    auto* picker = new QDateEdit(iDay, iParent);
    picker->setObjectName(iName);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QLocale().dateFormat(QLocale::LongFormat));
    return picker;
}

QPushButton* BatchExportButton(const QString& iName, const QString& iCaption, QWidget* iParent)
{
    auto* button = new QPushButton(iCaption, iParent);
    button->setObjectName(iName);
    // In a dialog, push buttons are auto-default unless told otherwise, and a focused one would
    // then take the Enter key. Turning that off here leaves Enter to btnExport, which is made
    // without this helper and set as the default.
    button->setAutoDefault(false);
    return button;
}

} // namespace

// iDBAccess must not be null: the initializer list already asks it for the database ID. That ID is
// part of the preferences section, so each database keeps its own hours, folder, name format and
// file format.
TDBBatchPlaylistExportForm::TDBBatchPlaylistExportForm(QWidget* iOwner, int iSubPlaylist,
    TDateTime iFirstSlot, const QString& iStation, const Ref<IDBAccess>& iDBAccess,
    const Ref<IInstanceData>& iInstance)
    : TBaseDBAccessForm(iOwner, iDBAccess, iInstance, &DBBatchPlaylistExportFormClass())
    , fStation(iStation)
    , fPreferencesSection(QStringLiteral("DBPlaylistExport %1").arg(iDBAccess->GetDatabaseID()))
{
    setObjectName(QStringLiteral("DBBatchPlaylistExportForm"));
    setWindowFlags(Qt::Dialog);
    setWindowTitle(_("Export Playlists"));
    const Ref<IConfiguration> config = iInstance->GetConfig();
    // Without a configuration the form still opens, with the defaults given at each call.
    const auto read = [&](const QString& iKey, const QString& iDefault) {
        return config
            ? config->ReadString(kBatchExportCategory, fPreferencesSection, iKey, iDefault)
            : iDefault;
    };
    auto* layout = new QVBoxLayout(this);

    // Just the day of iFirstSlot is used; its hour does not preselect a box below. Both pickers
    // start on this day, so the initial range is a single day.
    const QDate day = DateTimeToQDate(iFirstSlot);
    auto* days = new QHBoxLayout;
    auto* firstGroup = new QGroupBox(_("First Day"), this);
    auto* firstLayout = new QVBoxLayout(firstGroup);
    dtpFirstDay = BatchExportDatePicker(QStringLiteral("dtpFirstDay"), day, firstGroup);
    firstLayout->addWidget(dtpFirstDay);
    auto* firstButtons = new QHBoxLayout;
    btnToday = BatchExportButton(QStringLiteral("btnToday"), _("Today"), firstGroup);
    btnTomorrow = BatchExportButton(QStringLiteral("btnTomorrow"), _("Tomorrow"), firstGroup);
    btnNextMonday
        = BatchExportButton(QStringLiteral("btnNextMonday"), _("Next Monday"), firstGroup);
    firstButtons->addWidget(btnToday);
    firstButtons->addWidget(btnTomorrow);
    firstButtons->addWidget(btnNextMonday);
    firstLayout->addLayout(firstButtons);
    days->addWidget(firstGroup);
    auto* lastGroup = new QGroupBox(_("Last Day"), this);
    auto* lastLayout = new QVBoxLayout(lastGroup);
    dtpLastDay = BatchExportDatePicker(QStringLiteral("dtpLastDay"), day, lastGroup);
    lastLayout->addWidget(dtpLastDay);
    auto* lastButtons = new QHBoxLayout;
    btnOneDay = BatchExportButton(QStringLiteral("btnOneDay"), _("One Day"), lastGroup);
    btnOneWeek = BatchExportButton(QStringLiteral("btnOneWeek"), _("One Week"), lastGroup);
    lastButtons->addWidget(btnOneDay);
    lastButtons->addWidget(btnOneWeek);
    lastLayout->addLayout(lastButtons);
    days->addWidget(lastGroup);
    layout->addLayout(days);

    auto* hoursGroup = new QGroupBox(_("Hours"), this);
    auto* hoursLayout = new QGridLayout(hoursGroup);
    // The set handed to the parser as the allowed values holds 0 to 23, the hours that have a
    // check box.
    TSetOfByte allowed;
    for (int h = 0; h < 24; ++h)
        allowed.set(static_cast<std::size_t>(h));
    // With nothing stored, the default "0-23" ticks every hour.
    const TSetOfByte stored
        = StringToSetOfByte(read(QStringLiteral("Hours"), QStringLiteral("0-23")), allowed);
    // The box for hour h ends up at index h of clbHours, and Settings relies on that order. In the
    // grid, hour 13 goes to row 13 % 6 = 1 and column 13 / 6 = 2.
    for (int h = 0; h < 24; ++h) {
        auto* box = new QCheckBox(QString::number(h), hoursGroup);
        box->setObjectName(QStringLiteral("clbHours%1").arg(h));
        box->setChecked(stored.test(static_cast<std::size_t>(h)));
        // Four columns, filled top to bottom.
        hoursLayout->addWidget(box, h % 6, h / 6);
        clbHours.push_back(box);
    }
    btnHoursAll = BatchExportButton(QStringLiteral("btnHoursAll"), _("All"), hoursGroup);
    btnHoursNone = BatchExportButton(QStringLiteral("btnHoursNone"), _("None"), hoursGroup);
    // The hour boxes take columns 0 to 3, so column 4 puts these two buttons to their right.
    hoursLayout->addWidget(btnHoursAll, 0, 4);
    hoursLayout->addWidget(btnHoursNone, 1, 4);
    layout->addWidget(hoursGroup);

    auto* files = new QFormLayout;
    auto* folderRow = new QHBoxLayout;
    edOutputFolder = new QLineEdit(read(QStringLiteral("OutputFolder"), QString()), this);
    edOutputFolder->setObjectName(QStringLiteral("edOutputFolder"));
    btnSelectOutputFolder
        = BatchExportButton(QStringLiteral("btnSelectOutputFolder"), QStringLiteral("..."), this);
    folderRow->addWidget(edOutputFolder, 1);
    folderRow->addWidget(btnSelectOutputFolder);
    files->addRow(_("Output folder: "), folderRow);
    edFilenameFormat = new QLineEdit(
        read(QStringLiteral("FilenameFormat"), QStringLiteral("%Y-%M-%D-%h")), this);
    edFilenameFormat->setObjectName(QStringLiteral("edFilenameFormat"));
    files->addRow(_("File name format:"), edFilenameFormat);
    cbFileFormat = new QComboBox(this);
    cbFileFormat->setObjectName(QStringLiteral("cbFileFormat"));
    // The combo box gets one row for each entry of fFormats, in the same order, so a row number is
    // also an index into fFormats. Sorting or filtering one of them alone would export in the
    // wrong format.
    fFormats = PlaylistExportFormats(iInstance->GetFactory());
    for (const TPlaylistExportFormat& format : fFormats)
        cbFileFormat->addItem(format.Caption);
    // The stored value is a row number and may not fit the present list: with three formats a
    // stored 7 becomes 2, and text that is no number becomes 0. The count is tested first because
    // an empty list would give std::clamp an upper bound of -1, below its lower bound, which is
    // undefined behaviour.
    if (cbFileFormat->count() > 0)
        cbFileFormat->setCurrentIndex(
            std::clamp(read(QStringLiteral("FileFormat"), QStringLiteral("0")).toInt(), 0,
                cbFileFormat->count() - 1));
    files->addRow(_("File format:"), cbFileFormat);
    layout->addLayout(files);

    cbSubPlaylist = AddSubPlaylistGroup(this, layout, _("Sub-Playlist"), iDBAccess, iSubPlaylist);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnExport = new QPushButton(_("Export"), this);
    btnExport->setObjectName(QStringLiteral("btnExport"));
    btnExport->setDefault(true);
    btnCancel = BatchExportButton(QStringLiteral("btnCancel"), _("Cancel"), this);
    buttons->addWidget(btnExport);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);

    connect(dtpFirstDay, &QDateEdit::dateChanged, this,
        [this](const QDate& iDay) { SetFirstDay(iDay); });
    connect(btnToday, &QPushButton::clicked, this, [this] { SetFirstDay(QDate::currentDate()); });
    connect(btnTomorrow, &QPushButton::clicked, this,
        [this] { SetFirstDay(QDate::currentDate().addDays(1)); });
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, so the result lies 1 to 7 days ahead and
    // is never today. On a Wednesday 8 - 3 = 5 days are added, on a Sunday 1, on a Monday 7.
    connect(btnNextMonday, &QPushButton::clicked, this, [this] {
        const QDate today = QDate::currentDate();
        SetFirstDay(today.addDays(8 - today.dayOfWeek()));
    });
    connect(btnOneDay, &QPushButton::clicked, this,
        [this] { dtpLastDay->setDate(dtpFirstDay->date()); });
    // The last day belongs to the range, so adding 6 days gives a week of seven.
    connect(btnOneWeek, &QPushButton::clicked, this,
        [this] { dtpLastDay->setDate(dtpFirstDay->date().addDays(6)); });
    connect(btnHoursAll, &QPushButton::clicked, this, [this] {
        for (QCheckBox* box : clbHours)
            box->setChecked(true);
    });
    connect(btnHoursNone, &QPushButton::clicked, this, [this] {
        for (QCheckBox* box : clbHours)
            box->setChecked(false);
    });
    // The chooser starts in the entered folder if that exists, otherwise it gets an empty start
    // path. Cancelling returns an empty string, which must not wipe the text already entered.
    connect(btnSelectOutputFolder, &QPushButton::clicked, this, [this] {
        const QString start
            = QDir(edOutputFolder->text()).exists() ? edOutputFolder->text() : QString();
        const QString folder = QFileDialog::getExistingDirectory(this, _("Output folder"), start);
        if (!folder.isEmpty())
            edOutputFolder->setText(folder);
    });
    connect(btnExport, &QPushButton::clicked, this, [this] { btnExportClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { EndModal(false); });
}

TDBBatchPlaylistExportForm::~TDBBatchPlaylistExportForm() = default;

// Serves both the buttons and the picker's own dateChanged signal. When a button calls it, setDate
// emits that signal and enters this method a second time; the date is then equal, so it is not set
// again. The last day is only ever pushed forward: with a range of the 3rd to the 5th, a new first
// day of the 10th moves the last day to the 10th, while the 4th leaves it on the 5th.
void TDBBatchPlaylistExportForm::SetFirstDay(const QDate& iDay)
{
    if (dtpFirstDay->date() != iDay)
        dtpFirstDay->setDate(iDay);
    if (dtpLastDay->date() < iDay)
        dtpLastDay->setDate(iDay);
}

TDBBatchPlaylistExportSettings TDBBatchPlaylistExportForm::Settings() const
{
    TDBBatchPlaylistExportSettings s;
    s.Station = fStation;
    // currentIndex is -1 when nothing is selected, which is turned into sub-playlist 0.
    s.SubPlaylist = std::max(0, cbSubPlaylist->currentIndex());
    s.FirstDay = dtpFirstDay->date();
    s.LastDay = dtpLastDay->date();
    for (int h = 0; h < 24; ++h)
        if (clbHours[static_cast<std::size_t>(h)]->isChecked())
            s.Hours.insert(h);
    s.OutputFolder = edOutputFolder->text();
    s.FilenameFormat = edFilenameFormat->text();
    // Extension keeps its initial value when no format is selected, so the subscript is never
    // reached with -1.
    const int format = cbFileFormat->currentIndex();
    if (format >= 0 && format < static_cast<int>(fFormats.size()))
        s.Extension = fFormats[static_cast<std::size_t>(format)].Extension;
    return s;
}

// The snapshot is taken once, so validation, export and the saved preferences all work with the
// same values even though the controls remain in place.
void TDBBatchPlaylistExportForm::btnExportClick()
{
    const TDBBatchPlaylistExportSettings settings = Settings();
    const QString problem = ValidateBatchPlaylistExport(settings);
    if (!problem.isEmpty()) {
        ShowErrorBox(this, problem);
        return;
    }
    const int format = cbFileFormat->currentIndex();
    if (format < 0 || format >= static_cast<int>(fFormats.size()))
        return;
    // The exporter is created inside the try block as well, so a failure to create it ends in the
    // same error box as a failure while writing.
    try {
        const Ref<IPlaylistExporter> exporter = Supports<IPlaylistExporter>(
            fFormats[static_cast<std::size_t>(format)].Class->CreateInstance(Instance()));
        TProgressFormIndicator progress(Instance(), _("Export Playlists"), false, acAlways, this);
        // The callback captures settings and exporter by reference, so both must stay alive until
        // Run returns. fWritten is replaced once ExportSlotPlaylists has returned; if that throws,
        // the list from an earlier run remains.
        if (!progress.Run([&](const Ref<IProgressIndicator>& iProgress) {
                fWritten = ExportSlotPlaylists(
                    Instance(), DBAccess(), settings, exporter, iProgress.get());
            }))
            return;
    } catch (const std::exception& e) {
        ShowErrorBox(this, QString::fromUtf8(e.what()));
        return;
    }
    // Reached after a successful run. The hours are copied into a TSetOfByte because the
    // constructor reads them back through the matching text conversion. FileFormat is saved as a
    // row number, so it depends on the order in which PlaylistExportFormats lists the formats. The
    // days and the sub-playlist are not saved.
    if (const Ref<IConfiguration> config = Instance()->GetConfig()) {
        TSetOfByte hours;
        for (const int h : settings.Hours)
            hours.set(static_cast<std::size_t>(h));
        config->WriteString(kBatchExportCategory, fPreferencesSection, QStringLiteral("Hours"),
            SetOfByteToString(hours));
        config->WriteString(kBatchExportCategory, fPreferencesSection,
            QStringLiteral("OutputFolder"), settings.OutputFolder);
        config->WriteString(kBatchExportCategory, fPreferencesSection,
            QStringLiteral("FilenameFormat"), settings.FilenameFormat);
        config->WriteString(kBatchExportCategory, fPreferencesSection, QStringLiteral("FileFormat"),
            QString::number(format));
    }
    EndModal(true);
}
