/*
 * Turns the controls on the left into a play-log request and saves the rows it brings.
 * GenerateReport fixes the report type in fLastReportType, prepares the list's period and columns,
 * then sends the request; SaveAs works from that type and the list's present state, not from the
 * controls, so changing a filter afterwards does not affect the saved file. CSV and
 * collecting-society files take separate branches, both run under a progress window. The format,
 * the CSV option and the society parameters are kept in the configuration under a section per
 * database.
 */
#include "gui/database/dialogs/DBReportsForm.h"

#include "gui/database/dialogs/DBReportTreeView.h"
#include "gui/database/dialogs/EditStringsValuesForm.h"

#include "gui/database/common/DBDialogHelpers.h"
#include "gui/database/common/ItemPickEdit.h"

#include "gui/framework/MessageDialogs.h"
#include "gui/framework/PlaylistFileDialogs.h"
#include "gui/framework/ProgressFormIndicator.h"

#include "db/reports/ReportCSVWriter.h"
#include "db/reports/ReportOutputFormats.h"
#include "db/reports/ReportPeriods.h"
#include "db/reports/ReportRequest.h"
#include "db/reports/SocietyReportFile.h"
#include "db/reports/SocietyReportParameters.h"

#include "db/intf/DBAccessIntf.h"

#include "core/ConfigurationIntf.h"
#include "core/EnumRoutines.h"
#include "core/Exception.h"
#include "core/InstanceDataIntf.h"
#include "core/PersistentStorageIntf.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The first argument of each configuration call on this page; PreferencesSection gives the section
// and the two keys below name the values.
const QString kReportPreferences = QStringLiteral("preferences");
const QString kFormatKey = QStringLiteral("ReportFormat");
const QString kSpreadsheetSafeKey = QStringLiteral("ReportSpreadsheetSafe");

const TFormClass& DBReportsFormClass()
{
    // Initialised once, on first use; the form passes its address to the base class, so it must
    // outlive each form.
    static const TFormClass sClass = [] {
        TFormClass c;
        c.ID = QStringLiteral("DBReports");
        return c;
    }();
    return sClass;
}

// A date picker and the check box that says whether it counts, in one row.
QWidget* DayRow(QWidget* iOwner, QCheckBox*& oCheck, QDateEdit*& oDate, const QString& iName,
    const QString& iObjectName)
{
    // The controls are returned through the reference parameters, while the row widget owns them.
    // Both get the same accessible name, because the visible label belongs to the form row and not
    // to either control.
    auto* row = new QWidget(iOwner);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    oCheck = new QCheckBox(row);
    oCheck->setObjectName(QStringLiteral("chk") + iObjectName);
    oCheck->setAccessibleName(iName);
    oDate = new QDateEdit(row);
    oDate->setObjectName(QStringLiteral("dtp") + iObjectName);
    oDate->setCalendarPopup(true);
    oDate->setDisplayFormat(QLocale().dateFormat(QLocale::LongFormat));
    oDate->setAccessibleName(iName);
    // Today is only a starting value; whether the date counts depends on the check box.
    oDate->setDate(QDate::currentDate());
    layout->addWidget(oCheck);
    layout->addWidget(oDate, 1);
    return row;
}

} // namespace

