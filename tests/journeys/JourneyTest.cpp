/*
 * Gathers evidence of a failed journey at two moments: the listener saves the screen as soon as a
 * failure is reported, and TearDown prints the log and output while fStation still exists.
 */
#include "journeys/JourneyTest.h"

#include "journeys/JourneyScreen.h"
#include "support/TestSupport.h"

#include <QDir>

void TJourneyTest::TearDown()
{
    if (!HasFailure())
        return;
    std::cout << "the station's log ended with:\n"
              << fStation.LogTail().toStdString() << "\nthe program printed:\n"
              << fStation.Printed().right(4000).toStdString() << std::endl;
}

void TJourneyFailureGrab::OnTestStart(const ::testing::TestInfo& iTest)
{
    fGrabbed = false;
    // Suite and test name joined by a dot, which becomes the name of the PNG file.
    fName = QString::fromUtf8(iTest.test_suite_name()) + QLatin1Char('.')
        + QString::fromUtf8(iTest.name());
}

void TJourneyFailureGrab::OnTestPartResult(const ::testing::TestPartResult& iResult)
{
    // Successful results arrive here too. Later failures of the same test are passed over, so they
    // do not overwrite the first grab.
    if (!iResult.failed() || fGrabbed)
        return;
    // The unit test is locked while it reports a result: the test's name comes from its
    // start.
    fGrabbed = true;
    const QString folder = testsupport::BesideExecutable(QStringLiteral("journey-artefacts"));
    // Does nothing when the folder is already there.
    QDir().mkpath(folder);
    const QString grab = folder + QLatin1Char('/') + fName + QStringLiteral(".png");
    std::cout << (TJourneyScreen::Save(grab) ? "the screen at the failure: " + grab.toStdString()
                                             : std::string("the screen could not be grabbed"))
              << std::endl;
}
