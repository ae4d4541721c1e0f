// Reading JSON text into the value tree. A direct reader takes the usual text in one
// pass; anything it does not take as it is (an error, an escape it leaves alone, a number
// it cannot convert exactly) is read again from the start by the nlohmann-json SAX parser,
// which checks the syntax (RFC 8259, one value, nothing but white space after it) and
// gives the errors. Both hand their events to the same handler, which builds the values.

#include "core/PersistentStorage.h"

#include "core/Exception.h"
#include "core/Utf8TextCache.h"

#include <QFile>
#include <QIODevice>

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// The most containers that may be open at once: the 512th is accepted, the 513th refused. It also
// bounds the recursion of the direct reader, where each nested container takes further stack
// frames.
constexpr int kMaxDepth = 512;
constexpr std::size_t kObjectMembers = 8;

// Builds the tree from parser events. The lower-case methods have the names and signatures
// nlohmann's SAX interface demands; returning false from one stops the parse. A container is
// attached to its parent when it opens, not when it closes, so a failed parse leaves a partial
// tree in fResult, and callers must check the parser's answer before using it.
class TTreeBuilder {
public:
    using json = nlohmann::json;
    using number_integer_t = json::number_integer_t;
    using number_unsigned_t = json::number_unsigned_t;
    using number_float_t = json::number_float_t;
    using string_t = json::string_t;
    using binary_t = json::binary_t;

    Ref<IPersistentStorage> fResult;

    bool null()
    {
        // Each scalar has two ways in: as a member it goes to the object directly under the
        // waiting key, while an array element or the root needs a node of its own.
        if (TPersistentObject* object = Member()) {
            object->PutNull(std::move(fStack.back().fKey));
            return true;
        }
        return Put(Ref<IPersistentStorage>(new TPersistentNull()));
    }
    bool boolean(bool iValue)
    {
        if (TPersistentObject* object = Member()) {
            object->PutBoolean(std::move(fStack.back().fKey), iValue);
            return true;
        }
        return Put(Ref<IPersistentStorage>(new TPersistentBoolean(iValue)));
    }
    // Every number is kept as a double, so integers beyond 2^53 may round: 9007199254740993
    // becomes 9007199254740992.
    bool number_integer(number_integer_t iValue) { return Number(static_cast<double>(iValue)); }
    bool number_unsigned(number_unsigned_t iValue) { return Number(static_cast<double>(iValue)); }
    bool number_float(number_float_t iValue, const string_t&) { return Number(iValue); }
    bool string(string_t& iValue) { return StringUtf8(iValue.data(), iValue.size()); }
    bool StringUtf8(const char* iText, std::size_t iSize)
    {
        QString text = QString::fromUtf8(iText, static_cast<qsizetype>(iSize));
        if (TPersistentObject* object = Member()) {
            object->PutString(std::move(fStack.back().fKey), std::move(text));
            return true;
        }
        return Put(Ref<IPersistentStorage>(new TPersistentString(std::move(text))));
    }
    // JSON text has no binary values; the interface requires the method all the same.
    bool binary(binary_t&) { return false; }
    bool start_object(std::size_t)
    {
        if (fStack.size() >= kMaxDepth)
            return false;
        auto* object = new TPersistentObject();
        // Room for the members of a usual record, so that it grows once at most.
        object->Reserve(kObjectMembers);
        // Holds the new object until Put has stored a second reference in the parent or in
        // fResult. From then on the tree keeps it alive, and the stack can do with the plain
        // pointer.
        Ref<IPersistentStorage> ref(object);
        if (!Put(ref))
            return false;
        fStack.push_back({ object, nullptr, {} });
        return true;
    }
    bool key(string_t& iValue) { return KeyUtf8(iValue.data(), iValue.size()); }
    // The key waits in the open object's level until its value arrives and is moved out with it.
    // Calling this with no object open is not allowed, as the stack's top is used unchecked.
    bool KeyUtf8(const char* iText, std::size_t iSize)
    {
        fStack.back().fKey = fKeys->Text(iText, iSize);
        return true;
    }
    // Only closes the level; the object is already in the tree.
    bool end_object()
    {
        fStack.pop_back();
        return true;
    }
    bool start_array(std::size_t)
    {
        if (fStack.size() >= kMaxDepth)
            return false;
        auto* array = new TPersistentArray();
        Ref<IPersistentStorage> ref(array);
        if (!Put(ref))
            return false;
        fStack.push_back({ nullptr, array, {} });
        return true;
    }
    bool end_array()
    {
        fStack.pop_back();
        return true;
    }
    // Stops the parser without an exception. The position and the message are dropped, so
    // ParseUtf8 learns only that the text was refused.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&)
    {
        return false;
    }
    bool Number(double iValue)
    {
        if (TPersistentObject* object = Member()) {
            object->PutNumber(std::move(fStack.back().fKey), iValue);
            return true;
        }
        return Put(Ref<IPersistentStorage>(new TPersistentNumber(iValue)));
    }

private:
    // One open container. Exactly one of the two pointers is set, and neither owns anything: the
    // tree under fResult does. The key is used for objects only.
    struct TLevel {
        TPersistentObject* fObject;
        TPersistentArray* fArray;
        QString fKey;
    };

