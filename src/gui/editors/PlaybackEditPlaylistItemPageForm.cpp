/*
 * Shows and edits the playback settings of one playlist item: options, fade, amplification, tempo,
 * pitch, timing and the start and stop actions. Values reach the item by two routes.
 * Amplification, tempo and pitch are written as soon as their box changes, while DoSave collects
 * the options, timing and fade, together with tempo and pitch, for the presenter. DoLoad runs
 * under fLoading so that filling the boxes doesn't write back, and ItemChange blocks their signals
 * for the same reason when the item changes elsewhere.
 */
#include "gui/editors/PlaybackEditPlaylistItemPageForm.h"

#include "gui/editors/PlaybackPagePresenter.h"

#include "gui/framework/CheckListPopupMenu.h"
#include "gui/framework/EditActionListForm.h"
#include "gui/framework/GUITools.h"
#include "gui/framework/ProgressFormIndicator.h"

#include "playlist/FilePlaylistItem.h"

#include "app/actions/ActionsIntf.h"

#include "core/DateTimeRoutines.h"
#include "core/EnumRoutines.h"
#include "core/FactoryIntf.h"
#include "core/InstanceAccess.h"
#include "core/InstanceServicesIntf.h"
#include "core/Translate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The amplification's arrows move to the next whole dB from the value shown.
class TWholeStepSpinBox : public QDoubleSpinBox {
public:
    using QDoubleSpinBox::QDoubleSpinBox;

    // The sum is rounded, not the starting value: one step up from 2.4 gives 3, from 2.6 it gives
    // 4.
    void stepBy(int iSteps) override { setValue(std::round(value() + iSteps)); }
};

QDoubleSpinBox* NumberBox(
    QDoubleSpinBox* iBox, const char* iName, double iMin, double iMax, int iDecimals, double iStep)
{
    iBox->setObjectName(QString::fromLatin1(iName));
    iBox->setRange(iMin, iMax);
    iBox->setDecimals(iDecimals);
    iBox->setSingleStep(iStep);
    // With tracking off a typed number is reported when the entry is finished, so typing -12
    // doesn't first write -1 into the item.
    iBox->setKeyboardTracking(false);
    iBox->setMaximumWidth(110);
    return iBox;
}

QGroupBox* Group(QWidget* iParent, const char* iName, const QString& iCaption)
{
    auto* box = new QGroupBox(iCaption, iParent);
    box->setObjectName(QString::fromLatin1(iName));
    return box;
}

// Fills the group with an action list editor. The group is its parent, but the page keeps the
// returned pointer and deletes the editor itself in its destructor.
TEditActionListForm* ActionsEditor(QGroupBox* iGroup, const Ref<IInstanceData>& iInstance)
{
    auto* layout = new QVBoxLayout(iGroup);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* editor = TBaseConfigPageForm::New<TEditActionListForm>(iGroup, iInstance);
    layout->addWidget(editor);
    return editor;
}

} // namespace

const TFormClass& TPlaybackEditPlaylistItemPageForm::Class()
{
    static const TFormClass sClass
        = EditPlaylistItemPageClass<TPlaybackEditPlaylistItemPageForm>("Playback");
    return sClass;
}

