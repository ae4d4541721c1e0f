#pragma once

// TDBQueryTreeView: a flat list of the rows one database request answers: "GET" of a
// resource path with parameters, for the view's station, the reply a JSON array, one row
// per element holding its object. The request runs off the main thread while the view
// waits with its progress ("Loading..."); an empty path shows nothing and asks nothing. A
// header click sorts by that column (again: the other way), in the one natural order of
// the system; the sort holds for every later load. A reload keeps the selected, the
// focused and the top row, found again by their IDs (the row field IDField, "ID" unless
// set). Errors of the request reach the caller; the rows then are those read so far.
// Descendants name their columns, cell texts and sort keys, may look at each row as it
// loads, hide rows by a filter, and change single rows. Main thread only.

#include "gui/database/common/DBQueryRows.h"
#include "gui/database/common/DBTreeView.h"

#include <QStringList>

#include <functional>
#include <memory>

class IPersistentArray;
class IPersistentObject;
class IProgressIndicatorProvider;
class IStrings;
class TDBQueryModel;

class TDBQueryTreeView : public TDBTreeView {
    Q_OBJECT
public:
    TDBQueryTreeView(QWidget* iOwner, const QString& iStation, const Ref<IDBAccess>& iDBAccess,
        const Ref<IInstanceData>& iInstance);
    ~TDBQueryTreeView() override;

    // Columns: the caption and the row field whose text the default CellText shows.
    void AddColumn(const QString& iCaption, const QString& iField);

    void SetURL(const QString& iURL);
    // Clears the selection, keeps a copy of iParameters (null: none), loads, fires
    // ContentChanged.
    void SetURLAndParameters(const QString& iURL, const Ref<IStrings>& iParameters);
    void Reload();
    const QString& URL() const { return fURL; }
    // The view's own copy of the parameters; never null.
    const Ref<IStrings>& Parameters() const { return fParameters; }

    const QString& IDField() const { return fIDField; }
    void SetIDField(const QString& iValue) { fIDField = iValue; }
    // Null: a do-nothing indicator.
    void SetProgressIndicatorProvider(const Ref<IProgressIndicatorProvider>& iProvider);

    int RowCount() const;
    Ref<IPersistentObject> GetObject(int iRow) const;
    QString GetDatabaseID(int iRow) const;
    // Every row object in the view's order, hidden rows too, in a new array.
    Ref<IPersistentArray> GetAllObjects() const;
    // The first row shown whose ID is iID (compared exactly); -1 for none.
    int RowOfID(const QString& iID) const;
    // The rows selected, in the view's order.
    QList<int> SelectedRows() const;
    int SortColumn() const { return fSortColumn; }
    bool SortAscending() const { return fSortAscending; }
    // As a left click on the header of iColumn does.
    void HeaderClicked(int iColumn);
    // Sorts by iColumn in the direction asked.
    void SetSort(int iColumn, bool iAscending);

signals:
    void ContentChanged();

protected:
    virtual QString CellText(const Ref<IPersistentObject>& iRow, int iColumn) const;
    // The natural order of the cell texts unless a descendant sorts by other keys.
    virtual TDBQueryRows::TSortKey SortKey(const Ref<IPersistentObject>& iRow, int iColumn) const;
    // Alignment, colours and the like of a cell; none in the base.
    virtual QVariant CellRole(const Ref<IPersistentObject>& iRow, int iColumn, int iRole) const;
    virtual void ObjectLoaded(const Ref<IPersistentObject>& iRow);
    // Empties the rows and loads them anew (no signal).
    virtual void LoadObjects();
    // The parameters of a short request whose rows show first, while the full request of
    // a new list runs; null (the base) for none.
    virtual Ref<IStrings> FirstScreenParameters() const;

    const TDBQueryRows& Rows() const { return *fRows; }
    // Shows only the rows iKeep keeps (null: all), now and after every load; iNarrow: of
    // the rows shown now, which is the same when iKeep keeps no row the filter before
    // did not.
    void SetRowFilter(TDBQueryRows::TKeep iKeep, bool iNarrow = false);
    // Sorts again by the sort column and direction.
    void Resort();
    void RemoveRow(int iRow);
    // Replaces a row's object and repaints it.
    void ReplaceRow(int iRow, const Ref<IPersistentObject>& iObject);
    // Adds a row, sorts, and answers where it shows.
    int AddRow(const Ref<IPersistentObject>& iObject);
    // A change of the rows shown (sort, filter), the selection and the focus kept on the
    // row objects that are still shown.
    void ChangeRows(const std::function<void()>& iChange);
    // The QModelIndex of a row's first column.
    QModelIndex IndexOfRow(int iRow) const;

private:
    void SortRows();

    std::unique_ptr<TDBQueryRows> fRows;
    TDBQueryModel* fModel = nullptr;
    QStringList fFields;
    QString fURL;
    QString fIDField = QStringLiteral("ID");
    Ref<IStrings> fParameters;
    Ref<IProgressIndicatorProvider> fProgressProvider;
    bool fShowFirstScreen = false;
    int fSortColumn = -1;
    bool fSortAscending = true;
};
