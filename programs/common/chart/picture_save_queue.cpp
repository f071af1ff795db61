// Pictures of pages saved beside the drawing of the next page.
#include "chart/picture_save_queue.h"

#include <QThread>
#include <algorithm>
#include <exception>
#include <new>

namespace ambrix {

PictureSaveQueue::PictureSaveQueue(int threads) {
    // More threads than four only hold more page images in memory: the
    // drawing of the pages is then the slower side.
    if (threads < 1) threads = std::clamp(QThread::idealThreadCount(), 2, 4);
    // One image more than threads, so that a page can be drawn while each
    // thread saves one.
    slots_.resize(static_cast<size_t>(threads) + 1);
    workers_.reserve(static_cast<size_t>(threads));
    for (int i = 0; i < threads; ++i) workers_.emplace_back([this] { Work(); });
}

PictureSaveQueue::~PictureSaveQueue() {
    {
        std::unique_lock lock(mutex_);
        stopping_ = true;
    }
    jobQueued_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

QImage& PictureSaveQueue::FreeImage() {
    std::unique_lock lock(mutex_);
    // A page drawn but not saved (it failed before its save) gives its
    // image to the next page.
    if (drawing_ < 0) {
        const auto since = std::chrono::steady_clock::now();
        jobDone_.wait(lock, [this] {
            return std::any_of(slots_.begin(), slots_.end(), [](const Slot& slot) { return !slot.busy; });
        });
        drawing_ = static_cast<int>(
            std::find_if(slots_.begin(), slots_.end(), [](const Slot& slot) { return !slot.busy; }) - slots_.begin());
        times_.waited += std::chrono::steady_clock::now() - since;
    }
    return slots_[static_cast<size_t>(drawing_)].image;
}

void PictureSaveQueue::Save(int page, Saver saver) {
    {
        std::unique_lock lock(mutex_);
        if (drawing_ < 0) {
            failures_.push_back({page, QStringLiteral("no picture was drawn for the page")});
            return;
        }
        slots_[static_cast<size_t>(drawing_)].busy = true;
        jobs_.push_back({drawing_, page, std::move(saver)});
        drawing_ = -1;
    }
    jobQueued_.notify_one();
}

namespace {

std::vector<PictureSaveQueue::Failure> InPageOrder(std::vector<PictureSaveQueue::Failure>& kept) {
    std::vector<PictureSaveQueue::Failure> failures = std::move(kept);
    kept.clear();
    std::stable_sort(failures.begin(), failures.end(), [](const auto& a, const auto& b) { return a.page < b.page; });
    return failures;
}

}  // namespace

std::vector<PictureSaveQueue::Failure> PictureSaveQueue::TakeFailures() {
    std::unique_lock lock(mutex_);
    return InPageOrder(failures_);
}

std::vector<PictureSaveQueue::Failure> PictureSaveQueue::Finish() {
    std::unique_lock lock(mutex_);
    jobDone_.wait(lock, [this] { return jobs_.empty() && running_ == 0; });
    return InPageOrder(failures_);
}

PictureSaveQueue::Times PictureSaveQueue::TimesSoFar() {
    std::unique_lock lock(mutex_);
    Times times = times_;
    if (running_ > 0) times.saving += std::chrono::steady_clock::now() - savingSince_;
    return times;
}

void PictureSaveQueue::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // Queued pictures are saved before the thread ends.
        jobQueued_.wait(lock, [this] { return !jobs_.empty() || stopping_; });
        if (jobs_.empty()) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        if (running_++ == 0) savingSince_ = std::chrono::steady_clock::now();
        const QImage& image = slots_[static_cast<size_t>(job.slot)].image;
        lock.unlock();
        QString reason;
        try {
            reason = job.saver(image);
        } catch (const std::bad_alloc&) {
            reason = QStringLiteral("out of memory");
        } catch (const std::exception& error) {
            reason = QString::fromLocal8Bit(error.what());
        }
        lock.lock();
        slots_[static_cast<size_t>(job.slot)].busy = false;
        if (--running_ == 0) times_.saving += std::chrono::steady_clock::now() - savingSince_;
        if (!reason.isEmpty()) failures_.push_back({job.page, reason});
        jobDone_.notify_all();
    }
}

}  // namespace ambrix
