/*
 * Gives the window the server slot's settings and log. The settings live in the slot; this class
 * keeps the selected quality and a bounded copy of the log. A setter writes to the slot and then
 * calls Save, which stores the slot's whole configuration in one section. Transcoding values are
 * read, altered and written back as one record for the selected quality. Log messages arrive
 * through a queue that observes the slot, are appended here and then go to the window's callback.
 */
#include "gui/dbserver/DBServerMainPresenter.h"

#include "app/PasswordHash.h"
#include "audio/intf/FileEncoderIntf.h"

#include "core/ConfigurationIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/MessageDispatcherIntf.h"
#include "core/Translate.h"
#include "core/UpdateObjectIntf.h"
#include "core/VCLMessageQueue.h"

namespace {

const QString kCategory = QStringLiteral("dbserver");
const QString kLogMessage = QStringLiteral("DBSERVERSLOT_LOG");

// A port as typed, or none.
std::optional<std::int32_t> PortOf(const QString& iText)
{
    bool ok = false;
    // toInt fails for empty, non-numeric and overflowing text. " 443 " gives 443, while "0",
    // "65536" and "80a" give none.
    const int value = iText.trimmed().toInt(&ok);
    if (!ok || value < 1 || value > 65535)
        return std::nullopt;
    return value;
}

} // namespace

TDBServerMainPresenter::TDBServerMainPresenter(const Ref<IInstanceData>& iInstance,
    const Ref<IDBServerSlot>& iSlot, const QString& iSection, const QString& iDatabaseCaption)
    : fInstance(iInstance)
    , fSlot(iSlot)
    , fSection(iSection)
{
    fCaption = _("QuorvaneDB Server - ") + iDatabaseCaption;
    // A named instance leads the caption; without a name it begins with the server.
    if (fInstance && !fInstance->GetInstanceName().isEmpty())
        fCaption.prepend(fInstance->GetInstanceName() + QStringLiteral(" - "));
    // Observed before the log is copied, so that no line falls between the two.
    if (fInstance && fInstance->GetMessageDispatcher()) {
        fQueue = std::make_unique<TVCLMessageQueue>(
            fInstance, QStringLiteral("TDBServerMainForm"), false);
        fQueue->SetOnMessage([this](const Ref<IBaseMessage>& iMessage) {
            // Other message types are passed over, and the count is checked because GetData(0)
            // needs a first value.
            if (iMessage->GetMessageType() == kLogMessage && iMessage->GetDataCount() > 0)
                AddLogLine(iMessage->GetData(0).toString());
        });
        // A slot that is not observable still shows the log copied below, but no new lines follow.
        if (const Ref<IObservable> observable = Supports<IObservable>(fSlot))
            fQueue->BeginObserve(observable);
    }
    fLog = fSlot->GetLog();
    // The slot's log may be longer than the limit; the oldest lines go first, as in AddLogLine.
    while (fLog.size() > kMaxLogLines)
        fLog.removeFirst();
}

TDBServerMainPresenter::~TDBServerMainPresenter()
{
    // The observation ends while the queue still exists, and the queue goes before the other
    // members, since its handler captures this object.
    if (fQueue)
        if (const Ref<IObservable> observable = Supports<IObservable>(fSlot))
            fQueue->EndObserve(observable);
    fQueue.reset();
}

void TDBServerMainPresenter::Save()
{
    const Ref<IConfiguration> config = fInstance ? fInstance->GetConfig() : nullptr;
    // Without an instance or configuration, changes still reach the slot but are not stored.
    if (config)
        config->WriteSectionValues(kCategory, fSection, fSlot->GetConfig());
}

bool TDBServerMainPresenter::Enabled() const
{
    return fSlot->GetEnabled();
}

void TDBServerMainPresenter::SetEnabled(bool iValue)
{
    // An unchanged value neither reaches the slot nor causes a save.
    if (iValue == Enabled())
        return;
    fSlot->SetEnabled(iValue);
    Save();
}

TDBServerMode TDBServerMainPresenter::Mode() const
{
    return fSlot->GetServerMode();
}

void TDBServerMainPresenter::SetMode(TDBServerMode iValue)
{
    if (iValue == Mode())
        return;
    fSlot->SetServerMode(iValue);
    Save();
}

std::int32_t TDBServerMainPresenter::Port() const
{
    return fSlot->GetPort();
}

std::int32_t TDBServerMainPresenter::SSLPort() const
{
    return fSlot->GetSSLPort();
}

