#pragma once

// Shows a window modally and waits for its result: Run shows the window application-modal
// and serves a local event loop until SetResult (or the window closing) ends it. The
// window keeps its result afterwards; a window closed by its frame answers mrCancel. Main
// thread only.

#include <QObject>
#include <QPointer>

class QEventLoop;
class QWidget;

enum TModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2 };

class TModalState : public QObject {
public:
    // Watches iWindow's close events; the state belongs to the window.
    explicit TModalState(QWidget* iWindow);

    TModalResult Run();
    // Stores the result and, when it is not mrNone, hides the window and ends Run.
    void SetResult(TModalResult iResult);
    TModalResult Result() const { return fResult; }

protected:
    bool eventFilter(QObject* iObject, QEvent* iEvent) override;

private:
    QWidget* fWindow;
    QPointer<QEventLoop> fLoop;
    TModalResult fResult = mrNone;
};
