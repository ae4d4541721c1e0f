#include "gui/config/SettingsPageControls.h"

#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

QSpinBox* NewNumberBox(QWidget* iParent, const char* iName, int iMin, int iMax, int iStep)
{
    auto* box = new QSpinBox(iParent);
    box->setObjectName(QString::fromLatin1(iName));
    box->setRange(iMin, iMax);
    box->setSingleStep(iStep);
    return box;
}

QLineEdit* NewLineEdit(QWidget* iParent, const char* iName)
{
    auto* edit = new QLineEdit(iParent);
    edit->setObjectName(QString::fromLatin1(iName));
    return edit;
}

QGroupBox* NewGroup(QWidget* iParent, QVBoxLayout* iLayout, const QString& iTitle)
{
    auto* group = new QGroupBox(iTitle, iParent);
    new QVBoxLayout(group);
    iLayout->addWidget(group);
    return group;
}

QLineEdit* NewPathRow(QWidget* iParent, QVBoxLayout* iLayout, const char* iName,
    const TPathChooser* iChooser, QPushButton** oButton)
{
    auto* row = new QHBoxLayout;
    QLineEdit* edit = NewLineEdit(iParent, iName);
    auto* button = new QPushButton(QStringLiteral("..."), iParent);
    button->setObjectName(QString::fromLatin1(iName) + QStringLiteral("Button"));
    button->setFixedWidth(32);
    row->addWidget(edit, 1);
    row->addWidget(button);
    iLayout->addLayout(row);
    QObject::connect(button, &QPushButton::clicked, edit, [edit, iChooser] {
        if (!iChooser || !*iChooser)
            return;
        const QString chosen = (*iChooser)(edit->text());
        if (!chosen.isEmpty())
            edit->setText(chosen);
    });
    if (oButton)
        *oButton = button;
    return edit;
}

TPathChooser FolderChooser(QWidget* iOwner, const QString& iTitle)
{
    QPointer<QWidget> owner(iOwner);
    return [owner, iTitle](const QString& iStart) {
        return QFileDialog::getExistingDirectory(owner, iTitle, iStart);
    };
}
