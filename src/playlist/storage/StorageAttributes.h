#pragma once

// The class attributes of playlist importers and exporters. A storage class's attributes
// and those of its ancestors all count, the most-derived class first.

#include "core/ClassAttributes.h"
#include "core/ClassInfo.h"

// The class reads or writes files with this extension (without the dot); a class may
// carry several, the first is its default extension.
class SupportsExtensionAttribute : public TSingleAttribute<QString> {
public:
    using TSingleAttribute::TSingleAttribute;
};

// The importer can load a single hour of a file itself.
class SupportsHourFilterAttribute : public TCustomAttribute { };

// The importer can load a single block of a file itself.
class SupportsBlockFilterAttribute : public TCustomAttribute { };

// The exporter that writes the importer's format, named by its descriptor.
class HasExporterAttribute : public TSingleAttribute<const TClassInfo& (*)()> {
public:
    using TSingleAttribute::TSingleAttribute;
};
