// The parts of upload bodies: names, file names, types and data where they lie, and the
// bodies that are refused as a whole.

#include "db/server/MultipartFormData.h"

#include <gtest/gtest.h>

namespace {

// Offset and Length count within the parsed body, so iBody must be the same bytes that were given
// to ParseFormData.
QByteArray DataOf(const QByteArray& iBody, const TFormDataPart& iPart)
{
    return iBody.mid(iPart.Offset, iPart.Length);
}

TEST(MultipartFormDataTest, FindsEachPartAndItsData)
{
    // The line end before a delimiter belongs to the delimiter: the first part's data ends with a
    // line end of its own, and a second one follows it before "--b". The last part has an empty
    // line straight after its delimiter, so it has no headers and its name is empty.
    const QByteArray body
        = "preamble\r\n--b\r\n"
          "Content-Disposition: form-data; name=\"file\"; filename=\"a \\\"x\\\".mp3\"\r\n"
          "Content-Type: audio/mpeg\r\n\r\n"
          "ab\r\nx--b\r\n\r\n--b\r\n"
          "content-disposition: form-data; name=folder\r\n\r\n"
          "12\r\n--b\r\n\r\nno headers\r\n--b--\r\n";
    const std::optional<QList<TFormDataPart>> parts = ParseFormData(body, "b");
    ASSERT_TRUE(parts);
    ASSERT_EQ(parts->size(), 3);
    EXPECT_EQ((*parts)[0].Name, QStringLiteral("file"));
    EXPECT_EQ((*parts)[0].FileName, QStringLiteral("a \"x\".mp3"));
    EXPECT_EQ((*parts)[0].ContentType, "audio/mpeg");
    // The boundary text inside the data, not after a line end, is data.
    EXPECT_EQ(DataOf(body, (*parts)[0]), "ab\r\nx--b\r\n");
    EXPECT_EQ((*parts)[1].Name, QStringLiteral("folder"));
    EXPECT_EQ(DataOf(body, (*parts)[1]), "12");
    EXPECT_TRUE((*parts)[2].Name.isEmpty());
    EXPECT_EQ(DataOf(body, (*parts)[2]), "no headers");
}

TEST(MultipartFormDataTest, RefusesBodiesThatAreCutOffOrMalformed)
{
    struct TCase {
        const char* Name;
        QByteArray Body;
    };
    const TCase cases[] = {
        { "no closing delimiter",
            "--b\r\nContent-Disposition: form-data; name=\"file\"\r\n\r\nabc" },
        { "cut inside the headers", "--b\r\nContent-Disposition: form-da" },
        { "no delimiter at all", "just text" },
        { "junk after a delimiter", "--b\r\n\r\nx\r\n--bjunk" },
        { "empty", "" },
    };
    for (const TCase& c : cases)
        EXPECT_FALSE(ParseFormData(c.Body, "b")) << c.Name;
    // With an empty boundary "--" and "----" would be the delimiters of a complete body, yet it is
    // refused.
    EXPECT_FALSE(ParseFormData("--\r\n\r\nx\r\n----", ""));
}

TEST(MultipartFormDataTest, TheBoundaryComesFromTheContentType)
{
    EXPECT_EQ(FormDataBoundary("multipart/form-data; boundary=abc"), "abc");
    // The type and the parameter's name match in any case, and the quotes are taken off the value
    // while its space stays.
    EXPECT_EQ(FormDataBoundary("Multipart/Form-Data; charset=utf-8; BOUNDARY=\"a b\""), "a b");
    // Another multipart type gives an empty boundary even though it names one.
    EXPECT_EQ(FormDataBoundary("multipart/mixed; boundary=abc"), "");
    EXPECT_EQ(FormDataBoundary("multipart/form-data"), "");
}

} // namespace
