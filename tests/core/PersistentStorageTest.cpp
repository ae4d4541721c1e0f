#include "core/PersistentStorageIntf.h"
#include "core/JSONTextWriter.h"
#include "core/PersistentArrayText.h"
#include "core/PersistentStorage.h"

#include "core/CoreErrors.h"

#include "support/QtPrinters.h"
#include "support/TestSupport.h"

#include <QLocale>
#include <QProcess>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <future>
#include <limits>
#include <memory>
#include <random>
#include <thread>
#include <vector>

namespace {

// Whether jq accepts the text as one JSON document.
bool JqAccepts(const QByteArray& iText, QByteArray* oOutput = nullptr)
{
    QProcess jq;
    jq.start("jq", { "-c", "." });
    if (!jq.waitForStarted(10000))
        return false;
    jq.write(iText);
    jq.closeWriteChannel();
    jq.waitForFinished(30000);
    if (oOutput)
        *oOutput = jq.readAllStandardOutput();
    return jq.exitStatus() == QProcess::NormalExit && jq.exitCode() == 0;
}

Ref<IPersistentObject> SampleTree()
{
    Ref<IPersistentObject> o = CreatePersistentObject();
    o->SetString("Class", "TSample")
        ->SetNumber("Gain", -2.5)
        ->SetBoolean("On", true)
        ->SetNull("None");
    o->SetString("Path", "C:\\Audio/jingle \"1\".mp3")
        ->SetString("Text", QString::fromUtf8("é\x01\ttab"));
    Ref<IPersistentArray> items = o->CreateArray("Items");
    items->AddNumber(1);
    items->AddObject()->SetNumber("Length", 180.25)->CreateArray("Empty");
    items->AddString("");
    o->CreateObject("Nothing");
    return o;
}

// Whether the tree holds what nlohmann-json reads from the same text, numbers bit for bit.
bool SameAsReference(const nlohmann::json& iReference, const Ref<IPersistentStorage>& iValue)
{
    switch (iReference.type()) {
    case nlohmann::json::value_t::null:
        return iValue->GetType() == ptNull;
    case nlohmann::json::value_t::boolean:
        return iValue->GetType() == ptBoolean
            && iValue->AsBoolean()->GetValue() == iReference.get<bool>();
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float: {
        if (iValue->GetType() != ptNumber)
            return false;
        const double expected = iReference.is_number_unsigned()
            ? static_cast<double>(iReference.get<std::uint64_t>())
            : iReference.is_number_integer() ? static_cast<double>(iReference.get<std::int64_t>())
                                             : iReference.get<double>();
        const double ours = iValue->AsNumber()->GetValue();
        return std::memcmp(&expected, &ours, sizeof ours) == 0;
    }
    case nlohmann::json::value_t::string: {
        const std::string& text = iReference.get_ref<const std::string&>();
        return iValue->GetType() == ptString
            && iValue->AsString()->GetValue()
            == QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    }
    case nlohmann::json::value_t::array: {
        if (iValue->GetType() != ptArray
            || iValue->AsArray()->GetCount() != static_cast<int>(iReference.size()))
            return false;
        for (std::size_t i = 0; i < iReference.size(); ++i)
            if (!SameAsReference(iReference[i], iValue->AsArray()->GetItem(static_cast<int>(i))))
                return false;
        return true;
    }
    case nlohmann::json::value_t::object: {
        if (iValue->GetType() != ptObject
            || iValue->AsObject()->GetCount() != static_cast<int>(iReference.size()))
            return false;
        for (const auto& [key, member] : iReference.items()) {
            Ref<IPersistentStorage> ours = iValue->AsObject()->FindValue(
                QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())));
            if (!ours || !SameAsReference(member, ours))
                return false;
        }
        return true;
    }
    default:
        return false;
    }
}

} // namespace

// Texts the direct reader takes and texts it leaves to the full parser: either way the
// tree is what the reference parser reads, and what that refuses is refused.
TEST(PersistentStorage, ReadingAgreesWithTheReferenceParser)
{
    const char* texts[] = {
        R"({"a": [1, -2, 0, -0, 0.5, -0.0, 1E+2, 2e-3, 123456789012345678, -123456789012345678]})",
        "[1234567890123456789, 18446744073709551615, -9223372036854775808, 99999999999999999999]",
        "[1e-400, 4.9e-324, 1.7976931348623157e308, 0.1, 3.141592653589793238462643383279]",
        R"(["", "plain", "q\"b\\s\/b\bf\fn\nr\rt\t", "\u00e9\ud83d\ude00\u0000"])",
        "[\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xEF\xBF\xBF\xF4\x8F\xBF\xBF\x7F\"]",
        " \t\r\n{ \"k\" : { \"k\" : [ true , false , null ] } , \"k\" : {} , \"e\" : [] } \n",
        "\"top\"",
        "7",
        "null",
        // refused
        "[\"\xC0\x80\"]",
        "[\"\xC1\xBF\"]",
        "[\"\xE0\x9F\xBF\"]",
        "[\"\xED\xA0\x80\"]",
        "[\"\xF4\x90\x80\x80\"]",
        "[\"\xF5\x80\x80\x80\"]",
        "[\"\xE2\x82\"]",
        "[\"\x80\"]",
        R"(["\ud800"])",
        R"(["\udc00\ud800"])",
        R"(["\x"])",
        "[\"\t\"]",
        "[\"open",
        "1e400",
        "-1e400",
        "01",
        "-",
        "1.",
        ".5",
        "+1",
        "1e",
        "1e+",
        "-01",
        "[1,,2]",
        R"({"a" 1})",
        R"({"a":1,})",
        R"({1:2})",
        "[true false]",
        "tru",
        "nulll",
        "[] []",
    };
    for (const char* text : texts) {
        const QByteArray bytes(text);
        nlohmann::json reference;
        bool valid = true;
        try {
            reference = nlohmann::json::parse(bytes.constData(), bytes.constData() + bytes.size());
        } catch (const nlohmann::json::exception&) {
            valid = false;
        }
        if (!valid) {
            EXPECT_THROW(JSONUtf8ToPersistentStorage(bytes), Exception) << text;
            continue;
        }
        Ref<IPersistentStorage> ours;
        ASSERT_NO_THROW(ours = JSONUtf8ToPersistentStorage(bytes)) << text;
        EXPECT_TRUE(SameAsReference(reference, ours)) << text;
    }
}

