#pragma once

// The app's own configuration, one for the process, held by the start-up controller. It has no fields: the
// settings live in the user defaults and in the server's global settings.
struct AppConfig {};
