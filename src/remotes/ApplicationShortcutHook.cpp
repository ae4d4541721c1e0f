#include "remotes/ApplicationShortcutHook.h"

#include "platform/hotkeys/Shortcut.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QObject>
#include <QThread>

#include <memory>
#include <mutex>

namespace {

struct THook {
    std::mutex Lock;
    const void* Owner = nullptr;
    std::shared_ptr<applicationshortcuts::THandler> Handler;
};

THook& Hook()
{
    static THook sHook;
    return sHook;
}

// Sees the key events of every window. A key the handler takes on its shortcut check
// (which comes before the windows' shortcuts) is also kept from the press that follows.
class TShortcutFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* iWatched, QEvent* iEvent) override
    {
        const QEvent::Type type = iEvent->type();
        if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
            return QObject::eventFilter(iWatched, iEvent);
        auto* key = static_cast<QKeyEvent*>(iEvent);
        const std::uint16_t shortcut
            = shortcut::FromQtKey(key->key(), static_cast<std::uint32_t>(key->modifiers().toInt()));
        if (type == QEvent::KeyPress && fTaken != 0 && fTaken == shortcut) {
            fTaken = 0;
            return true;
        }
        fTaken = 0;
        if (shortcut == 0 || !applicationshortcuts::Dispatch(shortcut))
            return QObject::eventFilter(iWatched, iEvent);
        if (type == QEvent::ShortcutOverride)
            fTaken = shortcut;
        key->accept();
        return true;
    }

private:
    std::uint16_t fTaken = 0;
};

void InstallFilter()
{
    static std::once_flag sOnce;
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return;
    std::call_once(sOnce, [application] {
        const auto install
            = [application] { application->installEventFilter(new TShortcutFilter(application)); };
        // The application's filter list belongs to its thread.
        if (QThread::currentThread() == application->thread())
            install();
        else
            QMetaObject::invokeMethod(application, install, Qt::QueuedConnection);
    });
}

} // namespace

namespace applicationshortcuts {

void SetHandler(const void* iOwner, THandler iHandler)
{
    InstallFilter();
    THook& hook = Hook();
    std::lock_guard guard(hook.Lock);
    hook.Owner = iOwner;
    hook.Handler = std::make_shared<THandler>(std::move(iHandler));
}

void ClearHandler(const void* iOwner)
{
    THook& hook = Hook();
    std::lock_guard guard(hook.Lock);
    if (hook.Owner != iOwner)
        return;
    hook.Owner = nullptr;
    hook.Handler.reset();
}

bool Dispatch(std::uint16_t iShortcut)
{
    std::shared_ptr<THandler> handler;
    {
        THook& hook = Hook();
        std::lock_guard guard(hook.Lock);
        handler = hook.Handler;
    }
    return handler && *handler && (*handler)(iShortcut);
}

} // namespace applicationshortcuts