TPlaybackEditPlaylistItemPageForm::TPlaybackEditPlaylistItemPageForm(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance)
    : TBaseEditPlaylistItemPageForm(iOwner, iInstance, &Class())
{
    setWindowTitle(_("Playback"));
    auto* grid = new QGridLayout(this);

    QGroupBox* gbOptions = Group(this, "gbOptions", _("Options"));
    clbOptions = new QListWidget(gbOptions);
    clbOptions->setObjectName(QStringLiteral("clbOptions"));
    for (int i = 0; i < EnumTypeInfo<TPlaylistItemOption>().Count(); ++i) {
        const auto option = static_cast<TPlaylistItemOption>(i);
        // This option has its own check box, cbHourlyFixedTime, in the timing group.
        if (option == pioHourlyFixTime)
            continue;
        auto* line = new QListWidgetItem(TEnum<TPlaylistItemOption>::ToCaption(option), clbOptions);
        line->setFlags(line->flags() | Qt::ItemIsUserCheckable);
        line->setCheckState(Qt::Unchecked);
        // The line keeps its enum value because the skipped option shifts the rows: if value 3
        // were left out, row 3 would hold value 4. DoLoad and DoSave go by this number, not by the
        // row.
        line->setData(Qt::UserRole, i);
    }
    TCheckListPopupMenu::Attach(clbOptions);
    (new QVBoxLayout(gbOptions))->addWidget(clbOptions);
    grid->addWidget(gbOptions, 0, 0, 2, 1);

    gbSettings = Group(this, "gbSettings", _("Settings"));
    auto* settings = new QFormLayout(gbSettings);
    edFadeDuration = new QSpinBox(gbSettings);
    edFadeDuration->setObjectName(QStringLiteral("edFadeDuration"));
    edFadeDuration->setRange(0, 30000);
    edFadeDuration->setSingleStep(100);
    edFadeDuration->setGroupSeparatorShown(false);
    edFadeDuration->setMaximumWidth(110);
    settings->addRow(_("Fade duration (ms):"), edFadeDuration);
    edAmplification
        = NumberBox(new TWholeStepSpinBox(gbSettings), "edAmplification", -32767, 32767, 2, 1);
    edAmplification->setWrapping(true);
    settings->addRow(_("Amplification (dB):"), edAmplification);
    edTempo = NumberBox(new QDoubleSpinBox(gbSettings), "edTempo", -99, 100, 1, 0.1);
    settings->addRow(_("Tempo (%):"), edTempo);
    edPitch = NumberBox(new QDoubleSpinBox(gbSettings), "edPitch", -200, 200, 1, 0.1);
    settings->addRow(_("Pitch (%):"), edPitch);
    btnNormalize = new QPushButton(_("Normalize"), gbSettings);
    btnNormalize->setObjectName(QStringLiteral("btnNormalize"));
    settings->addRow(QString(), btnNormalize);
    grid->addWidget(gbSettings, 0, 1);

    QGroupBox* gbTiming = Group(this, "gbTiming", _("Timing"));
    auto* timing = new QFormLayout(gbTiming);
    cbTiming = new QComboBox(gbTiming);
    cbTiming->setObjectName(QStringLiteral("cbTiming"));
    // DoLoad and DoSave cast between the box's index and TTiming, so the entries must stand in the
    // order of the enum.
    FillTimingComboBox(cbTiming);
    timing->addRow(_("Timing:"), cbTiming);
    auto* fixTime = new QHBoxLayout;
    dtpFixTime = new QTimeEdit(gbTiming);
    dtpFixTime->setObjectName(QStringLiteral("dtpFixTime"));
    dtpFixTime->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    cbHourlyFixedTime = new QCheckBox(_("hourly"), gbTiming);
    cbHourlyFixedTime->setObjectName(QStringLiteral("cbHourlyFixedTime"));
    fixTime->addWidget(dtpFixTime);
    fixTime->addWidget(cbHourlyFixedTime);
    fixTime->addStretch(1);
    timing->addRow(_("Fixed time:"), fixTime);
    auto* frame = new QHBoxLayout;
    edFixTimeFrame = new QLineEdit(gbTiming);
    edFixTimeFrame->setObjectName(QStringLiteral("edFixTimeFrame"));
    // The validator limits what can be typed, but the field can still be empty; DoSave passes the
    // text on as it is, without converting it.
    edFixTimeFrame->setValidator(new QIntValidator(0, 999999, edFixTimeFrame));
    edFixTimeFrame->setMaximumWidth(80);
    frame->addWidget(edFixTimeFrame);
    frame->addWidget(new QLabel(_("seconds"), gbTiming));
    frame->addStretch(1);
    timing->addRow(_("Time frame:"), frame);
    grid->addWidget(gbTiming, 1, 1);

    QGroupBox* gbStart = Group(this, "gbStartActions", _("Actions on Start"));
    fStartActionsForm = ActionsEditor(gbStart, iInstance);
    grid->addWidget(gbStart, 2, 0);
    QGroupBox* gbStop = Group(this, "gbStopActions", _("Actions on Stop"));
    fStopActionsForm = ActionsEditor(gbStop, iInstance);
    grid->addWidget(gbStop, 2, 1);
    grid->setRowStretch(2, 1);

    // The analyzer is optional: without a factory or a registered analyzer the pointer stays null,
    // DoLoad keeps the Normalize button disabled and Normalize returns at once.
    if (const Ref<IFactory> factory = InstanceFactory(iInstance))
        fLoudnessAnalyzer = factory->TryCreateObject(ILoudnessAnalyzer::IID, 0);

    connect(cbTiming, &QComboBox::currentIndexChanged, this, [this] { TimingChanged(); });
    connect(btnNormalize, &QPushButton::clicked, this, [this] { Normalize(); });
    connect(edAmplification, &QDoubleSpinBox::valueChanged, this, [this](double iValue) {
        // Without the fLoading test, loading would write the rounded display value back: an
        // amplification of -3.456 shows as -3.46 with two decimals and would be stored that way.
        if (!fLoading && fItem)
            fItem->SetAmplification(iValue);
    });
    connect(edTempo, &QDoubleSpinBox::valueChanged, this, [this](double iValue) {
        // The cueable test matters because the box of an item that is not cueable holds its
        // minimum, -99, merely to look blank.
        if (!fLoading && fItem && fItem->IsCueable())
            fItem->SetTempo(iValue);
    });
    connect(edPitch, &QDoubleSpinBox::valueChanged, this, [this](double iValue) {
        if (!fLoading && fItem && fItem->IsCueable())
            fItem->SetPitch(iValue);
    });
    // The combo box was filled before its signal was connected, so the first enabled state has to
    // be set by hand.
    TimingChanged();
}

