#pragma once

// Registers the database server's configuration forms (its users) with the factory.

class IFactory;

void RegisterDBServerFormClasses(IFactory& iFactory);
