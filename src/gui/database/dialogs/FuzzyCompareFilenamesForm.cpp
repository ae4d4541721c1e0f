#include "gui/database/dialogs/FuzzyCompareFilenamesForm.h"

#include "gui/framework/DialogButtons.h"
#include "gui/framework/ProgressFormIndicator.h"

#include "core/Translate.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const TFormClass& FuzzyCompareFilenamesFormClass()
{
    static const TFormClass sClass = [] {
        TFormClass c;
        c.ID = QStringLiteral("FuzzyCompareFilenames");
        return c;
    }();
    return sClass;
}

QListWidget* FuzzyCompareList(const QString& iName, const QString& iCaption, QWidget* iParent,
    QGridLayout* iLayout, int iRow, int iColumn, int iColumnSpan)
{
    auto* label = new QLabel(iCaption, iParent);
    auto* list = new QListWidget(iParent);
    list->setObjectName(iName);
    label->setBuddy(list);
    iLayout->addWidget(label, iRow, iColumn, 1, iColumnSpan);
    iLayout->addWidget(list, iRow + 1, iColumn, 1, iColumnSpan);
    return list;
}

} // namespace

TFuzzyCompareFilenamesForm::TFuzzyCompareFilenamesForm(QWidget* iOwner,
    const Ref<IDBAccess>& iDBAccess, const Ref<IInstanceData>& iInstance,
    const QStringList& iLeftFilenames, const QStringList& iRightFilenames)
    : TBaseDBAccessForm(iOwner, iDBAccess, iInstance, &FuzzyCompareFilenamesFormClass())
    , fMatcher(iLeftFilenames, iRightFilenames)
{
    setObjectName(QStringLiteral("FuzzyCompareFilenamesForm"));
    setWindowFlags(Qt::Dialog);
    setWindowTitle(_("Compare Filenames"));
    resize(900, 600);
    auto* layout = new QVBoxLayout(this);
    auto* sliderRow = new QHBoxLayout;
    auto* sliderLabel = new QLabel(_("Accuracy (largest number of differing characters):"), this);
    tbAccuracy = new QSlider(Qt::Horizontal, this);
    tbAccuracy->setObjectName(QStringLiteral("tbAccuracy"));
    tbAccuracy->setRange(0, 10);
    tbAccuracy->setSingleStep(1);
    tbAccuracy->setPageStep(1);
    tbAccuracy->setTickPosition(QSlider::TicksBelow);
    tbAccuracy->setTickInterval(1);
    sliderLabel->setBuddy(tbAccuracy);
    lblAccuracy = new QLabel(QStringLiteral("0"), this);
    lblAccuracy->setObjectName(QStringLiteral("lblAccuracy"));
    lblAccuracy->setMinimumWidth(30);
    sliderRow->addWidget(sliderLabel);
    sliderRow->addWidget(tbAccuracy, 1);
    sliderRow->addWidget(lblAccuracy);
    layout->addLayout(sliderRow);

    auto* grid = new QGridLayout;
    lbMatches = FuzzyCompareList(
        QStringLiteral("lbMatches"), _("Matching Filenames"), this, grid, 0, 0, 2);
    lbLeftRest = FuzzyCompareList(
        QStringLiteral("lbLeftRest"), _("Not Matching - New"), this, grid, 2, 0, 1);
    lbRightRest = FuzzyCompareList(
        QStringLiteral("lbRightRest"), _("Not Matching - Old"), this, grid, 2, 1, 1);
    grid->setRowStretch(1, 2);
    grid->setRowStretch(3, 1);
    layout->addLayout(grid, 1);

    const TOkCancelButtons buttons = AddOkCancelRow(this, layout);
    btnOK = buttons.Ok;
    btnCancel = buttons.Cancel;
    btnOK->setEnabled(false);
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (!fMatches.empty())
            EndModal(true);
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] { EndModal(false); });
    connect(tbAccuracy, &QSlider::valueChanged, this, [this] { FindMatches(); });
}

TFuzzyCompareFilenamesForm::~TFuzzyCompareFilenamesForm() = default;

void TFuzzyCompareFilenamesForm::showEvent(QShowEvent* iEvent)
{
    TBaseDBAccessForm::showEvent(iEvent);
    if (fShownDistance < 0)
        QTimer::singleShot(0, this, [this] {
            if (fShownDistance < 0)
                FindMatches();
        });
}

void TFuzzyCompareFilenamesForm::FindMatches()
{
    if (fComputing)
        return;
    fComputing = true;
    const int distance = tbAccuracy->value();
    std::vector<TFileNameMatch> matches;
    TProgressFormIndicator progress(Instance(), _("Calculating..."), false, acAlways, this);
    bool done = false;
    try {
        done = progress.Run([&](const Ref<IProgressIndicator>& iProgress) {
            const std::int64_t total
                = std::int64_t(fMatcher.Left().size()) * fMatcher.Right().size();
            const Ref<ISimpleProgressIndicatorAccess> access
                = iProgress->StartSimpleProgress(total, rmNone);
            matches = fMatcher.FindMatches(distance, nullptr,
                [&access](std::int64_t iDone, std::int64_t) { access->SetPosition(iDone); });
        });
    } catch (...) {
        fComputing = false;
        throw;
    }
    fComputing = false;
    if (!done) {
        // Cancelled: the pairs shown stay, and the slider tells their distance again.
        const QSignalBlocker block(tbAccuracy);
        tbAccuracy->setValue(std::max(fShownDistance, 0));
        return;
    }
    fMatches = std::move(matches);
    fShownDistance = distance;
    FillLists();
}

void TFuzzyCompareFilenamesForm::FillLists()
{
    lblAccuracy->setText(QString::number(fShownDistance));
    lbMatches->clear();
    lbLeftRest->clear();
    lbRightRest->clear();
    const QStringList& left = fMatcher.Left();
    const QStringList& right = fMatcher.Right();
    std::vector<bool> leftMatched(static_cast<std::size_t>(left.size()));
    std::vector<bool> rightMatched(static_cast<std::size_t>(right.size()));
    for (const auto& [l, r] : fMatches) {
        lbMatches->addItem(QStringLiteral("%1 -> %2").arg(left[l], right[r]));
        leftMatched[static_cast<std::size_t>(l)] = true;
        rightMatched[static_cast<std::size_t>(r)] = true;
    }
    for (qsizetype i = 0; i < left.size(); ++i)
        if (!leftMatched[static_cast<std::size_t>(i)])
            lbLeftRest->addItem(left[i]);
    for (qsizetype i = 0; i < right.size(); ++i)
        if (!rightMatched[static_cast<std::size_t>(i)])
            lbRightRest->addItem(right[i]);
    btnOK->setEnabled(!fMatches.empty());
}
