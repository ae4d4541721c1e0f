#pragma once

// The central instance's standard attributes:
// - InstallStandardAttributeService installs the list into the instance's service table.
//   At load it reads "StandardAttributes.xml" in the configuration folder; without that
//   file it converts the older section "Attributes" of category "gui". A file that cannot
//   be read leaves what was read before the failure.
// - GetAllStandardAttributes gives a new list: a clone of the instance's list followed by
//   the attributes of every database, in list order, whose names are not there yet in any
//   letter case. The instance's list is not changed.

#include "core/Interface.h"

#include <QString>

class IInstanceData;
class IStandardAttributeList;
class TInstanceServices;

// The file of the instance's list, in the configuration folder.
inline constexpr const char* kStandardAttributesFileName = "StandardAttributes.xml";

void InstallStandardAttributeService(TInstanceServices& ioServices);

// Fills iList from the file, or without one from the older configuration section.
void LoadStandardAttributes(
    const Ref<IInstanceData>& iInstance, const Ref<IStandardAttributeList>& iList);

Ref<IStandardAttributeList> GetAllStandardAttributes(const Ref<IInstanceData>& iInstance);
