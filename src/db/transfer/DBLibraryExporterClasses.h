#pragma once

// Registers the library exporters of the music schedulers' import files (Powergold,
// MusicMaster, MusicGen) under IDBLibraryExporter.

class IFactory;

void RegisterDBLibraryExporterClasses(IFactory& iFactory);
