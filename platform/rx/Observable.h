#pragma once

// Observable<T> with its operators, and the Single and Completable built on it. The classes come first (through
// Single.h), then the operators' definitions.
#include "platform/rx/Single.h"
#include "platform/rx/detail/BasicOperators.h"
#include "platform/rx/detail/Combining.h"
#include "platform/rx/detail/Creation.h"
#include "platform/rx/detail/TimeOperators.h"