    // The object whose member comes next, if a scalar is read into one: kept in place.
    TPersistentObject* Member() const
    {
        return fStack.empty() || fStack.back().fArray ? nullptr : fStack.back().fObject;
    }

    // Stores a finished value or a newly opened container: as the root when nothing is open, at
    // the end of an open array, or under the waiting key of an open object.
    bool Put(Ref<IPersistentStorage> iValue)
    {
        if (fStack.empty()) {
            fResult = std::move(iValue);
            return true;
        }
        TLevel& top = fStack.back();
        if (top.fArray)
            top.fArray->AddMoved(std::move(iValue));
        else
            top.fObject->Put(std::move(top.fKey), std::move(iValue));
        return true;
    }

    std::vector<TLevel> fStack;
    // The keys of the objects of a document repeat: each is converted once.
    std::unique_ptr<TUtf8TextCache> fKeys = std::make_unique<TUtf8TextCache>();
};

// The direct reader: false where it stops, and the text is then read by the full parser.
// What it takes it gives as that parser would: strings as UTF-8 checked the same way
// (well-formed sequences only, no control characters), integers of up to 18 digits
// exactly (-0 is 0), other numbers correctly rounded (as strtod does).
class TDirectReader {
public:
    // Keeps pointers into the text and a reference to the builder, so both must outlive the
    // reader.
    TDirectReader(const char* iBegin, const char* iEnd, TTreeBuilder& ioBuilder)
        : fPos(iBegin)
        , fEnd(iEnd)
        , fBuilder(ioBuilder)
    {
    }

    bool Read()
    {
        SkipBlanks();
        if (!Value())
            return false;
        SkipBlanks();
        // Anything left after the value makes the read fail, as in "1 2".
        return fPos == fEnd;
    }

private:
    void SkipBlanks()
    {
        while (fPos != fEnd && (*fPos == ' ' || *fPos == '\n' || *fPos == '\r' || *fPos == '\t'))
            ++fPos;
    }
    // Steps over the character if it is next; otherwise the position stays, so callers can try
    // another one.
    bool Take(char iChar)
    {
        if (fPos == fEnd || *fPos != iChar)
            return false;
        ++fPos;
        return true;
    }
    // Compares the length first, so that a text ending in "tru" is not read past its end. What
    // follows the word is left to the caller: in "truex" the x fails at the next expected
    // character.
    bool Word(std::string_view iWord)
    {
        if (static_cast<std::size_t>(fEnd - fPos) < iWord.size()
            || std::string_view(fPos, iWord.size()) != iWord)
            return false;
        fPos += iWord.size();
        return true;
    }

    // Chooses the reader by the first character and calls itself through Object and Array.
    // Whatever starts no other value goes to Number, which refuses it unless it is a minus sign or
    // a digit.
    bool Value()
    {
        if (fPos == fEnd)
            return false;
        switch (*fPos) {
        case '{':
            return Object();
        case '[':
            return Array();
        case '"': {
            std::string_view text;
            return String(text) && fBuilder.StringUtf8(text.data(), text.size());
        }
        case 't':
            return Word("true") && fBuilder.boolean(true);
        case 'f':
            return Word("false") && fBuilder.boolean(false);
        case 'n':
            return Word("null") && fBuilder.null();
        default:
            return Number();
        }
    }

