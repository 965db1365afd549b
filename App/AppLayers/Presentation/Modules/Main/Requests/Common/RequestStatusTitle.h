#pragma once

#include <string>

#include "Corvel/Request/RequestStatus.h"

// The localised title of a request status, as the list, the card and the filter show it.
std::string requestStatusTitle(corvel::RequestStatus status);
