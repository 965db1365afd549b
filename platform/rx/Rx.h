#pragma once

// Everything of the reactive streams library.
#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/Binder.h"
#include "platform/rx/Completable.h"
#include "platform/rx/DisposeBag.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/Observable.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Schedulers.h"
#include "platform/rx/Single.h"
