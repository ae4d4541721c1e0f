#include "gui/editors/PlaybackEditPlaylistItemPageForm.h"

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

constexpr double kMSecsPerDay = 86400000.0;

// The amplification's arrows move to the next whole dB from the value shown.
class TWholeStepSpinBox : public QDoubleSpinBox {
public:
    using QDoubleSpinBox::QDoubleSpinBox;

    void stepBy(int iSteps) override { setValue(std::round(value() + iSteps)); }
};

QDoubleSpinBox* NumberBox(
    QDoubleSpinBox* iBox, const char* iName, double iMin, double iMax, int iDecimals, double iStep)
{
    iBox->setObjectName(QString::fromLatin1(iName));
    iBox->setRange(iMin, iMax);
    iBox->setDecimals(iDecimals);
    iBox->setSingleStep(iStep);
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
        if (option == pioHourlyFixTime)
            continue;
        auto* line = new QListWidgetItem(TEnum<TPlaylistItemOption>::ToCaption(option), clbOptions);
        line->setFlags(line->flags() | Qt::ItemIsUserCheckable);
        line->setCheckState(Qt::Unchecked);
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

    if (const Ref<IFactory> factory = InstanceFactory(iInstance))
        fLoudnessAnalyzer = factory->TryCreateObject(ILoudnessAnalyzer::IID, 0);

    connect(cbTiming, &QComboBox::currentIndexChanged, this, [this] { TimingChanged(); });
    connect(btnNormalize, &QPushButton::clicked, this, [this] { Normalize(); });
    connect(edAmplification, &QDoubleSpinBox::valueChanged, this, [this](double iValue) {
        if (!fLoading && fItem)
            fItem->SetAmplification(iValue);
    });
    connect(edTempo, &QDoubleSpinBox::valueChanged, this, [this](double iValue) {
        if (!fLoading && fItem && fItem->IsCueable())
            fItem->SetTempo(iValue);
    });
    connect(edPitch, &QDoubleSpinBox::valueChanged, this, [this](double iValue) {
        if (!fLoading && fItem && fItem->IsCueable())
            fItem->SetPitch(iValue);
    });
    TimingChanged();
}

// The editors go first: they observe the clone's lists through the instance's queues.
TPlaybackEditPlaylistItemPageForm::~TPlaybackEditPlaylistItemPageForm()
{
    delete fStartActionsForm;
    delete fStopActionsForm;
}

void TPlaybackEditPlaylistItemPageForm::SetDefaultFocus()
{
    clbOptions->setFocus();
}

void TPlaybackEditPlaylistItemPageForm::TimingChanged()
{
    const int timing = cbTiming->currentIndex();
    dtpFixTime->setEnabled(timing == timHard || timing == timSoft);
    cbHourlyFixedTime->setEnabled(timing == timHard || timing == timSoft);
    edFixTimeFrame->setEnabled(timing == timSoft);
}

void TPlaybackEditPlaylistItemPageForm::ShowTempoAndPitch(bool iCueable)
{
    for (QDoubleSpinBox* box : { edTempo, edPitch }) {
        box->setEnabled(iCueable);
        // Not cueable: the boxes show nothing (the special text at their minimum).
        box->setSpecialValueText(iCueable ? QString() : QStringLiteral(" "));
    }
    edTempo->setValue(iCueable ? fItem->GetTempo() : edTempo->minimum());
    edPitch->setValue(iCueable ? fItem->GetPitch() : edPitch->minimum());
}

void TPlaybackEditPlaylistItemPageForm::DoLoad()
{
    if (!fItem)
        return;
    fLoading = true;
    cbTiming->setCurrentIndex(static_cast<int>(fItem->GetTiming()));
    const double fraction = fItem->GetFixTime() - std::floor(fItem->GetFixTime());
    dtpFixTime->setTime(QTime::fromMSecsSinceStartOfDay(
        static_cast<int>(std::min(std::round(fraction * kMSecsPerDay), kMSecsPerDay - 1))));
    const TPlaylistItemOptions options = fItem->GetOptions();
    cbHourlyFixedTime->setChecked(options.Contains(pioHourlyFixTime));
    const std::int32_t frame = fItem->GetFixTimeFrame();
    edFixTimeFrame->setText(frame < 1 ? QString() : QString::number(frame));
    for (int i = 0; i < clbOptions->count(); ++i) {
        QListWidgetItem* line = clbOptions->item(i);
        line->setCheckState(
            options.Contains(static_cast<TPlaylistItemOption>(line->data(Qt::UserRole).toInt()))
                ? Qt::Checked
                : Qt::Unchecked);
    }
    fStartActionsForm->SetActionList(fItem->GetStartActions());
    fStopActionsForm->SetActionList(fItem->GetStopActions());
    const bool playable = fItem->IsPlayable();
    SetControlEnabledLook(gbSettings, playable);
    gbSettings->setEnabled(playable);
    if (playable) {
        edFadeDuration->setValue(static_cast<int>(std::lround(fItem->GetFadeDuration() * 1000)));
        edAmplification->setValue(fItem->GetAmplification());
    }
    ShowTempoAndPitch(playable && fItem->IsCueable());
    btnNormalize->setEnabled(fItem->IsFile() && fLoudnessAnalyzer != nullptr);
    fLoading = false;
    TimingChanged();
}

void TPlaybackEditPlaylistItemPageForm::DoSave()
{
    if (!fItem)
        return;
    fItem->SetTiming(static_cast<TTiming>(std::max(cbTiming->currentIndex(), 0)));
    fItem->SetFixTime(dtpFixTime->time().msecsSinceStartOfDay() / kMSecsPerDay);
    fItem->SetFixTimeFrame(edFixTimeFrame->text().toInt());
    TPlaylistItemOptions options;
    for (int i = 0; i < clbOptions->count(); ++i)
        if (clbOptions->item(i)->checkState() == Qt::Checked)
            options.Include(
                static_cast<TPlaylistItemOption>(clbOptions->item(i)->data(Qt::UserRole).toInt()));
    if (cbHourlyFixedTime->isChecked())
        options.Include(pioHourlyFixTime);
    if (fItem->IsPlayable()) {
        fItem->SetFadeDuration(edFadeDuration->value() / 1000.0);
        if (fItem->IsCueable()) {
            fItem->SetTempo(edTempo->value());
            fItem->SetPitch(edPitch->value());
        }
    }
    fItem->SetOptions(options);
}

void TPlaybackEditPlaylistItemPageForm::DoRelease()
{
    fStartActionsForm->SetActionList({});
    fStopActionsForm->SetActionList({});
}

void TPlaybackEditPlaylistItemPageForm::ItemChange(std::uint32_t)
{
    if (!fItem)
        return;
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
    const Ref<IPlaylistItem> item = fItem;
    TProgressFormIndicator progress(Instance(), _("Normalize"), false, acAlways, window());
    progress.Run([&](const Ref<IProgressIndicator>& iProgress) {
        NormalizeFileItem(Instance(), item, iProgress);
    });
}
