/*
 * Fetches an update feed and its signature over HTTP, verifies the one against the other, and
 * picks the newest release above the current version. CheckForUpdates drives the whole path: two
 * downloads through Fetch, then VerifySignature, then ParseAppcast, and last CompareVersions over
 * the parsed items. The order matters, because the XML is parsed only once the signature of its
 * exact bytes has matched. The helpers below CheckForUpdates report trouble by raising
 * EUpdateError, which it turns into a result message. The version helpers work in layers: a
 * version is split into parts, a part into runs of digits or letters, and the runs are compared.
 */
#include "platform/update/UpdateChecker.h"

#include "platform/i18n/Translate.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QUrl>
#include <QXmlStreamReader>

#include <curl/curl.h>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>
#include <mutex>

namespace {

// Upper limit for one download, 8388608 bytes. It holds for the signature as well as the feed,
// since both come through Fetch; a body of exactly this size still passes.
constexpr qsizetype MaxFeedBytes = 8 * 1024 * 1024;

// What a transfer leaves behind: the body so far, and whether it was cut off for its size. The
// flag is needed because curl reports such a stop only as a general write error.
struct TDownload {
    QByteArray Data;
    bool TooLarge = false;
};

// curl's write callback, called once for each piece of the body. Returning a count other than the
// one offered makes curl abort the transfer, so the 0 for an oversized body ends it at once. The
// size is checked before appending, so Data never grows past the limit.
size_t CollectBody(char* iData, size_t iSize, size_t iCount, void* iUser)
{
    auto* download = static_cast<TDownload*>(iUser);
    const size_t bytes = iSize * iCount;
    if (download->Data.size() + static_cast<qsizetype>(bytes) > MaxFeedBytes) {
        download->TooLarge = true;
        return 0;
    }
    download->Data.append(iData, static_cast<qsizetype>(bytes));
    return bytes;
}

// Fetches iURL over HTTP or HTTPS; raises EUpdateError with curl's or the server's reason.
QByteArray Fetch(const QString& iURL, const QString& iUserAgent)
{
    // curl's global set-up must run once before any handle is made, and checks may run on several
    // threads; call_once makes later callers wait until the first has finished it.
    static std::once_flag initialised;
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl)
        throw EUpdateError(QStringLiteral("the transfer could not be set up"));
    TDownload download;
    // curl writes its detailed reason here during the transfer, so the buffer has to live as long
    // as the handle uses it. It starts empty, which is how a failure without details is recognised
    // below.
    char error[CURL_ERROR_SIZE] = {};
    const QByteArray url = iURL.toUtf8();
    const QByteArray agent = iUserAgent.toUtf8();
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.constData());
    // The protocol limit is set twice because redirects are followed: the second option keeps a
    // redirect from leading to another scheme such as file.
    curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl.get(), CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT, 15L);
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, 60L);
    // Keeps curl from using signals for its time-outs, which would be unsafe in a program with
    // several threads.
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    // Makes an HTTP status of 400 or above a failed transfer; otherwise the server's error page
    // would come back as if it were the feed.
    curl_easy_setopt(curl.get(), CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_USERAGENT, agent.constData());
    curl_easy_setopt(curl.get(), CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, CollectBody);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &download);
    const CURLcode rc = curl_easy_perform(curl.get());
    // Tested before the result code, since the callback's abort also makes rc a failure, whose
    // text would hide the real reason.
    if (download.TooLarge)
        throw EUpdateError(QStringLiteral("the answer is larger than %1 bytes").arg(MaxFeedBytes));
    if (rc != CURLE_OK)
        throw EUpdateError(QString::fromUtf8(error[0] ? error : curl_easy_strerror(rc)));
    return download.Data;
}

// The name without its namespace prefix: "x:version" gives "version", and a name without a colon
// comes back whole. Feeds can thus use any prefix for the version fields.
QString LocalName(QStringView iName)
{
    const qsizetype colon = iName.lastIndexOf(u':');
    return (colon < 0 ? iName : iName.mid(colon + 1)).toString();
}

// Splits "7.1.0-beta2" into its parts ("7", "1", "0", "beta2").
QStringList VersionParts(const QString& iVersion)
{
    // A run of separators counts as one and empty parts are dropped, so "7..1" gives "7", "1", and
    // an empty version gives an empty list.
    static const QRegularExpression separators(QStringLiteral("[^0-9A-Za-z]+"));
    return iVersion.split(separators, Qt::SkipEmptyParts);
}

