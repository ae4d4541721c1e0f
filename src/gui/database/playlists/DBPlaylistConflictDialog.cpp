/*
 * Builds the whole conflict question in the constructor, so the caller only runs exec() and then
 * reads Choice(). Each button stores its index before it closes the dialog.
 */
#include "gui/database/playlists/DBPlaylistConflictDialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TDBPlaylistConflictDialog::TDBPlaylistConflictDialog(QWidget* iOwner, const QString& iInstruction,
    const QString& iContent, const QStringList& iButtons)
    : QDialog(iOwner)
{
    setWindowTitle(QApplication::applicationDisplayName());
    setObjectName(QStringLiteral("TDBPlaylistConflictDialog"));
    auto* layout = new QHBoxLayout(this);
    auto* icon = new QLabel(this);
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(
        style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this).pixmap(size));
    icon->setAlignment(Qt::AlignTop);
    layout->addWidget(icon);
    auto* column = new QVBoxLayout;
    layout->addLayout(column, 1);
    lblInstruction = new QLabel(iInstruction, this);
    lblInstruction->setObjectName(QStringLiteral("lblInstruction"));
    QFont bold = lblInstruction->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    lblInstruction->setFont(bold);
    column->addWidget(lblInstruction);
    // The label is plain text and breaks at line feeds, so iContent's carriage returns are turned
    // into them.
    lblContent = new QLabel(QString(iContent).replace(QLatin1Char('\r'), QLatin1Char('\n')), this);
    lblContent->setObjectName(QStringLiteral("lblContent"));
    lblContent->setTextFormat(Qt::PlainText);
    lblContent->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(lblContent);
    column->addSpacing(6);
    for (int i = 0; i < iButtons.size(); ++i) {
        auto* button = new QPushButton(iButtons[i], this);
        button->setObjectName(QStringLiteral("btnChoice%1").arg(i));
        // Push buttons in a QDialog are auto-default and would take over Enter when focused;
        // without that the first button stays the default.
        button->setAutoDefault(false);
        if (i == 0) {
            button->setDefault(true);
            button->setFocus();
        }
        // fChoice is set before accept() ends exec(). Escape does not pass here, so it leaves -1,
        // while a Cancel button among iButtons gives its own index.
        connect(button, &QPushButton::clicked, this, [this, i] {
            fChoice = i;
            accept();
        });
        column->addWidget(button);
        Buttons.push_back(button);
    }
    setWindowFlag(Qt::WindowStaysOnTopHint);
}
