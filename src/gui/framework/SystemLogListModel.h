#pragma once

// TSystemLogListModel: the rows of a system log viewer as a Qt table model over its
// presenter. Every change of the presenter goes through the model, so that the view
// hears of it: rows added at the end, rows dropped from the top, a new filter (a reset)
// and a new search (the match colour of every row). Rows that match the search are
// painted black on yellow. Main thread.

#include "gui/framework/SystemLogViewerPresenter.h"

#include <QAbstractTableModel>
#include <QIcon>

#include <array>

class TSystemLogListModel : public QAbstractTableModel {
public:
    explicit TSystemLogListModel(QObject* iParent);

    const TSystemLogViewerPresenter& Presenter() const { return fPresenter; }

    void AddEntries(const QList<TSystemLogEntry>& iEntries);
    void DropBefore(std::int64_t iFirstSeqNo);
    void SetFilter(TLogCategories iFilter);
    void SetSearchText(const QString& iText);
    // The icons of the categories, in enumeration order.
    void SetIcons(const QList<QIcon>& iIcons);

    int rowCount(const QModelIndex& iParent = {}) const override;
    int columnCount(const QModelIndex& iParent = {}) const override;
    QVariant data(const QModelIndex& iIndex, int iRole) const override;
    QVariant headerData(int iSection, Qt::Orientation iOrientation, int iRole) const override;

private:
    TSystemLogViewerPresenter fPresenter;
    QList<QIcon> fIcons;
    QStringList fCaptions;
};
