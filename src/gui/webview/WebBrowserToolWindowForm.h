#pragma once

// TWebBrowserToolWindowForm (class ID WebBrowser, "Web Browser"): a web page shown in the
// window, from the configured URL on its first show. The remote command "SETURL <address>"
// (upper case) sends it to another page until the next start; the configured URL stays.
// Only web addresses (http and https) are followed: any other scheme from a remote or the
// configuration is logged and ignored, so a remote text cannot open local files or run
// script URLs. The page data (cookies, cache) of every such window live under the root
// folder in "WebView".
// Key after the base keys: "URL" (empty when absent). Main thread only.

#include "gui/framework/BaseToolWindowForm.h"

class QUrl;
class QWebEngineView;

class TWebBrowserToolWindowForm : public TBaseToolWindowForm {
    Q_OBJECT
public:
    static const TToolWindowFormClass& Class();

    TWebBrowserToolWindowForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const TToolWindowFormClass* iClass = nullptr);
    ~TWebBrowserToolWindowForm() override;

    const QString& URL() const { return fURL; }
    void SetURL(const QString& iValue) { fURL = iValue; }
    QWebEngineView* Browser() const { return ebBrowser; }

    QString GetCaption() override;
    Ref<IConfigValues> GetConfig() override;
    void SetConfig(const Ref<IConfigValues>& iValues) override;
    void DoExecuteCommand(const QString& iCommand) override;

protected:
    void RestorePlacement() override;

private:
    void Navigate(const QString& iAddress);

    QWebEngineView* ebBrowser = nullptr;
    QString fURL;
};
