// Saves the pictures of a run of pages on threads of their own while the
// next page is drawn. Encoding a page's picture and flushing its file to disk
// take as long as drawing the page; on a machine of two cores or more both
// go on at once, so a run of pages takes about half the time.
#pragma once

#include <QImage>
#include <QString>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace ambrix {

class PictureSaveQueue {
public:
    // Writes the picture of one page; empty on success, else the reason.
    using Saver = std::function<QString(const QImage& image)>;
    struct Failure {
        int page = 0;
        QString reason;
    };

    // threads < 1 takes the machine's own count, at least two and at most four.
    explicit PictureSaveQueue(int threads = 0);
    // Every queued picture is still saved: none is dropped.
    ~PictureSaveQueue();
    PictureSaveQueue(const PictureSaveQueue&) = delete;
    PictureSaveQueue& operator=(const PictureSaveQueue&) = delete;

    // An image to draw the next page into; waits while every image is still
    // being saved. Its pixels are those of an earlier page: drawing clears it.
    QImage& FreeImage();
    // Saves the image FreeImage() gave last as the page's picture. The image
    // is not drawn into again before its save has ended.
    void Save(int page, Saver saver);
    // The failures of the saves ended so far, not taken yet, in page order;
    // does not wait.
    std::vector<Failure> TakeFailures();
    // Waits for every save queued so far; the failures not taken yet, in page order.
    std::vector<Failure> Finish();

    int Threads() const { return static_cast<int>(workers_.size()); }

    // Wall time so far: how long FreeImage waited for an image, and how long
    // at least one picture was being saved (the saving side's own time).
    struct Times {
        std::chrono::steady_clock::duration waited{};
        std::chrono::steady_clock::duration saving{};
    };
    Times TimesSoFar();

private:
    struct Slot {
        QImage image;
        bool busy = false;
    };
    struct Job {
        int slot = 0;
        int page = 0;
        Saver saver;
    };

    void Work();

    std::mutex mutex_;
    std::condition_variable jobQueued_;
    std::condition_variable jobDone_;
    std::vector<Slot> slots_;
    std::deque<Job> jobs_;
    std::vector<Failure> failures_;
    int drawing_ = -1;
    int running_ = 0;
    bool stopping_ = false;
    Times times_;
    std::chrono::steady_clock::time_point savingSince_;
    std::vector<std::thread> workers_;
};

}  // namespace ambrix
