/*
 * Embeds a web engine view whose pages share one profile. The configured address is kept in fURL
 * and opened when the placement is restored; remote commands go straight to Navigate and never
 * touch fURL, so GetConfig writes the configured address, not the page on view. Both routes pass
 * the same scheme check.
 */
#include "gui/webview/WebBrowserToolWindowForm.h"

#include "core/ConfigIntf.h"
#include "core/InstanceAccess.h"
#include "core/InstanceDataIntf.h"
#include "core/SystemLogIntf.h"
#include "core/Translate.h"

#include <QCoreApplication>
#include <QDir>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace {

const QString kSetURL = QStringLiteral("SETURL");

// One profile for every web browser window of the program, on disk under the root folder
// (a station's logins to its web tools survive a restart); two profiles of the same name
// would compete for one folder. It lives as long as the application.
QWebEngineProfile* SharedProfile(const Ref<IInstanceData>& iInstance)
{
    // The initialiser runs once, so the instance of the first call decides the folder; later calls
    // get the same profile whatever they pass.
    static QWebEngineProfile* sProfile = [&] {
        // As a child of the application object, the profile outlives the windows, which matters
        // because a web engine page must not outlive its profile.
        auto* profile = new QWebEngineProfile(QStringLiteral("WebView"), QCoreApplication::instance());
        if (iInstance) {
            const QString folder
                = QDir(iInstance->GetRootFolder()).filePath(QStringLiteral("WebView"));
            profile->setPersistentStoragePath(folder);
            profile->setCachePath(QDir(folder).filePath(QStringLiteral("Cache")));
        }
        return profile;
    }();
    return sProfile;
}

} // namespace

const TToolWindowFormClass& TWebBrowserToolWindowForm::Class()
{
    static const TToolWindowFormClass sClass = [] {
        TToolWindowFormClass c;
        c.ID = QStringLiteral("WebBrowser");
        c.Description = QStringLiteral("Web Browser");
        c.TypeDescription = QStringLiteral("Screen object");
        c.Parent = &TBaseToolWindowForm::BaseClass();
        c.OwnCapabilities = { twcExecuteCommand };
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance) {
            return new TWebBrowserToolWindowForm(iOwner, iInstance);
        };
        return c;
    }();
    return sClass;
}

TWebBrowserToolWindowForm::TWebBrowserToolWindowForm(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance, const TToolWindowFormClass* iClass)
    : TBaseToolWindowForm(iOwner, iInstance, iClass ? iClass : &Class())
{
    ebBrowser = new QWebEngineView(MainPanel());
    ebBrowser->setObjectName(QStringLiteral("ebBrowser"));
    // The view is the page's parent, so the page goes with its window while the shared profile
    // stays.
    ebBrowser->setPage(new QWebEnginePage(SharedProfile(iInstance), ebBrowser));
    auto* layout = new QVBoxLayout(MainPanel());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ebBrowser);
    resize(480, 320);
}

TWebBrowserToolWindowForm::~TWebBrowserToolWindowForm() = default;

void TWebBrowserToolWindowForm::RestorePlacement()
{
    TBaseToolWindowForm::RestorePlacement();
    // An empty URL is skipped here, since Navigate would log it as a bad address.
    if (!fURL.isEmpty())
        Navigate(fURL);
}

void TWebBrowserToolWindowForm::Navigate(const QString& iAddress)
{
    // fromUserInput completes what people type: a bare host name gets the http scheme, while an
    // absolute file path becomes a file URL and is turned away below.
    const QUrl url = QUrl::fromUserInput(iAddress.trimmed());
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        if (const Ref<ISystemLog> log = InstanceSystemLog(Instance()))
            log->Log(lcWarning, _("Web Browser: not a web address, ignored: %1").arg(iAddress), {},
                false);
        // The page already shown stays.
        return;
    }
    ebBrowser->setUrl(url);
}

// For "SETURL x" the word has 6 characters, so the address starts at index 7. "SETURL" alone
// yields an empty address, which Navigate logs and ignores.
void TWebBrowserToolWindowForm::DoExecuteCommand(const QString& iCommand)
{
    // "SETURL" and one blank, then the address; the word is case-sensitive.
    if (iCommand.startsWith(kSetURL))
        Navigate(iCommand.mid(kSetURL.size() + 1));
}

QString TWebBrowserToolWindowForm::GetCaption()
{
    // Both texts are filled in by one arg call, so a "%2" inside the caption is not taken for a
    // placeholder.
    return QStringLiteral("%1 - %2").arg(TBaseToolWindowForm::GetCaption(), fURL);
}

Ref<IConfigValues> TWebBrowserToolWindowForm::GetConfig()
{
    Ref<IConfigValues> values = TBaseToolWindowForm::GetConfig();
    values->WriteString(QStringLiteral("URL"), fURL);
    return values;
}

// Only stores the address; no page is loaded. Null values leave fURL unchanged, while a missing
// key empties it.
void TWebBrowserToolWindowForm::SetConfig(const Ref<IConfigValues>& iValues)
{
    TBaseToolWindowForm::SetConfig(iValues);
    if (iValues)
        fURL = iValues->ReadString(QStringLiteral("URL"), QString());
}
