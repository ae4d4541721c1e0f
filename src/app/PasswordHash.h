#pragma once

// Stored passwords and secrets: the salted, slow digest written for every new password,
// the older digest forms that existing stores still hold (read, never written), random
// texts for salts and tokens, and the digest under which a token is kept.
//
// Written form: "pbkdf2-sha256$<iterations>$<salt>$<digest>", PBKDF2-HMAC-SHA256 over the
// UTF-8 bytes of the password with the UTF-8 bytes of the salt, the digest as 64
// upper-case hexadecimal digits. Older forms that Verify accepts, all of them outdated:
//   - 32 hexadecimal digits with a salt: MD5 of salt followed by password, upper case;
//   - 32 hexadecimal digits without a salt: MD5 of the password, lower or upper case;
//   - 40 hexadecimal digits without a salt: SHA-1 of the password, upper case.
// Every comparison takes the same time whatever the digits, and every Verify costs at least
// a current digest: one of lower cost, an older form, a text of no known form or none at
// all (Verify with an empty stored text: an unknown user) is topped up with the rest, so
// that the time of a refusal tells nothing about the user or the stored form.
//
// Threads: any thread; nothing here keeps state but a count of the digest's work.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class TPasswordHash {
public:
    // The cost of new digests; older digests of a lower cost count as outdated.
    static constexpr int kIterations = 600000;
    // Characters of a new salt (about 129 bits).
    static constexpr int kSaltSize = 22;

    enum TCheck {
        // The password is wrong, or the stored text is of no known form.
        pcWrong,
        pcRight,
        // Right, and the stored form should be written again with Hash.
        pcRightOutdated
    };

    // The written form of the password with a new salt (iIterations: for tests of old
    // digests only).
    static QString Hash(const QString& iPassword, int iIterations = kIterations);
    // The salt inside a written form; empty for the older forms.
    static QString SaltOf(const QString& iStored);
    // The password against a stored form; iSalt is the salt kept beside older forms.
    static TCheck Verify(const QString& iPassword, const QString& iSalt, const QString& iStored);
    // Whether an entry matches a stored password that is either the written form above or,
    // from older files, the password itself (compared in constant time, letter case
    // included).
    static bool MatchesStored(const QString& iEntered, const QString& iStored);
    // Asks (iAsk: the entry, none when cancelled; iAgain: the one before was wrong) until an
    // entry matches the stored password (as MatchesStored) or the question is cancelled; an
    // empty stored password passes without asking.
    static bool AskUntilMatches(
        const QString& iStored, const std::function<std::optional<QString>(bool iAgain)>& iAsk);
    // The iterations of the slow digest computed in this process so far (what a check
    // cost, told apart from the machine's speed).
    static std::uint64_t IterationsComputed();

    // iSize characters, each drawn uniformly by OpenSSL's generator from the 58 characters
    // "123456789abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ" (no 0, O, I or l).
    static QString RandomChars(int iSize);
    // SHA-256 of the UTF-8 bytes of the text, as 64 lower-case hexadecimal digits.
    static QString SHA256Hex(const QString& iText);
    // Equal length and content, compared in a time that does not depend on the content.
    static bool ConstantTimeEquals(const QByteArray& iA, const QByteArray& iB);

private:
    // Verify without the top-up; oPaid: the iterations it computed.
    static TCheck Check(
        const QString& iPassword, const QString& iSalt, const QString& iStored, int& oPaid);
};