struct TNumberCase {
    double fValue;
    const char* fText;
};

class JsonNumbers : public ::testing::TestWithParam<TNumberCase> { };

TEST_P(JsonNumbers, WrittenWith15DigitsAndDot)
{
    EXPECT_EQ(JSONNumberText(GetParam().fValue), QByteArray(GetParam().fText));
}

INSTANTIATE_TEST_SUITE_P(PersistentStorage, JsonNumbers,
    ::testing::Values(TNumberCase { 1, "1" }, TNumberCase { 1.5, "1.5" }, TNumberCase { 3.0, "3" },
        TNumberCase { 0.25, "0.25" }, TNumberCase { -2.5, "-2.5" },
        TNumberCase { 1e14, "100000000000000" }, TNumberCase { 1e15, "1E15" },
        TNumberCase { 0.0001, "0.0001" }, TNumberCase { 0.00001, "1E-5" },
        TNumberCase { 1.5e-7, "1.5E-7" }, TNumberCase { 0.1 + 0.2, "0.3" },
        TNumberCase { 123456789012345678.0, "1.23456789012346E17" },
        TNumberCase { 999999999999999.9, "1E15" },
        TNumberCase { 9007199254740993.0, "9.00719925474099E15" },
        TNumberCase { 18446744073709551615.0, "1.84467440737096E19" }, TNumberCase { 0.0, "0" },
        TNumberCase { -0.0, "0" }, TNumberCase { -1e-300, "-1E-300" },
        TNumberCase { 1.7976931348623157e308, "1.79769313486232E308" },
        TNumberCase { std::numeric_limits<double>::quiet_NaN(), "null" },
        TNumberCase { std::numeric_limits<double>::infinity(), "null" },
        TNumberCase { -std::numeric_limits<double>::infinity(), "null" }));

// The C library's %.15G is an independent writer of the same rounding; only its exponent
// form differs ("E+17", "E-05" against "E17", "E-5").
QByteArray Reference15Digits(double iValue)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.15G", iValue);
    QByteArray result(text);
    const qsizetype e = result.indexOf('E');
    if (e >= 0) {
        QByteArray exponent = result.mid(e + 1);
        const bool negative = exponent.startsWith('-');
        exponent = exponent.mid(exponent.startsWith('+') || negative ? 1 : 0);
        while (exponent.size() > 1 && exponent.startsWith('0'))
            exponent.remove(0, 1);
        result = result.left(e + 1) + (negative ? "-" : "") + exponent;
    }
    return result == "-0" ? QByteArray("0") : result;
}

TEST(PersistentStorage, JsonNumbersMatchTheCLibraryOverManyValues)
{
    // Whole numbers, short decimals (the quick path) and values of 16 and 17 digits (the
    // full rounding), over the whole range of magnitudes, the subnormal ones included.
    std::mt19937_64 random(20261219);
    std::vector<double> values { 5e-324, 2.2250738585072014e-308, 1e15 - 1, -1e15 + 0.5, 0.1,
        123.456, 1e21, 4.35e-5, 180.5 };
    for (int i = 0; i < 20000; ++i) {
        std::uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        if (std::isfinite(value))
            values.push_back(value);
        const double scale = std::pow(10.0, static_cast<int>(random() % 40) - 20);
        values.push_back(static_cast<double>(random() % 100000) * scale);
        values.push_back(static_cast<double>(
            static_cast<std::int64_t>(random() % 2000000000000000) - 1000000000000000));
    }
    for (double value : values)
        ASSERT_EQ(JSONNumberText(value), Reference15Digits(value)) << value;
}

TEST(PersistentStorage, StringEscapes)
{
    EXPECT_EQ(CreatePersistentString("a/b")->AsJSon(), "\"a\\/b\"");
    // Control characters other than the short escapes are written as \u00XX, so the
    // text stays valid JSON.
    EXPECT_EQ(CreatePersistentString(QString::fromUtf8("é\x01\x1F"))->AsJSon(),
        QString::fromUtf8("\"é\\u0001\\u001F\""));
    EXPECT_EQ(CreatePersistentString("\"\\\b\f\n\r\t")->AsJSon(), "\"\\\"\\\\\\b\\f\\n\\r\\t\"");
    EXPECT_EQ(CreatePersistentString(QString::fromUtf8("\xF0\x9F\x8E\xB5"))->AsJSon(),
        QString::fromUtf8("\"\xF0\x9F\x8E\xB5\""));
}

