/*
 * Pins down the exact results of the text helpers: numbers, URL, Base64 and password forms,
 * colours, levels, small lists, regular expressions, property lists and file name order. Most
 * checks compare one call with a literal, and several feed the result into the inverse function to
 * show that the pair agrees. The number checks run once for each numeric locale through
 * UnderEachNumericLocale, and pseudo-random inputs with fixed seeds widen the hand-picked ones.
 * Parameterised suites take their cases from a small struct that holds the input and the expected
 * text.
 */
#include "core/TextRoutines.h"

#include "core/CoreErrors.h"
#include "core/PersistentStorageIntf.h"
#include "core/SimpleXMLIntf.h"
#include "core/StringsIntf.h"

#include "support/QtPrinters.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

// Runs the check under the C locale and, where installed, under de_DE (decimal comma)
// both for the C library and for Qt.
template <class F> void UnderEachNumericLocale(F iCheck)
{
    // Copied into a string because a later setlocale call may overwrite the text the returned
    // pointer refers to.
    std::string saved = setlocale(LC_NUMERIC, nullptr);
    QLocale savedQt;
    for (const char* name : { "C", "de_DE.UTF-8" }) {
        // A null result leaves the C library's locale as it was, so where de_DE is not installed
        // the second round still runs with the German locale for Qt.
        bool have = setlocale(LC_NUMERIC, name) != nullptr;
        // Cuts the name at the point: "de_DE.UTF-8" becomes "de_DE", while "C" stays whole.
        QLocale::setDefault(QLocale(QString::fromLatin1(name).section(u'.', 0, 0)));
        SCOPED_TRACE(
            std::string(name) + (have ? "" : " (C library locale not installed; Qt only)"));
        iCheck();
    }
    setlocale(LC_NUMERIC, saved.c_str());
    QLocale::setDefault(savedQt);
}

} // namespace

// Plain decimals of up to 15 digits are read without the standard reader; every one must
// give the very double the standard reader gives (the sign of zero included).
TEST(TextRoutines, PlainDecimalsReadAsTheStandardReaderReadsThem)
{
    // The last three texts have more than 15 digits and must still be accepted. 9007199254740993
    // lies halfway between two doubles, so it also tests the rounding.
    std::vector<std::string> texts { "0", "-0", "-0.000", "0.500", "-4.000", "180.000", "007.5",
        "0.1", "0.3", "2.675", "999999999999999", "99999999999999.9", "0.000000000000001",
        "-123456.789012345", "1234567890123456", "0.30000000000000004", "9007199254740993" };
    std::uint64_t seed = 4242;
    for (int i = 0; i < 50000; ++i) {
        // Unsigned arithmetic wraps on overflow, and the fixed seed gives the same texts in every
        // run. The values below are taken from the upper bits, since the low bits of such a
        // generator repeat after short periods.
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        const int digits = 1 + static_cast<int>(seed >> 60); // 1..16
        std::string text = (seed >> 59) & 1 ? "-" : "";
        std::uint64_t bits = seed;
        // The position is below the digit count, and 0 writes no point, so a text neither starts
        // nor ends with one. Five digits with position 2 give the form "12.345".
        const int point = static_cast<int>((seed >> 32) % static_cast<std::uint64_t>(digits));
        for (int d = 0; d < digits; ++d) {
            bits = bits * 6364136223846793005ull + 1442695040888963407ull;
            if (d == point && d > 0)
                text += '.';
            text += static_cast<char>('0' + (bits >> 33) % 10);
        }
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        double expected = 0;
        ASSERT_EQ(std::from_chars(text.data(), text.data() + text.size(), expected).ec, std::errc())
            << text;
        double read = 0;
        ASSERT_TRUE(TryPlainDecimal(text, read)) << text;
        // Compares the bytes because 0.0 == -0.0 holds, and a lost sign in "-0.000" would
        // otherwise go unnoticed.
        EXPECT_EQ(std::memcmp(&read, &expected, sizeof read), 0) << text;
    }
}

