/*
 * Runs command-line tools and turns what they print into window IDs, rectangles, images and pixel
 * figures. Tool starts them and blocks until they end, except ffmpeg, which Grab runs itself
 * because it needs the raw bytes and the exit code. The waits repeat a search until it gives the
 * wanted result or the bound runs out. No state is kept between calls: window IDs go as strings
 * from the searches to the calls that act on them. Keys and Type name no window, so the caller
 * activates the right one first.
 */
#include "journeys/JourneyScreen.h"

#include "support/TestSupport.h"

#include <QProcess>
#include <QRegularExpression>

QString TJourneyScreen::Tool(const QString& iProgram, const QStringList& iArguments)
{
    QProcess tool;
    tool.start(iProgram, iArguments);
    // Blocks for at most 30 s. A tool that could not be started leaves the output empty, which the
    // searches take as no window found.
    tool.waitForFinished(30000);
    return QString::fromUtf8(tool.readAllStandardOutput());
}

QStringList TJourneyScreen::Windows(const QString& iPattern)
{
    // xdotool prints one ID a line. Skipping empty parts makes an empty output an empty list, not
    // a list with one empty ID, and the waits rely on that.
    return Tool(QStringLiteral("xdotool"),
        { QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
            iPattern })
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString TJourneyScreen::WaitForWindow(const QString& iPattern, int iSeconds)
{
    QStringList found;
    testsupport::WaitFor(
        [&] { return !(found = Windows(iPattern)).isEmpty(); }, std::chrono::seconds(iSeconds));
    // The last search's first match; value(0) gives an empty string on an empty list, so a timeout
    // needs no case of its own.
    return found.value(0);
}

bool TJourneyScreen::WaitForNoWindow(const QString& iPattern, int iSeconds)
{
    return testsupport::WaitFor(
        [&] { return Windows(iPattern).isEmpty(); }, std::chrono::seconds(iSeconds));
}

QString TJourneyScreen::WaitForProgramWindow(int iSeconds)
{
    QString found;
    testsupport::WaitFor(
        [&] {
            // Searches by window class, not title, so the caller need not know the title. Several
            // IDs may be printed; the first line is kept.
            found = Tool(QStringLiteral("xdotool"),
                { QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                    QStringLiteral("--class"), QStringLiteral("quorvane") })
                        .section(QLatin1Char('\n'), 0, 0)
                        .trimmed();
            return !found.isEmpty();
        },
        std::chrono::seconds(iSeconds));
    return found;
}

int TJourneyScreen::ProgramTopWindows()
{
    // Counts the class pair in the listing of the root's direct children, so windows nested deeper
    // add nothing.
    return int(
        Tool(QStringLiteral("xwininfo"), { QStringLiteral("-root"), QStringLiteral("-children") })
            .count(QStringLiteral("(\"quorvane\" \"quorvane\")")));
}

QRect TJourneyScreen::Geometry(const QString& iWindow)
{
    const QString info = Tool(QStringLiteral("xwininfo"), { QStringLiteral("-id"), iWindow });
    const auto value = [&](const char* iName) {
        // Matches a whole line of the output, so "Width" cannot match inside another label. The
        // sign is captured too: a window partly off the left edge may give -12. A label that is
        // not found gives 0.
        const QRegularExpression line(
            QStringLiteral("^\\s*%1:\\s*(-?\\d+)$").arg(QLatin1String(iName)),
            QRegularExpression::MultilineOption);
        return line.match(info).captured(1).toInt();
    };
    return QRect(value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"),
        value("Height"));
}

void TJourneyScreen::Move(const QString& iWindow, int iX, int iY)
{
    // With --sync xdotool returns only after the window has moved, so a Geometry call that follows
    // sees the new place.
    Tool(QStringLiteral("xdotool"),
        { QStringLiteral("windowmove"), QStringLiteral("--sync"), iWindow, QString::number(iX),
            QString::number(iY) });
}

void TJourneyScreen::Resize(const QString& iWindow, int iWidth, int iHeight)
{
    Tool(QStringLiteral("xdotool"),
        { QStringLiteral("windowsize"), QStringLiteral("--sync"), iWindow, QString::number(iWidth),
            QString::number(iHeight) });
}

void TJourneyScreen::Activate(const QString& iWindow)
{
    Tool(QStringLiteral("xdotool"),
        { QStringLiteral("windowactivate"), QStringLiteral("--sync"), iWindow });
}

void TJourneyScreen::Keys(const QStringList& iKeys)
{
    // The strokes are sent in list order, 50 ms apart.
    Tool(QStringLiteral("xdotool"),
        QStringList { QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("50") }
            + iKeys);
}

void TJourneyScreen::Type(const QString& iText)
{
    Tool(QStringLiteral("xdotool"),
        { QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), iText });
}