TEST(PersistentStorage, StringsOfEveryKindReadBackThroughAnotherParser)
{
    // Runs of plain characters longer and shorter than the writer's blocks, with escapes,
    // other scripts and pairs of surrogates at every place.
    const QString pieces[] = { "a", "Title number ", "\"", "\\", "/", "\n", "\x01", "\x1F",
        QString::fromUtf8("é"), QString::fromUtf8("€"), QString::fromUtf8("\xF0\x9F\x8E\xB5"),
        "0123456789ABCDEF", "\x7F", QString::fromUtf8("한") };
    std::mt19937 random(105129);
    for (int i = 0; i < 3000; ++i) {
        QString text;
        const int count = static_cast<int>(random() % 8);
        for (int j = 0; j < count; ++j)
            text += pieces[random() % std::size(pieces)];
        const QByteArray json = PersistentStorageToJSONUtf8(CreatePersistentString(text), false);
        ASSERT_EQ(json.count('/'), json.count("\\/")) << json.constData();
        const nlohmann::json parsed = nlohmann::json::parse(json.toStdString());
        ASSERT_EQ(QString::fromStdString(parsed.get<std::string>()), text) << json.constData();
    }
}

// The system's escaping written plainly, unit by unit: the short escapes, \u00XX for the
// other control characters, a pair of surrogates as one character, a lone one as U+FFFD.
QByteArray ReferenceJSONString(const QString& iText)
{
    QByteArray out = "\"";
    for (qsizetype i = 0; i < iText.size(); ++i) {
        char32_t c = iText[i].unicode();
        switch (c) {
        case '"':
            out += "\\\"";
            continue;
        case '\\':
            out += "\\\\";
            continue;
        case '/':
            out += "\\/";
            continue;
        case '\b':
            out += "\\b";
            continue;
        case '\f':
            out += "\\f";
            continue;
        case '\n':
            out += "\\n";
            continue;
        case '\r':
            out += "\\r";
            continue;
        case '\t':
            out += "\\t";
            continue;
        default:
            break;
        }
        if (c < 0x20) {
            out += QByteArray("\\u00") + QByteArray::number(c, 16).toUpper().rightJustified(2, '0');
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < iText.size() && iText[i + 1].isLowSurrogate())
            c = QChar::surrogateToUcs4(static_cast<char16_t>(c), iText[++i].unicode());
        else if (QChar::isSurrogate(c))
            c = 0xFFFD;
        out += QString::fromUcs4(&c, 1).toUtf8();
    }
    return out + "\"";
}

TEST(PersistentStorage, TextsAndNamesAreWrittenAsTheirPlainEscaping)
{
    // Every length around the writer's blocks of four and eight units, each with one
    // character of every kind at every place, as a value and as a member's name, compact
    // and indented.
    const QString specials[] = { "\"", "\\", "/", "\n", QString(QChar(0x01)), QString(QChar(0x1F)),
        QString(QChar(0x7F)), QString::fromUtf8("é"), QString::fromUtf8("€"),
        QString::fromUtf8("\xF0\x9F\x8E\xB5"), QString(QChar(0xD800)), QString(QChar(0xDC00)),
        QString(QChar(0xFFFF)), QString(QChar(0x20)) };
    std::vector<QString> texts { QString() };
    for (int length = 1; length <= 20; ++length) {
        const QString plain = QString("abcdefghijklmnopqrstuvwxyz").left(length);
        texts.push_back(plain);
        for (const QString& special : specials)
            for (int at = 0; at < length; ++at)
                texts.push_back(plain.left(at) + special + plain.mid(at + 1));
    }
    texts.push_back(QString(70, 'n'));
    for (const QString& text : texts) {
        const QByteArray escaped = ReferenceJSONString(text);
        ASSERT_EQ(PersistentStorageToJSONUtf8(CreatePersistentString(text), false), escaped)
            << escaped.constData();
        Ref<IPersistentObject> o = CreatePersistentObject();
        o->SetNumber(text, 1)->SetString("v", text);
        ASSERT_EQ(
            PersistentStorageToJSONUtf8(o, false), "{" + escaped + ":1,\"v\":" + escaped + "}")
            << escaped.constData();
        ASSERT_EQ(PersistentStorageToJSONUtf8(o, true),
            "{\r\n  " + escaped + ": 1,\r\n  \"v\": " + escaped + "\r\n}")
            << escaped.constData();
    }
}

TEST(PersistentStorage, DeepIndentationAndAReusedBuffer)
{
    // Nested deeper than the indentation the writer keeps written out.
    Ref<IPersistentArray> outer = CreatePersistentArray();
    Ref<IPersistentArray> inner = outer;
    QByteArray expected = "[";
    QByteArray closing;
    for (int depth = 1; depth <= 20; ++depth) {
        Ref<IPersistentArray> next = CreatePersistentArray();
        inner->Add(next);
        inner = next;
        expected += "\r\n" + QByteArray(2 * depth, ' ') + "[";
        closing = "\r\n" + QByteArray(2 * depth, ' ') + "]" + closing;
    }
    inner->AddNumber(7);
    inner->AddString("x");
    expected += "\r\n" + QByteArray(42, ' ') + "7,\r\n" + QByteArray(42, ' ') + "\"x\"" + closing
        + "\r\n]";
    EXPECT_EQ(PersistentStorageToJSONUtf8(outer, true), expected);

    // A kept buffer is written into again once its text is gone, and left alone while
    // someone still holds that text.
    QByteArray buffer;
    const QByteArray first = PersistentStorageToJSONUtf8Reusing(outer, true, buffer);
    EXPECT_EQ(first, expected);
    QByteArray second = PersistentStorageToJSONUtf8Reusing(SampleTree(), false, buffer);
    EXPECT_EQ(first, expected);
    EXPECT_EQ(second, PersistentStorageToJSONUtf8(SampleTree(), false));
    const char* memory = second.constData();
    second = QByteArray();
    const QByteArray third = PersistentStorageToJSONUtf8Reusing(SampleTree(), false, buffer);
    EXPECT_EQ(third, PersistentStorageToJSONUtf8(SampleTree(), false));
    EXPECT_EQ(third.constData(), memory);
}

