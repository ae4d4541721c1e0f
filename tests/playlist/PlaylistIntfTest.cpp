/*
 * Checks the pure lookup helpers behind stored playlists. Stored class names run through two
 * translators that must agree, item nodes yield their class name, and level types map to keys and
 * captions. The tests share no state.
 */
#include "playlist/intf/PlaylistTypes.h"

#include "core/EnumRoutines.h"
#include "core/SimpleXMLIntf.h"

#include <gtest/gtest.h>

namespace {

struct TNameCase {
    const char* Stored;
    const char* Used;
};

void PrintTo(const TNameCase& iCase, std::ostream* oStream)
{
    *oStream << iCase.Stored;
}

class LegacyItemClassNameTest : public ::testing::TestWithParam<TNameCase> { };

TEST_P(LegacyItemClassNameTest, MapsOnlyTheOldFileClassesExactly)
{
    // Matching is exact, including case: "MP3File" becomes "File", while "mp3file", "Stream" and
    // the empty name come back unchanged.
    EXPECT_EQ(TranslateLegacyItemClassName(QString::fromLatin1(GetParam().Stored)),
        QString::fromLatin1(GetParam().Used));
    EXPECT_EQ(TranslateItemClassName(QString::fromLatin1(GetParam().Stored)),
        QString::fromLatin1(GetParam().Used));
}

INSTANTIATE_TEST_SUITE_P(Names, LegacyItemClassNameTest,
    ::testing::Values(TNameCase { "MP3File", "File" }, TNameCase { "MP2File", "File" },
        TNameCase { "OggFile", "File" }, TNameCase { "WAVFile", "File" },
        TNameCase { "FLACFile", "File" }, TNameCase { "NetworkFile", "File" },
        TNameCase { "mp3file", "mp3file" }, TNameCase { "Stream", "Stream" },
        TNameCase { "", "" }));

TEST(ItemClassNameFromXML, IsTheNodeNameOrTheClassOfAPlaylistItemNode)
{
    Ref<ISXMLDocument> doc = CreateXMLDocFromXML("<Break Class=\"File\"/>");
    // The node name wins here; the Class attribute counts just for a PlaylistItem node, so "Break"
    // is returned, not "File".
    EXPECT_EQ(GetItemClassNameFromXML(doc->GetDocumentElement()), QStringLiteral("Break"));
    doc = CreateXMLDocFromXML("<PlaylistItem Class=\"OggFile\"/>");
    EXPECT_EQ(GetItemClassNameFromXML(doc->GetDocumentElement()), QStringLiteral("OggFile"));
    doc = CreateXMLDocFromXML("<PlaylistItem/>");
    // A missing Class gives an empty name, not the node name.
    EXPECT_EQ(GetItemClassNameFromXML(doc->GetDocumentElement()), QString());
}

TEST(LevelType, HasAKeyAndACaptionPerLevel)
{
    EXPECT_EQ(TEnum<TLevelType>::ToKey(ltTruePeak), "TruePeak");
    EXPECT_EQ(TEnumSet<TLevelType>::Captions(),
        QStringList({ "Peak (dBFS)", "True Peak (dBTP)", "Loudness (LUFS)" }));
}

} // namespace
