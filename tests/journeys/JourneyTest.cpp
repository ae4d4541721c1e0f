#include "journeys/JourneyTest.h"

#include "journeys/JourneyScreen.h"
#include "support/TestSupport.h"

#include <QDir>

void TJourneyTest::TearDown()
{
    if (!HasFailure())
        return;
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString folder = testsupport::BesideExecutable(QStringLiteral("journey-artefacts"));
    QDir().mkpath(folder);
    const QString grab = folder
        + QStringLiteral("/%1.%2.png")
              .arg(QString::fromUtf8(test->test_suite_name()), QString::fromUtf8(test->name()));
    std::cout << (TJourneyScreen::Save(grab) ? "the screen at the failure: " + grab.toStdString()
                                             : std::string("the screen could not be grabbed"))
              << "\nthe station's log ended with:\n"
              << fStation.LogTail().toStdString() << "\nthe program printed:\n"
              << fStation.Printed().right(4000).toStdString() << std::endl;
}
