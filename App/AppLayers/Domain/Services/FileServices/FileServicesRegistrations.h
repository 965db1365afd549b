#pragma once

#include "App/AppLayers/Domain/Services/ServicesEnvironment.h"
#include "platform/di/Container.h"

// The document download, in the services pass: a new file service for every screen, and a new helper for every
// download, which the file service asks the same container for.
void registerFileServices(di::Container& container, const ServicesEnvironment& environment);
