// Pictures of a run of pages saved beside the drawing of the next page:
// each file holds its own page although the images are reused, failures
// come back with their page, and nothing queued is dropped.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QTemporaryDir>
#include <chrono>
#include <thread>

#include "chart/chart_output.h"
#include "chart/picture_save_queue.h"

namespace ambrix {
namespace {

// Page n: its own background and a block at its own place, on an image
// reused from an earlier page.
void DrawPage(QImage& image, int n) {
    if (image.size() != QSize(64, 48)) image = QImage(64, 48, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((n * 37) % 360, 200, 230));
    QPainter painter(&image);
    painter.fillRect(QRect(n * 4 % 56, n * 3 % 40, 8, 8), Qt::black);
}

QImage PageAlone(int n) {
    QImage image;
    DrawPage(image, n);
    return image;
}

QString PagePath(const QTemporaryDir& dir, int n) { return dir.filePath(QStringLiteral("rep%1.bmp").arg(n)); }

// Pages 1 to count drawn into the queue's images, each queued with
// save(page, picture, path).
template <typename Save>
void QueuePages(PictureSaveQueue& queue, const QTemporaryDir& dir, int count, Save save) {
    for (int n = 1; n <= count; ++n) {
        DrawPage(queue.FreeImage(), n);
        const QString path = PagePath(dir, n);
        queue.Save(n, [path, n, save](const QImage& picture) { return save(n, picture, path); });
    }
}

TEST(PictureSaveQueue, EveryPageIsSavedFromItsOwnPicture) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    constexpr int kPages = 12;
    QSet<const uchar*> images;
    {
        PictureSaveQueue queue(2);
        ASSERT_EQ(queue.Threads(), 2);
        for (int n = 1; n <= kPages; ++n) {
            QImage& image = queue.FreeImage();
            DrawPage(image, n);
            images.insert(image.constBits());
            const QString path = PagePath(dir, n);
            // Slow saves make the drawing catch up with images still being saved.
            queue.Save(n, [path, n](const QImage& picture) {
                if (n % 3 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
                return SaveBmpFile(picture, path);
            });
        }
        EXPECT_TRUE(queue.Finish().empty());
    }
    // Two threads saving and one page drawn: three images in all.
    EXPECT_LE(images.size(), 3);
    for (int n = 1; n <= kPages; ++n) {
        const QImage saved(PagePath(dir, n));
        ASSERT_FALSE(saved.isNull()) << n;
        EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), PageAlone(n)) << "page " << n;
    }
}

TEST(PictureSaveQueue, FailuresComeBackWithTheirPagesInOrder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    PictureSaveQueue queue(3);
    QueuePages(queue, dir, 6, [](int n, const QImage& picture, const QString& path) {
        // The later failure ends first.
        if (n == 2) std::this_thread::sleep_for(std::chrono::milliseconds(30));
        if (n == 2 || n == 5) return QStringLiteral("refused %1").arg(n);
        return SaveBmpFile(picture, path);
    });
    const std::vector<PictureSaveQueue::Failure> failures = queue.Finish();
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[0].page, 2);
    EXPECT_EQ(failures[0].reason, QStringLiteral("refused 2"));
    EXPECT_EQ(failures[1].page, 5);
    EXPECT_EQ(failures[1].reason, QStringLiteral("refused 5"));
    // Taken once.
    EXPECT_TRUE(queue.Finish().empty());
    EXPECT_TRUE(queue.TakeFailures().empty());
    for (int n : {1, 3, 4, 6}) EXPECT_TRUE(QFileInfo::exists(PagePath(dir, n))) << n;
    for (int n : {2, 5}) EXPECT_FALSE(QFileInfo::exists(PagePath(dir, n))) << n;
}

TEST(PictureSaveQueue, EndingTheQueueSavesWhatWasQueued) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        PictureSaveQueue queue(1);
        QueuePages(queue, dir, 4, [](int, const QImage& picture, const QString& path) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            return SaveBmpFile(picture, path);
        });
    }
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(QImage(PagePath(dir, n)).convertToFormat(QImage::Format_RGB32), PageAlone(n));
}

TEST(PictureSaveQueue, APageWithoutPictureIsAFailureNotASave) {
    PictureSaveQueue queue(1);
    int saves = 0;
    queue.Save(1, [&saves](const QImage&) {
        ++saves;
        return QString();
    });
    // A page drawn but not saved (it failed before) leaves its image to the next.
    QImage& first = queue.FreeImage();
    EXPECT_EQ(&queue.FreeImage(), &first);
    const std::vector<PictureSaveQueue::Failure> failures = queue.Finish();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].page, 1);
    EXPECT_EQ(saves, 0);
}

}  // namespace
}  // namespace ambrix
