#include "platform/render/QtRunLoop.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>

#include <QCoreApplication>
#include <QEvent>

#include "platform/core/Fatal.h"
#include "platform/core/RunLoop.h"

namespace render {
namespace {

QEvent::Type wakeUpEvent() {
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

}  // namespace

// Shared with the run loop's wake-up handler, which any thread may call, also while the bridge goes away.
struct QtRunLoop::Waker {
    std::mutex mutex;
    QObject* receiver = nullptr;
    // One wake-up event at a time is enough: it runs everything posted until then.
    std::atomic<bool> pending = false;

    void wake() {
        if (pending.exchange(true)) return;
        std::lock_guard lock(mutex);
        if (receiver) QCoreApplication::postEvent(receiver, new QEvent(wakeUpEvent()));
    }
};

QtRunLoop::QtRunLoop() : waker_(std::make_shared<Waker>()) {
    if (!platform::isMainThread()) platform::fatal("QtRunLoop: the main run loop runs on the main thread only");
    waker_->receiver = this;
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { runDue(); });
    platform::RunLoop::main().setWakeUpHandler([waker = waker_] { waker->wake(); });
    // What was posted before the bridge existed runs on the first turn.
    waker_->wake();
}

QtRunLoop::~QtRunLoop() {
    platform::RunLoop::main().setWakeUpHandler(nullptr);
    std::lock_guard lock(waker_->mutex);
    waker_->receiver = nullptr;
}

bool QtRunLoop::event(QEvent* event) {
    if (event->type() != wakeUpEvent()) return QObject::event(event);
    runDue();
    return true;
}

void QtRunLoop::runDue() {
    waker_->pending = false;
    auto& loop = platform::RunLoop::main();
    loop.runUntilIdle();
    const auto due = loop.nextDueTime();
    if (!due) {
        timer_.stop();
        return;
    }
    // Whole milliseconds, rounded up: a timer that wakes early finds nothing due and waits again.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(std::max(*due - loop.now(), platform::Duration::zero()));
    timer_.start(int(std::min<std::chrono::milliseconds::rep>(wait.count(), 24 * 3600 * 1000)));
}

}  // namespace render
