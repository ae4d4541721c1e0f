#pragma once

// TDBQueryModel: the item model of a query view over its rows (gui/database/common/
// DBQueryRows.h): one flat row per row object, one column per caption, the cell texts
// from the view. Main thread only.

#include <QAbstractTableModel>
#include <QStringList>

#include <functional>

class IPersistentObject;
class TDBQueryRows;
template <class T> class Ref;

class TDBQueryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using TCellText = std::function<QString(const Ref<IPersistentObject>& iRow, int iColumn)>;
    // Roles besides the text (alignment, colours); an invalid value for none.
    using TCellRole
        = std::function<QVariant(const Ref<IPersistentObject>& iRow, int iColumn, int iRole)>;

    TDBQueryModel(QObject* iParent, const TDBQueryRows& iRows, TCellText iCellText);

    void SetCaptions(const QStringList& iCaptions);
    void SetCellRole(TCellRole iCellRole) { fCellRole = std::move(iCellRole); }
    void BeginRemove(int iRow) { beginRemoveRows({}, iRow, iRow); }
    void EndRemove() { endRemoveRows(); }
    void RowChanged(int iRow);
    const QStringList& Captions() const { return fCaptions; }
    // Around a change of the rows.
    void BeginReset() { beginResetModel(); }
    void EndReset() { endResetModel(); }

    int rowCount(const QModelIndex& iParent = QModelIndex()) const override;
    int columnCount(const QModelIndex& iParent = QModelIndex()) const override;
    QVariant data(const QModelIndex& iIndex, int iRole = Qt::DisplayRole) const override;
    QVariant headerData(
        int iSection, Qt::Orientation iOrientation, int iRole = Qt::DisplayRole) const override;

private:
    const TDBQueryRows& fRows;
    TCellText fCellText;
    TCellRole fCellRole;
    QStringList fCaptions;
};
