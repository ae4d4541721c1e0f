/*
 * Edits a view's cell in a combo box. The view calls createEditor, then setEditorData to show the
 * cell's text, and setModelData to store the result. The delegate also filters the key events of
 * the box and its text field, so that Enter and Escape end the edit.
 */
#include "gui/framework/ComboBoxItemDelegate.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

TComboBoxItemDelegate::TComboBoxItemDelegate(QStringList iStrings, bool iListOnly, QObject* iParent)
    : QStyledItemDelegate(iParent)
    , fStrings(std::move(iStrings))
    , fListOnly(iListOnly)
{
}

TComboBoxItemDelegate::TComboBoxItemDelegate(
    TCellStrings iStrings, bool iListOnly, QObject* iParent)
    : QStyledItemDelegate(iParent)
    , fCellStrings(std::move(iStrings))
    , fListOnly(iListOnly)
{
}

QWidget* TComboBoxItemDelegate::createEditor(
    QWidget* iParent, const QStyleOptionViewItem&, const QModelIndex& iIndex) const
{
    auto* combo = new QComboBox(iParent);
    combo->setObjectName(QStringLiteral("cbCellEditor"));
    combo->setEditable(!fListOnly);
    // Otherwise Enter would add the typed text to the box's own list.
    if (!fListOnly)
        combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMaxVisibleItems(kVisibleItems);
    // A delegate built with fixed strings has an empty fCellStrings, which tests false here.
    combo->addItems(fCellStrings ? fCellStrings(iIndex) : fStrings);
    combo->view()->setMinimumWidth(kDropDownWidth);
    // Only an editable box has a text field. The cast is needed because createEditor is const
    // while a filter object must not be.
    if (QLineEdit* text = combo->lineEdit())
        text->installEventFilter(const_cast<TComboBoxItemDelegate*>(this));
    return combo;
}

bool TComboBoxItemDelegate::eventFilter(QObject* iWatched, QEvent* iEvent)
{
    if (iEvent->type() == QEvent::KeyPress) {
        auto* combo = qobject_cast<QComboBox*>(iWatched);
        // The event may come from the text field, whose parent is the box.
        if (!combo && iWatched)
            combo = qobject_cast<QComboBox*>(iWatched->parent());
        const int key = static_cast<QKeyEvent*>(iEvent)->key();
        // While the list is open, Enter and Escape belong to it: they pick an entry or close the
        // list, not the editor.
        if (combo && !combo->view()->isVisible()) {
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Storing comes first, while the editor still holds the text; closing it ends its
                // use.
                emit commitData(combo);
                emit closeEditor(combo, QAbstractItemDelegate::NoHint);
                return true;
            }
            if (key == Qt::Key_Escape) {
                emit closeEditor(combo, QAbstractItemDelegate::RevertModelCache);
                return true;
            }
        }
    }
    return QStyledItemDelegate::eventFilter(iWatched, iEvent);
}

void TComboBoxItemDelegate::setEditorData(QWidget* iEditor, const QModelIndex& iIndex) const
{
    auto* combo = static_cast<QComboBox*>(iEditor);
    const QString text = iIndex.data(Qt::EditRole).toString();
    // findText gives -1 for a text outside the list, which leaves the box with no entry selected.
    if (fListOnly)
        combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly));
    else
        combo->setEditText(text);
}

void TComboBoxItemDelegate::setModelData(
    QWidget* iEditor, QAbstractItemModel* iModel, const QModelIndex& iIndex) const
{
    iModel->setData(iIndex, static_cast<QComboBox*>(iEditor)->currentText(), Qt::EditRole);
}

void TComboBoxItemDelegate::updateEditorGeometry(
    QWidget* iEditor, const QStyleOptionViewItem& iOption, const QModelIndex&) const
{
    // The box fills the cell's whole rectangle.
    iEditor->setGeometry(iOption.rect);
}
