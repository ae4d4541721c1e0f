#include "scripting/PSImport_QuillbusTypes.h"

#include "remotes/QuillbusIntf.h"

void TPSImport_QuillbusTypes::CompileImport(TScriptRegistrar& ioRegistrar) const
{
    ioRegistrar.Type("TCommunicationMode", "( cmTCP, cmUDP, cmEthernet )");
    struct TConst {
        const char* Name;
        std::int64_t Value;
    };
    for (const TConst& constant : {
             TConst { "QUILLBUS_ACTUATOR_OFFSET", QuillbusActuatorOffset },
             TConst { "QUILLBUS_ACTUATOR_COUNT", QuillbusActuatorCount },
             TConst { "QUILLBUS_SENSOR_OFFSET", QuillbusSensorOffset },
             TConst { "QUILLBUS_SENSOR_COUNT", QuillbusSensorCount },
             TConst { "QUILLBUS_OBJECT_COUNT", QuillbusObjectCount },
         })
        ioRegistrar.Constant(constant.Name, "LongInt", constant.Value);
}
