/*
 * Pairs a check box with a date or time editor that can be used only while the box is checked. The
 * mode given to the constructor picks the editor, and each toggle, by the user or through
 * SetChecked, leads to UpdateEnabled.
 */
#include "gui/framework/CheckedDateTimeEdit.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>

TCheckedDateTimeEdit::TCheckedDateTimeEdit(QWidget* iParent, TMode iMode)
    : QWidget(iParent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    cbChecked = new QCheckBox(this);
    cbChecked->setObjectName(QStringLiteral("cbChecked"));
    layout->addWidget(cbChecked);
    if (iMode == cmDate) {
        edValue = new QDateEdit(this);
        edValue->setCalendarPopup(true);
        edValue->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    } else {
        edValue = new QTimeEdit(this);
        edValue->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    }
    edValue->setObjectName(QStringLiteral("edValue"));
    layout->addWidget(edValue, 1);
    setFocusProxy(cbChecked);
    connect(cbChecked, &QCheckBox::toggled, this, [this] { UpdateEnabled(); });
    // The toggled signal comes only with a change, so the unchecked state at the start has to be
    // applied by hand.
    UpdateEnabled();
}

bool TCheckedDateTimeEdit::IsChecked() const
{
    return cbChecked->isChecked();
}

void TCheckedDateTimeEdit::SetChecked(bool iValue)
{
    cbChecked->setChecked(iValue);
}

void TCheckedDateTimeEdit::UpdateEnabled()
{
    edValue->setEnabled(cbChecked->isChecked());
}
