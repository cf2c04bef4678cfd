/*
 * Runs posted jobs one at a time, in posting order, on a single worker thread started by the
 * constructor. Each job's int result is bound to its completion callback and handed to the deliver
 * function, which runs on the worker. Stop clears jobs not yet started, wakes the worker and joins
 * it; the destructor calls Stop.
 */
#include "devices/WriteQueue.h"

namespace zv::devices {

WriteQueue::WriteQueue(Deliver deliver) : m_deliver(std::move(deliver)) {
    m_thread = std::thread([this] { run(); });
}

WriteQueue::~WriteQueue() {
    Stop();
}

void WriteQueue::Post(std::function<int()> io, std::function<void(int)> done) {
    {
        std::lock_guard lock(m_mutex);
        if (m_stop) return;
        m_jobs.push_back({std::move(io), std::move(done)});
    }
    m_cv.notify_one();
}

void WriteQueue::Stop() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
        m_jobs.clear();
    }
    m_cv.notify_one();
    if (m_thread.joinable()) m_thread.join();
}

void WriteQueue::run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            m_cv.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
            // The stop check comes before the queue, so jobs still queued when Stop is set never
            // run.
            if (m_stop) return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        const int result = job.io ? job.io() : 0;
        if (job.done) m_deliver([done = std::move(job.done), result] { done(result); });
    }
}

} // namespace zv::devices