void TJourneyScreen::Click(const QString& iWindow, int iX, int iY, int iClicks)
{
    // No --sync: it waits for the pointer to move, which it never does when it is there
    // already; the server takes the move and the clicks in the order they are sent.
    Tool(QStringLiteral("xdotool"),
        { QStringLiteral("mousemove"), QStringLiteral("--window"), iWindow, QString::number(iX),
            QString::number(iY), QStringLiteral("click"), QStringLiteral("--repeat"),
            QString::number(iClicks), QStringLiteral("--delay"), QStringLiteral("80"),
            QStringLiteral("1") });
}

void TJourneyScreen::Click(const QRect& iArea, int iClicks)
{
    // Screen coordinates, so no --window here, unlike the other Click.
    const QPoint middle = iArea.center();
    Tool(QStringLiteral("xdotool"),
        { QStringLiteral("mousemove"), QString::number(middle.x()), QString::number(middle.y()),
            QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(iClicks),
            QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1") });
}

bool TJourneyScreen::ChooseFromMenu(const QRect& iOpener, int iEntry)
{
    // Counted before the click, as the menu is recognised by the count rising above this number.
    const int before = ProgramTopWindows();
    Click(iOpener);
    if (!testsupport::WaitFor(
            [&] { return ProgramTopWindows() > before; }, std::chrono::seconds(30)))
        return false;
    // Relies on the menu opening with no entry selected: the first Down then lands on the first
    // entry and the first Up on the last. Entry 2 takes three Downs; -1 skips the first loop and
    // takes one Up, -2 two.
    QStringList keys;
    for (int i = 0; i <= iEntry; ++i)
        keys << QStringLiteral("Down");
    for (int i = 0; i < -iEntry; ++i)
        keys << QStringLiteral("Up");
    Keys(keys << QStringLiteral("Return"));
    return true;
}

QImage TJourneyScreen::Grab()
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
        { QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
            QStringLiteral("-f"), QStringLiteral("x11grab"), QStringLiteral("-i"),
            qEnvironmentVariable("DISPLAY"), QStringLiteral("-frames:v"), QStringLiteral("1"),
            QStringLiteral("-f"), QStringLiteral("image2pipe"), QStringLiteral("-vcodec"),
            QStringLiteral("png"), QStringLiteral("-") });
    // A start that failed, a timeout and an error exit all give the null image.
    if (!ffmpeg.waitForFinished(30000) || ffmpeg.exitCode() != 0)
        return {};
    return QImage::fromData(ffmpeg.readAllStandardOutput(), "PNG");
}

bool TJourneyScreen::Save(const QString& iPath)
{
    const QImage grab = Grab();
    return !grab.isNull() && grab.save(iPath, "PNG");
}

double TJourneyScreen::Changed(const QImage& iBefore, const QImage& iAfter, const QRect& iArea)
{
    // Cut to what both grabs cover, so that pixel() stays within each image. Nothing left, as with
    // a null grab, gives 0 and avoids a division by zero.
    const QRect area = iArea & iBefore.rect() & iAfter.rect();
    if (area.isEmpty())
        return 0;
    qint64 changed = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            changed += iBefore.pixel(x, y) != iAfter.pixel(x, y);
    // In an area of 10 by 10 pixels, 25 differing ones give 0.25.
    return double(changed) / (double(area.width()) * area.height());
}

int TJourneyScreen::RightmostInk(const QImage& iGrab, const QRect& iBand)
{
    // Columns are searched from the right, so the first pixel with a grey value below 96 (of 0 to
    // 255) ends the search. A band outside the grab leaves no column and gives -1.
    const QRect band = iBand & iGrab.rect();
    for (int x = band.right(); x >= band.left(); --x)
        for (int y = band.top(); y <= band.bottom(); ++y)
            if (qGray(iGrab.pixel(x, y)) < 96)
                return x;
    return -1;
}

int TJourneyScreen::Count(
    const QImage& iGrab, const QRect& iArea, const std::function<bool(QRgb)>& iKind)
{
    const QRect area = iArea & iGrab.rect();
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += iKind(iGrab.pixel(x, y));
    // Each match adds one, as true counts as 1; a null grab gives 0.
    return count;
}