TDBReportsForm::TDBReportsForm(QWidget* iOwner, const QString& iStation,
    const Ref<IDBAccess>& iDBAccess, const Ref<IInstanceData>& iInstance)
    : TBaseDBAccessForm(iOwner, iDBAccess, iInstance, &DBReportsFormClass())
    , fCurrentStation(iStation)
{
    setObjectName(QStringLiteral("DBReportsForm"));
    setWindowTitle(_("Reports"));
    auto* layout = new QHBoxLayout(this);

    auto* settings = new QWidget(this);
    settings->setObjectName(QStringLiteral("pnlSettings"));
    settings->setFixedWidth(300);
    auto* column = new QVBoxLayout(settings);
    column->setContentsMargins(0, 0, 0, 0);
    auto* form = new QFormLayout;
    form->setRowWrapPolicy(QFormLayout::WrapAllRows);
    cbReportType = new QComboBox(settings);
    cbReportType->setObjectName(QStringLiteral("cbReportType"));
    form->addRow(_("Report type:"), cbReportType);
    cbPeriod = new QComboBox(settings);
    cbPeriod->setObjectName(QStringLiteral("cbPeriod"));
    form->addRow(_("Reporting period:"), cbPeriod);
    form->addRow(_("First day:"),
        DayRow(settings, chkFirstDay, dtpFirstDay, _("First day"), QStringLiteral("FirstDay")));
    form->addRow(_("Last day:"),
        DayRow(settings, chkLastDay, dtpLastDay, _("Last day"), QStringLiteral("LastDay")));
    edItem = new TItemPickEdit(settings);
    edItem->setObjectName(QStringLiteral("edItem"));
    edItem->setPlaceholderText(_("Select..."));
    form->addRow(_("Filter by item:"), edItem);
    cbItemType = new QComboBox(settings);
    cbItemType->setObjectName(QStringLiteral("cbItemType"));
    form->addRow(_("Filter by item type:"), cbItemType);
    edArtist = new QLineEdit(settings);
    edArtist->setObjectName(QStringLiteral("edArtist"));
    form->addRow(_("Filter by artist:"), edArtist);
    column->addLayout(form);
    btnGenerate = new QPushButton(_("Generate Report"), settings);
    btnGenerate->setObjectName(QStringLiteral("btnGenerate"));
    column->addWidget(btnGenerate);
    column->addStretch(1);
    chkSpreadsheetSafe = new QCheckBox(_("Spreadsheet-safe CSV"), settings);
    chkSpreadsheetSafe->setObjectName(QStringLiteral("chkSpreadsheetSafe"));
    chkSpreadsheetSafe->setToolTip(
        _("Cells that begin with =, +, - or @ are written as text, not as formulas"));
    column->addWidget(chkSpreadsheetSafe);
    btnSaveAs = new QPushButton(_("Save as..."), settings);
    btnSaveAs->setObjectName(QStringLiteral("btnSaveAs"));
    column->addWidget(btnSaveAs);
    layout->addWidget(settings);

    gbResults = new QGroupBox(_("Results"), this);
    gbResults->setObjectName(QStringLiteral("gbResults"));
    auto* results = new QVBoxLayout(gbResults);
    fTreeView
        = new TDBReportTreeView(gbResults, iDBAccess->GetDefaultStation(), iDBAccess, iInstance);
    results->addWidget(fTreeView);
    layout->addWidget(gbResults, 1);
    // Gives the list the columns and order of the log before any report is generated, matching the
    // initial value of fLastReportType.
    fTreeView->UpdateHeader(rtLog);

    // The type travels as item data, so the order of the entries may change without affecting
    // GenerateReport or SetParameters.
    for (const TReportType type : { rtLog, rtItemStats, rtArtistStats, rtItemTypeStats })
        cbReportType->addItem(ReportTypeCaption(type), int(type));
    // Here the position itself is the enum value, which ApplyPeriod casts back; entries must not
    // be inserted or reordered on their own.
    for (int period = 0; period < kPredefinedPeriodCount; ++period)
        cbPeriod->addItem(PredefinedPeriodCaption(TPredefinedPeriod(period)));
    // Position equals enum value here too. Entry 0 has an empty caption and means no filter, which
    // is why GenerateReport sends a type only for an index above 0.
    for (int type = 0; type < TEnum<TPlaylistItemType>::Count(); ++type)
        cbItemType->addItem(
            type == 0 ? QString() : TEnum<TPlaylistItemType>::ToCaption(TPlaylistItemType(type)));
    cbReportType->setCurrentIndex(0);
    cbPeriod->setCurrentIndex(0);
    cbItemType->setCurrentIndex(0);
    // Called directly because the activated signal, connected below, fires for the user's choices
    // and not for setCurrentIndex.
    ApplyPeriod();
    // Runs before the toggled signal is connected, so reading the preference does not write it
    // back. A missing value, or one other than "on", leaves the box unchecked.
    if (const Ref<IConfiguration> config = iInstance ? iInstance->GetConfig() : nullptr)
        chkSpreadsheetSafe->setChecked(
            config->ReadString(kReportPreferences, PreferencesSection(), kSpreadsheetSafeKey, {})
            == QLatin1String("on"));

    connect(cbPeriod, &QComboBox::activated, this, [this] { ApplyPeriod(); });
    // Both handlers receive fItemID along with the edit, so the ID used for the request and the
    // text shown are changed together.
    connect(edItem, &TItemPickEdit::PickRequested, this,
        [this] { SelectItemForEdit(Instance(), DBAccess(), edItem, fItemID); });
    connect(edItem, &TItemPickEdit::ClearRequested, this,
        [this] { ClearItemEdit(DBAccess(), edItem, fItemID); });
    // GenerateReport passes errors on to its callers; a click has no caller to handle them, and an
    // exception must not leave a Qt slot, so they are shown here.
    connect(btnGenerate, &QPushButton::clicked, this, [this] {
        try {
            GenerateReport();
        } catch (const Exception& e) {
            ShowErrorBox(this, e.Message());
        }
    });
    // No handler is needed around this call, as SaveAs reports its errors itself.
    connect(btnSaveAs, &QPushButton::clicked, this, [this] { SaveAs(); });
    connect(chkSpreadsheetSafe, &QCheckBox::toggled, this, [this](bool iOn) {
        if (const Ref<IConfiguration> config = Instance() ? Instance()->GetConfig() : nullptr)
            config->WriteString(kReportPreferences, PreferencesSection(), kSpreadsheetSafeKey,
                iOn ? QStringLiteral("on") : QStringLiteral("off"));
    });
    resize(1000, 600);
}

