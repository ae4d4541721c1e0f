/*
 * Reads one flat JSON object in a single pass over the caller's text and keeps its members for
 * iteration. Read drives the pass: ReadMember takes a name, the colon and a value, and hands over
 * to ReadString or ReadNumber, all of them moving the shared position fPos towards fEnd. Any
 * helper that meets something it does not take returns false, and Read then reports no members at
 * all. The text need only live during Read, since names and values are copied out of it.
 */
#include "db/JSONAggregate.h"

#include <charconv>
#include <utility>

namespace {

int HexDigit(char16_t iChar)
{
    if (iChar >= u'0' && iChar <= u'9')
        return iChar - u'0';
    if (iChar >= u'a' && iChar <= u'f')
        return iChar - u'a' + 10;
    if (iChar >= u'A' && iChar <= u'F')
        return iChar - u'A' + 10;
    return -1;
}

// The character of a one-letter escape; 0 for a letter that is none.
char16_t Unescaped(char16_t iLetter)
{
    constexpr std::pair<char16_t, char16_t> kEscapes[]
        = { { u'"', u'"' }, { u'\\', u'\\' }, { u'/', u'/' }, { u'b', u'\b' }, { u'f', u'\f' },
              { u'n', u'\n' }, { u'r', u'\r' }, { u't', u'\t' } };
    for (const auto& [letter, character] : kEscapes)
        if (letter == iLetter)
            return character;
    // Zero can stand for failure because no one-letter escape yields that character.
    return 0;
}

bool IsDigit(char16_t iChar)
{
    return iChar >= u'0' && iChar <= u'9';
}

} // namespace

// Empty text is refused, while "{}" succeeds with no members.
bool TJSONAggregate::Read(QStringView iText)
{
    fCount = 0;
    fPos = iText.data();
    fEnd = iText.data() + iText.size();
    SkipBlanks();
    if (fPos == fEnd || *fPos != u'{')
        return false;
    ++fPos;
    SkipBlanks();
    bool ok = true;
    if (fPos != fEnd && *fPos == u'}') {
        ++fPos;
    } else {
        for (;;) {
            // The vector only grows; fCount says how much of it is valid. After an object of five
            // members, one of two reuses the first two entries and their texts.
            if (fCount == fMembers.size())
                fMembers.emplace_back();
            // The member is counted only once it has been read in full. After a trailing comma, as
            // in {"a":1,}, the closing brace arrives here and fails for want of a quote.
            if (!ReadMember(fMembers[fCount])) {
                ok = false;
                break;
            }
            ++fCount;
            SkipBlanks();
            if (fPos != fEnd && *fPos == u',') {
                ++fPos;
                SkipBlanks();
                continue;
            }
            ok = fPos != fEnd && *fPos == u'}';
            ++fPos;
            break;
        }
    }
    // Only blanks may follow the closing brace.
    if (ok) {
        SkipBlanks();
        ok = fPos == fEnd;
    }
    if (!ok)
        fCount = 0;
    return ok;
}

bool TJSONAggregate::ReadMember(TMember& oMember)
{
    if (fPos == fEnd || *fPos != u'"')
        return false;
    ++fPos;
    if (!ReadString(oMember.Name))
        return false;
    SkipBlanks();
    if (fPos == fEnd || *fPos != u':')
        return false;
    ++fPos;
    SkipBlanks();
    if (fPos == fEnd)
        return false;
    // The first character decides. Whatever does not open a string goes to ReadNumber, which
    // refuses null, true and nested values at their first character.
    if (*fPos == u'"') {
        ++fPos;
        oMember.IsNumber = false;
        oMember.Number = 0;
        return ReadString(oMember.Text);
    }
    oMember.IsNumber = true;
    // The entry may hold the string of an earlier read.
    oMember.Text.clear();
    return ReadNumber(oMember.Number);
}

