#include "app/PasswordHash.h"

#include "core/Exception.h"

#include <QCryptographicHash>
#include <QStringList>

#include <atomic>
#include <cstdint>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace {

const QString kPrefix = QStringLiteral("pbkdf2-sha256");
constexpr int kDigestSize = 32;
// A cost no stored text may ask for: more would let a store stall every sign-in.
constexpr int kMaxIterations = 10000000;

std::atomic<std::uint64_t> sIterationsComputed { 0 };

QByteArray Pbkdf2(const QString& iPassword, const QString& iSalt, int iIterations)
{
    sIterationsComputed += std::uint64_t(iIterations);
    const QByteArray password = iPassword.toUtf8();
    const QByteArray salt = iSalt.toUtf8();
    QByteArray out(kDigestSize, '\0');
    if (PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()),
            reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()), iIterations,
            EVP_sha256(), kDigestSize, reinterpret_cast<unsigned char*>(out.data()))
        != 1)
        throw Exception(QStringLiteral("Cannot compute the password digest"));
    return out.toHex().toUpper();
}

QByteArray Digest(const QString& iText, QCryptographicHash::Algorithm iAlgorithm)
{
    return QCryptographicHash::hash(iText.toUtf8(), iAlgorithm).toHex();
}

bool IsHex(const QString& iText)
{
    for (QChar c : iText)
        if (!c.isDigit() && !(c >= QLatin1Char('a') && c <= QLatin1Char('f'))
            && !(c >= QLatin1Char('A') && c <= QLatin1Char('F')))
            return false;
    return true;
}

TPasswordHash::TCheck Outdated(bool iRight)
{
    return iRight ? TPasswordHash::pcRightOutdated : TPasswordHash::pcWrong;
}

} // namespace

QString TPasswordHash::Hash(const QString& iPassword, int iIterations)
{
    const QString salt = RandomChars(kSaltSize);
    return QStringList { kPrefix, QString::number(iIterations), salt,
        QString::fromLatin1(Pbkdf2(iPassword, salt, iIterations)) }
        .join(QLatin1Char('$'));
}

QString TPasswordHash::SaltOf(const QString& iStored)
{
    const QStringList parts = iStored.split(QLatin1Char('$'));
    return parts.size() == 4 && parts[0] == kPrefix ? parts[2] : QString();
}

TPasswordHash::TCheck TPasswordHash::Verify(
    const QString& iPassword, const QString& iSalt, const QString& iStored)
{
    int paid = 0;
    const TCheck check = Check(iPassword, iSalt, iStored, paid);
    // The rest of the cost of a current digest, on a salt of no user's.
    if (paid < kIterations)
        Pbkdf2(iPassword, QStringLiteral("no stored digest"), kIterations - paid);
    return check;
}

std::uint64_t TPasswordHash::IterationsComputed()
{
    return sIterationsComputed;
}

TPasswordHash::TCheck TPasswordHash::Check(
    const QString& iPassword, const QString& iSalt, const QString& iStored, int& oPaid)
{
    const QStringList parts = iStored.split(QLatin1Char('$'));
    if (parts.size() == 4 && parts[0] == kPrefix) {
        bool ok = false;
        const int iterations = parts[1].toInt(&ok);
        if (!ok || iterations < 1 || iterations > kMaxIterations || parts[3].size() != 64)
            return pcWrong;
        oPaid = iterations;
        const bool right
            = ConstantTimeEquals(Pbkdf2(iPassword, parts[2], iterations), parts[3].toLatin1());
        if (!right)
            return pcWrong;
        return iterations < kIterations ? pcRightOutdated : pcRight;
    }
    if (!IsHex(iStored))
        return pcWrong;
    const QByteArray stored = iStored.toLatin1();
    if (iStored.size() == 32 && !iSalt.isEmpty())
        return Outdated(ConstantTimeEquals(
            Digest(iSalt + iPassword, QCryptographicHash::Md5).toUpper(), stored));
    if (iStored.size() == 32) {
        const QByteArray md5 = Digest(iPassword, QCryptographicHash::Md5);
        // Lower case as the older server kept it, upper case as the user tables do.
        return Outdated(iStored == iStored.toLower() ? ConstantTimeEquals(md5, stored)
                                                     : ConstantTimeEquals(md5.toUpper(), stored));
    }
    if (iStored.size() == 40 && iSalt.isEmpty())
        return Outdated(
            ConstantTimeEquals(Digest(iPassword, QCryptographicHash::Sha1).toUpper(), stored));
    return pcWrong;
}

QString TPasswordHash::RandomChars(int iSize)
{
    static const char kChars[] = "123456789abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ";
    constexpr int kCount = sizeof(kChars) - 1;
    // Bytes at or above the largest multiple of 58 are drawn again, so that every
    // character is equally likely.
    constexpr int kLimit = 256 - 256 % kCount;
    QString result;
    result.reserve(qMax(iSize, 0));
    unsigned char buffer[64];
    while (result.size() < iSize) {
        if (RAND_bytes(buffer, sizeof(buffer)) != 1)
            throw Exception(QStringLiteral("The random generator failed"));
        for (unsigned char b : buffer)
            if (b < kLimit && result.size() < iSize)
                result.append(QLatin1Char(kChars[b % kCount]));
    }
    return result;
}

QString TPasswordHash::SHA256Hex(const QString& iText)
{
    return QString::fromLatin1(Digest(iText, QCryptographicHash::Sha256));
}

bool TPasswordHash::ConstantTimeEquals(const QByteArray& iA, const QByteArray& iB)
{
    return iA.size() == iB.size() && CRYPTO_memcmp(iA.constData(), iB.constData(), iA.size()) == 0;
}

bool TPasswordHash::MatchesStored(const QString& iEntered, const QString& iStored)
{
    return iStored.startsWith(kPrefix + QLatin1Char('$'))
        ? Verify(iEntered, QString(), iStored) != pcWrong
        : ConstantTimeEquals(iEntered.toUtf8(), iStored.toUtf8());
}

bool TPasswordHash::AskUntilMatches(
    const QString& iStored, const std::function<std::optional<QString>(bool iAgain)>& iAsk)
{
    if (iStored.isEmpty())
        return true;
    for (bool again = false;; again = true) {
        const std::optional<QString> entered = iAsk(again);
        if (!entered)
            return false;
        if (MatchesStored(*entered, iStored))
            return true;
    }
}
