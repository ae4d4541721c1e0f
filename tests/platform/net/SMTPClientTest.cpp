#include "platform/net/SMTPClient.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace {

// The text an encoded header value stands for, decoded by its words.
QString DecodeWords(const QByteArray& iValue)
{
    static const QRegularExpression word(QStringLiteral("=\\?UTF-8\\?B\\?([^?]*)\\?="));
    QByteArray bytes;
    auto it = word.globalMatch(QString::fromLatin1(iValue));
    while (it.hasNext())
        bytes += QByteArray::fromBase64(it.next().captured(1).toLatin1());
    return QString::fromUtf8(bytes);
}

TEST(MailHeaderTest, SubjectsStayOnOneLineAndAreEncodedWhereTheyNeedIt)
{
    EXPECT_EQ(EncodeMailHeaderText(QStringLiteral("Connection lost")), "Connection lost");
    EXPECT_EQ(EncodeMailHeaderText(QStringLiteral("a\r\nb\rc\n\nd")), "a b c d");
    EXPECT_EQ(EncodeMailHeaderText(QString()), "");

    // Text that is not plain ASCII, or that looks like an encoded word, is encoded; every
    // line stays within 76 characters and the words give the text back.
    const QString texts[] = { QStringLiteral("Störung"), QStringLiteral("=?x?="),
        QString(40, QChar(0x00E9)) + QStringLiteral(" 🎵 ") + QString(60, u'x'),
        QStringLiteral("Tab\there") };
    for (const QString& text : texts) {
        const QByteArray value = EncodeMailHeaderText(text, 9);
        EXPECT_TRUE(value.startsWith("=?UTF-8?B?")) << value.constData();
        const QList<QByteArray> lines = value.split('\n');
        for (qsizetype i = 0; i < lines.size(); ++i)
            EXPECT_LE(lines[i].size() + (i == 0 ? 9 : 0), 76) << value.constData();
        EXPECT_EQ(DecodeWords(value), text);
    }
}

TEST(MailHeaderTest, AddressListsGiveTheirBareAddresses)
{
    EXPECT_EQ(MailAddresses(QStringLiteral("a@x.org, \"Doe, Jane\" <j@x.org>,,  Bob <b@x.org> ")),
        QStringList({ "a@x.org", "j@x.org", "b@x.org" }));
    EXPECT_TRUE(MailAddresses(QStringLiteral(" , ")).isEmpty());
}

} // namespace