TEST(PersistentStorage, IndentedForm)
{
    EXPECT_EQ(CreatePersistentObject()->AsJSon(true), "{\r\n}");
    Ref<IPersistentObject> o = CreatePersistentObject();
    o->CreateArray("x");
    EXPECT_EQ(o->AsJSon(true), "{\r\n  \"x\": [\r\n  ]\r\n}");
    EXPECT_EQ(o->AsJSon(false), "{\"x\":[]}");

    Ref<IPersistentObject> p = CreatePersistentObject();
    p->SetNumber("a", 1);
    Ref<IPersistentArray> b = p->CreateArray("b");
    b->AddBoolean(false);
    b->AddObject()->SetString("c", "d");
    EXPECT_EQ(p->AsJSon(true),
        "{\r\n"
        "  \"a\": 1,\r\n"
        "  \"b\": [\r\n"
        "    false,\r\n"
        "    {\r\n"
        "      \"c\": \"d\"\r\n"
        "    }\r\n"
        "  ]\r\n"
        "}");
    EXPECT_EQ(p->AsJSon(false), "{\"a\":1,\"b\":[false,{\"c\":\"d\"}]}");
}

TEST(PersistentStorage, WrittenTextParsesWithJqAndReadsBackUnchanged)
{
    Ref<IPersistentObject> tree = SampleTree();
    tree->SetNumber("NaN", std::nan(""));
    for (bool indent : { false, true }) {
        QByteArray text = PersistentStorageToJSONUtf8(tree, indent);
        EXPECT_TRUE(JqAccepts(text)) << text.toStdString();
        Ref<IPersistentStorage> back = JSONUtf8ToPersistentStorage(text);
        EXPECT_EQ(PersistentStorageToJSONUtf8(back, indent), text);
    }
    // jq and our reader agree on the content.
    QByteArray ours = PersistentStorageToJSONUtf8(SampleTree(), false);
    QByteArray jqs;
    ASSERT_TRUE(JqAccepts(ours, &jqs));
    EXPECT_TRUE(JSONUtf8ToPersistentStorage(jqs)->Equals(SampleTree()));
}

TEST(PersistentStorage, Reading)
{
    Ref<IPersistentObject> o = JSONToPersistentStorage("{\"a\":1,\"a\":2}\r\n")->AsObject();
    EXPECT_EQ(o->GetCount(), 1);
    EXPECT_EQ(o->FindNumber("a", 0), 2);
    Ref<IPersistentStorage> v = JSONToPersistentStorage(
        " [\"\\u00e9\\n\", 1.5e3, -0, 12345678901234567890, null, true] ");
    Ref<IPersistentArray> a = v->AsArray();
    EXPECT_EQ(a->GetItem(0)->AsString()->GetValue(), QString::fromUtf8("é\n"));
    EXPECT_EQ(a->GetItem(1)->AsNumber()->GetValue(), 1500);
    EXPECT_EQ(a->GetItem(3)->AsNumber()->GetValue(), 12345678901234567890.0);
    EXPECT_EQ(a->GetItem(4)->GetType(), ptNull);
    EXPECT_TRUE(a->GetItem(5)->AsBoolean()->GetValue());

    for (const char* bad : { "", " ", "{\"a\":1,}", "{\"a\":1}x", "[1,]", "[1", "{'a':1}", "1 2",
             "nul", "[\"\x01\"]" })
        EXPECT_THROW(
            {
                try {
                    JSONToPersistentStorage(QString::fromLatin1(bad));
                } catch (const Exception& e) {
                    EXPECT_EQ(e.Message(), "Unexpected JSON value class");
                    throw;
                }
            },
            Exception)
            << bad;

    QByteArray deep(512, '[');
    deep += QByteArray(512, ']');
    EXPECT_NO_THROW(JSONUtf8ToPersistentStorage(deep));
    QByteArray tooDeep(513, '[');
    tooDeep += QByteArray(513, ']');
    EXPECT_THROW(JSONUtf8ToPersistentStorage(tooDeep), Exception);
}

TEST(PersistentStorage, ReadingIgnoresTheLocale)
{
    const char* old = setlocale(LC_NUMERIC, nullptr);
    std::string saved = old ? old : "C";
    bool german = setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    EXPECT_EQ(JSONToPersistentStorage("2.25")->AsNumber()->GetValue(), 2.25);
    EXPECT_EQ(CreatePersistentNumber(2.25)->AsJSon(), "2.25");
    setlocale(LC_NUMERIC, saved.c_str());
    if (!german)
        GTEST_SKIP() << "de_DE.UTF-8 locale not installed";
}

