#pragma once

// Warnings of the GUI services to the instance's system log; nothing without one.

#include "core/InstanceDataIntf.h"

#include <QString>

void LogGUIWarning(const Ref<IInstanceData>& iInstance, const QString& iText);
