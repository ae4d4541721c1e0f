#pragma once

// Stream data that carries what the audio module read from a stream address (a test
// signal's frequency, level and sample rate, or an internet address) and plays nothing,
// until the live stream data classes arrive.
//
// The data of one internet address is shared: Shared hands out the living object of an
// equal address, else a new one.
//
// Threads: any thread (the values never change; the shared list has its own lock).

#include "audio/BassStreamDataIntf.h"

#include "core/InterfacedObject.h"

#include <QString>

#include <cstdint>

class TStandInStreamData : public TInterfacedObject, public IBassStreamData {
public:
    enum class TKind { Sine, PinkNoise, HTTP };

    TStandInStreamData(TKind iKind, QString iURL, std::int32_t iFrequency, std::int32_t iLevel,
        std::int32_t iSamplerate)
        : fKind(iKind)
        , fURL(std::move(iURL))
        , fFrequency(iFrequency)
        , fLevel(iLevel)
        , fSamplerate(iSamplerate)
    {
    }
    // The internet stream data of the address, shared while any user holds it.
    static Ref<IBassStreamData> Shared(const QString& iURL, std::int32_t iSamplerate);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        return QueryInterfaceOf<IBassStreamData>(this, iIID, oObject);
    }

    TKind GetKind() const { return fKind; }
    const QString& GetURL() const { return fURL; }
    // Hertz (sine only); decibels; hertz.
    std::int32_t GetFrequency() const { return fFrequency; }
    std::int32_t GetLevel() const { return fLevel; }
    std::int32_t GetSamplerate() const { return fSamplerate; }

protected:
    ~TStandInStreamData() override;

private:
    bool fShared = false;
    const TKind fKind;
    const QString fURL;
    const std::int32_t fFrequency;
    const std::int32_t fLevel;
    const std::int32_t fSamplerate;
};