TEST(PersistentStorage, ObjectMembers)
{
    Ref<IPersistentObject> o = CreatePersistentObject();
    o->SetString("s", "text")->SetNumber("n", 2.5)->SetNumber("m", 3.5)->SetNumber("k", -2.5);
    EXPECT_EQ(o->FindInteger("n", 0), 2);
    EXPECT_EQ(o->FindInteger("m", 0), 4);
    EXPECT_EQ(o->FindInteger("k", 0), -2);
    EXPECT_EQ(o->FindInteger("s", 7), 7);
    EXPECT_EQ(o->FindString("n", "x"), QLocale().decimalPoint() == "," ? "2,5" : "2.5");
    QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(o->FindString("n", "x"), "2,5");
    EXPECT_EQ(o->AsJSon(), "{\"s\":\"text\",\"n\":2.5,\"m\":3.5,\"k\":-2.5}");
    QLocale::setDefault(saved);
    EXPECT_EQ(o->FindString("missing", "x"), "x");

    EXPECT_THROW(o->GetValue("missing"), Exception);
    try {
        o->GetValue("missing");
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "No such item: missing");
    }
    EXPECT_THROW(o->FindValue("s")->AsNumber(), EIntfCastError);
    EXPECT_FALSE(o->HasName("S"));

    // A member of another kind is replaced.
    Ref<IPersistentArray> a = o->FindOrCreateArray("s");
    a->AddNumber(1);
    EXPECT_EQ(o->FindValue("s")->GetType(), ptArray);
    EXPECT_EQ(o->FindArrayOrEmpty("n")->GetCount(), 0);
    EXPECT_EQ(o->FindValue("n")->GetType(), ptNumber);

    o->DeleteValue("m");
    o->DeleteValue("m");
    EXPECT_EQ(o->GetCount(), 3);

    // Many members: looked up through the index, first-stored order kept.
    Ref<IPersistentObject> big = CreatePersistentObject();
    for (int i = 0; i < 40; ++i)
        big->SetNumber(QString("m%1").arg(i), i);
    big->SetNumber("m3", 33);
    big->DeleteValue("m0");
    EXPECT_EQ(big->FindNumber("m3", 0), 33);
    EXPECT_EQ(big->FindNumber("m39", 0), 39);
    QStringList names;
    big->GetNames(names);
    EXPECT_EQ(names.front(), "m1");
    EXPECT_EQ(names.size(), 39);
}

// An object with room for a few members in its own block keeps every member, in order,
// as it outgrows the room, loses members and is cloned; so does one of no room.
TEST(PersistentStorage, ObjectWithRoomOutgrowsIt)
{
    for (const std::size_t room : { std::size_t(0), std::size_t(2), std::size_t(40) }) {
        SCOPED_TRACE(room);
        Ref<TPersistentObject> o = TPersistentObject::WithRoom(room);
        Ref<IPersistentObject> nested = CreatePersistentObject();
        nested->SetString("inner", "value");
        o->SetString("first", QString("text ").repeated(8));
        o->SetObject("nested", nested);
        for (int i = 0; i < 38; ++i)
            o->SetNumber(QString("m%1").arg(i), i);
        o->DeleteValue("m0");
        o->SetString("first", "changed");
        Ref<IPersistentObject> clone = o->Clone()->AsObject();
        o.reset();
        EXPECT_EQ(clone->GetCount(), 39);
        EXPECT_EQ(clone->FindString("first", ""), "changed");
        EXPECT_EQ(clone->FindObjectOrEmpty("nested")->FindString("inner", ""), "value");
        EXPECT_EQ(clone->FindNumber("m37", 0), 37);
        QStringList names;
        clone->GetNames(names);
        EXPECT_EQ(names.mid(0, 3), QStringList({ "first", "nested", "m1" }));
    }
}

// An array with room for a few elements in its own block keeps them, in order, as it
// outgrows the room, loses and sorts elements and is cloned.
TEST(PersistentStorage, ArrayWithRoomOutgrowsIt)
{
    for (const std::size_t room : { std::size_t(0), std::size_t(4), std::size_t(20) }) {
        SCOPED_TRACE(room);
        Ref<TPersistentArray> a = TPersistentArray::WithRoom(room);
        for (int i = 9; i >= 0; --i)
            a->AddString(QString("text %1 ").arg(i).repeated(4));
        a->AddObject()->SetNumber("x", 1);
        a->Delete(0);
        a->Sort([](const Ref<IPersistentStorage>& l, const Ref<IPersistentStorage>& r) {
            if (l->GetType() != r->GetType())
                return l->GetType() == ptObject ? -1 : 1;
            return QString::compare(l->AsString()->GetValue(), r->AsString()->GetValue());
        });
        Ref<IPersistentArray> clone = a->Clone()->AsArray();
        a.reset();
        ASSERT_EQ(clone->GetCount(), 10);
        EXPECT_EQ(clone->GetItem(0)->AsObject()->FindNumber("x", 0), 1);
        EXPECT_EQ(clone->GetItem(1)->AsString()->GetValue(), QString("text 0 ").repeated(4));
        EXPECT_EQ(clone->GetItem(9)->AsString()->GetValue(), QString("text 8 ").repeated(4));
    }
}