TEST(TextRoutines, DecimalNumbersReadTheSameUnderEveryLocale)
{
    UnderEachNumericLocale([] {
        EXPECT_EQ(StrToFloatDotDef("1,5", 0), 1.5);
        // Comma and point both serve as the decimal mark, and neither groups thousands: "1,234.5"
        // has two marks, so it yields the default.
        EXPECT_EQ(StrToFloatDotDef("1.5", 0), 1.5);
        EXPECT_EQ(StrToFloatDotDef(" -2.25e2 ", 0), -225);
        EXPECT_EQ(StrToFloatDotDef("1,234.5", -1), -1);
        EXPECT_EQ(StrToFloatDotDef("1.234.5", -1), -1);
        // Plain decimals read to the nearest double, as every other form does.
        EXPECT_EQ(StrToFloatDotDef("-0.125", 0), -0.125);
        // 0.1 + 0.2 is not the double nearest to 0.3 but the one just above it, so this fails if
        // the trailing digits are dropped.
        EXPECT_EQ(StrToFloatDotDef("0.30000000000000004", 0), 0.1 + 0.2);
        EXPECT_EQ(StrToFloatDotDef("123456789012345678901234567890", 0), 1.2345678901234568e29);
        EXPECT_EQ(StrToFloatDotDef("-", -1), -1);
        EXPECT_EQ(StrToFloatDotDef("1..5", -1), -1);
        EXPECT_EQ(StrToFloatDotDef("", -1), -1);
        EXPECT_EQ(StrToFloatDotDef("abc", -1), -1);
        EXPECT_EQ(StrToFloatDotDefExt("0,25", 0), 0.25L);
        EXPECT_FLOAT_EQ(StrToSingleDot("0,1"), 0.1f);
        EXPECT_THROW(StrToFloatDot("x1"), EConvertError);
        EXPECT_EQ(FloatToStrDot(2, 3.14159), "3.14");
        EXPECT_EQ(FloatToStrDot(0, 2.5), "3"); // halves away from zero
        // 0.25 is exact in binary, a true half at one digit, and so goes away from zero to 0.3.
        EXPECT_EQ(SingleToStrDot(1, 0.25f), "0.3");
        EXPECT_EQ(FloatToStr3Dot(12.5), "12.500");
        // The sign survives even when the digits round to zero.
        EXPECT_EQ(FloatToStr3Dot(-0.0004), "-0.000");
        // The same text as Qt's for every kind of value: ties of the binary value, values
        // just beside a half thousandth, zeros, large and odd values.
        std::vector<double> values { 0, -0.0, 0.0005, 0.0015, 2.675, 1.0005, -1.0005, 0.0625,
            -0.0625, 999.9995, 1e9 - 0.0005, 1e9, -1e9, 1e15 + 0.3, 1e300, 5e-324,
            std::nextafter(0.0005, 1.0), std::nextafter(0.0005, 0.0), -4, 180, 0.5,
            std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN() };
        std::uint64_t seed = 12345;
        for (int i = 0; i < 20000; ++i) {
            seed = seed * 6364136223846793005ull + 1442695040888963407ull;
            // The shift leaves 53 bits, which a double holds exactly, and the division brings them
            // into the range from 0 up to but not including 1.
            const double unit = static_cast<double>(seed >> 11) / 9007199254740992.0;
            // The powers run from 1 to 10^11, so the magnitudes reach up to 5e10.
            values.push_back((unit - 0.5) * std::pow(10.0, i % 12));
            // Gives multiples of 0.0005 between -500 and 500, moved by -1e-13, 0 or 1e-13 in turn.
            // A rounded 3 becomes 0.0015, which lies on or just beside the border between 0.001
            // and 0.002.
            values.push_back(std::round((unit - 0.5) * 2e6) / 2000.0 + (i % 3 - 1) * 1e-13);
        }
        // QString::number formats in the C locale whatever the default locale is, so it can act as
        // the reference in both rounds.
        for (double value : values)
            EXPECT_EQ(FloatToStr3Dot(value), QString::number(value, 'f', 3)) << value;
        EXPECT_EQ(CreatePersistentNumber(1.5)->AsJSon(), "1.5");
    });
}