    bool Object()
    {
        ++fPos;
        // nlohmann passes the largest size_t for a container of unknown size; the builder ignores
        // the argument.
        if (!fBuilder.start_object(std::size_t(-1)))
            return false;
        SkipBlanks();
        if (Take('}'))
            return fBuilder.end_object();
        // Each round must begin with a quoted key, so a comma before the closing brace, as in
        // {"a":1,}, is refused.
        for (;;) {
            std::string_view key;
            if (fPos == fEnd || *fPos != '"' || !String(key)
                || !fBuilder.KeyUtf8(key.data(), key.size()))
                return false;
            SkipBlanks();
            if (!Take(':'))
                return false;
            SkipBlanks();
            if (!Value())
                return false;
            SkipBlanks();
            if (Take('}'))
                return fBuilder.end_object();
            if (!Take(','))
                return false;
            SkipBlanks();
        }
    }

    bool Array()
    {
        ++fPos;
        if (!fBuilder.start_array(std::size_t(-1)))
            return false;
        SkipBlanks();
        if (Take(']'))
            return fBuilder.end_array();
        // After a comma a value must follow: in [1,] the bracket reaches Number, which refuses it.
        for (;;) {
            if (!Value())
                return false;
            SkipBlanks();
            if (Take(']'))
                return fBuilder.end_array();
            if (!Take(','))
                return false;
            SkipBlanks();
        }
    }

    // A string at the quote; oText is the input itself where it holds no escape, else
    // the decoded bytes.
    bool String(std::string_view& oText)
    {
        // The first loop takes plain ASCII without copying. It stops before the first escape,
        // control character or multi-byte sequence, and the second loop goes on from there.
        const char* start = ++fPos;
        while (fPos != fEnd) {
            const auto c = static_cast<unsigned char>(*fPos);
            if (c == '"') {
                oText = std::string_view(start, static_cast<std::size_t>(fPos - start));
                ++fPos;
                return true;
            }
            if (c == '\\' || c < 0x20 || c >= 0x80)
                break;
            ++fPos;
        }
        // Copies what was passed so far and appends the rest decoded: for ab\n between the quotes,
        // "ab" is copied and Escape adds one line feed, three bytes in all. The buffer is reused,
        // so the view given out holds only until the next string is read; callers hand it to the
        // builder at once.
        fText.assign(start, fPos);
        while (fPos != fEnd) {
            const auto c = static_cast<unsigned char>(*fPos);
            if (c == '"') {
                ++fPos;
                oText = fText;
                return true;
            }
            if (c < 0x20)
                return false;
            if (c == '\\') {
                if (!Escape())
                    return false;
            } else if (c >= 0x80) {
                if (!Utf8Sequence())
                    return false;
            } else {
                fText.push_back(static_cast<char>(c));
                ++fPos;
            }
        }
        return false;
    }

    // Decodes the escape at the backslash into fText. The position may already have moved when it
    // fails, which does no harm because the whole text is then read again.
    bool Escape()
    {
        ++fPos;
        if (fPos == fEnd)
            return false;
        const char c = *fPos++;
        switch (c) {
        case '"':
        case '\\':
        case '/':
            fText.push_back(c);
            return true;
        case 'b':
            fText.push_back('\b');
            return true;
        case 'f':
            fText.push_back('\f');
            return true;
        case 'n':
            fText.push_back('\n');
            return true;
        case 'r':
            fText.push_back('\r');
            return true;
        case 't':
            fText.push_back('\t');
            return true;
        default:
            return false; // \u and anything else: the full parser decides
        }
    }

    // One multi-byte UTF-8 sequence, well formed (no overlong form, no surrogate, at most
    // U+10FFFF).
    bool Utf8Sequence()
    {
        const auto lead = static_cast<unsigned char>(*fPos);
        int count = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        // The lead byte sets how many bytes follow and narrows the range of the first of them.
        // 0xC0 and 0xC1 could only start overlong forms; after 0xE0 or 0xF0 a low second byte
        // would be overlong, after 0xED a high one would be a surrogate, after 0xF4 a value above
        // U+10FFFF. The bytes E2 82 AC pass with a count of 2.
        if (lead >= 0xC2 && lead <= 0xDF) {
            count = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            count = 2;
            if (lead == 0xE0)
                low = 0xA0;
            else if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            count = 3;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;
        } else {
            return false;
        }
        // Lead and following bytes must all be there: with a count of 2, two remaining bytes are
        // too few.
        if (fEnd - fPos <= count)
            return false;
        for (int i = 1; i <= count; ++i) {
            const auto c = static_cast<unsigned char>(fPos[i]);
            if (c < (i == 1 ? low : 0x80) || c > (i == 1 ? high : 0xBF))
                return false;
        }
        fText.append(fPos, static_cast<std::size_t>(count + 1));
        fPos += count + 1;
        return true;
    }

