/*
 * Fills combo boxes and menus from enumeration type information or factory classes, and does small
 * layout and window chores for the forms. The enumeration helpers walk the ordinals from 0
 * upwards, so the position of an icon or combo box item equals the ordinal. Menu entries instead
 * carry their index in the click handler or their ordinal as data, because groups or earlier
 * entries can shift their positions.
 */
#include "gui/framework/GUITools.h"

#include "gui/framework/CoreGUIModule.h"
#include "gui/framework/MessageDialogs.h"
#include "gui/framework/SkinManagerIntf.h"

#include "gui/framework/EnumImageList.h"

#include "playlist/intf/PlaylistTypes.h"

#include "core/EnumRoutines.h"
#include "core/Exception.h"
#include "core/Translate.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QWidget>

#include <algorithm>

namespace {

// The keys come in ordinal order, which lets FillEnumComboBox match icon i to value i.
QStringList KeysOf(const TEnumTypeInfo& iInfo)
{
    QStringList keys;
    for (int i = 0; i < iInfo.Count(); ++i)
        keys.append(EnumValueToKey(&iInfo, i));
    return keys;
}

void FillEnumComboBox(QComboBox* iBox, const TEnumTypeInfo& iInfo, const QList<QIcon>& iIcons)
{
    iBox->clear();
    // value(i) yields an empty icon when the list is shorter than the enumeration, so the item is
    // still added.
    for (int i = 0; i < iInfo.Count(); ++i)
        iBox->addItem(iIcons.value(i), EnumValueToCaption(&iInfo, i));
}

} // namespace

int AskRetryOrAbort(const QString& iText, const QString& iCaption)
{
    switch (AskAbortRetryIgnore(iText, iCaption)) {
    case QMessageBox::Abort:
        return 0;
    case QMessageBox::Retry:
        return 1;
    case QMessageBox::Ignore:
        return 2;
    default:
        throw Exception(QStringLiteral("Unexpected dialog result"));
    }
}

Ref<IConfigValues> GetSkinValues(const Ref<IInstanceData>& iInstance, const QString& iSection)
{
    if (const Ref<ISkinManager> skin = GetSkinManager(iInstance))
        return skin->GetSectionValues(iSection);
    // Callers get a list object in this case too, so they can query it without a null check for a
    // missing skin manager.
    return CreateConfigValues();
}

QList<QIcon> CreateTimingImageList()
{
    return CreateEnumImageList(KeysOf(EnumTypeInfo<TTiming>()), QStringLiteral("timing"));
}

QList<QIcon> CreateItemTypeImageList()
{
    return CreateEnumImageList(
        KeysOf(EnumTypeInfo<TPlaylistItemType>()), QStringLiteral("itemtype"));
}

void FillTimingComboBox(QComboBox* iBox)
{
    FillEnumComboBox(iBox, EnumTypeInfo<TTiming>(), CreateTimingImageList());
}

void FillItemTypeComboBox(QComboBox* iBox)
{
    FillEnumComboBox(iBox, EnumTypeInfo<TPlaylistItemType>(), CreateItemTypeImageList());
}

void BuildGroupedMenu(QMenu* iMenu, const QList<Ref<IFactoryClass>>& iClasses,
    const std::function<void(int iIndex)>& iClick)
{
    iMenu->clear();
    // The groups are created in a pass of their own, so they all stand above the entries without a
    // category, and the second pass finds a group for each non-empty category.
    for (const Ref<IFactoryClass>& c : iClasses) {
        const QString category = c->GetClassCategory();
        if (!category.isEmpty() && !FindGroupMenuItem(iMenu, category))
            iMenu->addMenu(category);
    }
    for (int i = 0; i < iClasses.size(); ++i) {
        const Ref<IFactoryClass>& c = iClasses[i];
        QMenu* group = c->GetClassCategory().isEmpty()
            ? iMenu
            : FindGroupMenuItem(iMenu, c->GetClassCategory());
        QAction* action = group->addAction(c->GetClassDescription());
        // The index is captured by value and refers to iClasses as passed here; the caller has to
        // keep its own list in the same order while the menu is in use.
        QObject::connect(action, &QAction::triggered, iMenu, [iClick, i] {
            if (iClick)
                iClick(i);
        });
    }
}

