#include "gui/config/PlaylistSheet.h"

#include "gui/config/ConfigSheetControls.h"
#include "gui/config/PlaylistSettings.h"

#include "gui/framework/GUIEnumSet.h"

#include "core/Translate.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QSpinBox* NewCount(QWidget* iParent, const QString& iName, int iMin, int iMax)
{
    auto* box = new QSpinBox(iParent);
    box->setObjectName(iName);
    box->setRange(iMin, iMax);
    return box;
}

QWidget* Page(QTabWidget* iTabs, const QString& iCaption, QWidget* iContent)
{
    auto* page = new QWidget(iTabs);
    auto* layout = new QVBoxLayout(page);
    iContent->setParent(page);
    layout->addWidget(iContent);
    iTabs->addTab(page, iCaption);
    return page;
}

} // namespace

TPlaylistSheet::TPlaylistSheet(QWidget* iParent, TPlayerCountChanged iOnPlayerCount)
    : QWidget(iParent)
    , fOnPlayerCount(std::move(iOnPlayerCount))
{
    setObjectName(QStringLiteral("tsPlaylist"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pcPlaylist = new QTabWidget(this);
    pcPlaylist->setObjectName(QStringLiteral("pcPlaylist"));
    layout->addWidget(pcPlaylist);

    auto* general = new QWidget(pcPlaylist);
    auto* form = new QFormLayout(general);
    udPlayerCount = NewCount(general, QStringLiteral("udPlayerCount"), 1, kMaxPlayers);
    udPlaylistMaxHistoryCount
        = NewCount(general, QStringLiteral("udPlaylistMaxHistoryCount"), 0, 10000);
    udPlaylistPrebufferCount
        = NewCount(general, QStringLiteral("udPlaylistPrebufferCount"), 0, 10000);
    form->addRow(_(QStringLiteral("Player count:")), udPlayerCount);
    form->addRow(_(QStringLiteral("Number of items to keep in the playlist history:")),
        udPlaylistMaxHistoryCount);
    form->addRow(_(QStringLiteral("Number of prebuffered items:")), udPlaylistPrebufferCount);
    pcPlaylist->addTab(general, _(QStringLiteral("General")));

    clbPlaybackControlOptions = NewCheckList(this, QStringLiteral("clbPlaybackControlOptions"));
    Page(pcPlaylist, _(QStringLiteral("Options")), clbPlaybackControlOptions);
    clbPlaylistGUIOptions = NewCheckList(this, QStringLiteral("clbPlaylistGUIOptions"));
    Page(pcPlaylist, _(QStringLiteral("GUI Options")), clbPlaylistGUIOptions);
    clbControlBarOptions = NewCheckList(this, QStringLiteral("clbControlBarOptions"));
    Page(pcPlaylist, _(QStringLiteral("Control Bar")), clbControlBarOptions);
    clbPlaylistProgressBarOptions
        = NewCheckList(this, QStringLiteral("clbPlaylistProgressBarOptions"));
    Page(pcPlaylist, _(QStringLiteral("Progress Bar")), clbPlaylistProgressBarOptions);

    auto* display = new QWidget(pcPlaylist);
    auto* displayLayout = new QVBoxLayout(display);
    auto* formats = new QGroupBox(_(QStringLiteral("Time Formats")), display);
    auto* formatsForm = new QFormLayout(formats);
    cbPlaylistTimeFormatDuration
        = NewTimeFormatBox(formats, QStringLiteral("cbPlaylistTimeFormatDuration"));
    cbPlaylistTimeFormatRamp
        = NewTimeFormatBox(formats, QStringLiteral("cbPlaylistTimeFormatRamp"));
    cbPlaylistTimeFormatRampOverlay
        = NewTimeFormatBox(formats, QStringLiteral("cbPlaylistTimeFormatRampOverlay"));
    cbPlaylistTimeFormatEOFWarningOverlay
        = NewTimeFormatBox(formats, QStringLiteral("cbPlaylistTimeFormatEOFWarningOverlay"));
    formatsForm->addRow(_(QStringLiteral("Duration:")), cbPlaylistTimeFormatDuration);
    formatsForm->addRow(_(QStringLiteral("Ramp:")), cbPlaylistTimeFormatRamp);
    formatsForm->addRow(_(QStringLiteral("Ramp Overlay:")), cbPlaylistTimeFormatRampOverlay);
    formatsForm->addRow(
        _(QStringLiteral("EOF Warning Overlay:")), cbPlaylistTimeFormatEOFWarningOverlay);
    displayLayout->addWidget(formats);
    auto* comment = new QGroupBox(_(QStringLiteral("Auto Comment")), display);
    auto* commentLayout = new QVBoxLayout(comment);
    memPlaylistAutoCommentFormat = new QPlainTextEdit(comment);
    memPlaylistAutoCommentFormat->setObjectName(QStringLiteral("memPlaylistAutoCommentFormat"));
    commentLayout->addWidget(memPlaylistAutoCommentFormat);
    displayLayout->addWidget(comment, 1);
    pcPlaylist->addTab(display, _(QStringLiteral("Display")));

    PrepareLists();
    Connect();
}

void TPlaylistSheet::PrepareLists()
{
    const TPlaylistConfig defaults = TPlaylistSettings::DefaultPlaylist();
    TGUIEnumSet<TPlaybackControlOption>::ToCheckListBox(
        clbPlaybackControlOptions, defaults.ControlOptions);
    TGUIEnumSet<TPlaylistGUIOption>::ToCheckListBox(clbPlaylistGUIOptions, defaults.GUIOptions);
    TGUIEnumSet<TControlBarOption>::ToCheckListBox(
        clbControlBarOptions, defaults.ControlBarOptions);
    TGUIEnumSet<TProgressBarOption>::ToCheckListBoxFiltered(clbPlaylistProgressBarOptions,
        defaults.ProgressBarOptions, TPlaylistSettings::ProgressBarFilter());
}

void TPlaylistSheet::Connect()
{
    auto edit = [this](auto iChange) {
        return [this, iChange](auto&&...) {
            if (fRecord && !fShowing)
                iChange(*fRecord);
        };
    };
    connect(udPlayerCount, &QSpinBox::valueChanged, this, [this](int iValue) {
        if (!fRecord || fShowing)
            return;
        fRecord->PlayerCount = iValue;
        if (fOnPlayerCount)
            fOnPlayerCount();
    });
    connect(
        udPlaylistMaxHistoryCount, &QSpinBox::valueChanged, this, edit([this](TPlaylistConfig& r) {
            r.MaxHistoryCount = udPlaylistMaxHistoryCount->value();
        }));
    connect(udPlaylistPrebufferCount, &QSpinBox::valueChanged, this,
        edit([this](TPlaylistConfig& r) { r.PrebufferCount = udPlaylistPrebufferCount->value(); }));
    connect(clbPlaybackControlOptions, &QListWidget::itemChanged, this,
        edit([this](TPlaylistConfig& r) {
            r.ControlOptions
                = TGUIEnumSet<TPlaybackControlOption>::FromCheckListBox(clbPlaybackControlOptions);
        }));
    connect(
        clbPlaylistGUIOptions, &QListWidget::itemChanged, this, edit([this](TPlaylistConfig& r) {
            r.GUIOptions = TGUIEnumSet<TPlaylistGUIOption>::FromCheckListBox(clbPlaylistGUIOptions);
        }));
    connect(clbControlBarOptions, &QListWidget::itemChanged, this, edit([this](TPlaylistConfig& r) {
        r.ControlBarOptions
            = TGUIEnumSet<TControlBarOption>::FromCheckListBox(clbControlBarOptions);
    }));
    connect(clbPlaylistProgressBarOptions, &QListWidget::itemChanged, this,
        edit([this](TPlaylistConfig& r) {
            r.ProgressBarOptions = TGUIEnumSet<TProgressBarOption>::FromCheckListBoxFiltered(
                clbPlaylistProgressBarOptions, TPlaylistSettings::ProgressBarFilter());
        }));
    const std::pair<QComboBox*, QString TPlaylistConfig::*> formats[] = {
        { cbPlaylistTimeFormatDuration, &TPlaylistConfig::TimeFormatDuration },
        { cbPlaylistTimeFormatRamp, &TPlaylistConfig::TimeFormatRamp },
        { cbPlaylistTimeFormatRampOverlay, &TPlaylistConfig::TimeFormatRampOverlay },
        { cbPlaylistTimeFormatEOFWarningOverlay, &TPlaylistConfig::TimeFormatEOFWarningOverlay },
    };
    for (const auto& [box, field] : formats)
        connect(box, &QComboBox::editTextChanged, this,
            edit([box, field](TPlaylistConfig& r) { r.*field = box->currentText(); }));
    connect(memPlaylistAutoCommentFormat, &QPlainTextEdit::textChanged, this,
        edit([this](TPlaylistConfig& r) {
            QString text = memPlaylistAutoCommentFormat->toPlainText();
            text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
            r.AutoCommentFormat = text;
        }));
}

void TPlaylistSheet::ShowRecord(TPlaylistConfig* iRecord)
{
    fRecord = iRecord;
    if (!fRecord)
        return;
    fShowing = true;
    udPlayerCount->setValue(fRecord->PlayerCount);
    udPlaylistMaxHistoryCount->setValue(fRecord->MaxHistoryCount);
    udPlaylistPrebufferCount->setValue(fRecord->PrebufferCount);
    TGUIEnumSet<TPlaybackControlOption>::ToCheckListBox(
        clbPlaybackControlOptions, fRecord->ControlOptions);
    TGUIEnumSet<TPlaylistGUIOption>::ToCheckListBox(clbPlaylistGUIOptions, fRecord->GUIOptions);
    TGUIEnumSet<TControlBarOption>::ToCheckListBox(
        clbControlBarOptions, fRecord->ControlBarOptions);
    TGUIEnumSet<TProgressBarOption>::ToCheckListBoxFiltered(clbPlaylistProgressBarOptions,
        fRecord->ProgressBarOptions, TPlaylistSettings::ProgressBarFilter());
    SetBoxText(cbPlaylistTimeFormatDuration, fRecord->TimeFormatDuration);
    SetBoxText(cbPlaylistTimeFormatRamp, fRecord->TimeFormatRamp);
    SetBoxText(cbPlaylistTimeFormatRampOverlay, fRecord->TimeFormatRampOverlay);
    SetBoxText(cbPlaylistTimeFormatEOFWarningOverlay, fRecord->TimeFormatEOFWarningOverlay);
    QString comment = fRecord->AutoCommentFormat;
    comment.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    memPlaylistAutoCommentFormat->setPlainText(comment);
    fShowing = false;
}
