#pragma once

// TDBTreeView: the base of every list and tree of the database program: a tree view bound
// to the central instance, to the access object every request goes through and to the
// station requests are sent for, with a message queue of its own served on the main
// thread (HandleMessage, HandleMessageEx). A right click selects the row under the mouse;
// the wheel scrolls, it does not pan. Main thread only.

#include "core/Interface.h"

#include <QString>
#include <QTreeView>

#include <cstdint>

class IBaseMessage;
class IDBAccess;
class IInstanceData;
class TVCLMessageQueue;

class TDBTreeView : public QTreeView {
    Q_OBJECT
public:
    TDBTreeView(QWidget* iOwner, const QString& iStation, const Ref<IDBAccess>& iDBAccess,
        const Ref<IInstanceData>& iInstance);
    // Frees the queue first.
    ~TDBTreeView() override;

    const Ref<IInstanceData>& Instance() const { return fInstance; }
    const Ref<IDBAccess>& DBAccess() const { return fDBAccess; }
    const QString& Station() const { return fStation; }
    // The station of the next requests.
    void SetStation(const QString& iStation) { fStation = iStation; }
    TVCLMessageQueue& MessageQueue() const { return *fMessageQueue; }

    // Selects the rows iFirst to iLast (either order) of the top level; with iAddOnly the
    // selection keeps what it had.
    void SelectNodes(int iFirst, int iLast, bool iAddOnly);

protected:
    virtual void HandleMessage(const Ref<IBaseMessage>& iMessage);
    virtual void HandleMessageEx(
        const Ref<IBaseMessage>& iMessage, std::int32_t iWaiting, bool iIsLast);

    void mousePressEvent(QMouseEvent* iEvent) override;

private:
    Ref<IInstanceData> fInstance;
    Ref<IDBAccess> fDBAccess;
    QString fStation;
    TVCLMessageQueue* fMessageQueue = nullptr;
};