// The editors go first: they observe the clone's lists through the instance's queues.
TPlaybackEditPlaylistItemPageForm::~TPlaybackEditPlaylistItemPageForm()
{
    // Left to the base class, the editors would be destroyed as child widgets only after this
    // page's own members were gone. Deleting a child here also takes it off its parent, so it is
    // not deleted twice.
    delete fStartActionsForm;
    delete fStopActionsForm;
}

void TPlaybackEditPlaylistItemPageForm::SetDefaultFocus()
{
    clbOptions->setFocus();
}

// Changes only what is enabled. A disabled field keeps its value, and DoSave still reads it.
void TPlaybackEditPlaylistItemPageForm::TimingChanged()
{
    const int timing = cbTiming->currentIndex();
    dtpFixTime->setEnabled(TPlaybackPagePresenter::FixTimeApplies(timing));
    cbHourlyFixedTime->setEnabled(TPlaybackPagePresenter::FixTimeApplies(timing));
    edFixTimeFrame->setEnabled(TPlaybackPagePresenter::TimeFrameApplies(timing));
}

void TPlaybackEditPlaylistItemPageForm::ShowTempoAndPitch(
    bool iCueable, double iTempo, double iPitch)
{
    for (QDoubleSpinBox* box : { edTempo, edPitch }) {
        box->setEnabled(iCueable);
        // Not cueable: the boxes show nothing (the special text at their minimum).
        box->setSpecialValueText(iCueable ? QString() : QStringLiteral(" "));
    }
    // Writing the minimum fires valueChanged, so this must run while fLoading is set, as it does
    // in DoLoad.
    edTempo->setValue(iCueable ? iTempo : edTempo->minimum());
    edPitch->setValue(iCueable ? iPitch : edPitch->minimum());
}

