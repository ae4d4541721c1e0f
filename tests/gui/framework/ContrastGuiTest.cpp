// Readability in both modes, measured: the texts of the palettes on their grounds, disabled
// texts, text chosen for a background, and the frame of an unchecked check box as the
// program's style draws it.

#include "../GuiFixture.h"

#include "gui/framework/ColorContrast.h"
#include "gui/framework/SkinManager.h"
#include "gui/framework/SkinStyle.h"

#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QSpinBox>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>

#include <gtest/gtest.h>

namespace {

struct TMode {
    TSkinMode Mode;
    const char* Name;
};
constexpr TMode kModes[] = { { smLight, "light" }, { smDark, "dark" } };

TEST(Contrast, DisabledTextsAreDimmedYetReadable)
{
    for (const TMode& m : kModes) {
        SCOPED_TRACE(m.Name);
        const QPalette& p = TSkinManager::StylePalette(m.Mode);
        const std::pair<QPalette::ColorRole, QPalette::ColorRole> pairs[] = {
            { QPalette::WindowText, QPalette::Window },
            { QPalette::Text, QPalette::Base },
            { QPalette::ButtonText, QPalette::Button },
        };
        for (const auto& [text, behind] : pairs) {
            const QColor enabled = p.color(QPalette::Active, text);
            const QColor disabled = p.color(QPalette::Disabled, text);
            const QColor ground = p.color(QPalette::Active, behind);
            EXPECT_GE(ContrastRatio(enabled, ground), 4.5) << text;
            EXPECT_GE(ContrastRatio(disabled, ground), 4.5) << text;
            // Visibly not the enabled colour.
            EXPECT_LT(ContrastRatio(disabled, ground), ContrastRatio(enabled, ground) - 1) << text;
        }
    }
}

// Every text role of the mode's palette on the role it is drawn on, and the warning red on
// the window colour.
TEST(Contrast, ThePalettesTextsReadOnTheirGroundsInBothModes)
{
    struct TPair {
        QPalette::ColorRole Text;
        QPalette::ColorRole Ground;
        double Least;
    };
    const TPair pairs[] = {
        { QPalette::WindowText, QPalette::Window, 4.5 },
        { QPalette::Text, QPalette::Base, 4.5 },
        { QPalette::Text, QPalette::AlternateBase, 4.5 },
        { QPalette::ButtonText, QPalette::Button, 4.5 },
        { QPalette::HighlightedText, QPalette::Highlight, 4.5 },
        { QPalette::ToolTipText, QPalette::ToolTipBase, 4.5 },
        { QPalette::Link, QPalette::Base, 4.5 },
        { QPalette::LinkVisited, QPalette::Base, 4.5 },
        { QPalette::PlaceholderText, QPalette::Base, 4.5 },
    };
    for (const TMode& m : kModes) {
        const QPalette& p = TSkinManager::StylePalette(m.Mode);
        for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive }) {
            for (const TPair& pair : pairs) {
                SCOPED_TRACE(testing::Message() << m.Name << " group " << group << " role "
                                                << pair.Text << " on " << pair.Ground);
                EXPECT_GE(ContrastRatio(p.color(group, pair.Text), p.color(group, pair.Ground)),
                    pair.Least);
            }
        }
        EXPECT_GE(
            ContrastRatio(TSkinManager::WarningTextColor(m.Mode), p.color(QPalette::Window)), 4.5)
            << m.Name;
    }
}

TEST(Contrast, TextOnFixedColoursIsChosenByBrightness)
{
    // Light blue and yellow of the players take black text, dark red white text.
    for (const QColor background :
        { QColor(0x0F, 0xC4, 0xF1), QColor(0xF1, 0xC4, 0x0F), QColor(0x80, 0x10, 0x10) }) {
        SCOPED_TRACE(background.name().toStdString());
        EXPECT_GE(ContrastRatio(ReadableTextColor(background), background), 4.5);
    }
    EXPECT_DOUBLE_EQ(ContrastRatio(Qt::black, Qt::white), 21.0);
}

