// Where the waveform's peaks come from: the item's real analyzer over a file made by the
// test. Zooming and scrolling ask it for peaks on the GUI thread; the file itself is only
// ever opened on the analyzer's workers.

#include "gui/editors/WaveformPresenter.h"

#include "../../audio/PeakTestSupport.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// A file item that notes the thread of every opening of its file.
class TWatchedFileItem : public TTestFileItem {
public:
    static const TClassInfo& ClassInfo()
    {
        // A function-local static is built once, on the first call, and later calls return the
        // same object.
        static const TClassInfo sInfo
            = TClassInfo::Of<TWatchedFileItem, TTestFileItem>("TWatchedFileItem", Attributes());
        return sInfo;
    }
    using TTestFileItem::TTestFileItem;
    // The inner block ends the lock before the base class opens the file, so a slow opening holds
    // up neither another thread's note nor OpenedOn.
    Ref<IFileData> CreateFileData(std::int32_t iPurpose) override
    {
        {
            std::lock_guard guard(fLock);
            fOpenedOn.push_back(std::this_thread::get_id());
        }
        return TTestFileItem::CreateFileData(iPurpose);
    }
    // Hands out a copy made under the lock, so the caller can walk it while a worker may still be
    // adding to the original.
    std::vector<std::thread::id> OpenedOn()
    {
        std::lock_guard guard(fLock);
        return fOpenedOn;
    }

private:
    std::mutex fLock;
    std::vector<std::thread::id> fOpenedOn;
};

TEST(WaveformPeaksTest, ZoomAndScrollNeverReadTheFileOnTheGuiThread)
{
    // A process can have only one QCoreApplication, so one that exists is reused. It keeps
    // referring to argc and argv, which is why they are static.
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "guieditors_tests";
        static char* argv[] = { name, nullptr };
        new QCoreApplication(argc, argv);
    }
    peaktest::TPeakInstance instance;
    const QString path = instance.fDir.File(QStringLiteral("noise.wav"));
    constexpr std::uint32_t kRate = 8000;
    // 8000 * 60 = 480000 samples, which matches the 60 seconds given to the item below.
    peaktest::WriteFloatWav(path, kRate, 1, peaktest::NoiseSamples(kRate * 60));
    Ref<TWatchedFileItem> item(NewObject<TWatchedFileItem>(instance.Self()));
    item->SetFilename(path);
    item->SetDuration(60);

    const std::thread::id gui = std::this_thread::get_id();
    {
        TWaveformPresenter presenter(instance.Self());
        presenter.SetLayout(1000, 120, 0, 20);
        presenter.SetItem(Ref<IPlaylistItem>(item.get()));
        // Asks for peaks only when the last zoom or scroll left the data invalid.
        auto show = [&] {
            if (!presenter.DataValid())
                presenter.UpdateData();
        };
        show();
        for (int i = 0; i < 4; ++i) {
            presenter.ZoomIn(300);
            show();
            presenter.Scroll(presenter.Offset() + 700);
            show();
        }
        presenter.ZoomTo(5, 30);
        show();
        const bool complete = testsupport::WaitFor(
            [&] {
                // Delivers what was posted to this thread; show then asks again if that made the
                // data invalid, until nothing is incomplete.
                QCoreApplication::processEvents();
                show();
                return !presenter.IncompleteData();
            },
            std::chrono::seconds(30));
        ASSERT_TRUE(complete) << "the analyzer's peaks arrive and are asked for again";
        const TSingleArray& peaks = presenter.PeakData();
        EXPECT_GT(*std::max_element(peaks.begin(), peaks.end()), 0.3f) << "peaks of the noise";
    }
    const std::vector<std::thread::id> opened = item->OpenedOn();
    // Checked first, because the count of zero below would also hold for a file that was never
    // opened.
    EXPECT_FALSE(opened.empty()) << "the file was read, on the workers";
    EXPECT_EQ(std::count(opened.begin(), opened.end(), gui), 0)
        << "the file was opened on the GUI thread";
}

} // namespace
