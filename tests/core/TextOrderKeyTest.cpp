// The key orders texts as QString::compare does, for texts that differ inside the keyed
// units, past them, only in length, or not at all.

#include "core/TextOrderKey.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

int Sign(int iValue)
{
    return iValue < 0 ? -1 : iValue > 0 ? 1 : 0;
}

int KeyOrder(const QString& a, const QString& b)
{
    return Sign(TTextOrderKey::Compare(TTextOrderKey(a), TTextOrderKey(b)));
}

TEST(TextOrderKeyTest, OrdersAsTheTextComparison)
{
    const QString nul(1, QChar(0));
    const struct {
        QString A;
        QString B;
    } cases[] = {
        { QString(), QString() },
        { QString(), QStringLiteral("") },
        { QString(), QStringLiteral("a") },
        { QStringLiteral("Artist 12"), QStringLiteral("Artist 123") },
        { QStringLiteral("Artist 9"), QStringLiteral("Artist 10") },
        { QStringLiteral("abc"), QStringLiteral("ABC") },
        // Past the keyed units: equal keys, the rest decides.
        { QStringLiteral("The Rolling Stones"), QStringLiteral("The Rolling Stonez") },
        { QStringLiteral("The Rolling Stones"), QStringLiteral("The Rolling Stones") },
        { QStringLiteral("Twelve units"), QStringLiteral("Twelve units!") },
        { QStringLiteral("Twelve unit"), QStringLiteral("Twelve units") },
        // Code units 0 inside and past the key are units like any other.
        { QStringLiteral("a"), QStringLiteral("a") + nul },
        { QStringLiteral("abcdefghijkl"), QStringLiteral("abcdefghijkl") + nul },
        { QStringLiteral("a") + nul + QStringLiteral("b"), QStringLiteral("a") },
        // Units above the Latin ones, surrogates (compared as code units) among them.
        { QStringLiteral("Björk"), QStringLiteral("Bjork") },
        { QString::fromUtf8("\xF0\x9F\x8E\xB5"), QString(QChar(0xFFFD)) },
        { QString(QChar(0xFFFF)), QString(QChar(0xFFFE)) + QStringLiteral("zz") },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KeyOrder(c.A, c.B), Sign(QString::compare(c.A, c.B))) << c.A.toStdString();
        EXPECT_EQ(KeyOrder(c.B, c.A), Sign(QString::compare(c.B, c.A))) << c.B.toStdString();
    }
}

TEST(TextOrderKeyTest, AgreesOnRandomTextsOfCommonPrefixes)
{
    // Prefixes that end before, at and after the keyed units, then a few units of a small
    // set: most pairs are decided near or past the key's end.
    std::mt19937 random(7);
    const QString prefixes[]
        = { QString(), QStringLiteral("Artist "), QStringLiteral("abcdefghijk"),
              QStringLiteral("abcdefghijkl"), QStringLiteral("abcdefghijklm") };
    const char16_t units[] = { 0, u'a', u'b', 0x00E9, 0xD83C, 0xFFFF };
    std::vector<QString> texts;
    for (int i = 0; i < 300; ++i) {
        QString text = prefixes[random() % std::size(prefixes)];
        for (int u = int(random() % 6); u > 0; --u)
            text.append(QChar(units[random() % std::size(units)]));
        texts.push_back(text);
    }
    for (const QString& a : texts)
        for (const QString& b : texts)
            ASSERT_EQ(KeyOrder(a, b), Sign(QString::compare(a, b))) << a.size() << " " << b.size();
}

} // namespace
