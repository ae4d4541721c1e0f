#include "ToolShots.h"

#include "gui/PlaylistFileDialogs.h"
#include "gui/ProgressForm.h"

#include <QFileDialog>

#include <vector>

QWidget* MakeProgressFormShot(const Ref<IInstanceData>&)
{
    auto* form = new TProgressForm(nullptr);
    TProgressTaskInfo main = TProgressTaskInfo::Create(
        TProgressTaskConfig::Create(QStringLiteral("Import Playlists"), rmNumber, {}, 3));
    main.State = tsWorking;
    main.SetPosition(1);
    main.CurrentItem = QStringLiteral("evening.m3u");
    std::vector<TProgressNodeView> nodes;
    auto add = [&](const char* iTitle, TProgressTaskState iState, const char* iResult) {
        TProgressNodeView node;
        node.Info = TProgressTaskInfo::Create(
            TProgressTaskConfig::Create(QString::fromUtf8(iTitle), rmNumber, {}, 40));
        node.Info.State = iState;
        node.Info.SetPosition(iState == tsWorking ? 12 : 40);
        node.Info.ResultMessage = QString::fromUtf8(iResult);
        nodes.push_back(node);
    };
    add("morning.m3u", tsError, "Cannot open morning.m3u");
    add("evening.m3u", tsWorking, "");
    form->ShowTasks(main, nodes);
    return form;
}

QWidget* MakeOpenPlaylistShot(const Ref<IInstanceData>&)
{
    TFileDialogRequest request;
    request.Title = QStringLiteral("Open Playlist");
    request.Filter = QStringLiteral("All supported files|*.m3u;*.m3u8;*.qvp|M3U playlist "
                                    "(*.m3u)|*.m3u|M3U8 playlist (*.m3u8)|*.m3u8|All files|*.*");
    request.Multiple = true;
    QFileDialog* dialog = CreateFileDialog(request, nullptr);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->resize(640, 420);
    return dialog;
}