TEST(TextRoutines, SmallValues)
{
    EXPECT_EQ(OnOffToStr(true), "on");
    EXPECT_EQ(TrueFalseToStr(false), "false");
    // Here and in the next two checks the default is the opposite of the expected result, so they
    // pass only if the text itself is understood.
    EXPECT_TRUE(StrToBoolDef("TRUE", false));
    EXPECT_TRUE(StrToBoolDef("On", false));
    EXPECT_FALSE(StrToBoolDef("0", true));
    EXPECT_TRUE(StrToBoolDef("yes", true));
    EXPECT_FALSE(StrToBoolDef("", false));
    EXPECT_EQ(IntToStrZeroPad(3, 7), "007");
    // The width is a minimum: a longer number keeps its digits.
    EXPECT_EQ(IntToStrZeroPad(3, 1234), "1234");
    // The second argument is the value that is written as an empty text.
    EXPECT_EQ(IntToStrOrEmpty(-1, -1), "");
    EXPECT_EQ(IntToStrOrEmpty(42, -1), "42");
    EXPECT_EQ(ObjectIDToHex(0x1A2B), "0000000000001A2B");
    // A negative ID appears as its 64-bit two's complement, again in 16 digits.
    EXPECT_EQ(ObjectIDToHex(-1), "FFFFFFFFFFFFFFFF");
    // At two decimals 1.004 and 1.001 both round to 1.00, so the first value is kept. 1.011 rounds
    // to 1.01, so there the second one is returned.
    EXPECT_EQ(KeepIfRoundedEqual(-2, 1.004, 1.001), 1.004);
    EXPECT_EQ(KeepIfRoundedEqual(-2, 1.004, 1.011), 1.011);
    EXPECT_EQ(TranslateText(""), "");
    EXPECT_EQ(TranslateText("Play"), "Play");
}

// The input is a byte array so that it can hold zero bytes; the escaped form is plain ASCII, so a
// C string is enough for it.
struct TUrlCase {
    QByteArray fBytes;
    const char* fEncoded;
};

class UrlEncoding : public ::testing::TestWithParam<TUrlCase> { };

TEST_P(UrlEncoding, TheReservedBytesAndThoseOutsidePrintableASCIIAreEscaped)
{
    EXPECT_EQ(URLEncodeBytes(GetParam().fBytes), GetParam().fEncoded);
}

// The case with six raw bytes probes the limits of the printable range: 0x21 and 0x7E stay as they
// are, while their neighbours 0x20 and 0x7F are escaped. It passes its length because it starts
// with a zero byte.
INSTANTIATE_TEST_SUITE_P(TextRoutines, UrlEncoding,
    ::testing::Values(TUrlCase { " /?", "%20%2F?" }, TUrlCase { "AZaz09-._~", "AZaz09-._~" },
        TUrlCase { "a=b&c;d#e+f%", "a=b%26c;d%23e%2Bf%25" },
        TUrlCase { "\"\\`!$'(),:@[]{}|^<>*", "\"\\`!$'(),:@%5B%5D{}|^%3C%3E%2A" },
        TUrlCase { "\xC3\x80", "%C3%80" }, // "À": its second byte is 128
        TUrlCase { QByteArray("\x00\x20\x21\x7E\x7F\xFF", 6), "%00%20!~%7F%FF" },
        TUrlCase { "", "" }));

