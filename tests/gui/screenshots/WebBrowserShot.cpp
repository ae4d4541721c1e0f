#include "WebBrowserShot.h"

#include "gui/webview/WebBrowserToolWindowForm.h"

#include "core/ConfigIntf.h"

#include "support/LoopbackPages.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWebEngineView>

void PrepareWebEngine()
{
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    // Drawn in software, so that the page is in the window's own picture.
    qputenv("QT_QUICK_BACKEND", "software");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

QWidget* MakeWebBrowserShot(const Ref<IInstanceData>& iInstance)
{
    static testsupport::TLoopbackPages* sPages = [] {
        auto* pages = new testsupport::TLoopbackPages;
        pages->AddPage(QStringLiteral("/now"), QStringLiteral("On air now"),
            QStringLiteral("Morning Show with Ana Ruiz &mdash; 06:00 to 10:00<br>Next: "
                           "Traffic and weather at 07:30"));
        return pages;
    }();
    auto* window = new TWebBrowserToolWindowForm(nullptr, iInstance);
    Ref<IConfigValues> values = CreateConfigValues();
    values->WriteString(QStringLiteral("URL"), sPages->URL(QStringLiteral("/now")));
    window->SetConfig(values);
    window->resize(520, 300);
    // The page is loaded before the picture is taken, within a bound.
    QEventLoop loop;
    QObject::connect(window->Browser(), &QWebEngineView::loadFinished, &loop, &QEventLoop::quit);
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    window->show();
    loop.exec();
    // The engine paints the loaded page a few frames later.
    QTimer::singleShot(1500, &loop, &QEventLoop::quit);
    loop.exec();
    return window;
}
