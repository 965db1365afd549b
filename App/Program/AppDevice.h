#pragma once

#include <string>

// What the phone would know of the app from its bundle, and the parts of the phone the app takes for granted, set
// before the app's loop starts: the main bundle naming the server, its certificate and the map kit's key; pictures
// and web pages from that server; the opener of numbers and addresses. A number to call is shown on the console:
// the desktop has no phone. An empty certificate trusts the system's authorities only.
void setUpAppDevice(const std::string& serverHost, const std::string& certificate);
