#include "gui/config/NormalizationConfigPageForm.h"

#include "gui/config/ConfigPageClassOf.h"
#include "gui/config/NormalizationConfigPresenter.h"
#include "gui/config/SettingsPageControls.h"

#include "core/Translate.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

const TConfigPageClass& TNormalizationConfigPageForm::Class()
{
    static const TConfigPageClass sClass = ConfigPageClassOf<TNormalizationConfigPageForm>(
        "TNormalizationConfigPageForm", "Normalization", "Miscellaneous\\Normalization", true);
    return sClass;
}

TNormalizationConfigPageForm::TNormalizationConfigPageForm(
    QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance)
    : TBaseConfigPageForm(iOwner, iRuntime, iInstance, &Class())
    , fPresenter(std::make_unique<TNormalizationConfigPresenter>(iInstance))
{
    auto* layout = new QVBoxLayout(pnlMain);
    QGroupBox* method = NewGroup(pnlMain, layout, _("Normalization Method"));
    cbNormalizationMethod = new QComboBox(method);
    cbNormalizationMethod->setObjectName(QStringLiteral("cbNormalizationMethod"));
    cbNormalizationMethod->addItems(TNormalizationConfigPresenter::MethodCaptions());
    cbNormalizationMethod->setCurrentIndex(fPresenter->Method);
    method->layout()->addWidget(cbNormalizationMethod);

    auto* levels = new QGroupBox(_("Target Levels"), pnlMain);
    auto* grid = new QGridLayout(levels);
    const QStringList captions = TNormalizationConfigPresenter::LevelCaptions();
    for (int i = 0; i < TNormalizationConfigPresenter::kLevelCount; ++i) {
        const auto n = static_cast<std::size_t>(i);
        grid->addWidget(new QLabel(captions.at(i) + QLatin1Char(':'), levels), i, 0);
        QLineEdit* edit = NewLineEdit(levels, "edLevel");
        edit->setObjectName(QStringLiteral("edLevel%1").arg(i));
        edit->setFixedWidth(70);
        edit->setText(TNormalizationConfigPresenter::LevelText(fPresenter->Levels[n]));
        grid->addWidget(edit, i, 1);
        auto* arrows = new QVBoxLayout;
        arrows->setSpacing(0);
        const auto arrow = [&](Qt::ArrowType iType, int iDirection) {
            auto* button = new QToolButton(levels);
            button->setArrowType(iType);
            button->setFixedSize(18, 11);
            arrows->addWidget(button);
            connect(button, &QToolButton::clicked, this,
                [this, i, iDirection] { StepLevel(i, iDirection); });
            return button;
        };
        btnUp[n] = arrow(Qt::UpArrow, 1);
        btnDown[n] = arrow(Qt::DownArrow, -1);
        grid->addLayout(arrows, i, 2);
        connect(edit, &QLineEdit::textEdited, this,
            [this, i](const QString& iText) { fPresenter->SetLevelText(i, iText); });
        edLevels[n] = edit;
    }
    grid->setColumnStretch(3, 1);
    layout->addWidget(levels);
    layout->addStretch(1);
}

TNormalizationConfigPageForm::~TNormalizationConfigPageForm() = default;

void TNormalizationConfigPageForm::StepLevel(int iLevel, int iDirection)
{
    const auto n = static_cast<std::size_t>(iLevel);
    fPresenter->Levels[n] = TNormalizationConfigPresenter::Step(fPresenter->Levels[n], iDirection);
    edLevels[n]->setText(TNormalizationConfigPresenter::LevelText(fPresenter->Levels[n]));
}

void TNormalizationConfigPageForm::SaveSettings()
{
    TBaseConfigPageForm::SaveSettings();
    fPresenter->Method = std::max(0, cbNormalizationMethod->currentIndex());
    fPresenter->Save();
}
