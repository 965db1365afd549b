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
    explicit DispatchQueue(MainTag);
    void run();

    std::string label_;
    DispatchQoS qos_;
    bool isMain_ = false;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> tasks_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace kits
