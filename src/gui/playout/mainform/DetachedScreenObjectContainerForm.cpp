/*
 * Wraps a single widget in a top-level window without margins and refuses every close event.
 */
#include "gui/playout/mainform/DetachedScreenObjectContainerForm.h"

#include <QCloseEvent>
#include <QVBoxLayout>

TDetachedScreenObjectContainerForm::TDetachedScreenObjectContainerForm(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance)
    : TBaseInstanceForm(iOwner, iInstance)
{
    setObjectName(QStringLiteral("DetachedScreenObjectContainerForm"));
    // A top-level window with a task-bar entry of its own, without a close button.
    setWindowFlags(
        Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint);
    setWindowTitle(QStringLiteral("K&V STROVEL"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void TDetachedScreenObjectContainerForm::Hold(QWidget* iWindow)
{
    iWindow->setParent(this);
    // The widget may have been a window itself; plain widget flags make it an embedded child that
    // the layout can size.
    iWindow->setWindowFlags(Qt::Widget);
    layout()->addWidget(iWindow);
    // Changing the parent or the window flags hides a widget, so showing it has to come last.
    iWindow->show();
}

void TDetachedScreenObjectContainerForm::closeEvent(QCloseEvent* iEvent)
{
    iEvent->ignore();
}