// The frame of an unchecked indicator against the base it is drawn on: 3:1 at least.
TEST(Contrast, UncheckedIndicatorsStandOutInBothModes)
{
    EnsureWidgetApplication();
    TSkinStyle style;
    for (const TMode& m : kModes) {
        for (const bool radio : { false, true }) {
            SCOPED_TRACE(testing::Message() << m.Name << (radio ? " radio" : " check box"));
            QStyleOptionButton option;
            option.palette = TSkinManager::StylePalette(m.Mode);
            option.state = QStyle::State_Enabled | QStyle::State_Off;
            option.rect = QRect(0, 0, 13, 13);
            QImage image(13, 13, QImage::Format_RGB32);
            const QColor base = option.palette.color(QPalette::Base);
            image.fill(base);
            {
                QPainter painter(&image);
                style.drawPrimitive(
                    radio ? QStyle::PE_IndicatorRadioButton : QStyle::PE_IndicatorCheckBox, &option,
                    &painter);
            }
            // The strongest pixel of the frame's left edge, in its middle rows.
            double best = 1;
            for (int x = 0; x < 3; ++x)
                best = std::max(best, ContrastRatio(QColor(image.pixel(x, 6)), base));
            EXPECT_GE(best, 3.0);
        }
    }
}

// The frames of line edits and push buttons against the window they sit on: 3:1 at least,
// focused or not.
TEST(Contrast, FramesOfEditsAndButtonsStandOutInBothModes)
{
    EnsureWidgetApplication();
    TSkinStyle style;
    struct TFrame {
        QStyle::PrimitiveElement Element;
        const char* Name;
    };
    const TFrame frames[] = {
        { QStyle::PE_FrameLineEdit, "line edit frame" },
        { QStyle::PE_PanelLineEdit, "line edit" },
        { QStyle::PE_PanelButtonCommand, "push button" },
    };
    for (const TMode& m : kModes) {
        for (const TFrame& f : frames) {
            SCOPED_TRACE(testing::Message() << m.Name << " " << f.Name);
            QStyleOptionFrame option;
            option.palette = TSkinManager::StylePalette(m.Mode);
            // As a line edit gives it (sunken) and a button at rest.
            option.state = QStyle::State_Enabled
                | (f.Element == QStyle::PE_PanelButtonCommand ? QStyle::State_Raised
                                                              : QStyle::State_Sunken);
            option.rect = QRect(0, 0, 60, 24);
            option.lineWidth = 1;
            QImage image(60, 24, QImage::Format_RGB32);
            const QColor window = option.palette.color(QPalette::Window);
            image.fill(window);
            {
                QPainter painter(&image);
                style.drawPrimitive(f.Element, &option, &painter);
            }
            // The strongest pixel of the frame's left edge, in its middle rows.
            double best = 1;
            for (int x = 0; x < 3; ++x)
                best = std::max(best, ContrastRatio(QColor(image.pixel(x, 12)), window));
            EXPECT_GE(best, 3.0);
        }
    }
}

// Spin boxes and group boxes as widgets draw them: the base style paints their frames from
// the window colour itself, so they need their own check.
TEST(Contrast, FramesOfSpinBoxesAndGroupBoxesStandOutInBothModes)
{
    EnsureWidgetApplication();
    TSkinStyle style;
    for (const TMode& m : kModes) {
        const QPalette& palette = TSkinManager::StylePalette(m.Mode);
        QSpinBox spin;
        QGroupBox group(QStringLiteral("Group"));
        for (QWidget* w : { static_cast<QWidget*>(&spin), static_cast<QWidget*>(&group) }) {
            SCOPED_TRACE(testing::Message() << m.Name << " " << w->metaObject()->className());
            w->setStyle(&style);
            w->setPalette(palette);
            w->setAutoFillBackground(true);
            w->resize(120, 60);
            const QImage image = w->grab().toImage();
            const QColor window = palette.color(QPalette::Window);
            const int y = w == &spin ? image.height() / 2 : image.height() * 3 / 4;
            double best = 1;
            for (int x = 0; x < 3; ++x)
                best = std::max(best, ContrastRatio(QColor(image.pixel(x, y)), window));
            EXPECT_GE(best, 3.0);
        }
    }
}

} // namespace
