#pragma once

// Registers the encoder's configuration forms with the class factory.

class IFactory;

void RegisterEncoderConfigClasses(IFactory& iFactory);