TDBReportsForm::~TDBReportsForm() = default;

QString TDBReportsForm::PreferencesSection() const
{
    // The database ID keeps the choices of different databases apart. The format, the CSV option
    // and the society parameters share this section.
    return QStringLiteral("DBMain ") + DBAccess()->GetDatabaseID();
}

void TDBReportsForm::SetCurrentStation(const QString& iStation)
{
    fCurrentStation = iStation;
    fTreeView->SetStation(iStation);
}

// Copies the chosen predefined period into the day controls, which are what GenerateReport reads.
// The days can therefore be edited afterwards without the period box having a say.
void TDBReportsForm::ApplyPeriod()
{
    // Keeps the cast within the enum: with nothing selected the index is -1 and becomes 0.
    const auto period = TPredefinedPeriod(std::clamp(cbPeriod->currentIndex(), 0, int(ppOverall)));
    const TReportDays days = PredefinedPeriodDays(period, Now(), DBAccess()->GetFirstDayOfWeek());
    chkFirstDay->setChecked(!days.Open);
    chkLastDay->setChecked(!days.Open);
    // An open period has no days to show; the pickers keep their dates, which do not count while
    // the boxes are unchecked.
    if (days.Open)
        return;
    dtpFirstDay->setDate(DateTimeToQDate(days.FirstDay));
    dtpLastDay->setDate(DateTimeToQDate(days.LastDay));
}

void TDBReportsForm::SetParameters(TReportType iType, TDateTime iFirstDay, TDateTime iLastDay,
    const QString& iFilterItem, const QString& iFilterArtist, TPlaylistItemType iFilterType)
{
    // Looks the type up by its item data, not by its position.
    cbReportType->setCurrentIndex(cbReportType->findData(int(iType)));
    // A day above 0 checks its box and sets the picker; otherwise the picker keeps its old date
    // with the box unchecked. The period box is left as it is.
    chkFirstDay->setChecked(iFirstDay > 0);
    if (iFirstDay > 0)
        dtpFirstDay->setDate(DateTimeToQDate(iFirstDay));
    chkLastDay->setChecked(iLastDay > 0);
    if (iLastDay > 0)
        dtpLastDay->setDate(DateTimeToQDate(iLastDay));
    // The ID is set first, because the text shown in the edit is derived from it.
    fItemID = iFilterItem;
    ShowItemInEdit(DBAccess(), edItem, fItemID);
    edArtist->setText(iFilterArtist);
    // A type value beyond the entries falls back to 0, no filter.
    cbItemType->setCurrentIndex(int(iFilterType) < cbItemType->count() ? int(iFilterType) : 0);
}

void TDBReportsForm::GenerateReport()
{
    // Remembered for SaveAs, which must offer the formats of the listed rows even if another type
    // is selected in the meantime.
    fLastReportType = TReportType(cbReportType->currentData().toInt());
    TReportRequest request;
    request.Type = fLastReportType;
    // Date and flag are passed separately: the picker always holds some date, and the flag tells
    // whether that end is limited.
    request.HasFirstDay = chkFirstDay->isChecked();
    request.FirstDay = DateFromQDate(dtpFirstDay->date());
    request.HasLastDay = chkLastDay->isChecked();
    request.LastDay = DateFromQDate(dtpLastDay->date());
    request.Item = fItemID;
    request.Artist = edArtist->text();
    if (cbItemType->currentIndex() > 0)
        request.ItemType
            = TEnum<TPlaylistItemType>::ToKey(TPlaylistItemType(cbItemType->currentIndex()));
    // Period and columns are set before the request, so that the new rows are shown with their own
    // report's share and sort order, not those of the previous one.
    fTreeView->SetPeriod(request.PeriodDays());
    fTreeView->UpdateHeader(fLastReportType);
    fTreeView->SetURLAndParameters(QStringLiteral("/playlistlog"), request.Parameters());
}

