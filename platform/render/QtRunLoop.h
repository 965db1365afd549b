#pragma once

#include <memory>

#include <QObject>
#include <QTimer>

namespace render {

// Runs the main run loop inside Qt's event loop, so that the two are one loop on the main thread: a task
// posted from any thread wakes Qt at once through a posted event (no polling), and the next timer of the run
// loop is a Qt timer. While it lives, nothing else runs the main run loop. Needs a QGuiApplication; main
// thread only.
class QtRunLoop final : public QObject {
public:
    QtRunLoop();
    ~QtRunLoop() override;
    QtRunLoop(const QtRunLoop&) = delete;
    QtRunLoop& operator=(const QtRunLoop&) = delete;

protected:
    bool event(QEvent* event) override;

private:
    struct Waker;

    // Runs what is due, then waits for the next timer.
    void runDue();

    std::shared_ptr<Waker> waker_;
    QTimer timer_;
};

}  // namespace render
