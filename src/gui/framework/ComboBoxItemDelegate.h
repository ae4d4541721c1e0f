#pragma once

// TComboBoxItemDelegate: the cell editor of a tree or list view that edits a cell with a
// combo box offering a list of strings: free text with the strings as suggestions, or, as
// a list, a fixed choice among them (the cell's text selected when it is one of them, none
// otherwise). The box shows up to 24 entries and drops down at least 300 pixels wide.
// Enter stores the text (also one that is no suggestion), Escape leaves the cell as it
// was. Configuration forms use it to pick a command word of the vocabulary or a value of a
// fixed list. The strings may also be asked per cell each time its editor opens (values
// that depend on the row, fetched only when wanted). Main thread only.

#include <QStringList>
#include <QStyledItemDelegate>

#include <functional>

class TComboBoxItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kVisibleItems = 24;
    static constexpr int kDropDownWidth = 300;

    using TCellStrings = std::function<QStringList(const QModelIndex& iIndex)>;

    TComboBoxItemDelegate(QStringList iStrings, bool iListOnly, QObject* iParent = nullptr);
    // The strings of each cell from iStrings, asked when its editor opens.
    TComboBoxItemDelegate(TCellStrings iStrings, bool iListOnly, QObject* iParent = nullptr);

    QWidget* createEditor(QWidget* iParent, const QStyleOptionViewItem& iOption,
        const QModelIndex& iIndex) const override;
    void setEditorData(QWidget* iEditor, const QModelIndex& iIndex) const override;
    void setModelData(
        QWidget* iEditor, QAbstractItemModel* iModel, const QModelIndex& iIndex) const override;
    void updateEditorGeometry(QWidget* iEditor, const QStyleOptionViewItem& iOption,
        const QModelIndex& iIndex) const override;

protected:
    // Enter and Escape, in the box or its text field, end the edit and are swallowed.
    bool eventFilter(QObject* iWatched, QEvent* iEvent) override;

private:
    QStringList fStrings;
    TCellStrings fCellStrings;
    bool fListOnly;
};
