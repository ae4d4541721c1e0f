#pragma once

// Files the item-log outputs' configuration page and forms with the factory.

class IFactory;

void RegisterLoggingConfigClasses(IFactory& iFactory);
