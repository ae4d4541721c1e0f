#pragma once

// TBookingGridModel: a booking grid of the campaign editor as a table: column 0 the row
// captions ("07 / 2", shaded on odd hours), then one column per day, a booked cell
// filled green. It only shows the grid; the editor sends the clicks to the grid and
// calls Reset or Changed. Main thread only.

#include <QAbstractTableModel>

class TDBBookingGrid;

class TBookingGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    TBookingGridModel(TDBBookingGrid& iGrid, QObject* iParent);

    int rowCount(const QModelIndex& iParent = QModelIndex()) const override;
    int columnCount(const QModelIndex& iParent = QModelIndex()) const override;
    QVariant data(const QModelIndex& iIndex, int iRole) const override;
    QVariant headerData(int iSection, Qt::Orientation iOrientation, int iRole) const override;

    // The flags changed; the columns stay.
    void Changed();
    // The columns changed (another month).
    void Reset();

private:
    TDBBookingGrid& fGrid;
};
