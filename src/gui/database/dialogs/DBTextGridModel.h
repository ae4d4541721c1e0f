#pragma once

// TDBTextGridModel: the Qt model of a dialog's grid whose rows and texts a plain model
// keeps: it asks its functions for the row count, each cell's text and whether a column
// may be edited, and hands a typed text to them (which may refuse it). Reset shows the
// plain model's state anew. Main thread only.

#include <QAbstractTableModel>
#include <QStringList>

#include <functional>

class TDBTextGridModel : public QAbstractTableModel {
public:
    struct TSource {
        std::function<int()> RowCount;
        std::function<QString(int iRow, int iColumn)> Text;
        // None: nothing is editable.
        std::function<bool(int iColumn)> Editable;
        std::function<bool(int iRow, int iColumn, const QString& iText)> SetText;
        // Columns shown right-aligned.
        QList<int> RightAligned;
    };

    TDBTextGridModel(QStringList iColumns, TSource iSource, QObject* iParent);

    void Reset();

    int rowCount(const QModelIndex& iParent = {}) const override;
    int columnCount(const QModelIndex& iParent = {}) const override;
    QVariant data(const QModelIndex& iIndex, int iRole) const override;
    bool setData(const QModelIndex& iIndex, const QVariant& iValue, int iRole) override;
    Qt::ItemFlags flags(const QModelIndex& iIndex) const override;
    QVariant headerData(int iSection, Qt::Orientation iOrientation, int iRole) const override;

private:
    QStringList fColumns;
    TSource fSource;
};
