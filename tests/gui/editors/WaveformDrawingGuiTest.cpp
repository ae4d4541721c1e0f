// The waveform skin and drawing, probed pixel by pixel: what a skin section changes, the
// peaks dimmed under a fade-out, markers counted from the end.

#include "../ConfigGuiFixture.h"

#include "core/InstanceDataIntf.h"
#include "gui/editors/WaveformRenderer.h"
#include "gui/editors/WaveformSkin.h"
#include "gui/editors/WaveformTimeline.h"

#include "gui/framework/QtColor.h"
#include "gui/framework/SkinManagerIntf.h"

#include "playlist/FilePlaylistItem.h"

#include "core/ConfigIntf.h"

#include <QImage>

#include <set>
#include <utility>
#include <vector>

namespace {

// Draws into an image in memory, without a widget, and compares single pixels with colours
// resolved through the same skin manager. At 10 pixels a second a column is the time in seconds
// times 10, so 11 s is x 110.
class WaveformDrawingGuiTest : public ConfigGuiTest {
protected:
    void SetUp() override
    {
        ConfigGuiTest::SetUp();
        fItem = Ref<TFilePlaylistItem>(NewObject<TFilePlaylistItem>(fInstance.Self()));
        fItem->SetFilename(QStringLiteral("/nonexistent/song.wav"));
        fItem->SetDuration(60);
    }
    QRgb Color(TWaveformColor iColor)
    {
        // The skin holds a colour setting, which the skin manager turns into the colour in effect;
        // comparing the setting itself with a pixel would not work.
        return ToQColor(SkinManager()->GetEffectiveColor(fSkin.Color(iColor))).rgb();
    }
    static QRgb Dim(QRgb iColor)
    {
        // Integer division on each channel, 200 becoming 66. The pixels are compared exactly, so
        // the rounding has to match the drawing.
        return qRgb(qRed(iColor) / 3, qGreen(iColor) / 3, qBlue(iColor) / 3);
    }
    Ref<ISkinManager> SkinManager() { return fInstance.fModule->GetSkinManager(); }
    // 600 x 100 pixels at 10 pixels a second; every peak 0.8.
    QImage Draw(TWaveformOptions iOptions)
    {
        QImage image(600, 100, QImage::Format_RGB32);
        // One peak for each of the 600 columns. The parameters point to this local array and to
        // the skin, which have to live until the drawing is done.
        TSingleArray peaks(600, 0.8f);
        TWaveformDrawParams params;
        params.Instance = fInstance.Self();
        params.PeakData = &peaks;
        params.Resolution = 10;
        params.Item = Ref<IPlaylistItem>(fItem.get());
        params.SkinManager = SkinManager().get();
        params.Skin = &fSkin;
        params.Options = iOptions;
        DrawWaveform(image, image.rect(), params);
        return image;
    }

