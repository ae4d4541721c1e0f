/*
 * Declares the constants, enumerations, sets, records and exception class that scripts need to
 * work with the audio engine. CompileImport makes the names known to the script compiler, and
 * ExecImport later links the exception name to the native class in the interpreter. The interface
 * declarations of the BassInterfaces import rely on several of these types, such as TBassOptions
 * and HSTREAM.
 */
#include "scripting/PSImport_BassTypes.h"

#include "audio/AudioLibTypes.h"

#include "platform/pascalscript/Interpreter.h"

// Declarations build on one another, so an element type goes before its set, array or record:
// TDSPParameterType, then TDSPParameter, then TDSPParameterList.
void TPSImport_BassTypes::CompileImport(TScriptRegistrar& ioRegistrar) const
{
    ioRegistrar.Constant("BASS_FILE_CLOSE", "LongInt", 0);
    ioRegistrar.Constant("BASS_FILE_READ", "LongInt", 1);
    ioRegistrar.Constant("BASS_FILE_LEN", "LongInt", 3);
    ioRegistrar.Constant("BASS_FILE_SEEK", "LongInt", 4);
    ioRegistrar.StringConstant("BASS_NATIVE_AUDIO_NAME", QStringLiteral("DirectSound"));
    ioRegistrar.Type("TFloatArray", "array of single");
    // Pascal numbers the names from 0 in the order listed, so bnpdoForceMultichannel is 0 and
    // bnpdoSampleFloat is 3. Inserting a name in the middle renumbers those after it, and with
    // them the members of the set type below.
    ioRegistrar.Type("TBassNativePlaybackDeviceOption",
        "( bnpdoForceMultichannel, bnpdoEnableMultichannelDevice, bnpdoIgnoreSpeakers, "
        "bnpdoSampleFloat )");
    ioRegistrar.Type("TBassNativePlaybackDeviceOptions", "set of TBassNativePlaybackDeviceOption");
    ioRegistrar.Type("TBassNativeRecordDeviceOption", "( bnrdoSampleFloat )");
    ioRegistrar.Type("TBassNativeRecordDeviceOptions", "set of TBassNativeRecordDeviceOption");
    ioRegistrar.Type(
        "TBassOption", "( boPitching, boStreamPrescan, boCacheRemoteFiles, boAsyncFileReading )");
    ioRegistrar.Type("TBassOptions", "set of TBassOption");
    ioRegistrar.Type("TAudioMode", "( amMono, amStereo, amJointStereo )");
    ioRegistrar.Type("TEncoderWMAOption", "( ewoWMAPro, ewoVariableBitrate )");
    ioRegistrar.Type("TEncoderWMAOptions", "set of TEncoderWMAOption");
    // TLevelArray is not declared in this method, so it has to be known to the registrar
    // beforehand.
    ioRegistrar.Type("TBassLevelData",
        "record ChannelCount : integer; Levels : TLevelArray; TempLevels : TLevelArray; WindowSize "
        ": integer; CurSample : integer; NextChannel : integer; DSP : cardinal; end");
    // Derived from Exception, as the native class is: a handler of Exception still catches
    // the audio engine's failures, and E.Message reads their text.
    ioRegistrar.Class("EBassAudio", "Exception");
    ioRegistrar.Type(
        "TBassDSPPluginCapability", "( pcHandleFile, pcHandleStream, pcNeedsPreprocessing )");
    ioRegistrar.Type("TBassDSPPluginCapabilities", "set of TBassDSPPluginCapability");
    ioRegistrar.Type("TDSPParameterType", "( ptLinear, ptDB, ptDBAsLinear, ptLUFS, ptBool )");
    // The field order mirrors the member pointers in the TScriptConv specialization for
    // TDSPParameter; change both together. The limits and the default are Variant because one
    // record type describes numeric and boolean parameters alike.
    ioRegistrar.Type("TDSPParameter",
        "record Name : string; Description : string; ParamType : TDSPParameterType; MinValue : "
        "Variant; MaxValue : Variant; DefaultValue : Variant; end");
    ioRegistrar.Type("TDSPParameterList", "array of TDSPParameter");
    ioRegistrar.Type("TDSPParameterValues", "array of Variant");
    ioRegistrar.Type(
        "TRecordChannelPair", "record RecordChannel : cardinal; SplitChannel : cardinal; end");
    ioRegistrar.Type("TWASAPIMode", "( wmShared, wmExclusive )");
    ioRegistrar.Type("TWASAPIOption", "( woEventDrivenBuffering, woRawMode )");
    ioRegistrar.Type("TWASAPIOptions", "set of TWASAPIOption");
    ioRegistrar.Type(
        "TBassASIODeviceOption", "( badoIgnoreDevice, badoSampleFloat, badoSeparateThread )");
    ioRegistrar.Type("TBassASIODeviceOptions", "set of TBassASIODeviceOption");
    ioRegistrar.Type("TBassNoAudioTimerSource", "( bnatsBass, bnatsGetTickCount64 )");
    ioRegistrar.Type("TBassNoAudioTimerSources", "set of TBassNoAudioTimerSource");
    // The default option constants are registered as LongInt, not as the set types declared above.
    ioRegistrar.Constant("DefaultBassOptions", "LongInt", 3);
    ioRegistrar.Constant("DefaultBassNativePlaybackDeviceOptions", "LongInt", 3);
    ioRegistrar.Constant("DefaultBassNativeRecordDeviceOptions", "LongInt", 0);
    ioRegistrar.Constant("DefaultWASAPIOptions", "LongInt", 0);
    ioRegistrar.Constant("DefaultBassASIODeviceOptions", "LongInt", 1);
    ioRegistrar.Constant("cdDSPParameter", "LongWord", 4096);
    // The channel handle of the audio library, as the audio sources name it.
    ioRegistrar.Type("HSTREAM", "cardinal");
}

void TPSImport_BassTypes::ExecImport(pascalscript::TInterpreter& ioInterpreter) const
{
    // Tells the interpreter which native exceptions count as EBassAudio; the name must match the
    // class registered in CompileImport. The cast is made on a pointer, so another kind of
    // exception yields null and the answer false, where a reference cast would throw
    // std::bad_cast. Classes derived from EBassAudio match as well.
    ioInterpreter.BindExceptionClass("EBassAudio", [](const std::exception& iError) {
        return dynamic_cast<const EBassAudio*>(&iError) != nullptr;
    });
}
