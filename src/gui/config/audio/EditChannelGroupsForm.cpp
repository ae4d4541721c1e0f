/*
 * Turns a channel-group text into checkable rows and the ticks back into text. The constructor
 * adds one row per entry of fSelection, and Groups copies the ticks back by row number, so the
 * rows must keep the order of the entries. While the dialog is open the ticks live in the list
 * widget alone, and fSelection lags behind until Groups runs.
 */
#include "gui/config/audio/EditChannelGroupsForm.h"

#include "core/Translate.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TEditChannelGroupsForm::TEditChannelGroupsForm(
    QWidget* iOwner, const QString& iGroups, const QStringList& iChannelNames)
    : QDialog(iOwner)
    , fSelection(iGroups, iChannelNames)
{
    setWindowTitle(_("Select Channels"));
    auto* layout = new QVBoxLayout(this);
    clbChannels = new QListWidget(this);
    clbChannels->setObjectName(QStringLiteral("clbChannels"));
    for (int p = 0; p < static_cast<int>(fSelection.Entries().size()); ++p) {
        auto* entry = new QListWidgetItem(fSelection.Entries().at(p), clbChannels);
        entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
        entry->setCheckState(fSelection.Checked().at(p) ? Qt::Checked : Qt::Unchecked);
    }
    layout->addWidget(clbChannels, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnOk = new QPushButton(_("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = new QPushButton(_("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(360, 320);
}

QString TEditChannelGroupsForm::Groups()
{
    // No signal tracks the ticks, so every row is copied here, cleared ones included. Without this
    // step the text would still reflect the ticks the constructor started with.
    for (int p = 0; p < clbChannels->count(); ++p)
        fSelection.SetChecked(p, clbChannels->item(p)->checkState() == Qt::Checked);
    return fSelection.Groups();
}
