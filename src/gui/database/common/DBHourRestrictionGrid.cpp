/*
 * Draws the week as 24 rows by 8 columns and turns clicks into changes of the hours. fHours is the
 * state that counts; icons and tooltips are redrawn from it whenever it is set. A click copies
 * fHours into a temporary TDBItemRestrictions, lets that apply the rule, and takes the result back
 * through SetHours before Changed goes out. SetHours itself emits nothing, so a caller can load
 * hours without hearing of a change.
 */
#include "gui/database/common/DBHourRestrictionGrid.h"

#include "gui/database/common/DBItemRestrictions.h"

#include "gui/framework/SVGCache.h"

#include "core/Translate.h"

#include <QApplication>
#include <QHeaderView>
#include <QLocale>

TDBHourRestrictionGrid::TDBHourRestrictionGrid(QWidget* iOwner)
    : QTableWidget(24, 8, iOwner)
    , fHours(TDBItemRestrictions::AllAllowed())
{
    setObjectName(QStringLiteral("vstRestrictions"));
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setColumnWidth(0, 32);
    QStringList headers { QString() };
    const QLocale locale;
    for (int day = 1; day <= 7; ++day) {
        headers << locale.dayName(day, QLocale::ShortFormat).left(1);
        setColumnWidth(day, 24);
    }
    setHorizontalHeaderLabels(headers);
    horizontalHeader()->setSectionsClickable(true);
    for (int hour = 0; hour < 24; ++hour) {
        auto* number = new QTableWidgetItem(QString::number(hour));
        number->setTextAlignment(Qt::AlignCenter);
        setItem(hour, 0, number);
        // The day cells need their items now, because ShowHours uses what item() returns without a
        // null test.
        for (int day = 1; day <= 7; ++day)
            setItem(hour, day, new QTableWidgetItem());
    }
    connect(this, &QTableWidget::cellClicked, this,
        [this](int iRow, int iColumn) { CellClicked(iRow, iColumn); });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
        [this](int iColumn) { HeaderClicked(iColumn); });
    ShowHours();
}

void TDBHourRestrictionGrid::SetHours(const TWeekdayHourFilter& iHours)
{
    fHours = iHours;
    ShowHours();
}

void TDBHourRestrictionGrid::ShowHours()
{
    const QIcon allowed = TSVGCache::Program().GetIcon(QStringLiteral("icons8\\ok"));
    const QIcon forbidden = TSVGCache::Program().GetIcon(QStringLiteral("icons8\\cancel"));
    for (int hour = 0; hour < 24; ++hour)
        for (int day = 0; day < 7; ++day) {
            const bool on = fHours[std::size_t(day)][std::size_t(hour)];
            // Column 0 holds the hour number, so day 0 (Monday) sits in column 1: Monday 13:00 is
            // row 13, column 1.
            QTableWidgetItem* cell = item(hour, day + 1);
            cell->setIcon(on ? allowed : forbidden);
            cell->setToolTip(on ? _("Allowed") : _("Not allowed"));
        }
}

void TDBHourRestrictionGrid::CellClicked(int iRow, int iColumn)
{
    if (!fEditable)
        return;
    TDBItemRestrictions rules;
    rules.Hours = fHours;
    // The cellClicked signal carries no modifiers, so Shift is read from the application. In the
    // other columns the day is the column less one: row 5, column 3 toggles hour 5 of day 2,
    // Wednesday.
    if (iColumn == 0)
        rules.ClickHourRow(iRow, QApplication::keyboardModifiers().testFlag(Qt::ShiftModifier));
    else
        rules.ToggleHour(iColumn - 1, iRow);
    SetHours(rules.Hours);
    emit Changed();
}

void TDBHourRestrictionGrid::HeaderClicked(int iColumn)
{
    if (!fEditable)
        return;
    TDBItemRestrictions rules;
    rules.Hours = fHours;
    if (iColumn == 0)
        rules.ClickWeek();
    else
        rules.ClickDay(iColumn - 1);
    SetHours(rules.Hours);
    emit Changed();
}
