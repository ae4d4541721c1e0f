#pragma once

// The kinds of hour-template positions, registered with the factory under IDBTemplateItem
// in the order the scheduler and the editors list them; and the one class each of a
// transition rule (IDBTransitionRule) and a music block entry (IDBMusicBlockConfigItem),
// which the template editors' "Add..." creates. The hour, music and transition templates
// themselves are registered under their interfaces, so that scripts can make one to load
// what the database's template requests answer.

#include "core/Interface.h"

class IFactory;

void RegisterTemplateItemClasses(const Ref<IFactory>& iFactory);
void RegisterMusicTemplateClasses(const Ref<IFactory>& iFactory);
