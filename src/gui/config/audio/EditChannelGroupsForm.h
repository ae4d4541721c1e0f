#pragma once

// TEditChannelGroupsForm: the dialog "Select Channels": a channel-group text as a check
// list of the device's stereo pairs (TChannelGroupsSelection). The caller shows it
// modally and reads Groups only after OK. Main thread only.

#include "gui/config/audio/ChannelGroupsSelection.h"

#include <QDialog>

class QListWidget;
class QPushButton;

class TEditChannelGroupsForm : public QDialog {
    Q_OBJECT
public:
    TEditChannelGroupsForm(
        QWidget* iOwner, const QString& iGroups, const QStringList& iChannelNames);

    // The ticked pairs as a channel-group text.
    QString Groups();

    QListWidget* clbChannels;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    TChannelGroupsSelection fSelection;
};
