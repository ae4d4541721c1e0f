#pragma once

// The browser pages that offer nothing to insert but show the time or an item's comment in
// the side panel. Each keeps the browser defaults for the selection (none), the commands,
// Reload and the preset element. Main thread only.
//
// TClockBrowserForm (class ID ClockBrowser, "Clock"): the instance's time of day in the long
// time format, large, read every 100 ms.
// TLEDClockBrowserForm (class ID LEDClockBrowser, "LED Clock"): the studio clock of dots, in
// its default colours.
// TCommentViewerBrowserForm (class ID CommentViewerBrowser, "Comment Viewer"): shows the
// comment of the first item dropped on it from a view of this program (a playlist, a
// browser, a cart); files from other programs are refused. What is typed there goes
// nowhere. The skin's section CommentViewerBrowser sets its font and BackgroundColor.

#include "gui/browsers/BaseBrowserForm.h"

#include "gui/widgets/ScreenClock.h"

class QLabel;
class QMimeData;
class QPlainTextEdit;
class QTimer;
class TLEDClock;

class TClockBrowserForm : public TBaseBrowserForm {
    Q_OBJECT
public:
    static const TBrowserFormClass& Class();

    TClockBrowserForm(
        QWidget* iOwner, const QString& iCustomCaption, const Ref<IInstanceData>& iInstance);
    TClockBrowserForm(
        QWidget* iOwner, const Ref<ISXMLNode>& iXML, const Ref<IInstanceData>& iInstance);

    QLabel* TimeLabel() const { return fTime; }
    // Replaces the instance's clock (tests); shows its time at once.
    void SetClock(const TScreenClock& iClock);
    // One tick of the 100 ms timer.
    void Tick();

private:
    void Build();

    QLabel* fTime = nullptr;
    QTimer* fTimer = nullptr;
    TScreenClock fClock;
};

class TLEDClockBrowserForm : public TBaseBrowserForm {
    Q_OBJECT
public:
    static const TBrowserFormClass& Class();

    TLEDClockBrowserForm(
        QWidget* iOwner, const QString& iCustomCaption, const Ref<IInstanceData>& iInstance);
    TLEDClockBrowserForm(
        QWidget* iOwner, const Ref<ISXMLNode>& iXML, const Ref<IInstanceData>& iInstance);

    TLEDClock* Clock() const { return fClock; }

private:
    void Build();

    TLEDClock* fClock = nullptr;
};

class TCommentViewerBrowserForm : public TBaseBrowserForm {
    Q_OBJECT
public:
    static const TBrowserFormClass& Class();

    TCommentViewerBrowserForm(
        QWidget* iOwner, const QString& iCustomCaption, const Ref<IInstanceData>& iInstance);
    TCommentViewerBrowserForm(
        QWidget* iOwner, const Ref<ISXMLNode>& iXML, const Ref<IInstanceData>& iInstance);

    QPlainTextEdit* Comment() const { return fComment; }
    // Whether a drag of this data is taken; a drop shows the first item's comment.
    static bool Accepts(const QMimeData* iData);
    void DropData(const QMimeData* iData);

protected:
    void DoLoadSkin() override;
    bool eventFilter(QObject* iWatched, QEvent* iEvent) override;

private:
    void Build();

    QPlainTextEdit* fComment = nullptr;
};
