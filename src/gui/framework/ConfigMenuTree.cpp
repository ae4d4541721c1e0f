#include "gui/framework/ConfigMenuTree.h"

#include "gui/framework/BaseConfigPageForm.h"
#include "gui/framework/ConfigPageIntf.h"

#include "core/Translate.h"

#include <QHBoxLayout>
#include <QStackedWidget>
#include <QStringList>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kPageRole = Qt::UserRole;

} // namespace

int ConfigMenuPageIndex(const QTreeWidgetItem* iNode)
{
    if (!iNode)
        return -1;
    const QVariant index = iNode->data(0, kPageRole);
    return index.isValid() ? index.toInt() : -1;
}

void SetConfigMenuPageIndex(QTreeWidgetItem* iNode, int iPageIndex)
{
    iNode->setData(0, kPageRole, iPageIndex);
}

void ForEachConfigMenuNode(QTreeWidget* iTree, const std::function<bool(QTreeWidgetItem*)>& iVisit)
{
    std::function<bool(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* iNode) {
        if (iVisit(iNode))
            return true;
        for (int i = 0; i < iNode->childCount(); ++i)
            if (walk(iNode->child(i)))
                return true;
        return false;
    };
    for (int i = 0; i < iTree->topLevelItemCount(); ++i)
        if (walk(iTree->topLevelItem(i)))
            return;
}

QTreeWidgetItem* PlaceConfigPageNode(QTreeWidget* iTree, const QString& iConfigPath, int iPageIndex)
{
    const QStringList levels = iConfigPath.split(QLatin1Char('\\'));
    QTreeWidgetItem* parent = nullptr;
    for (int level = 0; level < levels.size(); ++level) {
        const QString text = _(levels[level]);
        const bool more = level + 1 < levels.size();
        QTreeWidgetItem* found = nullptr;
        auto fits = [&](QTreeWidgetItem* iNode) {
            return more || ConfigMenuPageIndex(iNode) < 0 ? iNode : nullptr;
        };
        if (!parent) {
            ForEachConfigMenuNode(iTree, [&](QTreeWidgetItem* iNode) {
                if (iNode->text(0) != text)
                    return false;
                found = fits(iNode);
                return true;
            });
        } else {
            for (int i = 0; i < parent->childCount(); ++i)
                if (parent->child(i)->text(0) == text) {
                    found = fits(parent->child(i));
                    break;
                }
        }
        if (!found) {
            found = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(iTree);
            found->setText(0, text);
            SetConfigMenuPageIndex(found, -1);
        }
        parent = found;
    }
    if (parent)
        SetConfigMenuPageIndex(parent, iPageIndex);
    return parent;
}

QVBoxLayout* NewConfigMenuArea(
    QWidget* iWindow, int iMenuWidth, QTreeWidget*& oMenu, QStackedWidget*& oSheets)
{
    auto* layout = new QVBoxLayout(iWindow);
    auto* client = new QHBoxLayout;
    oMenu = new QTreeWidget(iWindow);
    oMenu->setObjectName(QStringLiteral("tvMenu"));
    oMenu->setHeaderHidden(true);
    oMenu->setEditTriggers(QAbstractItemView::NoEditTriggers);
    oMenu->setMaximumWidth(iMenuWidth);
    oSheets = new QStackedWidget(iWindow);
    oSheets->setObjectName(QStringLiteral("pcConfig"));
    client->addWidget(oMenu);
    client->addWidget(oSheets, 1);
    layout->addLayout(client, 1);
    return layout;
}

TBaseConfigPageForm* AddConfigPageSheet(QStackedWidget* iSheets, IConfigPageAdapter& iAdapter,
    const Ref<IInstanceData>& iInstance, bool iRuntime, int& oIndex)
{
    auto* sheet = new QWidget(iSheets);
    auto* sheetLayout = new QVBoxLayout(sheet);
    sheetLayout->setContentsMargins(0, 0, 0, 0);
    TBaseConfigPageForm* page = iAdapter.CreatePage(sheet, iInstance, iRuntime);
    if (!page) {
        delete sheet;
        oIndex = -1;
        return nullptr;
    }
    oIndex = iSheets->addWidget(sheet);
    sheetLayout->addWidget(page);
    page->show();
    return page;
}