std::int32_t TDBServerMainPresenter::ApplyPortText(const QString& iText)
{
    // Invalid text and the present port both leave the slot alone. The port in force is returned
    // either way: with 8080 set, "abc" gives 8080.
    if (const std::optional<std::int32_t> port = PortOf(iText); port && *port != Port()) {
        fSlot->SetPort(*port);
        Save();
    }
    return Port();
}

std::int32_t TDBServerMainPresenter::ApplySSLPortText(const QString& iText)
{
    if (const std::optional<std::int32_t> port = PortOf(iText); port && *port != SSLPort()) {
        fSlot->SetSSLPort(*port);
        Save();
    }
    return SSLPort();
}

QString TDBServerMainPresenter::CertificateFile() const
{
    return fSlot->GetSSLCertificateFile();
}

void TDBServerMainPresenter::SetCertificateFile(const QString& iValue)
{
    fSlot->SetSSLCertificateFile(iValue);
    Save();
}

QString TDBServerMainPresenter::KeyFile() const
{
    return fSlot->GetSSLKeyFile();
}

void TDBServerMainPresenter::SetKeyFile(const QString& iValue)
{
    fSlot->SetSSLKeyFile(iValue);
    Save();
}

QString TDBServerMainPresenter::RootCertificateFile() const
{
    return fSlot->GetSSLRootCertificateFile();
}

void TDBServerMainPresenter::SetRootCertificateFile(const QString& iValue)
{
    fSlot->SetSSLRootCertificateFile(iValue);
    Save();
}

TDBServerTranscodeSettings TDBServerMainPresenter::Transcode() const
{
    // The transcoding methods below go through this getter and SetTranscode, so they act on the
    // quality selected at the time of the call.
    return fSlot->GetTranscodeSettings(fQuality);
}

void TDBServerMainPresenter::SetTranscode(const TDBServerTranscodeSettings& iValue)
{
    fSlot->SetTranscodeSettings(fQuality, iValue);
    Save();
}

bool TDBServerMainPresenter::TranscodeEnabled() const
{
    return Transcode().Enabled;
}

void TDBServerMainPresenter::SetTranscodeEnabled(bool iValue)
{
    // The record is changed as a local copy and written back whole, which carries the cache folder
    // and encoder settings over.
    TDBServerTranscodeSettings settings = Transcode();
    if (settings.Enabled == iValue)
        return;
    settings.Enabled = iValue;
    SetTranscode(settings);
}

QString TDBServerMainPresenter::CacheFolder() const
{
    return Transcode().CacheFolder;
}

void TDBServerMainPresenter::SetCacheFolder(const QString& iValue)
{
    TDBServerTranscodeSettings settings = Transcode();
    if (settings.CacheFolder == iValue)
        return;
    settings.CacheFolder = iValue;
    SetTranscode(settings);
}

Ref<IFileEncoderSettings> TDBServerMainPresenter::EncoderSettings() const
{
    return Transcode().FileEncoderSettings;
}

QString TDBServerMainPresenter::FormatSummary() const
{
    const Ref<IFileEncoderSettings> settings = EncoderSettings();
    // Without encoder settings the summary is empty, and so is the form's format field.
    return settings ? settings->GetSummary() : QString();
}

void TDBServerMainPresenter::SetEncoderSettings(const Ref<IFileEncoderSettings>& iValue)
{
    TDBServerTranscodeSettings settings = Transcode();
    settings.FileEncoderSettings = iValue;
    SetTranscode(settings);
}

void TDBServerMainPresenter::AddLogLine(const QString& iLine)
{
    // The line is stored and the log trimmed before the callback runs. Once the limit is reached,
    // each new line pushes out the oldest.
    fLog.append(iLine);
    while (fLog.size() > kMaxLogLines)
        fLog.removeFirst();
    if (fOnLogLine)
        fOnLogLine(iLine);
}

bool TDBServerMainPresenter::CanClose(const std::function<bool(const QString&)>& iConfirm,
    const std::function<std::optional<QString>(bool iAgain)>& iAskPassword) const
{
    // The confirmation comes first; a no ends the matter without a password question.
    if (!iConfirm(_("Exit database server?")))
        return false;
    const Ref<IConfiguration> config = fInstance ? fInstance->GetConfig() : nullptr;
    // The stored value is read at each close, so a password changed in the meantime counts.
    const QString stored = config ? config->ReadPassword(QStringLiteral("passwords"),
                               QStringLiteral("Passwords"), QStringLiteral("Shutdown"), {})
                                  : QString();
    // The question itself is handed on, not an answer, so it can be asked again after a wrong
    // entry.
    return TPasswordHash::AskUntilMatches(stored, iAskPassword);
}
