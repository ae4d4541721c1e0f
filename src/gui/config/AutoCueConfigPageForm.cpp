/*
 * Shows four rows, each a check box with a number box, and moves their values between the widgets
 * and the Values of a presenter that the page owns. The presenter reads the configuration while
 * the page's members are initialised, so the constructor body can fill the widgets at once.
 * SaveSettings goes the other way: widgets into Values, then Save. The page itself does not touch
 * the configuration.
 */
#include "gui/config/AutoCueConfigPageForm.h"

#include "gui/config/AutoCueConfigPresenter.h"
#include "gui/config/ConfigPageClassOf.h"
#include "gui/config/SettingsPageControls.h"

#include "core/Translate.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QSpinBox>
#include <QVBoxLayout>

const TConfigPageClass& TAutoCueConfigPageForm::Class()
{
    static const TConfigPageClass sClass = ConfigPageClassOf<TAutoCueConfigPageForm>(
        "TAutoCueConfigPageForm", "Auto Cue", "Miscellaneous\\Auto Cue", true);
    return sClass;
}

TAutoCueConfigPageForm::TAutoCueConfigPageForm(
    QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance)
    : TBaseConfigPageForm(iOwner, iRuntime, iInstance, &Class())
    , fPresenter(std::make_unique<TAutoCueConfigPresenter>(iInstance))
{
    auto* layout = new QVBoxLayout(pnlMain);
    auto* grid = new QGridLayout;
    int row = 0;
    // Makes one row and stores the new widgets in the members passed by reference, which hold no
    // valid pointer before that. It captures row by reference and advances it, so the order of the
    // calls below is the order on the page: Cue In lands in grid row 0, the fade limit in row 3.
    const auto add
        = [&](QCheckBox*& oBox, QSpinBox*& oEdit, const char* iBoxName, const char* iEditName,
              const QString& iCaption, int iMin, int iMax, const QString& iUnit) {
              oBox = new QCheckBox(iCaption, pnlMain);
              oBox->setObjectName(QString::fromLatin1(iBoxName));
              oEdit = NewNumberBox(pnlMain, iEditName, iMin, iMax);
              oEdit->setSuffix(QLatin1Char(' ') + iUnit);
              grid->addWidget(oBox, row, 0);
              grid->addWidget(oEdit, row, 1);
              ++row;
          };
    add(cbCueIn, edCueIn, "cbCueIn", "edCueIn", _("Automatically determine Cue In for new items"),
        -255, 0, _("dB"));
    add(cbFadeOut, edFadeOut, "cbFadeOut", "edFadeOut",
        _("Automatically determine Fade Out for new items"), -255, 0, _("dB"));
    add(cbCueOut, edCueOut, "cbCueOut", "edCueOut",
        _("Automatically determine Cue Out for new items"), -255, 0, _("dB"));
    add(cbMaxFadeLength, edMaxFadeLength, "cbMaxFadeLength", "edMaxFadeLength",
        _("Limit time between Fade Out and Cue Out"), 0, 32767, _("sec"));
    grid->setColumnStretch(0, 1);
    layout->addLayout(grid);
    layout->addStretch(1);

    // QSpinBox clamps what setValue gets to its range. A stored threshold of -300 therefore shows
    // as -255, and the next save writes -255.
    const TAutoCueConfigValues& v = fPresenter->Values;
    cbCueIn->setChecked(v.CueInEnabled);
    edCueIn->setValue(v.CueInThreshold);
    cbFadeOut->setChecked(v.FadeOutEnabled);
    edFadeOut->setValue(v.FadeOutThreshold);
    cbCueOut->setChecked(v.CueOutEnabled);
    edCueOut->setValue(v.CueOutThreshold);
    cbMaxFadeLength->setChecked(v.MaxFadeLengthEnabled);
    edMaxFadeLength->setValue(v.MaxFadeLength);
}

// Defined here, where the presenter's full type is known; the header merely declares it, and
// unique_ptr needs the complete type to delete it.
TAutoCueConfigPageForm::~TAutoCueConfigPageForm() = default;

// Copies all eight widget values before the one call to Save, which writes whatever Values holds.
// A new setting has to be added here as well as in the constructor, or its edits are dropped.
void TAutoCueConfigPageForm::SaveSettings()
{
    TBaseConfigPageForm::SaveSettings();
    TAutoCueConfigValues& v = fPresenter->Values;
    v.CueInEnabled = cbCueIn->isChecked();
    v.CueInThreshold = edCueIn->value();
    v.FadeOutEnabled = cbFadeOut->isChecked();
    v.FadeOutThreshold = edFadeOut->value();
    v.CueOutEnabled = cbCueOut->isChecked();
    v.CueOutThreshold = edCueOut->value();
    v.MaxFadeLengthEnabled = cbMaxFadeLength->isChecked();
    v.MaxFadeLength = edMaxFadeLength->value();
    fPresenter->Save();
}
