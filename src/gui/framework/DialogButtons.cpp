/*
 * Puts a stretch before the two buttons so that spare width gathers on their left, and hands both
 * back for the caller to connect.
 */
#include "gui/framework/DialogButtons.h"

#include <QBoxLayout>
#include <QPushButton>

TOkCancelButtons AddOkCancelRow(QWidget* iForm, QBoxLayout* iLayout)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    TOkCancelButtons r { new QPushButton(QStringLiteral("OK"), iForm),
        new QPushButton(QStringLiteral("Cancel"), iForm) };
    r.Ok->setDefault(true);
    row->addWidget(r.Ok);
    row->addWidget(r.Cancel);
    iLayout->addLayout(row);
    return r;
}
