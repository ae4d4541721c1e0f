#include "journeys/JourneyOnAirWindow.h"

#include "journeys/JourneyScreen.h"
#include "support/TestSupport.h"

bool TJourneyOnAirWindow::WaitForIt()
{
    fId = TJourneyScreen::WaitForProgramWindow();
    return !fId.isEmpty();
}

bool TJourneyOnAirWindow::RunMenuEntry(int iUpFromTheEnd) const
{
    // The window may still be taking its place and painting: looked at until its toolbar
    // shows.
    QRect frame;
    int menuX = -1;
    if (!testsupport::WaitFor(
            [&] {
                frame = TJourneyScreen::Geometry(fId);
                menuX = TJourneyScreen::RightmostInk(TJourneyScreen::Grab(),
                    QRect(frame.left(), frame.top() + 6, frame.width() - 4, 16));
                return menuX > frame.left();
            },
            std::chrono::seconds(30)))
        return false;
    const int before = TJourneyScreen::ProgramTopWindows();
    TJourneyScreen::Click(fId, menuX - frame.left() - 8, 14);
    if (!testsupport::WaitFor(
            [&] { return TJourneyScreen::ProgramTopWindows() > before; }, std::chrono::seconds(30)))
        return false;
    QStringList keys;
    for (int i = 0; i < iUpFromTheEnd + 1; ++i)
        keys << QStringLiteral("Up");
    TJourneyScreen::Keys(keys << QStringLiteral("Return"));
    return true;
}

QString TJourneyOnAirWindow::OpenConsole() const
{
    // The menu's last entry is About; the one above it the console.
    if (!RunMenuEntry(1))
        return {};
    return TJourneyScreen::WaitForWindow(QStringLiteral("^Remote Control Console"));
}

TJourneyOnAirWindow::TMode TJourneyOnAirWindow::Mode() const
{
    const QRect frame = TJourneyScreen::Geometry(fId);
    const QImage grab = TJourneyScreen::Grab();
    // The band of the mode buttons, under the toolbar and above the first row.
    const QRect buttons(frame.left(), frame.top() + 20, frame.width() / 3, 85);
    // A lit button is a few thousand pixels of its colour.
    constexpr int kLit = 1000;
    if (TJourneyScreen::Count(grab, buttons,
            [](QRgb iPixel) {
                return qRed(iPixel) > 200 && qGreen(iPixel) < 120 && qBlue(iPixel) < 120;
            })
        > kLit)
        return mAutomation;
    if (TJourneyScreen::Count(grab, buttons,
            [](QRgb iPixel) {
                return qGreen(iPixel) > 150 && qRed(iPixel) < 120
                    && qGreen(iPixel) > qBlue(iPixel) + 40;
            })
        > kLit)
        return mAssist;
    return mNone;
}

int TJourneyOnAirWindow::FirstRowY() const
{
    const QRect frame = TJourneyScreen::Geometry(fId);
    const QImage grab = TJourneyScreen::Grab();
    const auto lit = [](QRgb iPixel) {
        const bool red = qRed(iPixel) > 200 && qGreen(iPixel) < 120 && qBlue(iPixel) < 120;
        const bool green
            = qGreen(iPixel) > 150 && qRed(iPixel) < 120 && qGreen(iPixel) > qBlue(iPixel) + 40;
        return red || green;
    };
    // Down the leftmost mode button, a line at a time (its caption's letters are not lit):
    // its lit colour, then the first line without it.
    bool seen = false;
    for (int y = frame.top() + 20; y < frame.top() + frame.height() / 2; ++y) {
        int count = 0;
        for (int x = frame.left() + 4; x < frame.left() + 90; ++x)
            if (grab.rect().contains(x, y) && lit(grab.pixel(x, y)))
                ++count;
        if (count > 10)
            seen = true;
        else if (seen)
            // The row's middle lies about half a row below the button's lower edge.
            return y - frame.top() + 24;
    }
    return -1;
}

double TJourneyOnAirWindow::Brightness() const
{
    const QRect frame = TJourneyScreen::Geometry(fId);
    const QImage grab = TJourneyScreen::Grab();
    const QRect area
        = QRect(frame.left() + 8, frame.top() + 100, frame.width() / 2, 300) & grab.rect();
    if (area.isEmpty())
        return -1;
    double sum = 0;
    for (int y = area.top(); y <= area.bottom(); y += 2)
        for (int x = area.left(); x <= area.right(); x += 2)
            sum += qGray(grab.pixel(x, y));
    return sum / (double((area.width() + 1) / 2) * ((area.height() + 1) / 2));
}
