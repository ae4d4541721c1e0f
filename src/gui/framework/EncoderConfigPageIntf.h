#pragma once

// The encoder's page of the control panel answers to IEncoderConfigPage, so that other
// windows (the encoder's status screen object) can ask the host to open it.

#include "core/Interface.h"

class IEncoderConfigPage : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{86889DEB-D38E-4618-B53C-199C8B5EE25C}");
};