QMenu* FindGroupMenuItem(QMenu* iMenu, const QString& iCaption)
{
    // Only entries with a submenu count, so a plain entry with the same text is passed over. The
    // comparison is exact, including case.
    for (QAction* action : iMenu->actions())
        if (action->menu() && action->text() == iCaption)
            return action->menu();
    return nullptr;
}

void BuildSearchFieldMenu(QMenu* iMenu, TDatabaseSearchFields iSet, bool iClear,
    const std::function<void(QAction* iSender)>& iClick)
{
    // Without clearing, the fields are appended; the number of actions present before the call is
    // then the iFirstIndex for GetSearchFieldMenuSet.
    if (iClear)
        iMenu->clear();
    const TEnumTypeInfo& info = EnumTypeInfo<TDatabaseSearchField>();
    for (int i = 0; i < info.Count(); ++i) {
        QAction* action = iMenu->addAction(EnumValueToCaption(&info, i));
        action->setCheckable(true);
        action->setChecked(iSet.Contains(static_cast<TDatabaseSearchField>(i)));
        action->setData(i);
        QObject::connect(action, &QAction::triggered, iMenu, [iClick, action] {
            if (iClick)
                iClick(action);
        });
    }
}

TDatabaseSearchFields GetSearchFieldMenuSet(QMenu* iMenu, int iFirstIndex)
{
    TDatabaseSearchFields set;
    const QList<QAction*> actions = iMenu->actions();
    // Bounds the range by both the menu's length and the number of fields. With iFirstIndex 2 and
    // five actions, at most the actions 2, 3 and 4 are read.
    const int end = std::min<int>(actions.size(), iFirstIndex + kDatabaseSearchFieldCount);
    for (int i = std::max(iFirstIndex, 0); i < end; ++i) {
        bool ok = false;
        const int field = actions[i]->data().toInt(&ok);
        // An action without numeric data, such as a separator, leaves ok false and is skipped; the
        // range check keeps foreign numbers from being cast to a field.
        if (ok && field >= 0 && field < kDatabaseSearchFieldCount && actions[i]->isChecked())
            set.Include(static_cast<TDatabaseSearchField>(field));
    }
    return set;
}

void SetControlEnabledLook(QWidget* iControl, bool iEnabled)
{
    // The style draws a disabled control's texts in the palette's disabled colours, which
    // the skin derives for each mode.
    iControl->setEnabled(iEnabled);
}

QGridLayout* SetGridPanelLayout(QWidget* iPanel, int iColumns, int iRows)
{
    if (iColumns < 1 || iRows < 1)
        throw Exception(QStringLiteral("Assertion failure (GUI/SetGridPanelLayout)"));
    auto* grid = qobject_cast<QGridLayout*>(iPanel->layout());
    if (!grid)
        grid = new QGridLayout(iPanel);
    // A grid layout does not drop columns once it has them. Going from four columns to two, the
    // loop still visits all four and sets columns 2 and 3 to stretch 0, so they no longer claim a
    // share of the room.
    const int columns = std::max(iColumns, grid->columnCount());
    for (int c = 0; c < columns; ++c)
        grid->setColumnStretch(c, c < iColumns ? 1 : 0);
    const int rows = std::max(iRows, grid->rowCount());
    for (int r = 0; r < rows; ++r)
        grid->setRowStretch(r, r < iRows ? 1 : 0);
    return grid;
}

QWidget* FieldWithButton(QWidget* iField, QWidget* iButton)
{
    // The row has no parent yet; the caller must put it into a layout or give it one. Adding the
    // field and button to its layout makes them children of the row, so they are destroyed with
    // it.
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(iField, 1);
    layout->addWidget(iButton);
    return row;
}

void BringWindowForward(QWidget* iWindow)
{
    // show() alone would leave a minimised window minimised.
    if (iWindow->isMinimized())
        iWindow->showNormal();
    iWindow->show();
    iWindow->raise();
    iWindow->activateWindow();
}