TEST(TextRoutines, UrlAndFormEncodingOfTexts)
{
    EXPECT_EQ(URLEncodeUTF8(QString::fromUtf8("Ünd À=1")), "%C3%9Cnd%20%C3%80=1");
    // The code page gives one byte per letter here, so "Ü" is %DC, where the UTF-8 variant above
    // writes %C3%9C.
    EXPECT_EQ(URLEncodeAnsi(QString::fromUtf8("Ü€")), "%DC%80");
    // The form variant follows its own rules: a space becomes "+", and "*" stays, which
    // URLEncodeBytes turns into %2A.
    EXPECT_EQ(URLEncodeForm("a b&c"), "a+b%26c");
    EXPECT_EQ(URLEncodeForm(QString::fromUtf8("!'()*-._~/é")), "!'()*-._~%2F%C3%A9");
}

struct TBase64Case {
    QByteArray fBytes;
    const char* fText;
};

class Base64 : public ::testing::TestWithParam<TBase64Case> { };

TEST_P(Base64, EncodesAndDecodes)
{
    EXPECT_EQ(BytesToBase64(GetParam().fBytes), GetParam().fText);
    QByteArray back;
    EXPECT_TRUE(TryBase64ToBytes(GetParam().fText, back));
    EXPECT_EQ(back, GetParam().fBytes);
}

// Inputs of one, two and three bytes cover two, one and no padding signs. The binary case yields
// both "/" and "+", so it fixes the standard alphabet, and the 60 bytes must give 80 characters
// without a line break.
INSTANTIATE_TEST_SUITE_P(TextRoutines, Base64,
    ::testing::Values(TBase64Case { "", "" }, TBase64Case { "f", "Zg==" },
        TBase64Case { "fo", "Zm8=" }, TBase64Case { "foo", "Zm9v" },
        TBase64Case { "foobar", "Zm9vYmFy" },
        TBase64Case { QByteArray("\x00\xFF\xFE\x3E\x3F", 5), "AP/+Pj8=" },
        TBase64Case { QByteArray(60, 'x'),
            "eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4" }));

