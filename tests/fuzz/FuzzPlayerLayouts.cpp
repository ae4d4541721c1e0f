// The player layouts that skins bring (the XML file a skin names instead of the standard
// arrangement of a player panel): the input written to a file and laid out on a panel with
// the controls a player has, on the offscreen platform, then the panel resized as the
// window does and the painted regions asked for.

#include "FuzzApplication.h"
#include "FuzzInput.h"

#include "gui/playout/PlayerXMLLayout.h"

#include <QHash>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

extern "C" int LLVMFuzzerInitialize(int* ioArgc, char*** ioArgv)
{
    fuzz::StartOffscreenApplication(ioArgc, ioArgv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize)
{
    static QTemporaryDir sFolder;
    const QString path = sFolder.filePath(QStringLiteral("player.xml"));
    if (!fuzz::WriteFile(path, fuzz::Bytes(iData, iSize)))
        return 0;
    QWidget panel;
    panel.resize(400, 80);
    QHash<QString, QWidget*> controls;
    for (const char* name : { "Waveform", "VolumeSlider", "Peakmeter", "PlayButton", "PauseButton",
             "StopButton", "CueButton", "EjectButton" })
        controls.insert(QLatin1String(name), new QWidget(&panel));
    fuzz::Expecting([&] {
        TPlayerXMLLayout layout(&panel, path, controls);
        layout.Height(60);
        for (const QSize& size : { QSize(400, 80), QSize(1, 1), QSize(1920, 200) }) {
            panel.resize(size);
            for (const QString& name : TPlayerXMLLayout::RegionNames())
                layout.Region(name);
        }
    });
    return 0;
}