void TDBReportsForm::SaveAs()
{
    try {
        const Ref<IConfiguration> config = Instance() ? Instance()->GetConfig() : nullptr;
        const QString section = PreferencesSection();
        const TOutputFormat last = OutputFormatOfKey(
            config ? config->ReadString(kReportPreferences, section, kFormatKey, {}) : QString());
        // The formats depend on the report type, so the one used last may be absent from this
        // list.
        const std::vector<TOutputFormat> formats = OutputFormatsFor(fLastReportType);
        const auto preselected = std::find(formats.begin(), formats.end(), last);
        TFileDialogRequest request;
        request.Save = true;
        request.Title = _("Save as...");
        QStringList filter;
        // Gives caption and pattern in turn, joined as "caption|pattern|caption|pattern", with one
        // pair per format in the order of the vector.
        for (const TOutputFormat format : formats)
            filter << OutputFormatCaption(format) << OutputFormatPattern(format);
        request.Filter = filter.join(u'|');
        // The dialog counts from 1, the vector from 0: a format found at position 2 gives 3, and
        // one not found gives 1, the first entry.
        request.FilterIndex
            = preselected == formats.end() ? 1 : int(preselected - formats.begin()) + 1;
        request.DefaultSuffix
            = OutputFormatExtension(formats[std::size_t(request.FilterIndex - 1)]);
        const TFileDialogResult chosen = RunFileDialog(request);
        // Cancelling here writes no file and leaves the remembered format as it was.
        if (!chosen.Accepted || chosen.Files.isEmpty())
            return;
        // Brings the dialog's answer back to a vector position. With three formats, 2 selects
        // element 1, while 0 is raised to 1 and 7 lowered to 3, giving elements 0 and 2.
        const TOutputFormat format
            = formats[std::size_t(std::clamp(chosen.FilterIndex, 1, int(formats.size())) - 1)];
        const QString file = chosen.Files.front();

        // Collected before the progress window starts, since the writing runs off the main thread
        // and must not touch the list widget. The rows keep the order in which the list shows
        // them.
        std::vector<Ref<IPersistentObject>> rows;
        rows.reserve(std::size_t(fTreeView->RowCount()));
        for (int i = 0; i < fTreeView->RowCount(); ++i)
            rows.push_back(fTreeView->GetObject(i));
        if (format == ofCSV) {
            // Cells, columns and the check box are read into local values for the same reason: the
            // worker uses these and not the controls.
            const TReportCells cells = fTreeView->Cells();
            const std::vector<int> columns = fTreeView->VisibleColumns();
            const bool safe = chkSpreadsheetSafe->isChecked();
            // The log in the order the database gives it, as the list shows it unless sorted
            // otherwise: read again from the database straight into the file, which a
            // year's log reaches far sooner than through the list's rows; as many rows as the
            // list shows (the plays logged since come last).
            const bool inLogOrder = fLastReportType == rtLog
                && fTreeView->SortColumn() == TReportCells::SortColumn(rtLog)
                && fTreeView->SortAscending() == TReportCells::SortAscending(rtLog)
                && !fTreeView->URL().isEmpty();
            const Ref<IDBAccess> access = DBAccess();
            const QString station = fTreeView->Station();
            const QString url = fTreeView->URL();
            const Ref<IStrings> parameters = fTreeView->Parameters();
            TProgressFormIndicator progress(Instance(), _("Saving..."), false, acAlways, this);
            // The function captures locals by reference, so Run may return only when the work has
            // ended. If the direct log export does not apply or returns false, the rows collected
            // above are written instead.
            progress.Run([&](const Ref<IProgressIndicator>&) {
                if (inLogOrder && access
                    && TReportCSVWriter::SaveLogOf(file, cells, columns, *access, station, url,
                        parameters, safe, int(rows.size())))
                    return;
                TReportCSVWriter::Save(
                    file, cells, columns, int(rows.size()),
                    [&rows](int i) { return rows[std::size_t(i)]; }, safe);
            });
        } else {
            Ref<IStrings> parameters = LoadSocietyParameters(config, section, format);
            // For ofUPFR the loaded parameters are used without asking. The other society formats
            // let the user edit them first, and cancelling that dialog ends the save before a file
            // is written.
            if (format != ofUPFR) {
                TEditStringsValuesForm dialog(this);
                dialog.setWindowTitle(SocietyParametersTitle(format));
                dialog.SetStrings(parameters);
                if (dialog.exec() != QDialog::Accepted)
                    return;
                parameters = dialog.GetStrings();
                // Stored before the file is written, so the entered values are kept even if the
                // writing fails or is aborted.
                StoreSocietyParameters(config, section, format, parameters);
            }
            const Ref<IDBAccess> access = DBAccess();
            TProgressFormIndicator progress(Instance(), _("Loading..."), false, acAlways, this);
            progress.Run([&](const Ref<IProgressIndicator>& iProgress) {
                WriteSocietyReportFile(file, format, parameters, rows, access, iProgress.get());
            });
        }
        // Reached only after the file was written; an error or abort skips it and the former
        // format stays preselected. An abort ends without a message, as the user asked for it,
        // while other errors are shown.
        if (config)
            config->WriteString(kReportPreferences, section, kFormatKey, OutputFormatKey(format));
    } catch (const EProgressAborted&) {
    } catch (const Exception& e) {
        ShowErrorBox(this, e.Message());
    }
}
