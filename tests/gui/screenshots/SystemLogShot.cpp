// The system log viewer for the screenshot program: a stored log file written for the
// shot with an entry of every level (one with data), shown in the archive viewer with
// Debug switched on in the filter and the search bar finding "player".

#include "gui/framework/ArchiveSystemLogViewerForm.h"

#include "core/DateTimeRoutines.h"
#include "core/InstanceDataIntf.h"
#include "core/PersistentStorageIntf.h"
#include "core/SystemLogEntry.h"

#include <QDateTime>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QTimer>

QWidget* MakeSystemLogShot(const Ref<IInstanceData>& iInstance)
{
    struct TLine {
        TLogCategory Level;
        const char* Message;
    };
    const TLine lines[] = {
        { lcInfo, "Quorvane started" },
        { lcStatus, "Audio device \"Studio A\" opened at 48000 Hz" },
        { lcPlaylist, "Playlist 1: \"Morning Show.qvp\" loaded (24 items)" },
        { lcDebug, "Automation cycle took 2 ms" },
        { lcInfo, "Player 1-1 started \"Sunrise\"" },
        { lcWarning, "Encoder \"Stream 128k\": server answered slowly" },
        { lcError, "Could not open file \"/media/jingles/id-03.wav\"" },
        { lcInfo, "Player 1-2 started \"Golden Hour\"" },
        { lcUnknown, "Remote 192.0.2.10 sent an unknown command" },
    };
    const QString file = iInstance->GetRootFolder() + QStringLiteral("2026-12-19.log");
    QFile out(file);
    if (out.open(QIODevice::WriteOnly)) {
        const TDateTime start = DateTimeFromQDateTime(QDateTime(QDate(2026, 12, 19), QTime(6, 0)));
        int i = 0;
        for (const TLine& l : lines) {
            TSystemLogEntry e;
            e.Timestamp = start + i++ * 17.0 / 86400;
            e.LogLevel = l.Level;
            e.LogMessage = QString::fromUtf8(l.Message);
            if (l.Level == lcError) {
                e.Data = CreatePersistentObject();
                e.Data->SetString(QStringLiteral("Error"), QStringLiteral("No such file"));
            }
            out.write(SystemLogEntryToPersistent(e)->AsJSon(false).toUtf8() + "\r\n");
        }
        out.close();
    }
    auto* viewer = new TArchiveSystemLogViewerForm(nullptr, file, iInstance);
    viewer->setAttribute(Qt::WA_DeleteOnClose, false);
    // The file is read on a worker: the picture waits for its entries (at most 10 s).
    if (!viewer->Loaded()) {
        QEventLoop loop;
        QObject::connect(
            viewer, &TArchiveSystemLogViewerForm::LoadFinished, &loop, &QEventLoop::quit);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    viewer->SetFilter(TLogCategories::FromBits(0x7F));
    viewer->SearchAction()->trigger();
    viewer->SearchEdit()->setText(QStringLiteral("player"));
    viewer->resize(900, 360);
    return viewer;
}
