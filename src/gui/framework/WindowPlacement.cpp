#include "core/ConfigurationIntf.h"
#include "core/InstanceAccess.h"
#include "gui/framework/WindowPlacement.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace {

const QString kPosition = QStringLiteral("position");

// The rectangle the window returns to when it is restored.
QRect RestoredRect(QWidget* iForm)
{
    const bool restoredElsewhere
        = iForm->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen);
    const QRect normal = iForm->normalGeometry();
    return restoredElsewhere && normal.isValid() ? normal : iForm->geometry();
}

void ShowMaximizedLater(QWidget* iForm)
{
    QPointer<QWidget> form(iForm);
    QTimer::singleShot(0, iForm, [form]() {
        if (form)
            form->setWindowState(form->windowState() | Qt::WindowMaximized);
    });
}

} // namespace

void SaveWindowPlacement(
    const Ref<IInstanceData>& iInstance, const QString& iSection, QWidget* iForm)
{
    Ref<IConfiguration> config = InstanceConfig(iInstance);
    if (!config || !iForm || !iForm->isWindow())
        return;
    const QRect r = RestoredRect(iForm);
    config->WriteInteger(kPosition, iSection, QStringLiteral("Left"), r.left());
    config->WriteInteger(kPosition, iSection, QStringLiteral("Top"), r.top());
    config->WriteInteger(kPosition, iSection, QStringLiteral("Width"), r.width());
    config->WriteInteger(kPosition, iSection, QStringLiteral("Height"), r.height());
    config->WriteOnOff(kPosition, iSection, QStringLiteral("Maximized"),
        iForm->windowState().testFlag(Qt::WindowMaximized));
}

void RestoreWindowPlacement(const Ref<IInstanceData>& iInstance, const QString& iSection,
    QWidget* iForm, bool iDefaultMaximized)
{
    Ref<IConfiguration> config = InstanceConfig(iInstance);
    if (!config || !iForm)
        return;
    if (config->SectionExists(kPosition, iSection)) {
        const QRect current = iForm->geometry();
        const QRect r(
            config->ReadInteger(kPosition, iSection, QStringLiteral("Left"), current.left()),
            config->ReadInteger(kPosition, iSection, QStringLiteral("Top"), current.top()),
            config->ReadInteger(kPosition, iSection, QStringLiteral("Width"), current.width()),
            config->ReadInteger(kPosition, iSection, QStringLiteral("Height"), current.height()));
        for (QScreen* screen : QGuiApplication::screens()) {
            if (screen->geometry().intersects(r)) {
                iForm->setGeometry(r);
                break;
            }
        }
    }
    if (config->ReadOnOff(kPosition, iSection, QStringLiteral("Maximized"), iDefaultMaximized))
        ShowMaximizedLater(iForm);
}

bool StoreFormBounds(QWidget* iForm, TFormPlacement& oPlacement)
{
    const QRect r = iForm->geometry();
    oPlacement.Left = r.left();
    oPlacement.Top = r.top();
    oPlacement.Width = r.width();
    oPlacement.Height = r.height();
    oPlacement.Maximized = iForm->windowState().testFlag(Qt::WindowMaximized);
    oPlacement.Valid = true;
    return oPlacement.Maximized;
}

void ApplyFormBounds(QWidget* iForm, const TFormPlacement& iPlacement)
{
    if (!iPlacement.Valid)
        return;
    iForm->setGeometry(iPlacement.Left, iPlacement.Top, iPlacement.Width, iPlacement.Height);
    if (iPlacement.Maximized)
        ShowMaximizedLater(iForm);
}