// Runs of digits and runs of letters: "beta10" gives "beta", "10".
QStringList Tokens(const QString& iPart)
{
    QStringList tokens;
    for (qsizetype i = 0; i < iPart.size();) {
        const bool digits = iPart[i].isDigit();
        qsizetype j = i;
        // The character at i always matches its own kind, so j moves on by at least one. The loop
        // therefore ends, and no token is empty, which ComparePart relies on when it calls
        // front().
        while (j < iPart.size() && iPart[j].isDigit() == digits)
            ++j;
        tokens.append(iPart.mid(i, j - i));
        i = j;
    }
    return tokens;
}

// Compares two runs of digits without converting them, so a number of any length cannot overflow.
// Once leading zeros are gone, the longer run is the larger, and runs of equal length order as
// text: "007" against "10" becomes "7" against "10", which is shorter and gives -1. The last digit
// is kept, so "000" becomes "0".
int CompareNumbers(QString iA, QString iB)
{
    while (iA.size() > 1 && iA.front() == u'0')
        iA.remove(0, 1);
    while (iB.size() > 1 && iB.front() == u'0')
        iB.remove(0, 1);
    if (iA.size() != iB.size())
        return iA.size() < iB.size() ? -1 : 1;
    const int c = iA.compare(iB);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// A number is newer than letters at the same place: "1" > "1beta", "7.1.1" > "7.1-rc1".
int ComparePart(const QString& iA, const QString& iB)
{
    const QStringList a = Tokens(iA);
    const QStringList b = Tokens(iB);
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        // One part has run out while all runs so far were equal. A further run of digits makes the
        // longer part newer, a run of letters makes it older: "beta" < "beta2", but "1beta" < "1".
        if (i >= a.size())
            return b[i].front().isDigit() ? -1 : 1;
        if (i >= b.size())
            return a[i].front().isDigit() ? 1 : -1;
        const bool digitsA = a[i].front().isDigit();
        const bool digitsB = b[i].front().isDigit();
        if (digitsA != digitsB)
            return digitsA ? 1 : -1;
        // Letters compare without regard to case, so "RC1" and "rc1" are equal.
        const int c = digitsA ? CompareNumbers(a[i], b[i])
                              : QString::compare(a[i], b[i], Qt::CaseInsensitive);
        if (c != 0)
            return c < 0 ? -1 : 1;
    }
    return 0;
}

} // namespace

void TUpdateChecker::SetAppDetails(
    const QString& iCompanyName, const QString& iAppName, const QString& iAppVersion)
{
    fCompanyName = iCompanyName;
    fAppName = iAppName;
    fAppVersion = iAppVersion;
}

void TUpdateChecker::SetAppcastURL(const QString& iURL)
{
    fAppcastURL = iURL;
}

// This version decides what counts as newer; the one given to SetAppDetails is only shown in
// messages and sent in the user agent. When left empty it compares as 0.
void TUpdateChecker::SetCurrentVersion(const QString& iVersion)
{
    fCurrentVersion = iVersion;
}

void TUpdateChecker::SetPublicKeyPEM(const QByteArray& iPEM)
{
    fPublicKeyPEM = iPEM;
}

void TUpdateChecker::SetConfigCallbacks(TUpdaterConfigCallbacks iCallbacks)
{
    fConfig = std::move(iCallbacks);
}

// Checks are on unless the stored value is exactly "0": a missing Read callback, an empty value or
// any other text counts as on. CheckForUpdates does not ask this itself, so the caller has to.
bool TUpdateChecker::AutomaticCheckForUpdates() const
{
    if (!fConfig.Read)
        return true;
    return fConfig.Read(QStringLiteral("CheckForUpdates")) != u"0";
}

void TUpdateChecker::SetAutomaticCheckForUpdates(bool iOn)
{
    if (fConfig.Write)
        fConfig.Write(
            QStringLiteral("CheckForUpdates"), iOn ? QStringLiteral("1") : QStringLiteral("0"));
}

