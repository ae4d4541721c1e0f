/*
 * Declares the streaming encoder's enumerations, sets and constants to the script compiler from
 * two local tables, each walked by a loop that passes its rows to the registrar. No functions are
 * bound here, so what scripts gain are names and ordinal values. The order of names within an
 * enumeration sets the numbers scripts work with.
 */
#include "scripting/PSImport_EncoderTypes.h"

#include "platform/pascalscript/Environment.h"

void TPSImport_EncoderTypes::CompileImport(TScriptRegistrar& ioRegistrar) const
{
    // The connections' audio mode, unless the shared types carry it already (then the
    // declaration is refused, and theirs serves).
    ioRegistrar.Environment().AddType("TAudioMode", "( amMono, amStereo, amJointStereo )");

    struct TDecl {
        const char* Name;
        const char* Declaration;
    };
    // Rows are declared from top to bottom, so an enumeration has to stand above the set built on
    // it: TEncoderInput comes before TEncoderInputs.
    for (const TDecl& type : {
             TDecl { "TBassStreamingFormat", "( sfMP3, sfOggVorbis, sfOpus, sfFLAC, sfCustom )" },
             TDecl { "TBassStreamingFormats", "set of TBassStreamingFormat" },
             TDecl { "TEncoderState", "( esConnected, esDisconnected )" },
             TDecl { "TEncoderConnectionState",
                 "( ecsConnected, ecsConnecting, ecsDisconnected, ecsError )" },
             TDecl { "TEncoderConnectionCharset", "( eccsAuto, eccsUTF8, eccsLatin1 )" },
             TDecl { "TEncoderConnectionCharsets", "set of TEncoderConnectionCharset" },
             TDecl { "TEncoderOption",
                 "( eoLinkOnAir, eoLinkOnAirReverse, eoDuckPlayerVolumeMic, eoLineHighPriority, "
                 "eoNoMicPlayback, eoPreDSPPlayback, eoPFLMute )" },
             TDecl { "TEncoderOptions", "set of TEncoderOption" },
             TDecl { "TEncoderDSPHook", "( dspMaster )" },
             TDecl { "TBassStreamingMixer",
                 "( smPlayerLine, smPlayerLineMic, smMasterPreDSP, smMaster )" },
             TDecl { "TEncoderInput",
                 "( eiPlayer, eiSecondary, eiPlayer3, eiPlayer4, eiHighPriority, eiMic, eiLine, "
                 "eiAux )" },
             TDecl { "TEncoderInputs", "set of TEncoderInput" },
         })
        ioRegistrar.Type(type.Name, type.Declaration);

    struct TConst {
        const char* Name;
        const char* Type;
        std::int64_t Value;
    };
    // The default sets are given as plain LongInt numbers instead of values of the set types,
    // while the change flags are LongWord. Two of the flags carry more than one bit: 16388 is
    // 16384 + 4 and 32772 is 32768 + 4. They share the bit 4, so a test for a nonzero overlap
    // cannot tell these two apart; compare the whole value.
    for (const TConst& constant : {
             TConst { "DefaultEncoderOptions", "LongInt", 0 },
             TConst { "AllBassStreamingFormats", "LongInt", 7 },
             TConst { "PlayerInputs", "LongInt", 3 },
             TConst { "MicInputs", "LongInt", 5 },
             TConst { "RecordInputs", "LongInt", 7 },
             TConst { "MixerInputs", "LongInt", 7 },
             TConst { "MixerOutputs", "LongInt", 3 },
             TConst { "cdECGeneral", "LongWord", 4096 },
             TConst { "cdECState", "LongWord", 8192 },
             TConst { "cdECConnectionDetails", "LongWord", 16388 },
             TConst { "cdECMetadata", "LongWord", 32772 },
             TConst { "cdECListeners", "LongWord", 65536 },
         })
        ioRegistrar.Constant(constant.Name, constant.Type, constant.Value);
}
