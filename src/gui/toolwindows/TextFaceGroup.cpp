#include "gui/toolwindows/TextFaceGroup.h"

#include "gui/toolwindows/TextPanel.h"

#include "gui/framework/QtColor.h"
#include "gui/framework/SkinManagerIntf.h"

#include "core/Translate.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TTextFaceGroup::TTextFaceGroup(const QString& iTitle, const QString& iNamePrefix, QWidget* iParent)
    : QGroupBox(iTitle, iParent)
{
    auto* layout = new QVBoxLayout(this);
    fPreview = new TTextPanel(this);
    fPreview->setObjectName(iNamePrefix.isEmpty()
            ? QStringLiteral("pnlTextPreview")
            : QStringLiteral("pnl%1TextPreview").arg(iNamePrefix));
    fPreview->setMinimumHeight(64);
    fPreview->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(fPreview, 1);

    auto* alignment = new QHBoxLayout();
    alignment->addWidget(new QLabel(_("Alignment:"), this));
    rbLeft = new QRadioButton(_("Left"), this);
    rbLeft->setObjectName(QStringLiteral("rb%1AlignmentLeft").arg(iNamePrefix));
    rbCenter = new QRadioButton(_("Center"), this);
    rbCenter->setObjectName(QStringLiteral("rb%1AlignmentCenter").arg(iNamePrefix));
    rbRight = new QRadioButton(_("Right"), this);
    rbRight->setObjectName(QStringLiteral("rb%1AlignmentRight").arg(iNamePrefix));
    for (QRadioButton* button : { rbLeft, rbCenter, rbRight }) {
        alignment->addWidget(button);
        connect(
            button, &QRadioButton::clicked, this, [this] { fPreview->SetAlignment(Alignment()); });
    }
    alignment->addStretch();
    layout->addLayout(alignment);

    auto* buttons = new QHBoxLayout();
    auto addButton = [&](const QString& iCaption, const char* iName) {
        auto* button = new QPushButton(iCaption, this);
        button->setObjectName(
            QStringLiteral("btn%1%2").arg(iNamePrefix, QString::fromLatin1(iName)));
        buttons->addWidget(button);
        return button;
    };
    QPushButton* font = addButton(_("Change Font..."), "ChangeFont");
    QPushButton* background = addButton(_("Change Background Color..."), "ChangeBackgroundColor");
    QPushButton* fontColor = addButton(_("Change Font Color..."), "ChangeFontColor");
    buttons->addStretch();
    layout->addLayout(buttons);
    fRows = new QVBoxLayout();
    layout->addLayout(fRows);

    connect(font, &QPushButton::clicked, this, [this] {
        if (OnChangeFont)
            OnChangeFont();
    });
    connect(background, &QPushButton::clicked, this, [this] {
        if (OnChangeColor)
            OnChangeColor(BackgroundColor);
    });
    connect(fontColor, &QPushButton::clicked, this, [this] {
        if (OnChangeColor)
            OnChangeColor(FontColor);
    });
    SetAlignment(Qt::AlignHCenter);
}

void TTextFaceGroup::SetAlignment(Qt::Alignment iAlignment)
{
    fPreview->SetAlignment(iAlignment);
    if (iAlignment & Qt::AlignRight)
        rbRight->setChecked(true);
    else if (iAlignment & Qt::AlignHCenter)
        rbCenter->setChecked(true);
    else
        rbLeft->setChecked(true);
}

Qt::Alignment TTextFaceGroup::Alignment() const
{
    if (rbLeft->isChecked())
        return Qt::AlignLeft;
    if (rbRight->isChecked())
        return Qt::AlignRight;
    return Qt::AlignHCenter;
}

void TTextFaceGroup::UpdatePreview(ISkinManager* iSkinManager)
{
    if (!iSkinManager)
        return;
    fPreview->SetColors(ToQColor(iSkinManager->GetEffectiveColor(BackgroundColor)),
        ToQColor(iSkinManager->GetEffectiveColor(FontColor)));
}
