#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace kits {

enum class DispatchQoS { background, utility, userInitiated, userInteractive };

// A queue of work run one task at a time, in order, on a thread of its own; the main queue runs on the main
// run loop instead. A global queue of a quality of service is one such serial queue per process here.
class DispatchQueue {
public:
    DispatchQueue(std::string label, DispatchQoS qos);
    ~DispatchQueue();
    DispatchQueue(const DispatchQueue&) = delete;
    DispatchQueue& operator=(const DispatchQueue&) = delete;

    static DispatchQueue& main();
    static DispatchQueue& global(DispatchQoS qos);
    // The label of the queue whose task is running on the calling thread; empty outside any queue but main.
    static std::string currentLabel();

    const std::string& label() const { return label_; }
    DispatchQoS qos() const { return qos_; }
    void async(std::function<void()> task);
    // Waits until everything queued before has run, then runs `task` on the queue. Not for the main queue.
    void sync(const std::function<void()>& task = [] {});

private:
    struct MainTag {};
    // What the worker thread uses: shared with it, so that a queue let go by one of its own tasks can leave its
    // worker to finish the queued tasks instead of waiting for itself.
    struct State {
        std::string label;
        std::mutex mutex;
        std::condition_variable wake;
        std::deque<std::function<void()>> tasks;
        bool stopping = false;
    };
    explicit DispatchQueue(MainTag);
    static void run(const std::shared_ptr<State>& state);

    std::string label_;
    DispatchQoS qos_;
    bool isMain_ = false;
    std::shared_ptr<State> state_;
    std::thread worker_;
};

}  // namespace kits
