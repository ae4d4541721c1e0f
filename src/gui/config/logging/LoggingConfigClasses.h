#pragma once

// Files the item-log outputs' configuration forms with the factory.

class IFactory;

void RegisterLoggingConfigClasses(IFactory& iFactory);
