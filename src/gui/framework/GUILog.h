#pragma once

// Warnings of the GUI services to the instance's system log; nothing without one.

#include "core/Interface.h"

#include <QString>

class IInstanceData;

void LogGUIWarning(const Ref<IInstanceData>& iInstance, const QString& iText);
