/*
 * Builds three widgets from fixed data, so that a shot looks the same on each run: a progress
 * window in the middle of an import, a file dialog for playlists, and a label with a picture
 * painted here. Each function returns its widget without a parent and without showing it, which
 * leaves both to the caller. The functions share no state and can be called in any order.
 */
#include "ToolShots.h"

#include "gui/widgets/DrawingTools.h"
#include "gui/framework/PlaylistFileDialogs.h"
#include "gui/framework/ProgressForm.h"

#include <QFileDialog>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include <vector>

QWidget* MakeProgressFormShot(const Ref<IInstanceData>& iInstance)
{
    auto* form = new TProgressForm(nullptr, iInstance);
    // Three steps in all with position 1, so the import stands at one of three while the second
    // file is being worked on.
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
        // A working task stands at 12 of 40, which is 30%; one in another state, such as the
        // failed one, is put at its end.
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
    // A native dialog is drawn by the platform and not by Qt's widgets, so it could not be
    // pictured as a widget nor follow the size set below.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->resize(640, 420);
    return dialog;
}

// The busy spinner at three phases, outlined and centred text.
QWidget* MakeDrawingToolsShot(const Ref<IInstanceData>&)
{
    QPixmap pixmap(360, 90);
    pixmap.fill(QColor(0x30, 0x30, 0x38));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Spinners at x = 30, 80 and 130 on one line, with phases 0, 4 and 8.
    for (int phase = 0; phase < 3; ++phase)
        DrawBusySpinner(painter, QPoint(30 + phase * 50, 45), 20, phase * 4);
    QFont font = painter.font();
    font.setPixelSize(30);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QPen(Qt::white, 1.5));
    painter.setBrush(QColor(0xD0, 0x20, 0x20));
    DrawOutlinedText(painter, 170, 8, QStringLiteral("ON AIR"));
    font.setPixelSize(12);
    font.setBold(false);
    // The painter keeps its own copy of the font, so the changes to it count only once it is set
    // again.
    painter.setFont(font);
    painter.setPen(Qt::lightGray);
    DrawTextCentered(painter, QRect(160, 55, 200, 30), QStringLiteral("centred text"));
    // Painting must be finished before the label takes the pixmap.
    painter.end();
    auto* label = new QLabel;
    label->setPixmap(pixmap);
    return label;
}
