#pragma once

// How this unit's item-log outputs reach the class factory: the module that runs playout
// registers them once with the classes of its kind.

class IFactory;

// Registers the file, XML, database, e-mail, Shoutcast and Icecast 2 title outputs under
// the kind ILogInterface, priority 0, so that the item logger's output list makes them by
// their "Type".
void RegisterLogInterfaceClasses(IFactory& iFactory);
