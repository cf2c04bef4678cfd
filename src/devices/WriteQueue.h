#pragma once
// One device's writer thread: the device's writes run on it one after another, in the order they
// were posted, so the UI thread never waits for a device that is slow to answer or gone.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace zv::devices {

class WriteQueue {
public:
    // `deliver` hands a finished job's result back (to the UI thread); it is called on the writer.
    using Deliver = std::function<void(std::function<void()>)>;
    explicit WriteQueue(Deliver deliver);
    ~WriteQueue(); // Stop()
    WriteQueue(const WriteQueue&) = delete;
    WriteQueue& operator=(const WriteQueue&) = delete;

    // Queues `io`; once it ran, `done(result)` goes to `deliver`. Nothing runs after Stop.
    void Post(std::function<int()> io, std::function<void(int)> done);
    // Drops the jobs not started yet, waits for the running one and ends the thread.
    void Stop();

private:
    struct Job {
        std::function<int()> io;
        std::function<void(int)> done;
    };
    void run();

    Deliver m_deliver;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::deque<Job> m_jobs;
    bool m_stop = false;
    std::thread m_thread;
};

} // namespace zv::devices