// Values made in one block live as long as references to them, in whatever order the
// references go: a nested object outlives the record and the maker that made both, and
// a value the block has no room for is made in a block of its own. (Under the address
// sanitizer, a block freed too early or never is an error.)
TEST(PersistentStorage, ValuesOfOneBlockOutliveEachOther)
{
    // Which of the three goes first: the maker, the record, the nested object (kept by an
    // array elsewhere).
    const int orders[][3]
        = { { 0, 1, 2 }, { 0, 2, 1 }, { 1, 0, 2 }, { 1, 2, 0 }, { 2, 0, 1 }, { 2, 1, 0 } };
    for (const auto& order : orders) {
        SCOPED_TRACE(testing::Message() << order[0] << order[1] << order[2]);
        auto block = std::make_unique<TPersistentBlock>(TPersistentBlock::ObjectBytes(2)
            + TPersistentBlock::ObjectBytes(1) + TPersistentBlock::ArrayBytes(2));
        Ref<TPersistentObject> record = block->Object(2);
        Ref<TPersistentObject> nested = block->Object(1);
        nested->AppendString("inner", QString("text ").repeated(10));
        record->AppendString("title", "T");
        record->SetObject("nested", Ref<IPersistentObject>(nested));
        // Past its room: the members move to the heap.
        record->SetNumber("more", 1);
        Ref<TPersistentArray> list = block->Array(2);
        record->SetArray("list", Ref<IPersistentArray>(list));
        // No room left in the block: a block of its own.
        Ref<TPersistentObject> extra = block->Object(4);
        extra->SetBoolean("b", true);
        list->Add(Ref<IPersistentStorage>(extra));
        Ref<IPersistentArray> elsewhere = CreatePersistentArray();
        elsewhere->Add(record->GetValue("nested"));
        nested.reset();
        list.reset();
        extra.reset();
        for (const int gone : order) {
            if (gone == 0)
                block.reset();
            else if (gone == 1) {
                EXPECT_EQ(record->AsJSon(),
                    "{\"title\":\"T\",\"nested\":{\"inner\":\"" + QString("text ").repeated(10)
                        + "\"},\"more\":1,\"list\":[{\"b\":true}]}");
                record.reset();
            } else {
                EXPECT_EQ(elsewhere->GetItem(0)->AsObject()->FindString("inner", ""),
                    QString("text ").repeated(10));
                elsewhere.reset();
            }
        }
    }
    // A block of no bytes makes every value in a block of its own.
    TPersistentBlock none(0);
    EXPECT_EQ(none.Object(1)->SetNumber("x", 2)->AsJSon(), "{\"x\":2}");
}

// The memory of a block whose values are all gone, on whatever thread the last went, is
// what the next block of its size takes, and the values made there start empty: a list
// made again reuses the last one's memory instead of fresh pages.
TEST(PersistentStorage, BlockMemoryIsTakenAgainOnceItsValuesAreGone)
{
    const std::size_t bytes = TPersistentBlock::ObjectBytes(3) + TPersistentBlock::ArrayBytes(2);
    const auto fill = [&](const QString& iText) {
        TPersistentBlock block(bytes);
        Ref<TPersistentObject> record = block.Object(3);
        record->AppendString("title", iText);
        Ref<TPersistentArray> list = block.Array(2);
        list->AddString(iText);
        record->SetArray("list", Ref<IPersistentArray>(list));
        return record;
    };
    Ref<TPersistentObject> first = fill(QString("first ").repeated(8));
    const void* const at = first.get();
    // The record goes on another thread, which lives on until the next block is made.
    std::promise<void> gone;
    std::promise<void> made;
    std::thread releaser([held = std::move(first), &gone, done = made.get_future()]() mutable {
        held.reset();
        gone.set_value();
        done.wait();
    });
    gone.get_future().wait();
    Ref<TPersistentObject> second = fill("second");
    made.set_value();
    releaser.join();
    EXPECT_EQ(static_cast<const void*>(second.get()), at);
    EXPECT_EQ(second->AsJSon(), "{\"title\":\"second\",\"list\":[\"second\"]}");
    // One still held is not taken.
    Ref<TPersistentObject> third = fill("third");
    EXPECT_NE(static_cast<const void*>(third.get()), at);
    EXPECT_EQ(second->AsJSon(), "{\"title\":\"second\",\"list\":[\"second\"]}");
}

// A member changing from any kind of value to any other, in place or as a value of its
// own, holds the new one alone: read back, written, compared and cloned as such.
TEST(PersistentStorage, MemberChangesBetweenEveryKind)
{
    const QString text = QString("a text longer than any short string ").repeated(2);
    const QString number = QString("2.5").replace(u'.', QLocale().decimalPoint());
    struct TSet {
        QString Json;
        // What FindString answers for the member.
        QString Found;
        std::function<void(IPersistentObject&)> Set;
    };
    const TSet sets[] = {
        { '"' + text + '"', text, [&](IPersistentObject& o) { o.SetString("m", text); } },
        { "2.5", number, [](IPersistentObject& o) { o.SetNumber("m", 2.5); } },
        { "true", "none", [](IPersistentObject& o) { o.SetBoolean("m", true); } },
        { "null", "none", [](IPersistentObject& o) { o.SetNull("m"); } },
        { "{\"x\":1}", "none",
            [](IPersistentObject& o) { o.CreateObject("m")->SetNumber("x", 1); } },
        { "\"own\"", "own",
            [](IPersistentObject& o) { o.SetValue("m", CreatePersistentString("own")); } },
        // A string in place, then asked for as a value of its own.
        { '"' + text + '"', text,
            [&](IPersistentObject& o) {
                o.SetString("m", text);
                o.GetValue("m");
            } },
    };
    for (const TSet& from : sets)
        for (const TSet& to : sets) {
            SCOPED_TRACE((from.Json + " to " + to.Json).toStdString());
            Ref<IPersistentObject> o = CreatePersistentObject();
            o->SetString("before", "b");
            from.Set(*o);
            o->SetNumber("after", 1);
            to.Set(*o);
            EXPECT_EQ(o->AsJSon(), "{\"before\":\"b\",\"m\":" + to.Json + ",\"after\":1}");
            EXPECT_EQ(o->FindString("m", "none"), to.Found);
            EXPECT_TRUE(o->Equals(JSONToPersistentStorage(o->AsJSon())));
            Ref<IPersistentObject> clone = o->Clone()->AsObject();
            // The members behind it move up.
            o->DeleteValue("before");
            EXPECT_EQ(o->AsJSon(), "{\"m\":" + to.Json + ",\"after\":1}");
            o.reset();
            EXPECT_EQ(clone->FindValue("m")->AsJSon(), to.Json);
        }
}