    TConfigGuiInstance fInstance;
    TWaveformSkin fSkin;
    Ref<TFilePlaylistItem> fItem;
};

TEST_F(WaveformDrawingGuiTest, ASkinSectionChangesOnlyWhatItNamesUnderItsPrefix)
{
    EXPECT_EQ(fSkin.Color(wcFocused), TColorConfig::Skin(scWaveformFocused));
    const TWaveformSkin defaults;
    Ref<IConfigValues> values = CreateConfigValues();
    values->WriteString(QStringLiteral("WaveformBackgroundColor"), QStringLiteral("Red"));
    int changes = 0;
    fSkin.OnChange = [&] { ++changes; };
    // With an empty prefix the background is looked up under its bare name, which
    // "WaveformBackgroundColor" doesn't match. The colours stay as they are, but OnChange is still
    // called once.
    fSkin.LoadSkin(values, QString());
    EXPECT_EQ(changes, 1);
    for (int i = 0; i < kWaveformColorCount; ++i)
        EXPECT_EQ(fSkin.Colors[i], defaults.Colors[i]) << "empty prefix, colour " << i;
    // The prefix in front of "BackgroundColor" now gives the key written above.
    fSkin.LoadSkin(values, QStringLiteral("Waveform"));
    for (int i = 0; i < kWaveformColorCount; ++i) {
        if (i != wcBackground) {
            EXPECT_EQ(fSkin.Colors[i], defaults.Colors[i]) << "colour " << i;
        }
    }
    EXPECT_EQ(fSkin.Color(wcBackground), TColorConfig::Parse(QStringLiteral("Red")));
    // Makes sure that red isn't the default anyway, in which case the check before it would prove
    // nothing.
    EXPECT_FALSE(fSkin.Color(wcBackground) == defaults.Color(wcBackground));

    values->WriteString(QStringLiteral("CuePositionFontFontSize"), QStringLiteral("11"));
    values->WriteString(QStringLiteral("EnvelopeLineWidth"), QStringLiteral("3"));
    // These keys have no prefix, so the empty one finds them. The font size changes while its name
    // stays, and one line width changes while the other stays.
    fSkin.LoadSkin(values, QString());
    EXPECT_EQ(fSkin.Font(wfCuePosition).Size, 11);
    EXPECT_EQ(fSkin.Font(wfCuePosition).Name, QStringLiteral("Arial"));
    EXPECT_EQ(fSkin.Dimension(wdEnvelopeLineWidth), 3);
    EXPECT_EQ(fSkin.Dimension(wdPositionLineWidth), 2);
}

TEST_F(WaveformDrawingGuiTest, AFadeOutDimsThePeaksUntilTheFadeEnd)
{
    // The fade runs from 10 s to 12 s, columns 100 to 120, so x 99 is the last column at full
    // level and x 110 is halfway.
    fItem->SetCuePosition(ptFadeOut, 10);
    fItem->SetFadeDuration(2);
    const QImage image = Draw({ woVolumeEnvelope });
    const QRgb normal = Color(wcNormal);
    const QRgb dim = Dim(normal);
    // The peak of 0.8 reaches y 10 to 90; the centre is y 50.
    EXPECT_EQ(image.pixel(50, 15), normal) << "full peaks before the fade-out";
    EXPECT_EQ(image.pixel(99, 15), normal);
    // At 11 s the factor is a half: 0.4 reaches y 30, the dim peak behind it y 10.
    EXPECT_EQ(image.pixel(110, 20), dim);
    // Half of 0.8 covers y 30 to 70: 40 and 65 fall inside it, 20 and 80 in the dim part outside.
    EXPECT_EQ(image.pixel(110, 40), normal);
    EXPECT_EQ(image.pixel(110, 65), normal);
    EXPECT_EQ(image.pixel(110, 80), dim);
    // From 12 s on only the dim peak and the centre pixel.
    EXPECT_EQ(image.pixel(150, 20), dim);
    EXPECT_EQ(image.pixel(150, 45), dim);
    EXPECT_EQ(image.pixel(150, 50), normal);
    // The last column of the item: after the fade end the peaks stay dim to the very end.
    EXPECT_EQ(image.pixel(599, 20), dim);
}

TEST_F(WaveformDrawingGuiTest, AFadeInAtTheCueInAttenuatesNothing)
{
    fItem->SetCuePosition(ptCueIn, 5);
    // The fade-in starts and ends at the cue-in, so it has no length. Column 51, right after the
    // cue-in at x 50, must already be at full level.
    fItem->SetCuePosition(ptFadeIn, 5);
    const QImage image = Draw({});
    EXPECT_EQ(image.pixel(40, 15), Color(wcCue)) << "before the cue-in";
    EXPECT_EQ(image.pixel(51, 15), Color(wcNormal));
    EXPECT_EQ(image.pixel(70, 15), Color(wcNormal));
}

TEST_F(WaveformDrawingGuiTest, AMarkerCountedFromTheEndIsDrawnThere)
{
    // Counted back from the end of the 60 s item this is 55 s, x 550. The line is one pixel wide,
    // so its neighbours must not have its colour.
    fItem->SetCuePosition(ptStartNext, -5);
    const QImage image = Draw({ woCueData });
    const QRgb marker = ToQColor(CuePositionCategoryToColor(cpcStartNext)).rgb();
    EXPECT_EQ(image.pixel(550, 50), marker);
    EXPECT_NE(image.pixel(549, 50), marker);
    EXPECT_NE(image.pixel(551, 50), marker);
}

TEST_F(WaveformDrawingGuiTest, LabelsOfNearMarkersGoOnLinesOfTheirOwn)
{
    // Half a second (5 pixels) apart: the two labels would cover each other on one line.
    fItem->SetCuePosition(ptFadeOut, 40);
    // The markers stand at x 400 and x 405.
    fItem->SetCuePosition(ptCueOut, 40.5);
    const QImage image = Draw({ woCueData, woCueDataLabel });
    // The rows where each label's colour shows, left of both lines (where these two
    // markers put their labels).
    const auto rows = [&](TCuePositionType iType) {
        const QRgb color
            = ToQColor(CuePositionCategoryToColor(CuePositionTypeToCategory(iType))).rgb();
        // The columns searched end at 397, short of the first line at 400. With a marker line
        // among them every row it covers would count as a label row.
        std::set<int> found;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 300; x < 398; ++x)
                if (image.pixel(x, y) == color)
                    found.insert(y);
        return found;
    };
    const std::set<int> fadeOut = rows(ptFadeOut);
    const std::set<int> cueOut = rows(ptCueOut);
    // Both sets have to hold something before begin() and rbegin() are dereferenced.
    ASSERT_FALSE(fadeOut.empty());
    ASSERT_FALSE(cueOut.empty());
    // Either label may be the upper one; what counts is that their ranges of rows don't overlap.
    EXPECT_TRUE(*fadeOut.rbegin() < *cueOut.begin() || *cueOut.rbegin() < *fadeOut.begin())
        << "Fade Out on rows " << *fadeOut.begin() << "-" << *fadeOut.rbegin() << ", Cue Out on "
        << *cueOut.begin() << "-" << *cueOut.rbegin();
}

