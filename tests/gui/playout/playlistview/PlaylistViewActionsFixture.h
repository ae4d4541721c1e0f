#pragma once

// What the playlist view tests share: an instance with the core GUI module and the real
// class factory (the playlist model's items), a playback control without players whose next index
// the test sets, and items made by title or from files the test writes.

#include "gui/GuiApplication.h"

#include "support/PlaybackControlStub.h"

#include "app/Factory.h"
#include "app/FactoryCreators.h"
#include "playlist/PlaylistCreators.h"
#include "playout/OrdinaryPlayerControl.h"

#include "core/FactoryIntf.h"

#include <QStringList>

#include <gtest/gtest.h>

class TViewTestInstance : public TGuiModuleInstance {
public:
    TViewTestInstance()
        : fFactory(Instance(), PlaylistFactoryCreators())
    {
        UseFactory(&fFactory);
        RegisterPlaylistItemClasses(Ref<IFactory>(&fFactory));
    }
    ~TViewTestInstance() override { fFactory.ReleaseInstance(); }
    TQuorvaneFeatures GetFeatures() override { return fFeatures; }

    TFactory fFactory;
    TQuorvaneFeatures fFeatures = DefaultQuorvaneFeatures;
};

// A player that keeps what it was asked to open.
class TRecordingPlayer : public TOrdinaryPlayerControl {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TRecordingPlayer, TOrdinaryPlayerControl>(
            "TRecordingPlayer", Attributes());
        return sInfo;
    }
    using TOrdinaryPlayerControl::TOrdinaryPlayerControl;
    void Open(const Ref<IPlaylistItem>& iItem, const Ref<IPlaylistItemMetadata>&,
        const Ref<ISourceControl>&) override
    {
        fOpened = iItem;
    }
    Ref<IPlaylistItem> fOpened;
};

// A playback control whose players only record what they are asked to open: the next
// index is the test's, item states are kept in the metadata.
class TViewPlaybackControl : public TPlaybackControlStub {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo
            = TClassInfo::Of<TViewPlaybackControl, TPlaylist>("TViewPlaybackControl", Attributes());
        return sInfo;
    }
    using TPlaybackControlStub::TPlaybackControlStub;
    std::int32_t GetNextIndex() override { return fNextIndex; }
    void SetItemState(const Ref<IPlaylistItem>& iItem, TPlaylistItemState iState) override
    {
        if (const Ref<IPlaylistItemMetadata> metadata = GetMetadataOfItem(iItem))
            metadata->SetState(iState);
    }
    std::int32_t GetPlayerCount() override { return static_cast<std::int32_t>(fPlayers.size()); }
    Ref<IPlaylistPlayerControl> GetPlayer(std::int32_t iIndex) override
    {
        return Ref<IPlaylistPlayerControl>(fPlayers.at(iIndex).get());
    }
    void AddPlayers(int iCount)
    {
        for (int i = 0; i < iCount; ++i)
            fPlayers.emplace_back(NewObject<TRecordingPlayer>(
                fInstance, fIndex, static_cast<std::int32_t>(fPlayers.size()), Ref<IMutex>()));
    }
    void AutomationNext() override { fAutomationCalls.append(QStringLiteral("next")); }
    void AutomationStop() override { fAutomationCalls.append(QStringLiteral("stop")); }
    void AutomationBreak() override { fAutomationCalls.append(QStringLiteral("break")); }
    std::int32_t fNextIndex = 0;
    std::vector<Ref<TRecordingPlayer>> fPlayers;
    QStringList fAutomationCalls;
};

class PlaylistViewActionsFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureWidgetApplication(); }

    const Ref<IInstanceData>& Instance() { return fInstance.Self(); }
    Ref<IFactory> Factory() { return Ref<IFactory>(&fInstance.fFactory); }

    Ref<IPlaylistItem> NewItem(const QString& iTitle)
    {
        Ref<IPlaylistItem> item = Factory()->CreateDummyPlaylistItem();
        item->SetTitle(iTitle);
        return item;
    }
    Ref<TViewPlaybackControl> NewControl(const QStringList& iTitles, std::int32_t iIndex = 0)
    {
        Ref<TViewPlaybackControl> control(NewObject<TViewPlaybackControl>(Instance(), iIndex));
        for (const QString& title : iTitles)
            control->Add(NewItem(title));
        return control;
    }
    // A playlist holding the places of the playlist at these indexes.
    Ref<IPlaylist> Places(const Ref<IPlaylist>& iPlaylist, const QList<int>& iIndexes)
    {
        Ref<IPlaylist> places = Factory()->CreatePlaylist();
        for (int index : iIndexes)
            places->AddWithMetadata(iPlaylist->GetItem(index), iPlaylist->GetMetadata(index));
        return places;
    }
    static QStringList Titles(const Ref<IPlaylist>& iPlaylist)
    {
        QStringList titles;
        for (std::int32_t i = 0; i < iPlaylist->GetCount(); ++i)
            titles.append(iPlaylist->GetItem(i)->GetTitle());
        return titles;
    }
    // A short silent WAV file of the test (the file import reads it).
    QString WriteWave(const QString& iName)
    {
        const QString path = fInstance.fRoot.File(iName);
        QByteArray data;
        auto u32 = [&](quint32 v) { data.append(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](quint16 v) { data.append(reinterpret_cast<const char*>(&v), 2); };
        const quint32 frames = 4410;
        data.append("RIFF");
        u32(36 + frames * 2);
        data.append("WAVEfmt ");
        u32(16);
        u16(1);
        u16(1);
        u32(44100);
        u32(88200);
        u16(2);
        u16(16);
        data.append("data");
        u32(frames * 2);
        data.append(QByteArray(frames * 2, '\0'));
        testsupport::WriteFileBytes(path, data);
        return path;
    }

    TViewTestInstance fInstance;
};