    static bool IsDigit(char iChar) { return iChar >= '0' && iChar <= '9'; }
    void SkipDigits()
    {
        while (fPos != fEnd && IsDigit(*fPos))
            ++fPos;
    }

    bool Number()
    {
        const char* start = fPos;
        const bool negative = Take('-');
        if (fPos == fEnd || !IsDigit(*fPos))
            return false;
        // A leading zero stands alone: of 012 only the 0 is taken, and the caller then fails at
        // the 1.
        if (!Take('0'))
            SkipDigits();
        const char* digitsEnd = fPos;
        bool integral = true;
        if (Take('.')) {
            integral = false;
            if (fPos == fEnd || !IsDigit(*fPos))
                return false;
            SkipDigits();
        }
        if (fPos != fEnd && (*fPos == 'e' || *fPos == 'E')) {
            integral = false;
            ++fPos;
            if (fPos != fEnd && (*fPos == '+' || *fPos == '-'))
                ++fPos;
            if (fPos == fEnd || !IsDigit(*fPos))
                return false;
            SkipDigits();
        }
        const char* digits = start + (negative ? 1 : 0);
        // Eighteen digits reach at most 999999999999999999, which fits into 64 signed bits;
        // nineteen might not. Longer integers take the floating-point way below.
        if (integral && digitsEnd - digits <= 18) {
            std::int64_t value = 0;
            for (const char* d = digits; d != digitsEnd; ++d)
                value = value * 10 + (*d - '0');
            return fBuilder.Number(static_cast<double>(negative ? -value : value));
        }
        double value = 0;
        // from_chars doesn't depend on the locale, so the decimal point is a dot everywhere. A
        // value out of range, such as 1e999, reports an error and goes to the full parser.
        const std::from_chars_result result = std::from_chars(start, fPos, value);
        if (result.ec != std::errc() || result.ptr != fPos)
            return false;
        return fBuilder.Number(value);
    }

    const char* fPos;
    const char* fEnd;
    TTreeBuilder& fBuilder;
    std::string fText;
};

// The one error for every text that gives no tree, whatever the cause.
[[noreturn]] void Unexpected()
{
    throw Exception(QStringLiteral("Unexpected JSON value class"));
}

Ref<IPersistentStorage> ParseUtf8(const char* iBegin, const char* iEnd)
{
    // Skips a UTF-8 byte order mark, which the direct reader would take for the start of a number
    // and refuse.
    if (iEnd - iBegin >= 3 && static_cast<unsigned char>(iBegin[0]) == 0xEF
        && static_cast<unsigned char>(iBegin[1]) == 0xBB
        && static_cast<unsigned char>(iBegin[2]) == 0xBF)
        iBegin += 3;
    {
        // The first attempt has a builder of its own, so a half-built tree is gone before the full
        // parser starts with an empty one.
        TTreeBuilder direct;
        if (TDirectReader(iBegin, iEnd, direct).Read() && direct.fResult)
            return direct.fResult;
    }
    TTreeBuilder builder;
    bool ok = false;
    try {
        // The last argument asks for strict reading: text after the value is an error.
        ok = nlohmann::json::sax_parse(
            iBegin, iEnd, &builder, nlohmann::json::input_format_t::json, true);
    } catch (const std::exception&) {
        ok = false;
    }
    if (!ok || !builder.fResult)
        Unexpected();
    return builder.fResult;
}

} // namespace

// The other loading functions end here. Empty input holds no value and raises.
Ref<IPersistentStorage> JSONUtf8ToPersistentStorage(const QByteArray& iJSON)
{
    return ParseUtf8(iJSON.constData(), iJSON.constData() + iJSON.size());
}

Ref<IPersistentStorage> JSONToPersistentStorage(const QString& iJSON)
{
    return JSONUtf8ToPersistentStorage(iJSON.toUtf8());
}

// Reads from the stream's current position to its end, so the JSON value must be the last thing in
// it.
Ref<IPersistentStorage> LoadPersistentStorageFromStream(QIODevice& iStream)
{
    return JSONUtf8ToPersistentStorage(iStream.readAll());
}

Ref<IPersistentStorage> LoadPersistentStorageFromFile(const QString& iFilename)
{
    QFile file(iFilename);
    // Opened without text mode, so the bytes reach the parser unchanged; the file closes when the
    // function is left, also by an exception.
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(
            QStringLiteral("Cannot open file \"%1\". %2").arg(iFilename, file.errorString()));
    return LoadPersistentStorageFromStream(file);
}