TEST(TextRoutines, Base64Failures)
{
    // Filled beforehand to show that a failed decoding empties the output rather than leaving the
    // old bytes or the part already read.
    QByteArray bytes = "left";
    EXPECT_FALSE(TryBase64ToBytes("Zm9v!", bytes));
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_TRUE(Base64ToBytes(QString::fromUtf8("Zm9vä")).isEmpty());
    EXPECT_EQ(BytesToHexDump("\x01\xAB\x20"), "01 AB 20");
    EXPECT_EQ(MD5HexLower(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(MD5HexLower(QString::fromUtf8("é")), "66ddcd97cfdeabb2f6fb8a999b4bc76f");
}

struct TPasswordCase {
    QString fPassword;
    QString fStored;
};

class PasswordText : public ::testing::TestWithParam<TPasswordCase> { };

TEST_P(PasswordText, StoredFormAndBack)
{
    EXPECT_EQ(EncodePassword(GetParam().fPassword), GetParam().fStored);
    EXPECT_EQ(DecodePassword(GetParam().fStored), GetParam().fPassword);
}

// The number of stored bytes shows which form was used: "pässwört" has eight letters and is stored
// as eight bytes, whereas the four letters of "€uro" take six.
INSTANTIATE_TEST_SUITE_P(TextRoutines, PasswordText,
    ::testing::Values(TPasswordCase { "", "base64:" },
        TPasswordCase { "secret", "base64:c2VjcmV0" },
        // Latin-1 keeps the one-byte form that every station reads.
        TPasswordCase { QString::fromUtf8("pässwört"), "base64:cORzc3f2cnQ=" },
        // Beyond Latin-1: UTF-8 under its own tag, nothing becomes "?".
        TPasswordCase { QString::fromUtf8("€uro"), "base64u8:4oKsdXJv" },
        TPasswordCase { QString::fromUtf8("пароль"), "base64u8:0L/QsNGA0L7Qu9GM" }));

TEST(TextRoutines, PasswordTextOlderForms)
{
    // A text without a known tag is returned unchanged. The tag is matched with its letter case,
    // so "BASE64:" counts as part of the password.
    EXPECT_EQ(DecodePassword("plain old"), "plain old");
    EXPECT_EQ(DecodePassword("BASE64:c2VjcmV0"), "BASE64:c2VjcmV0");
    EXPECT_EQ(DecodePassword("base64:"), "");
}

TEST(TextRoutines, Colours)
{
    TColor c = 0;
    EXPECT_TRUE(TryParseHTMLColor("#00ff80", c));
    EXPECT_EQ(c, RGBColor(0x00, 0xFF, 0x80));
    // In the short form each digit is doubled: 0, f and 8 become 00, FF and 88.
    EXPECT_TRUE(TryParseHTMLColor("#0f8", c));
    EXPECT_EQ(c, RGBColor(0x00, 0xFF, 0x88));
    EXPECT_TRUE(TryParseHTMLColor("#F80", c));
    EXPECT_EQ(c, RGBColor(0xFF, 0x88, 0x00));
    EXPECT_FALSE(TryParseHTMLColor("00FF80", c));
    EXPECT_FALSE(TryParseHTMLColor("#00FF8", c));
    // Without "#" six hex digits are no colour, and "00FF80" is no decimal number either, so the
    // default is returned. Digits alone, as in "255", are read as a number, and "$" or "0x" marks
    // a hex one.
    EXPECT_EQ(StrToColorDef("00FF80", 7), 7);
    EXPECT_EQ(StrToColorDef("", 7), 7);
    EXPECT_EQ(StrToColorDef("#zzz", 7), 7);
    EXPECT_EQ(StrToColorDef("255", 7), 255);
    EXPECT_EQ(StrToColorDef("$FF00", 7), 0xFF00);
    EXPECT_EQ(StrToColorDef("0x1FFFFFFF", 7), clNone);
    EXPECT_EQ(ColorToHTML(clNone), "");
    EXPECT_EQ(ColorToHTML(RGBColor(0x12, 0xAB, 0x0C)), "#12AB0C");
    EXPECT_EQ(ColorToHTML(static_cast<TColor>(0xFF000005)), "#FFFFFF"); // the window colour
    EXPECT_EQ(StrToColorDef(ColorToHTML(RGBColor(1, 2, 3)), 0), RGBColor(1, 2, 3));
    EXPECT_TRUE(CreateGUIDString().startsWith(u'{'));
    // 32 hex digits, four hyphens and two braces.
    EXPECT_EQ(CreateGUIDString().size(), 38);
}

TEST(TextRoutines, Levels)
{
    // -999 stands for silence in both directions: it gives a factor of exactly 0, and a factor of
    // 0 gives -999 instead of minus infinity.
    EXPECT_EQ(DBToFactor(-999), 0);
    EXPECT_FLOAT_EQ(DBToFactor(-6.0206f), 0.5f);
    EXPECT_EQ(FactorToDB(0), -999);
    EXPECT_FLOAT_EQ(FactorToDB(10), 20);
    // The first argument is the headroom, the level that maps to position 1. The scale is not
    // linear: the top 20 dB take half of it, and -35 dB still stands at 0.225.
    EXPECT_DOUBLE_EQ(DBToMeterPosition(0, -20), 0.5);
    EXPECT_DOUBLE_EQ(DBToMeterPosition(0, -60), 0.03);
    EXPECT_DOUBLE_EQ(DBToMeterPosition(0, 0), 1);
    EXPECT_DOUBLE_EQ(DBToMeterPosition(0, -300), 0);
    EXPECT_DOUBLE_EQ(DBToMeterPosition(0, -35), 0.225);
    EXPECT_DOUBLE_EQ(DBToMeterPosition(10, 10), 1);
    // 5 dB without headroom lies above the top. The inverse can return it only if the position is
    // not cut off at 1, which already belongs to 0 dB.
    for (double db : { -150.0, -50.0, -35.0, -25.0, -10.0, 0.0, 5.0 })
        for (double headroom : { 0.0, 6.0 })
            EXPECT_NEAR(MeterPositionToDB(headroom, DBToMeterPosition(headroom, db)), db, 1e-9);
}

TEST(TextRoutines, RegionMappingAndHourFilter)
{
    TRegionMappingArray identity = StrToRegionMapping("");
    EXPECT_EQ(identity[0], 0);
    EXPECT_EQ(identity[200], 200);
    // A single number goes to index 0. A list starts at index 1 and leaves index 0 at 0, so "2, 1"
    // sets [1] to 2 and [2] to 1. Too large a number becomes 255, and an unreadable entry 0.
    TRegionMappingArray three = StrToRegionMapping("3");
    EXPECT_EQ(three[0], 3);
    EXPECT_EQ(three[1], 0);
    TRegionMappingArray pair = StrToRegionMapping("2, 1");
    EXPECT_EQ(pair[0], 0);
    EXPECT_EQ(pair[1], 2);
    EXPECT_EQ(pair[2], 1);
    EXPECT_EQ(StrToRegionMapping("300")[0], 255);
    EXPECT_EQ(StrToRegionMapping("x,-5,999")[1], 0);
    EXPECT_EQ(StrToRegionMapping("x,-5,999")[3], 255);

    TWeekdayHourFilter filter = StrToWeekdayHourFilter("", true);
    // A filter that equals the default throughout is written as an empty text; one differing hour
    // brings out the full form of 7 * 24 = 168 characters.
    EXPECT_EQ(WeekdayHourFilterToStr(filter, true), "");
    filter[0][1] = false;
    QString text = WeekdayHourFilterToStr(filter, true);
    EXPECT_EQ(text.size(), 168);
    EXPECT_EQ(text.left(3), "101");
    EXPECT_EQ(StrToWeekdayHourFilter(text, false), filter);
    // A character that is there but is not "1" reads as false even though the default is true. The
    // default applies to hours past the end of the text, such as index 2 here.
    EXPECT_FALSE(StrToWeekdayHourFilter("1x", true)[0][1]);
    EXPECT_TRUE(StrToWeekdayHourFilter("1x", true)[0][2]);
}

TEST(TextRoutines, RegexAndValueTrees)
{
    Ref<IStrings> groups;
    // The first entry is the whole match. Groups at the end that took no part are left out, so
    // "12" gives two entries and "12.5" four.
    EXPECT_TRUE(RegexMatchToStrings("^(\\d+)(\\.(\\d+))?$", "12", groups));
    EXPECT_EQ(groups->ToStringArray(), QStringList({ "12", "12" }));
    EXPECT_TRUE(RegexMatchToStrings("^(\\d+)(\\.(\\d+))?$", "12.5", groups));
    EXPECT_EQ(groups->ToStringArray(), QStringList({ "12.5", "12", ".5", "5" }));
    EXPECT_FALSE(RegexMatchToStrings("^x", "y", groups));
    // After a failed match the list is empty but not null, and the groups of the previous match
    // are gone.
    EXPECT_EQ(groups->GetCount(), 0);
    EXPECT_TRUE(RegexMatches("b+", "abbc"));
    EXPECT_EQ(SplitRegex("\\s*;\\s*", "a ; b;c")->ToStringArray(), QStringList({ "a", "b", "c" }));

    EXPECT_EQ(JSONToPersistentArray("[1,2]")->GetCount(), 2);
    // An object, a broken text and an empty one each give an empty array, so the caller can use
    // the result without a null check.
    EXPECT_EQ(JSONToPersistentArray("{}")->GetCount(), 0);
    EXPECT_EQ(JSONToPersistentArray("broken")->GetCount(), 0);
    EXPECT_EQ(JSONToPersistentArray("")->GetCount(), 0);

    Ref<ISXMLDocument> plist = CreateXMLDocFromXML(R"(<plist><dict>
        <key>Name</key><string>Song</string>
        <key>Size</key><integer>42</integer>
        <key>Gain</key><real>-1.5</real>
        <key>On</key><true/>
        <key>List</key><array><string>a</string><false/></array>
        <key>Blob</key><data>AAEC</data>
        <key>Dangling</key>
    </dict></plist>)");
    Ref<IPersistentStorage> v
        = PlistNodeToPersistent(plist->GetDocumentElement()->SelectNode("dict"));
    // Data stays in its Base64 text, and the last key, which has no value, is dropped. The entries
    // keep the order of the document.
    EXPECT_EQ(v->AsJSon(),
        "{\"Name\":\"Song\",\"Size\":42,\"Gain\":-1.5,\"On\":true,\"List\":[\"a\",false],\"Blob\":"
        "\"AAEC\"}");
    EXPECT_EQ(PersistentObjectNames(v->AsObject())->GetCommaText(), "Name,Size,Gain,On,List,Blob");

    Ref<ISXMLDocument> bad
        = CreateXMLDocFromXML("<dict><string>x</string><string>y</string></dict>");
    // Caught by hand because the message is checked too; FAIL() ends the test if nothing was
    // thrown.
    try {
        PlistNodeToPersistent(bad->GetDocumentElement());
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Invalid node name in dict: string");
    }
    Ref<ISXMLDocument> odd = CreateXMLDocFromXML("<set/>");
    EXPECT_THROW(PlistNodeToPersistent(odd->GetDocumentElement()), Exception);

    // Nesting: as deep as a JSON text may go reads, a hostile depth is refused.
    auto nested = [](int iDepth, const char* iOpen, const char* iClose) {
        return QString(iOpen).repeated(iDepth) + QString(iClose).repeated(iDepth);
    };
    EXPECT_NO_THROW(PlistNodeToPersistent(
        CreateXMLDocFromXML(nested(500, "<array>", "</array>"))->GetDocumentElement()));
    for (const char* open : { "<array>", "<dict><key>k</key>" }) {
        // Both opening texts start with "<", so the second character tells them apart. The key is
        // closed within the opening text, which leaves just the dict to close.
        const char* close = open[1] == 'a' ? "</array>" : "</dict>";
        // Built outside the try block: the XML reader has to accept this depth, and the refusal
        // must come from the conversion.
        Ref<ISXMLDocument> deep = CreateXMLDocFromXML(nested(30000, open, close));
        try {
            PlistNodeToPersistent(deep->GetDocumentElement());
            FAIL() << open;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), "Property list nested deeper than 512");
        }
    }
}

TEST(CompareFilenamesNaturallyTest, DigitsCompareAsNumbersAndLettersWithoutCase)
{
    struct TCase {
        const char* A;
        const char* B;
        int Order;
    };
    // Runs of digits compare by value, so "news2" comes before "news10". A result of 0 does not
    // mean equal texts: "news007" and "news7" tie, as do "NEWS" and "news".
    const TCase cases[] = {
        { "news1", "news2", -1 },
        { "news2", "news10", -1 },
        { "news10", "news2", 1 },
        { "News2", "news10", -1 },
        { "NEWS", "news", 0 },
        { "news007", "news7", 0 },
        { "news", "news1", -1 },
        { "a10b2", "a10b10", -1 },
        { "b", "A", 1 },
        { "/x/news9.mp3", "/x/news10.mp3", -1 },
        { "x9", "X10", -1 },
        { "X9", "x10", -1 },
        { "", "", 0 },
        { "", "a", -1 },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.A) + " vs " + c.B);
        const int order = CompareFilenamesNaturally(c.A, c.B);
        // Reduces the result to -1, 0 or 1, so the size of the returned number does not matter.
        EXPECT_EQ((order > 0) - (order < 0), c.Order);
    }
}
