#pragma once

// Observable<T> and its operators. Single.h brings in the class and Completable; the operators follow.
#include "platform/rx/Single.h"
#include "platform/rx/detail/BasicOperators.h"
#include "platform/rx/detail/Combining.h"
#include "platform/rx/detail/Creation.h"
#include "platform/rx/detail/TimeOperators.h"
