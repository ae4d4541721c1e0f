#pragma once

// TCommentViewerToolWindowForm (class ID CommentViewer, "Comment Viewer"): a text box
// that shows the comment of the first item dropped onto it from the program's lists, or
// the text of a remote command TEXT ("" empties it). Keys after the base window's: the
// box's font with "FontColor", "BackgroundColor" (# and six hexadecimal digits) and
// "Alignment" ("Left", "Right", "Center"); absent keys keep the values. What it shows is
// not stored. Main thread only.

#include "gui/framework/BaseToolWindowForm.h"

class IPlaylist;
class QTextEdit;

class TCommentViewerToolWindowForm : public TBaseToolWindowForm {
    Q_OBJECT
public:
    static const TToolWindowFormClass& Class();

    TCommentViewerToolWindowForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const TToolWindowFormClass* iClass = nullptr);

    QTextEdit* Memo() const { return memComment; }
    QColor FontColor() const;
    QColor BackgroundColor() const;
    void SetColors(const QColor& iBackground, const QColor& iFont);
    Qt::Alignment Alignment() const { return fAlignment; }
    void SetAlignment(Qt::Alignment iAlignment);
    // Shows the comment of the playlist's first item; an empty playlist changes nothing.
    void ShowCommentOf(const Ref<IPlaylist>& iPlaylist);

    int GetPreferredHeight() override { return 200; }
    Ref<IConfigValues> GetConfig() override;
    void SetConfig(const Ref<IConfigValues>& iValues) override;
    void DoExecuteCommand(const QString& iCommand) override;

protected:
    bool eventFilter(QObject* iWatched, QEvent* iEvent) override;

private:
    void SetComment(const QString& iText);

    QTextEdit* memComment = nullptr;
    Qt::Alignment fAlignment = Qt::AlignLeft;
};
