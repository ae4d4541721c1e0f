/*
 * Reads a font and a node height from sections of the skin and puts them on a tree view, the
 * height through an item delegate. Apply may be called again on the same view: it recognises its
 * own delegate and changes the height in it, so a change of skin needs no second delegate.
 */
#include "gui/database/DBViewSkin.h"

#include "gui/framework/SkinManagerIntf.h"

#include "core/ConfigIntf.h"

#include <QStyledItemDelegate>
#include <QTreeView>

namespace {

// Every node of the view at one height.
class TDBNodeHeightDelegate : public QStyledItemDelegate {
public:
    TDBNodeHeightDelegate(QObject* iOwner, int iHeight)
        : QStyledItemDelegate(iOwner)
        , fHeight(iHeight)
    {
    }
    void SetHeight(int iHeight) { fHeight = iHeight; }
    QSize sizeHint(const QStyleOptionViewItem& iOption, const QModelIndex& iIndex) const override
    {
        return QSize(QStyledItemDelegate::sizeHint(iOption, iIndex).width(), fHeight);
    }

private:
    int fHeight;
};

} // namespace

TDBViewSkin TDBViewSkin::Read(
    ISkinManager* iSkin, const QStringList& iSections, const QFont& iFormFont)
{
    TDBViewSkin skin;
    skin.Font = iFormFont;
    if (!iSkin)
        return skin;
    const Ref<IConfigValues> values = iSkin->GetSectionValuesEx(iSections);
    TFontConfig font;
    font.Name = iFormFont.family();
    // A font sized in pixels reports a point size of -1; the default size of TFontConfig is kept
    // then.
    font.Size = iFormFont.pointSize() > 0 ? iFormFont.pointSize() : font.Size;
    font.Load(values, {});
    QColor color;
    iSkin->AssignFont(skin.Font, color, font);
    // A font 13 pixels high gives nodes of 20 unless NodeHeight is set.
    skin.NodeHeight
        = values->ReadInteger(QStringLiteral("NodeHeight"), iSkin->GetFontHeight(font) + 7);
    return skin;
}

void TDBViewSkin::Apply(QTreeView* iView) const
{
    iView->setFont(Font);
    if (auto* delegate = dynamic_cast<TDBNodeHeightDelegate*>(iView->itemDelegate()))
        delegate->SetHeight(NodeHeight);
    else
        iView->setItemDelegate(new TDBNodeHeightDelegate(iView, NodeHeight));
    // Uniform rows are measured once: again for the new height.
    iView->doItemsLayout();
}