TEST_F(WaveformDrawingGuiTest, TheRulerShowsItsFirstLabelWhole)
{
    TWaveformTimelineBitmap ruler;
    ruler.AdjustHeight(fSkin, 600);
    ruler.DrawTimeline(fSkin, *SkinManager(), 0, -1, 0, 10);
    const QImage& image = ruler.Image();
    // The bottom right corner is taken as the background, so nothing may be drawn there.
    const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
    // The runs of columns with text under the ticks, gaps of a few pixels within a label.
    std::vector<std::pair<int, int>> labels;
    // Starts above the limit of 3, so that the first column with text opens a label. Otherwise
    // labels.back() would be called on an empty list.
    int gap = 100;
    for (int x = 0; x < image.width(); ++x) {
        bool ink = false;
        // Starts at row 4 to leave out the ticks, which would count as text of their own.
        for (int y = 4; y < image.height() && !ink; ++y)
            ink = image.pixel(x, y) != background;
        if (ink && gap > 3)
            labels.emplace_back(x, x);
        if (ink)
            labels.back().second = x;
        // Counts the blank columns since the last text: up to 3 of them join what follows to the
        // same label, a fourth starts a new one.
        gap = ink ? 0 : gap + 1;
    }
    // With a third label present the second is not the last, which the right edge could cut off.
    ASSERT_GE(labels.size(), 3u);
    const int first = labels[0].second - labels[0].first;
    const int second = labels[1].second - labels[1].first;
    // A first label cut at the left edge would be clearly narrower than the second; 2 pixels allow
    // for digits of different width.
    EXPECT_NEAR(first, second, 2);
}

TEST_F(WaveformDrawingGuiTest, NothingButTheInactiveColourWithoutADrawableItem)
{
    // An item without a length has no time scale to draw on. The markers and the envelope are
    // asked for, and still the inactive colour is what shows.
    fItem->SetDuration(0);
    const QImage image = Draw(TWaveformOptions { woCueData, woVolumeEnvelope });
    EXPECT_EQ(image.pixel(300, 50), Color(wcInactive));
    QImage small(10, 10, QImage::Format_RGB32);
    // Nine peaks for an area ten pixels wide, one fewer than it has columns; the drawing has to
    // refuse with an Exception.
    TSingleArray peaks(9, 0.5f);
    TWaveformDrawParams params;
    params.PeakData = &peaks;
    params.SkinManager = SkinManager().get();
    params.Skin = &fSkin;
    EXPECT_THROW(DrawWaveform(small, small.rect(), params), Exception);
}

} // namespace