// The result starts out with the status Error, so each early return only fills in the message. The
// status changes only at the end, once the feed has been fetched, verified and parsed.
TUpdateCheckResult TUpdateChecker::CheckForUpdates()
{
    TUpdateCheckResult result;
    if (fAppcastURL.isEmpty()) {
        result.Message = _("No update feed address is configured.");
        return result;
    }
    if (fPublicKeyPEM.trimmed().isEmpty()) {
        result.Message = _("No public key is configured for checking updates.");
        return result;
    }
    const QString agent = (fAppName.isEmpty() ? QStringLiteral("Quorvane") : fAppName) + u'/'
        + (fAppVersion.isEmpty() ? fCurrentVersion : fAppVersion);

    QByteArray feed;
    try {
        feed = Fetch(fAppcastURL, agent);
    } catch (const EUpdateError& e) {
        result.Message
            = _("The update feed could not be read from %1: %2").arg(fAppcastURL, e.Message());
        return result;
    }
    const QString signatureURL = SignatureURL(fAppcastURL);
    QByteArray signature;
    try {
        signature = Fetch(signatureURL, agent);
    } catch (const EUpdateError& e) {
        result.Message = _("The signature of the update feed could not be read from %1: %2")
                             .arg(signatureURL, e.Message());
        return result;
    }
    // Two different failures: false means the signature does not match the feed, while an
    // exception means the key or signature could not be used at all. Either way the feed is
    // dropped unparsed.
    try {
        if (!VerifySignature(feed, signature, fPublicKeyPEM)) {
            result.Message
                = _("The signature of the update feed is not valid; the feed was ignored.");
            return result;
        }
    } catch (const EUpdateError& e) {
        result.Message
            = _("The signature of the update feed could not be checked: %1").arg(e.Message());
        return result;
    }

    QList<TAppcastItem> items;
    try {
        items = ParseAppcast(feed);
    } catch (const EUpdateError& e) {
        result.Message = _("The update feed is not valid: %1").arg(e.Message());
        return result;
    }
    // Reached only after a verified, readable feed, so a failed check leaves the previous time in
    // place. The value is in seconds since 1970, stored as decimal text.
    if (fConfig.Write)
        fConfig.Write(
            QStringLiteral("LastCheckTime"), QString::number(QDateTime::currentSecsSinceEpoch()));

    // Both comparisons are strict: a release equal to the current version is not offered, and of
    // two equal releases the first in the feed wins. With 7.1 installed and 7.2, 7.10 and 7.0 on
    // offer, newest moves to 7.2, then to 7.10, and stays there. It points into items, so that
    // list must not change before the copy into the result.
    const TAppcastItem* newest = nullptr;
    for (const TAppcastItem& item : items)
        if (CompareVersions(item.Version, fCurrentVersion) > 0
            && (!newest || CompareVersions(item.Version, newest->Version) > 0))
            newest = &item;
    const QString name = fAppName.isEmpty() ? QStringLiteral("Quorvane") : fAppName;
    if (!newest) {
        result.Status = TUpdateCheckStatus::UpToDate;
        result.Message = _("%1 %2 is the newest version available.")
                             .arg(name, fAppVersion.isEmpty() ? fCurrentVersion : fAppVersion);
        return result;
    }
    result.Status = TUpdateCheckStatus::UpdateAvailable;
    result.Item = *newest;
    result.Message = _("%1 %2 is available (you have %3).")
                         .arg(name, newest->DisplayVersion,
                             fAppVersion.isEmpty() ? fCurrentVersion : fAppVersion);
    return result;
}

