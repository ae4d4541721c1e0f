#pragma once

// The update check: reads the update feed (an RSS "appcast" of the releases) from the
// address the settings name, verifies its detached signature against the configured
// public key and tells the caller whether a newer release is offered. It never
// downloads or runs a release; what to do with the answer is the caller's.
//
// The signature is read from the feed's address with ".sig" appended to its path (the
// query stays): the Base64 text of a signature of the exact feed bytes, made with the
// key's algorithm and SHA-256 (DSA, RSA, ECDSA) or pure Ed25519/Ed448. A feed whose
// signature is missing or does not verify is refused as a whole.
//
// Feed form: an RSS document whose <item> elements are the releases. A release's version
// is the "version" attribute of its <enclosure> (in any namespace) or a <version>
// element; "displayVersion" (attribute or element) is the text shown, <notes> the
// address of the release notes, the enclosure's "url" the download. Items without a
// version are skipped.
//
// A check blocks the calling thread for the transfer (time-outs bound it); run it off
// the main thread. The checker holds no state between checks other than its settings,
// which it keeps through the configuration callbacks.

#include <QList>
#include <QString>

#include <functional>
#include <stdexcept>

// A feed, signature or key that cannot be read, or a transfer that failed. The layer
// knows no project code, so it has a failure of its own; Message() is English.
class EUpdateError : public std::runtime_error {
public:
    explicit EUpdateError(const QString& iMessage)
        : std::runtime_error(iMessage.toStdString())
        , fMessage(iMessage)
    {
    }
    const QString& Message() const noexcept { return fMessage; }

private:
    QString fMessage;
};

// One release offered by the feed.
struct TAppcastItem {
    QString Title;
    QString Version; // the release's version, compared with the program's
    QString DisplayVersion; // the version text shown to users (the version when absent)
    QString ReleaseNotesURL;
    QString DownloadURL; // never fetched by the checker
    QString Description;
};

enum class TUpdateCheckStatus {
    UpToDate,
    UpdateAvailable,
    Error,
};

struct TUpdateCheckResult {
    TUpdateCheckStatus Status = TUpdateCheckStatus::Error;
    QString Message;
    TAppcastItem Item; // the newest newer release, with UpdateAvailable
};

// Where the checker keeps its own settings (e.g. "CheckForUpdates", "LastCheckTime").
struct TUpdaterConfigCallbacks {
    std::function<QString(const QString& iName)> Read;
    std::function<void(const QString& iName, const QString& iValue)> Write;
    std::function<void(const QString& iName)> Delete;
};

class TUpdateChecker {
public:
    void SetAppDetails(
        const QString& iCompanyName, const QString& iAppName, const QString& iAppVersion);
    void SetAppcastURL(const QString& iURL);
    // The version the feed's releases are compared with (e.g. "7.1.0.1234").
    void SetCurrentVersion(const QString& iVersion);
    // The public key, a PEM block.
    void SetPublicKeyPEM(const QByteArray& iPEM);
    void SetConfigCallbacks(TUpdaterConfigCallbacks iCallbacks);

    // Whether checks run by themselves; kept as the setting "CheckForUpdates" ("1"/"0").
    bool AutomaticCheckForUpdates() const;
    void SetAutomaticCheckForUpdates(bool iOn);

    // Reads and verifies the feed and compares its releases with the current version.
    // Failures come back as Error with a message for the user; nothing is raised.
    TUpdateCheckResult CheckForUpdates();

    // The releases of a feed; raises EUpdateError when it is no readable feed.
    static QList<TAppcastItem> ParseAppcast(const QByteArray& iFeed);
    // Whether iSignatureBase64 is a valid signature of iData under the PEM public key;
    // raises EUpdateError when the key or the signature text cannot be read.
    static bool VerifySignature(const QByteArray& iData, const QByteArray& iSignatureBase64,
        const QByteArray& iPublicKeyPEM);
    // -1, 0 or 1 as iA is older than, equal to or newer than iB. Parts are compared
    // numerically ("1.10" is newer than "1.9"); missing parts count as 0.
    static int CompareVersions(const QString& iA, const QString& iB);
    // The signature's address for a feed address.
    static QString SignatureURL(const QString& iFeedURL);

private:
    QString fCompanyName;
    QString fAppName;
    QString fAppVersion;
    QString fAppcastURL;
    QString fCurrentVersion;
    QByteArray fPublicKeyPEM;
    TUpdaterConfigCallbacks fConfig;
};
