#include "core/ConfigurationIntf.h"
#include "core/InstanceAccess.h"
#include "gui/framework/WindowPlacement.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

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

// How long a window that is to be maximized may take to appear on the screen.
constexpr int kMapLimitMs = 5000;
constexpr int kMapPollMs = 10;

// Maximizes the window once the window manager shows it: a request made while the window
// manager is still mapping the window meets the state it gives a new window, and its
// answers, in whatever order they come, can leave the maximized size as the normal
// rectangle (the window would not restore to the stored one). A window that another one
// covers gets no exposure but the focus. One that does not appear within the limit is
// maximized all the same.
void MaximizeWhenShown(const QPointer<QWidget>& iForm, const QDeadlineTimer& iLimit)
{
    if (!iForm)
        return;
    const QWindow* window = iForm->windowHandle();
    const bool shown
        = iForm->isVisible() && window && (window->isExposed() || iForm->isActiveWindow());
    if (!shown && !iLimit.hasExpired()) {
        QTimer::singleShot(
            kMapPollMs, iForm, [iForm, iLimit]() { MaximizeWhenShown(iForm, iLimit); });
        return;
    }
    iForm->setWindowState(iForm->windowState() | Qt::WindowMaximized);
}

void ShowMaximizedLater(QWidget* iForm)
{
    // Not on the screen yet: it comes maximized with its first map, at its final size.
    if (const QWindow* window = iForm->windowHandle(); !window || !window->isVisible()) {
        iForm->setWindowState(iForm->windowState() | Qt::WindowMaximized);
        return;
    }
    QPointer<QWidget> form(iForm);
    const QDeadlineTimer limit(kMapLimitMs);
    QTimer::singleShot(0, iForm, [form, limit]() { MaximizeWhenShown(form, limit); });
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

bool HasWindowPlacement(const Ref<IInstanceData>& iInstance, const QString& iSection)
{
    const Ref<IConfiguration> config = InstanceConfig(iInstance);
    return config && config->SectionExists(kPosition, iSection);
}

void CentreOnWindow(QWidget* iForm, const QWidget* iOver)
{
    if (!iForm || !iOver)
        return;
    // A window not given a size takes the one its layout asks for when it is shown.
    const QSize size = iForm->testAttribute(Qt::WA_Resized)
        ? iForm->size()
        : iForm->sizeHint().expandedTo(iForm->minimumSizeHint());
    QRect r(QPoint(0, 0), size);
    r.moveCenter(iOver->frameGeometry().center());
    if (const QScreen* screen = iOver->screen()) {
        const QRect area = screen->availableGeometry();
        r.moveLeft(std::max(area.left(), std::min(r.left(), area.right() + 1 - r.width())));
        r.moveTop(std::max(area.top(), std::min(r.top(), area.bottom() + 1 - r.height())));
        iForm->setScreen(iOver->screen());
    }
    iForm->move(r.topLeft());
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
