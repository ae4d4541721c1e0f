/*
 * Builds a number row from a line edit and a spin box reduced to its arrows. A change of the spin
 * box's value is written into the edit by the connection made here. The other direction is not
 * connected: the owner calls TakeTypedNumber when typed text should count, and that goes through
 * TypedNumber for parsing and limits.
 */
#include "gui/widgets/EditUpDown.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStyle>

#include <algorithm>

QWidget* NewEditUpDownRow(QWidget* iParent, QLineEdit*& oEdit, QSpinBox*& oUpDown,
    const QString& iName, int iMin, int iMax, int iStep, const QString& iAfter)
{
    auto* row = new QWidget(iParent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    oEdit = new QLineEdit(row);
    oEdit->setObjectName(QStringLiteral("ed") + iName);
    oEdit->setMaximumWidth(80);
    oUpDown = new QSpinBox(row);
    oUpDown->setObjectName(QStringLiteral("ud") + iName);
    oUpDown->setRange(iMin, iMax);
    oUpDown->setSingleStep(iStep);
    // Only its arrows show: the edit beside it holds the text.
    if (auto* text = oUpDown->findChild<QLineEdit*>())
        text->hide();
    oUpDown->setFixedWidth(oUpDown->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 6);
    // Keeps the keyboard focus out of the spin box, whose own text field is hidden.
    oUpDown->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(oEdit);
    layout->addWidget(oUpDown);
    if (!iAfter.isEmpty()) {
        layout->addSpacing(8);
        layout->addWidget(new QLabel(iAfter, row));
    }
    layout->addStretch(1);
    // A local copy for the lambda, as oEdit refers to the caller's variable, which may be gone
    // when the signal comes.
    QLineEdit* edit = oEdit;
    // Connected after setRange, so the starting value is not written: with iMin 1 the box already
    // holds 1, and setting 1 again leaves the edit empty.
    QObject::connect(oUpDown, &QSpinBox::valueChanged, edit, [edit](int iValue) {
        if (edit->text() != QString::number(iValue))
            edit->setText(QString::number(iValue));
    });
    return row;
}

int TypedNumber(const QString& iText, int iPrevious, int iMin, int iMax)
{
    bool ok = false;
    // Parsed as 64 bits so that a number too large for int is still limited: 3000000000 with iMax
    // 100 gives 100. iMin must not exceed iMax, as clamp requires.
    const qlonglong typed = iText.trimmed().toLongLong(&ok);
    return ok ? int(std::clamp<qlonglong>(typed, iMin, iMax)) : iPrevious;
}

int TakeTypedNumber(QLineEdit* iEdit, QSpinBox* iUpDown)
{
    // With a range of 1 to 100 and a value of 50, typing "250" sets 100, and the change signal
    // rewrites the edit to "100".
    iUpDown->setValue(
        TypedNumber(iEdit->text(), iUpDown->value(), iUpDown->minimum(), iUpDown->maximum()));
    return iUpDown->value();
}
