// The web browser screen object on pages served on loopback: it opens its URL when first
// shown, follows "SETURL <address>" (upper case only, web addresses only) without changing
// its configured URL, and its dialog loads and saves the URL.

#include "../WaitExpect.h"
#include "../SkinnedWidgetFixture.h"

#include "gui/webview/WebBrowserToolWindowConfigForm.h"
#include "gui/webview/WebBrowserToolWindowForm.h"

#include "core/ConfigIntf.h"

#include "support/LoopbackPages.h"

#include <QLineEdit>
#include <QTest>
#include <QWebEngineHistory>
#include <QWebEngineView>

#include <memory>

namespace {

class WebBrowserGuiTest : public SkinnedWidgetTest {
protected:
    // Runs once ahead of the suite's tests. The environment variables and the attribute are set
    // before the base set-up, because the web engine reads its variables while it starts.
    static void SetUpTestSuite()
    {
        // The tests run as root in containers, where the web engine's sandbox cannot start;
        // there is no GPU either.
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
        // Qt honours this attribute only if it is set before the application object is
        // constructed, and the web engine relies on shared contexts to draw its pages.
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        SkinnedWidgetTest::SetUpTestSuite();
    }
};

constexpr int kPageTimeout = 60000;

TEST_F(WebBrowserGuiTest, OpensItsURLAndFollowsUpperCaseSetURLToWebAddressesOnly)
{
    testsupport::TLoopbackPages pages;
    pages.AddPage(QStringLiteral("/studio"), QStringLiteral("Studio page"));
    pages.AddPage(QStringLiteral("/traffic"), QStringLiteral("Traffic news"));
    TWebBrowserToolWindowForm window(nullptr, fInstance.Self());
    // The URL has to be configured before show(), since showing the window for the first time is
    // what opens it.
    window.SetConfig(Values({ QStringLiteral("URL=") + pages.URL(QStringLiteral("/studio")) }));
    EXPECT_EQ(window.GetCaption(),
        QStringLiteral("Web Browser - ") + pages.URL(QStringLiteral("/studio")));
    window.show();
    EXPECT_SOON_EQ_WITHIN(window.Browser()->title(), QStringLiteral("Studio page"), kPageTimeout);

    // The three commands to be ignored go out ahead of the valid one: a lower-case word, a file
    // address and a script address. By the time the second title arrives they have all been
    // handled.
    window.DoExecuteCommand(QStringLiteral("seturl ") + pages.URL(QStringLiteral("/traffic")));
    window.DoExecuteCommand(QStringLiteral("SETURL file:///etc/passwd"));
    window.DoExecuteCommand(QStringLiteral("SETURL javascript:alert(1)"));
    window.DoExecuteCommand(QStringLiteral("SETURL ") + pages.URL(QStringLiteral("/traffic")));
    EXPECT_SOON_EQ_WITHIN(window.Browser()->title(), QStringLiteral("Traffic news"), kPageTimeout);
    // The two entries are /studio from the first show and /traffic from the accepted command.
    EXPECT_EQ(window.Browser()->history()->count(), 2) << "nothing else was opened";
    EXPECT_EQ(window.URL(), pages.URL(QStringLiteral("/studio"))) << "the configured URL stays";
    EXPECT_EQ(window.GetConfig()->ReadString(QStringLiteral("URL"), {}),
        pages.URL(QStringLiteral("/studio")));
}

TEST_F(WebBrowserGuiTest, TheDialogEditsTheURLAndNoKeyIsAnEmptyAddress)
{
    TWebBrowserToolWindowForm window(nullptr, fInstance.Self());
    window.SetConfig(Values({ QStringLiteral("URL=https://old.example/") }));
    // The second configuration carries no URL line, so the address set by the first must be
    // dropped, not kept.
    window.SetConfig(Values({ QStringLiteral("RemoteID=WEB1") }));
    EXPECT_EQ(window.URL(), QString()) << "an absent key reads as empty";
    window.SetURL(QStringLiteral("https://studio.example/"));
    // The dialog receives the window as the object to edit and has filled its edit field by the
    // time New returns.
    const std::unique_ptr<TWebBrowserToolWindowConfigForm> dialog(
        TBaseConfigForm::New<TWebBrowserToolWindowConfigForm>(nullptr, &window, fInstance.Self()));
    EXPECT_EQ(dialog->URLEdit()->text(), QStringLiteral("https://studio.example/"));
    dialog->URLEdit()->setText(QStringLiteral("  https://traffic.example/live  "));
    // OkClick writes the field back to the window. The two blanks on either side of the address
    // are trimmed on the way.
    dialog->OkClick();
    EXPECT_EQ(window.URL(), QStringLiteral("https://traffic.example/live"));
}

} // namespace