bool TJSONAggregate::ReadString(QString& ioText)
{
    // The common case has no escapes: the text is compared where it stands, and a new string is
    // made only if it differs from the one kept.
    const QChar* const begin = fPos;
    while (fPos != fEnd && *fPos != u'"' && *fPos != u'\\') {
        if (fPos->unicode() < 0x20)
            return false;
        ++fPos;
    }
    if (fPos == fEnd)
        return false;
    if (*fPos == u'"') {
        const QStringView text(begin, fPos);
        ++fPos;
        if (ioText != text)
            ioText = text.toString();
        return true;
    }
    // Escapes: the text is made in the buffer.
    fBuffer.clear();
    // What was scanned before the first backslash is taken over, and the loop goes on from that
    // backslash.
    fBuffer.append(begin, fPos - begin);
    while (fPos != fEnd && *fPos != u'"') {
        const char16_t c = fPos->unicode();
        ++fPos;
        if (c < 0x20)
            return false;
        if (c != u'\\') {
            fBuffer.append(QChar(c));
            continue;
        }
        if (fPos == fEnd)
            return false;
        const char16_t e = fPos->unicode();
        ++fPos;
        if (e != u'u') {
            const char16_t unescaped = Unescaped(e);
            if (unescaped == 0)
                return false;
            fBuffer.append(QChar(unescaped));
            continue;
        }
        if (fEnd - fPos < 4)
            return false;
        int code = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = HexDigit(fPos[i].unicode());
            if (digit < 0)
                return false;
            code = code * 16 + digit;
        }
        fPos += 4;
        // A surrogate is left to the full parser, which checks its pairing.
        if (code >= 0xD800 && code <= 0xDFFF)
            return false;
        fBuffer.append(QChar(char16_t(code)));
    }
    if (fPos == fEnd)
        return false;
    ++fPos;
    if (ioText != fBuffer)
        ioText = fBuffer;
    return true;
}

// The grammar is checked by hand while the characters are copied, and from_chars then converts the
// copy. A number of more than 64 characters does not fit and is refused.
bool TJSONAggregate::ReadNumber(double& oValue)
{
    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?, as plain characters for from_chars.
    char text[64];
    std::size_t size = 0;
    const auto take = [&]() -> bool {
        if (size == sizeof text)
            return false;
        text[size++] = char(fPos->unicode());
        ++fPos;
        return true;
    };
    const auto digits = [&]() -> bool {
        if (fPos == fEnd || !IsDigit(fPos->unicode()))
            return false;
        while (fPos != fEnd && IsDigit(fPos->unicode()))
            if (!take())
                return false;
        return true;
    };
    if (fPos != fEnd && *fPos == u'-' && !take())
        return false;
    if (fPos == fEnd || !IsDigit(fPos->unicode()))
        return false;
    // Nothing but a fraction or exponent may follow a leading zero: for 012 the number ends after
    // the 0, and Read then fails on the 1.
    if (*fPos == u'0') {
        if (!take())
            return false;
    } else if (!digits()) {
        return false;
    }
    // Tells -0 from -0.0 and -0e0, which keep their sign.
    bool integer = true;
    if (fPos != fEnd && *fPos == u'.') {
        integer = false;
        if (!take() || !digits())
            return false;
    }
    if (fPos != fEnd && (*fPos == u'e' || *fPos == u'E')) {
        integer = false;
        if (!take())
            return false;
        if (fPos != fEnd && (*fPos == u'+' || *fPos == u'-') && !take())
            return false;
        if (!digits())
            return false;
    }
    // A value outside the range of a double, such as 1e999, comes back as an error and is refused.
    const auto [end, error] = std::from_chars(text, text + size, oValue);
    if (error != std::errc() || end != text + size)
        return false;
    // The integer -0 reads as 0, as the full parser has it.
    if (integer && oValue == 0)
        oValue = 0;
    return true;
}

// These four are the only blanks JSON allows between its tokens.
void TJSONAggregate::SkipBlanks()
{
    while (fPos != fEnd && (*fPos == u' ' || *fPos == u'\n' || *fPos == u'\r' || *fPos == u'\t'))
        ++fPos;
}
