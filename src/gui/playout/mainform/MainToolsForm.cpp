/*
 * Arranges foreign widgets in three stacked layouts, of which the middle one is a row that takes
 * the spare height. Two counters mark where the left and the filling widgets of that row end, and
 * the insert positions are worked out from them. AddScreenObject returns the height each widget
 * adds at the top or bottom, and FitClientHeight takes the total once the widgets are in.
 */
#include "gui/playout/mainform/MainToolsForm.h"

#include "gui/framework/ToolWindowIntf.h"

#include "core/Translate.h"

#include <QBoxLayout>

namespace {

// Built at the first call and kept until the program ends, since the constructor passes its
// address on to the base class.
const TFormClass& ToolsFormClass()
{
    static const TFormClass c = [] {
        TFormClass f;
        f.ID = QStringLiteral("TMainToolsForm");
        f.Description = QStringLiteral("Tools");
        f.PreferencesSection = QStringLiteral("MainTools");
        return f;
    }();
    return c;
}

} // namespace

TMainToolsForm::TMainToolsForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance)
    : TBaseInstanceForm(iOwner, iInstance, &ToolsFormClass())
{
    setObjectName(QStringLiteral("MainToolsForm"));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    setWindowTitle(_("Tools"));
    resize(303, 101);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    outer->setSpacing(0);
    fTop = new QVBoxLayout();
    fMiddle = new QHBoxLayout();
    fBottom = new QVBoxLayout();
    for (QBoxLayout* l : { fTop, fMiddle, fBottom }) {
        l->setSpacing(0);
        l->setContentsMargins(0, 0, 0, 0);
    }
    outer->addLayout(fTop);
    outer->addLayout(fMiddle, 1);
    outer->addLayout(fBottom);
}

int TMainToolsForm::AddScreenObject(QWidget* iWindow, TToolWindowPosition iPosition, int iHeight)
{
    iWindow->setParent(this);
    iWindow->setWindowFlags(Qt::Widget);
    ++fCount;
    switch (iPosition) {
    case twcBrowserTop:
    case twcToolsWindowTop:
        iWindow->setFixedHeight(iHeight);
        // Each later one sits below the earlier ones.
        fTop->addWidget(iWindow);
        return iHeight;
    case twcBrowserBottom:
    case twcToolsWindowBottom:
        iWindow->setFixedHeight(iHeight);
        // Each later one sits above the earlier ones, which keep the bottom edge.
        fBottom->insertWidget(0, iWindow);
        return iHeight;
    case twcToolsWindowLeft:
        iWindow->setMinimumHeight(iHeight);
        fMiddle->insertWidget(fLeftCount++, iWindow);
        return 0;
    case twcToolsWindowRight:
        // With one left widget A, one filling widget M and a right widget R1 in the row, the next
        // right one goes in at 1 + 1 = 2, which gives A, M, R2, R1.
        iWindow->setMinimumHeight(iHeight);
        // Each later one sits left of the earlier ones, which keep the right edge.
        fMiddle->insertWidget(fLeftCount + fFillCount, iWindow);
        return 0;
    case twcToolsWindowFill:
        iWindow->setMinimumHeight(iHeight);
        fMiddle->insertWidget(fLeftCount + fFillCount++, iWindow, 1);
        return 0;
    }
    return 0;
}

void TMainToolsForm::FitClientHeight(int iTotal)
{
    // The 4 pixels are the outer layout's margins, 2 at the top and 2 at the bottom. The width
    // stays.
    resize(width(), iTotal + 4);
}
