/*
 * Passes the instance's encoder to the subclass's Apply, ignoring playlist and time offset; a
 * failed lookup raises before Apply is reached.
 */
#include "encoder/BaseEncoderAction.h"

#include "encoder/EncoderIntf.h"
#include "encoder/EncoderModule.h"

const TClassInfo& TBaseEncoderAction::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TBaseEncoderAction, TBaseAction>("TBaseEncoderAction", Attributes());
    return sInfo;
}

void TBaseEncoderAction::DoExecute(std::int32_t, std::int32_t)
{
    Apply(*GetInstanceEncoder(fInstance));
}
