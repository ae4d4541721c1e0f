/*
 * Forwards mixer and mute queries for one input to the encoder. Nothing is cached, so the answers
 * follow the encoder's current state; the encoder must outlive this object.
 */
#include "encoder/EncoderMixerProvider.h"

#include "encoder/EncoderIntf.h"

#include "audio/BassMixerIntf.h"

TEncoderMixerProvider::TEncoderMixerProvider(IBassStreamingEncoder* iEncoder, TEncoderInput iInput)
    : fEncoder(iEncoder)
    , fInput(iInput)
{
}

HRESULT TEncoderMixerProvider::QueryInterface(const TGUID& iIID, void** oObject)
{
    return QueryInterfaceOf<IBassMixerProvider>(this, iIID, oObject);
}

Ref<IBassMixer> TEncoderMixerProvider::GetMixer()
{
    return fEncoder->GetInputMixer(fInput);
}

bool TEncoderMixerProvider::IsMixerMuted()
{
    return fEncoder->IsInputMuted(fInput);
}
