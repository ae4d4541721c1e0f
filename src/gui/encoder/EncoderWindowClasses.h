#pragma once

// Registers the encoder's screen objects with the class factory.

class IFactory;

void RegisterEncoderWindowClasses(IFactory& iFactory);
