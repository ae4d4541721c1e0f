#pragma once

// TDBServerMainForm: the database server's window: "Enable server", the server settings
// (mode, HTTP and HTTPS port), the certificate files, the transcoding of each download
// quality (on or off, cache folder, target format) and the slot's log. Minimised it
// leaves the task bar for the notification area where one exists ("Restore", "Exit").
// Closing asks first and wants the shutdown password. What it shows and does is the
// presenter's; it only puts it on screen. Main thread only.

#include "db/server/intf/DBServerSlotIntf.h"

#include "core/Interface.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class IInstanceData;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSystemTrayIcon;
class QTabBar;
class TDBServerMainPresenter;

class TDBServerMainForm : public QWidget {
    Q_OBJECT
public:
    TDBServerMainForm(const Ref<IInstanceData>& iInstance, const Ref<IDBServerSlot>& iSlot,
        const QString& iSection, const QString& iDatabaseCaption, QWidget* iOwner = nullptr);
    ~TDBServerMainForm() override;

    TDBServerMainPresenter& Presenter() { return *fPresenter; }

    // The questions of closing, replaceable by tests.
    std::function<bool(const QString&)> Confirm;
    std::function<std::optional<QString>(bool iAgain)> AskPassword;

    QCheckBox* cbEnabled;
    QGroupBox* gbServer;
    QComboBox* cbMode;
    QLineEdit* edPort;
    QLineEdit* edSSLPort;
    QGroupBox* gbCertificates;
    QLineEdit* edCertificate;
    QLineEdit* edKey;
    QLineEdit* edRootCertificate;
    QTabBar* tcQualities;
    QCheckBox* cbTranscode;
    QLineEdit* edCacheFolder;
    QPushButton* btnCacheFolder;
    QLineEdit* edFormat;
    QPushButton* btnFormat;
    QPlainTextEdit* mmLog;

protected:
    void closeEvent(QCloseEvent* iEvent) override;
    void changeEvent(QEvent* iEvent) override;

private:
    QLineEdit* FileRow(QGroupBox* iGroup, const QString& iName, const QString& iLabel,
        const std::function<void(const QString&)>& iSet);
    void ShowSettings();
    void ShowTranscoding();
    void EditFormat();
    void Restore();

    std::unique_ptr<TDBServerMainPresenter> fPresenter;
    Ref<IInstanceData> fInstance;
    QSystemTrayIcon* fTray = nullptr;
    // While the transcoding controls are filled, their signals write nothing back.
    bool fFilling = false;
};
