#pragma once

// TDBAdPreviewModel: the advertising page's week preview as a tree for a view: the
// presenter's separator and block rows at the top, the spot rows of the current region
// under each block row; column 0 the block captions, columns 1 to 7 the days. It renders
// what the presenter holds and keeps nothing itself. Main thread only.

#include <QAbstractItemModel>
#include <QColor>

class TDBAdvertisingPresenter;

class TDBAdPreviewModel : public QAbstractItemModel {
    Q_OBJECT
public:
    // Height in pixels of the separator rows.
    static constexpr int kSeparatorHeight = 4;

    TDBAdPreviewModel(QObject* iParent, const TDBAdvertisingPresenter& iPresenter);
    ~TDBAdPreviewModel() override;

    // The colours of the cells of the focused campaign's block and spots, and of the
    // separator rows.
    void SetColors(const QColor& iBlock, const QColor& iSpot, const QColor& iSeparator);
    // The rows and texts follow the presenter again.
    void Reset();
    // Only the texts and colours changed, the rows kept.
    void Refresh();

    // The presenter's row of an index and the spot position (-1 for a top-level row).
    static int PreviewRow(const QModelIndex& iIndex);
    static int SpotPosition(const QModelIndex& iIndex);

    QModelIndex index(int iRow, int iColumn, const QModelIndex& iParent = {}) const override;
    QModelIndex parent(const QModelIndex& iChild) const override;
    int rowCount(const QModelIndex& iParent = {}) const override;
    int columnCount(const QModelIndex& iParent = {}) const override;
    QVariant data(const QModelIndex& iIndex, int iRole) const override;
    QVariant headerData(int iSection, Qt::Orientation iOrientation, int iRole) const override;
    Qt::ItemFlags flags(const QModelIndex& iIndex) const override;

private:
    const TDBAdvertisingPresenter& fPresenter;
    QColor fBlockColor;
    QColor fSpotColor;
    QColor fSeparatorColor { 0xE0, 0xE0, 0xE0 };
};
