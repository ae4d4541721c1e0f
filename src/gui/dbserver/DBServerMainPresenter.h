#pragma once

// TDBServerMainPresenter: what the database server's window shows and does, without
// widgets. It holds the running slot: every edit goes to the slot at once (which restarts
// an enabled server) and the slot's settings are written back to their section of the
// configuration category "dbserver". The slot's log lines arrive through a main-thread
// queue; the last 1,000 are kept for the view, which is told of each new one.
//
// Closing asks "Exit database server?" and then the shutdown password (category
// "passwords", section "Passwords", key "Shutdown"; nothing asked when it is empty).
//
// Main thread only.

#include "db/intf/DBTypes.h"
#include "db/server/intf/DBServerSlotIntf.h"

#include "core/Interface.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class IFileEncoderSettings;
class IInstanceData;
class TVCLMessageQueue;

class TDBServerMainPresenter {
public:
    static constexpr int kMaxLogLines = 1000;

    // iSection: the slot's section ("Database <unique ID>"); iDatabaseCaption: the caption
    // of the database it serves.
    TDBServerMainPresenter(const Ref<IInstanceData>& iInstance, const Ref<IDBServerSlot>& iSlot,
        const QString& iSection, const QString& iDatabaseCaption);
    ~TDBServerMainPresenter();
    TDBServerMainPresenter(const TDBServerMainPresenter&) = delete;
    TDBServerMainPresenter& operator=(const TDBServerMainPresenter&) = delete;

    // "[<instance name> - ]QuorvaneDB Server - <database caption>".
    QString Caption() const { return fCaption; }

    bool Enabled() const;
    void SetEnabled(bool iValue);
    // Whether the server and certificate settings may be edited: not while it serves.
    bool SettingsEditable() const { return !Enabled(); }
    TDBServerMode Mode() const;
    void SetMode(TDBServerMode iValue);
    std::int32_t Port() const;
    std::int32_t SSLPort() const;
    // A port as typed: a number from 1 to 65535 is taken; anything else keeps the port.
    // The port the field is to show.
    std::int32_t ApplyPortText(const QString& iText);
    std::int32_t ApplySSLPortText(const QString& iText);
    QString CertificateFile() const;
    void SetCertificateFile(const QString& iValue);
    QString KeyFile() const;
    void SetKeyFile(const QString& iValue);
    QString RootCertificateFile() const;
    void SetRootCertificateFile(const QString& iValue);

    // Transcoding of the quality shown.
    TAudioQuality Quality() const { return fQuality; }
    void SelectQuality(TAudioQuality iQuality) { fQuality = iQuality; }
    bool TranscodeEnabled() const;
    void SetTranscodeEnabled(bool iValue);
    QString CacheFolder() const;
    void SetCacheFolder(const QString& iValue);
    // The target format's settings (a copy), null when none is set; its summary for the
    // field ("" when none).
    Ref<IFileEncoderSettings> EncoderSettings() const;
    QString FormatSummary() const;
    void SetEncoderSettings(const Ref<IFileEncoderSettings>& iValue);

    // The last lines of the slot's log, oldest first.
    const QStringList& LogLines() const { return fLog; }
    // Called with each new line once it is in LogLines (the oldest may have gone).
    void SetOnLogLine(std::function<void(const QString&)> iHandler)
    {
        fOnLogLine = std::move(iHandler);
    }
    // A line as the slot's log message brings it.
    void AddLogLine(const QString& iLine);

    // Whether the window may close: iConfirm answers the question, iAskPassword the
    // password prompt (none when cancelled; iAgain after a wrong entry).
    bool CanClose(const std::function<bool(const QString&)>& iConfirm,
        const std::function<std::optional<QString>(bool iAgain)>& iAskPassword) const;

    // Writes the slot's settings to their section.
    void Save();

private:
    TDBServerTranscodeSettings Transcode() const;
    void SetTranscode(const TDBServerTranscodeSettings& iValue);

    Ref<IInstanceData> fInstance;
    Ref<IDBServerSlot> fSlot;
    QString fSection;
    QString fCaption;
    TAudioQuality fQuality = aqDefault;
    QStringList fLog;
    std::function<void(const QString&)> fOnLogLine;
    std::unique_ptr<TVCLMessageQueue> fQueue;
};