// Members appended without a lookup are found, replaced and indexed as stored ones are,
// also once the object is large enough to keep an index of its names.
TEST(PersistentStorage, AppendedMembersAreFoundAndReplacedOnce)
{
    for (const int count : { 3, 40 }) {
        SCOPED_TRACE(count);
        const auto name = [](int i) { return QString("snb"[i % 3]) + QString::number(i); };
        Ref<TPersistentObject> o = TPersistentObject::WithRoom(2);
        for (int i = 0; i < count; ++i) {
            if (i % 3 == 0)
                o->AppendString(name(i), "text");
            else if (i % 3 == 1)
                o->AppendNumber(name(i), i);
            else
                o->AppendBoolean(name(i), true);
        }
        o->SetString("s0", "changed");
        o->SetNumber("n1", -1);
        EXPECT_EQ(o->GetCount(), count);
        EXPECT_EQ(o->FindString("s0", ""), "changed");
        EXPECT_EQ(o->FindNumber("n1", 0), -1);
        EXPECT_TRUE(o->FindBoolean("b2", false));
        EXPECT_FALSE(o->HasName("s1"));
        EXPECT_TRUE(o->HasName(name(count - 1)));
        EXPECT_EQ(o->AsJSon().count(u':'), count);
    }
}

TEST(PersistentStorage, CloneSharesAndEqualsCompares)
{
    Ref<IPersistentArray> a = CreatePersistentArray();
    Ref<IPersistentObject> inner = a->AddObject();
    Ref<IPersistentArray> b = a->Clone()->AsArray();
    b->GetItem(0)->AsObject()->SetNumber("x", 1);
    EXPECT_EQ(inner->FindNumber("x", 0), 1);
    EXPECT_TRUE(a->Equals(b));
    b->AddNumber(0);
    EXPECT_FALSE(a->Equals(b));
    a->Add(CreatePersistentNumber(-0.0));
    EXPECT_TRUE(a->Equals(b));
    a->Add(CreatePersistentString("1"));
    b->AddNumber(1);
    EXPECT_FALSE(a->Equals(b));
    EXPECT_TRUE(CreatePersistentNull()->Equals(JSONToPersistentStorage("null")));

    Ref<IPersistentObject> x = JSONToPersistentStorage("{\"a\":1,\"b\":[1,2]}")->AsObject();
    Ref<IPersistentObject> y = JSONToPersistentStorage("{\"b\":[1,2],\"a\":1}")->AsObject();
    EXPECT_TRUE(x->Equals(y));
    y->SetNull("c");
    EXPECT_FALSE(x->Equals(y));
    EXPECT_FALSE(y->Equals(x));
}