void TPlaybackEditPlaylistItemPageForm::DoLoad()
{
    if (!fItem)
        return;
    // Stays set until every box is filled; the handlers of amplification, tempo and pitch ignore
    // changes meanwhile.
    fLoading = true;
    const TPlaybackPageValues values = TPlaybackPagePresenter::Load(fItem);
    cbTiming->setCurrentIndex(static_cast<int>(values.Timing));
    // Milliseconds since midnight: 3723000 becomes 01:02:03. DoSave makes the reverse conversion.
    dtpFixTime->setTime(QTime::fromMSecsSinceStartOfDay(values.FixTimeMs));
    cbHourlyFixedTime->setChecked(values.Hourly);
    edFixTimeFrame->setText(values.FixTimeFrame);
    for (int i = 0; i < clbOptions->count(); ++i) {
        QListWidgetItem* line = clbOptions->item(i);
        line->setCheckState(values.Options.Contains(
                                static_cast<TPlaylistItemOption>(line->data(Qt::UserRole).toInt()))
                ? Qt::Checked
                : Qt::Unchecked);
    }
    // The editors get the item's own action lists, which is why DoSave collects nothing from them.
    fStartActionsForm->SetActionList(fItem->GetStartActions());
    fStopActionsForm->SetActionList(fItem->GetStopActions());
    SetControlEnabledLook(gbSettings, values.Playable);
    gbSettings->setEnabled(values.Playable);
    if (values.Playable) {
        edFadeDuration->setValue(values.FadeDurationMs);
        edAmplification->setValue(values.Amplification);
    }
    ShowTempoAndPitch(values.Cueable, values.Tempo, values.Pitch);
    // Normalizing needs both a file item and an analyzer; Normalize tests the same two conditions
    // again.
    btnNormalize->setEnabled(fItem->IsFile() && fLoudnessAnalyzer != nullptr);
    fLoading = false;
    TimingChanged();
}

void TPlaybackEditPlaylistItemPageForm::DoSave()
{
    if (!fItem)
        return;
    TPlaybackPageValues values;
    // An empty selection has index -1, which is no valid TTiming; it is saved as the first value,
    // 0.
    values.Timing = static_cast<TTiming>(std::max(cbTiming->currentIndex(), 0));
    values.FixTimeMs = dtpFixTime->time().msecsSinceStartOfDay();
    values.Hourly = cbHourlyFixedTime->isChecked();
    values.FixTimeFrame = edFixTimeFrame->text();
    // The set starts empty and takes the checked lines only. The hourly option is not among them
    // and travels in values.Hourly.
    for (int i = 0; i < clbOptions->count(); ++i)
        if (clbOptions->item(i)->checkState() == Qt::Checked)
            values.Options.Include(
                static_cast<TPlaylistItemOption>(clbOptions->item(i)->data(Qt::UserRole).toInt()));
    // Amplification is not collected here, since its box has already written it into the item on
    // the change.
    values.FadeDurationMs = edFadeDuration->value();
    values.Tempo = edTempo->value();
    values.Pitch = edPitch->value();
    TPlaybackPagePresenter::Save(values, fItem);
}

void TPlaybackEditPlaylistItemPageForm::DoRelease()
{
    // Detaches the editors from the item's lists, so that they don't hold on to an item the page
    // has let go.
    fStartActionsForm->SetActionList({});
    fStopActionsForm->SetActionList({});
}

// Refreshes the three values that are written at once, whatever kind of change is reported. Other
// fields are left alone, so entries not yet saved survive.
void TPlaybackEditPlaylistItemPageForm::ItemChange(std::uint32_t)
{
    if (!fItem)
        return;
    // Blocks the box's signal until the method returns; otherwise showing the new value would
    // write its rounded form back into the item.
    const QSignalBlocker amplification(edAmplification);
    if (fItem->IsPlayable())
        edAmplification->setValue(fItem->GetAmplification());
    if (fItem->IsCueable()) {
        const QSignalBlocker tempo(edTempo);
        const QSignalBlocker pitch(edPitch);
        edTempo->setValue(fItem->GetTempo());
        edPitch->setValue(fItem->GetPitch());
    }
}

void TPlaybackEditPlaylistItemPageForm::Normalize()
{
    if (!fItem || !fItem->IsFile() || !fLoudnessAnalyzer)
        return;
    // Holds its own reference, so the item outlives the run even if the page releases or replaces
    // fItem meanwhile.
    const Ref<IPlaylistItem> item = fItem;
    TProgressFormIndicator progress(Instance(), _("Normalize"), false, acAlways, window());
    // Nothing is read back afterwards; a changed amplification reaches its box through ItemChange.
    progress.Run([&](const Ref<IProgressIndicator>& iProgress) {
        NormalizeFileItem(Instance(), item, iProgress);
    });
}
