#pragma once

// An action for tests that records each run (its name, the default playlist and time
// offset it was given, the playlist it resolved) and fails when its name begins with
// "fail". Its class identifier is "PlayFile", so lists of the older file form that name
// their elements after the class load it as well.

#include "app/actions/BaseAction.h"

#include "core/PersistentAttributes.h"

#include <QList>
#include <QString>

#include <mutex>

namespace testsupport {

struct TActionRun {
    QString Name;
    std::int32_t DefaultPlaylist = 0;
    std::int32_t TimeOffset = 0;
    std::int32_t Playlist = 0;
};

// What the recorded actions of the process ran, in order.
class TActionRecorder {
public:
    static TActionRecorder& Instance()
    {
        static TActionRecorder sRecorder;
        return sRecorder;
    }
    void Add(const TActionRun& iRun)
    {
        std::lock_guard guard(fLock);
        fRuns.append(iRun);
    }
    QList<TActionRun> Runs()
    {
        std::lock_guard guard(fLock);
        return fRuns;
    }
    QStringList Names()
    {
        QStringList names;
        for (const TActionRun& run : Runs())
            names.append(run.Name);
        return names;
    }
    void Clear()
    {
        std::lock_guard guard(fLock);
        fRuns.clear();
    }

private:
    std::mutex fLock;
    QList<TActionRun> fRuns;
};

class TRecordedAction : public TBaseAction {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo
            = TClassInfo::Of<TRecordedAction, TBaseAction>("TRecordedAction",
                Attributes(ClassIDAttribute("PlayFile"), ClassDescriptionAttribute("Record"),
                    PersistentFields(
                        Field(&TRecordedAction::fName, PersistentStringAttribute("Name", "")))));
        return sInfo;
    }

    using TBaseAction::TBaseAction;

    // With a factory or the tests' stand-in of one (whose RegisterClass is its own), so
    // that this header needs no factory interface.
    template <class TAnyFactory> static void Register(TAnyFactory& iFactory)
    {
        iFactory.RegisterClass(IAction::IID, TInstanceObject::CreateAdapter(ClassInfo()), 0);
    }
    static Ref<IAction> New(const Ref<IInstanceData>& iInstance, const QString& iName)
    {
        Ref<IAction> action(NewObject<TRecordedAction>(iInstance));
        action->SetField(QStringLiteral("Name"), iName);
        return action;
    }

protected:
    void DoExecute(std::int32_t iDefaultPlaylist, std::int32_t iTimeOffset) override
    {
        TActionRecorder::Instance().Add(
            { fName, iDefaultPlaylist, iTimeOffset, PlaylistIndex(iDefaultPlaylist) });
        if (fName.startsWith(QLatin1String("fail")))
            throw Exception(QStringLiteral("%1 went wrong").arg(fName));
    }

private:
    QString fName;
};

} // namespace testsupport