// Scalars set on an object (or read into one) are values like any other once asked for:
// a change through the value is the object's, a clone shares it, and the two forms of one
// value are equal, while values of other kinds are not.
TEST(PersistentStorage, ScalarMembersBehaveAsValuesOfTheirOwn)
{
    Ref<IPersistentObject> o
        = JSONToPersistentStorage("{\"s\":\"a\",\"n\":1,\"b\":true,\"z\":null}")->AsObject();
    o->GetValue("s")->AsString()->SetValue("changed");
    o->FindValue("n")->AsNumber()->SetValue(2);
    EXPECT_EQ(o->FindString("s", ""), "changed");
    EXPECT_EQ(o->FindInteger("n", 0), 2);
    EXPECT_TRUE(o->FindBoolean("b", false));
    EXPECT_EQ(o->FindValue("z")->GetType(), ptNull);
    EXPECT_EQ(o->AsJSon(), "{\"s\":\"changed\",\"n\":2,\"b\":true,\"z\":null}");

    // Setting a member again replaces the value asked for before; the order stays.
    Ref<IPersistentStorage> held = o->GetValue("b");
    o->SetNumber("b", 5);
    EXPECT_TRUE(held->AsBoolean()->GetValue());
    EXPECT_EQ(o->FindNumber("b", 0), 5);
    o->SetValue("n", CreatePersistentString("node"));
    o->SetBoolean("s", false);
    EXPECT_EQ(o->AsJSon(), "{\"s\":false,\"n\":\"node\",\"b\":5,\"z\":null}");

    Ref<IPersistentObject> c = CreatePersistentObject();
    c->SetNumber("x", 1);
    Ref<IPersistentObject> clone = c->Clone()->AsObject();
    clone->GetValue("x")->AsNumber()->SetValue(3);
    EXPECT_EQ(c->FindNumber("x", 0), 3);

    struct TCase {
        const char* Json;
        bool Equal;
    };
    const TCase cases[] = {
        { "{\"x\":1,\"t\":\"a\",\"b\":false,\"z\":null}", true },
        { "{\"z\":null,\"b\":false,\"t\":\"a\",\"x\":1.0}", true },
        { "{\"x\":true,\"t\":\"a\",\"b\":false,\"z\":null}", false },
        { "{\"x\":\"1\",\"t\":\"a\",\"b\":false,\"z\":null}", false },
        { "{\"x\":1,\"t\":\"A\",\"b\":false,\"z\":null}", false },
        { "{\"x\":1,\"t\":\"a\",\"b\":0,\"z\":null}", false },
        { "{\"x\":1,\"t\":\"a\",\"b\":false}", false },
        { "{\"x\":1,\"t\":\"a\",\"b\":false,\"z\":null,\"y\":2}", false },
    };
    Ref<IPersistentObject> built = CreatePersistentObject();
    built->SetValue("x", CreatePersistentNumber(1));
    built->SetString("t", "a")->SetBoolean("b", false)->SetNull("z");
    for (const TCase& one : cases) {
        Ref<IPersistentObject> read = JSONToPersistentStorage(one.Json)->AsObject();
        EXPECT_EQ(built->Equals(read), one.Equal) << one.Json;
        EXPECT_EQ(read->Equals(built), one.Equal) << one.Json;
        // The same once every value of the read object was asked for.
        Ref<IPersistentObject> asked = JSONToPersistentStorage(one.Json)->AsObject();
        asked->GetValues();
        EXPECT_EQ(built->Equals(asked), one.Equal) << one.Json;
    }
}

TEST(PersistentStorage, ArraysAndFiles)
{
    Ref<IPersistentArray> a = JSONToPersistentStorage("[3,1,2]")->AsArray();
    EXPECT_THROW(a->GetItem(3), EArgumentOutOfRange);
    EXPECT_THROW(a->Delete(-1), EArgumentOutOfRange);
    a->Sort([](const Ref<IPersistentStorage>& l, const Ref<IPersistentStorage>& r) {
        return static_cast<int>(l->AsNumber()->GetValue() - r->AsNumber()->GetValue());
    });
    EXPECT_EQ(a->AsJSon(), "[1,2,3]");
    Ref<IPersistentArrayEnumerator> e = a->GetEnumerator();
    int seen = 0;
    while (e->MoveNext()) {
        if (seen++ == 0)
            a->AddNumber(4); // seen live
    }
    EXPECT_EQ(seen, 4);

    testsupport::TempDir dir;
    Ref<IPersistentObject> tree = SampleTree();
    tree->Save(dir.File("tree.json"));
    QByteArray bytes = testsupport::ReadFileBytes(dir.File("tree.json"));
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(bytes, PersistentStorageToJSONUtf8(tree, true));
    EXPECT_TRUE(LoadPersistentStorageFromFile(dir.File("tree.json"))->Equals(tree));
    testsupport::WriteFileBytes(dir.File("bom.json"), "\xEF\xBB\xBF" + bytes);
    EXPECT_TRUE(LoadPersistentStorageFromFile(dir.File("bom.json"))->Equals(tree));
    EXPECT_THROW(LoadPersistentStorageFromFile(dir.File("missing.json")), Exception);
}

// An array held as its indented text goes out as that text, shared; written elsewhere
// (compact, or inside another value) and once asked for its elements or changed, it is the
// array the text reads as.
TEST(PersistentStorage, ArrayTextIsTheArrayItReadsAs)
{
    const Ref<IPersistentStorage> tree = JSONToPersistentStorage(
        QStringLiteral(R"([{"A": "x\"y", "N": 1.5, "L": [1, {"B": null}]}, [], "\u00e9"])"));
    const QByteArray indented = PersistentStorageToJSONUtf8(tree, true);
    const auto text = [&] { return Ref<IPersistentArray>(new TPersistentArrayText(indented)); };
    const QByteArray written = PersistentStorageToJSONUtf8(text(), true);
    EXPECT_EQ(written, indented);
    EXPECT_EQ(written.constData(), indented.constData());
    EXPECT_EQ(text()->AsJSon(false), tree->AsJSon(false));
    Ref<IPersistentObject> outer = CreatePersistentObject();
    outer->SetArray(QStringLiteral("List"), text());
    EXPECT_EQ(outer->AsJSon(true).toStdString(),
        JSONToPersistentStorage(QStringLiteral("{\"List\": ") + tree->AsJSon() + u'}')
            ->AsJSon(true)
            .toStdString());
    const Ref<IPersistentArray> changed = text();
    EXPECT_EQ(changed->GetCount(), 3);
    EXPECT_EQ(changed->GetItem(2)->AsString()->GetValue(), QStringLiteral("\u00e9"));
    changed->AddNumber(7);
    Ref<IPersistentArray> expected = tree->Clone()->AsArray();
    expected->AddNumber(7);
    EXPECT_EQ(
        PersistentStorageToJSONUtf8(changed, true), PersistentStorageToJSONUtf8(expected, true));
    EXPECT_TRUE(changed->Equals(expected));
}