// Reads the feed in one forward pass. depthInItem is 0 outside an item, 1 directly inside it and
// higher within its children; it must match the reader's position, or an item would end too early
// or too late. Where an attribute and an element give the same field, the one later in the
// document wins.
QList<TAppcastItem> TUpdateChecker::ParseAppcast(const QByteArray& iFeed)
{
    QXmlStreamReader xml(iFeed);
    QList<TAppcastItem> items;
    bool sawRoot = false;
    int depthInItem = 0;
    TAppcastItem item;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const QString name = LocalName(xml.qualifiedName());
            if (!sawRoot) {
                sawRoot = true;
                if (name != u"rss" && name != u"feed")
                    throw EUpdateError(QStringLiteral("the document is no RSS feed"));
                continue;
            }
            if (depthInItem == 0) {
                if (name == u"item") {
                    depthInItem = 1;
                    item = {};
                }
                continue;
            }
            ++depthInItem;
            if (name == u"enclosure") {
                for (const QXmlStreamAttribute& attr : xml.attributes()) {
                    const QString attrName = LocalName(attr.qualifiedName());
                    if (attrName == u"url")
                        item.DownloadURL = attr.value().toString();
                    else if (attrName == u"version")
                        item.Version = attr.value().toString();
                    else if (attrName == u"displayVersion")
                        item.DisplayVersion = attr.value().toString();
                }
            } else if (name == u"title" || name == u"description" || name == u"version"
                || name == u"displayVersion" || name == u"notes") {
                const QString text
                    = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
                --depthInItem; // readElementText consumed the end element
                if (name == u"title")
                    item.Title = text;
                else if (name == u"description")
                    item.Description = text;
                else if (name == u"version")
                    item.Version = text;
                else if (name == u"displayVersion")
                    item.DisplayVersion = text;
                else
                    item.ReleaseNotesURL = text;
            }
        } else if (token == QXmlStreamReader::EndElement && depthInItem > 0) {
            // Back at depth 0 the item is complete. The display text is filled in only here,
            // because the version may come after any other element of the item.
            if (--depthInItem == 0 && !item.Version.isEmpty()) {
                if (item.DisplayVersion.isEmpty())
                    item.DisplayVersion = item.Version;
                items.append(item);
            }
        }
    }
    // The loop also ends at malformed XML, so items read before the fault are discarded rather
    // than returned as a shorter list.
    if (xml.hasError())
        throw EUpdateError(xml.errorString());
    if (!sawRoot)
        throw EUpdateError(QStringLiteral("the document is empty"));
    return items;
}

bool TUpdateChecker::VerifySignature(
    const QByteArray& iData, const QByteArray& iSignatureBase64, const QByteArray& iPublicKeyPEM)
{
    // The BIO reads the key bytes in place, without a copy, so iPublicKeyPEM has to stay alive
    // while it is in use.
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(
        BIO_new_mem_buf(iPublicKeyPEM.constData(), static_cast<int>(iPublicKeyPEM.size())),
        BIO_free);
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        bio ? PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr) : nullptr, EVP_PKEY_free);
    if (!key)
        throw EUpdateError(QStringLiteral("the public key is no PEM public key"));

    // The strict decoding below fails on any character outside the Base64 alphabet, so the line
    // breaks and blanks of a wrapped signature file are removed first.
    QByteArray text = iSignatureBase64;
    text.replace(' ', "").replace('\r', "").replace('\n', "").replace('\t', "");
    const auto decoded
        = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty())
        throw EUpdateError(QStringLiteral("the signature is no Base64 text"));
    const QByteArray& signature = decoded.decoded;

    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!ctx)
        throw EUpdateError(QStringLiteral("out of memory"));
    const int type = EVP_PKEY_get_base_id(key.get());
    // Ed25519 and Ed448 sign the message itself; the others a SHA-256 digest of it.
    const EVP_MD* digest
        = (type == EVP_PKEY_ED25519 || type == EVP_PKEY_ED448) ? nullptr : EVP_sha256();
    if (EVP_DigestVerifyInit(ctx.get(), nullptr, digest, nullptr, key.get()) != 1)
        throw EUpdateError(QStringLiteral("the public key's algorithm cannot verify signatures"));
    // The result is 1 for a match, 0 for a mismatch and possibly negative for other failures, such
    // as a malformed signature. Only 1 counts as valid.
    const int rc
        = EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.constData()),
            static_cast<size_t>(signature.size()),
            reinterpret_cast<const unsigned char*>(iData.constData()),
            static_cast<size_t>(iData.size()));
    // A failed verification leaves entries in OpenSSL's error queue for this thread; they are
    // cleared so that later OpenSSL calls on it do not pick them up.
    ERR_clear_error();
    return rc == 1;
}

int TUpdateChecker::CompareVersions(const QString& iA, const QString& iB)
{
    const QStringList a = VersionParts(iA);
    const QStringList b = VersionParts(iB);
    const qsizetype n = std::max(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        // The shorter version is filled up with "0", so "7.1" equals "7.1.0". For "7.1-rc1"
        // against "7.1" the third step compares "rc1" with "0"; letters are older than a number,
        // so the release candidate gives -1.
        const int c = ComparePart(a.value(i, QStringLiteral("0")), b.value(i, QStringLiteral("0")));
        if (c != 0)
            return c;
    }
    return 0;
}

// The suffix goes on the path, not on the end of the whole address: "/a.xml?b=1" becomes
// "/a.xml.sig?b=1".
QString TUpdateChecker::SignatureURL(const QString& iFeedURL)
{
    QUrl url(iFeedURL);
    url.setPath(url.path() + QStringLiteral(".sig"));
    return url.toString();
}
