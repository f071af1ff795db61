// The file dialog procedure against a dialog the test answers.
#include "file_dialog.h"

#include <gtest/gtest.h>

namespace ambrix {
namespace {

// Checks FileDialogShow without opening a window, by putting a recording object in place of the
// real dialog. The object installs itself when constructed and restores the default when
// destroyed, so each test declares it before calling FileDialogShow and keeps one at a time. It
// stores a copy of every request and returns the preset answer, which stands for a cancel until a
// test fills it.
class AnsweringDialogs : public FileDialogs {
public:
    AnsweringDialogs() { SetFileDialogs(this); }
    ~AnsweringDialogs() override { SetFileDialogs(nullptr); }
    std::optional<FileDialogAnswer> Show(const FileDialogRequest& request) override {
        requests.push_back(request);
        return answer;
    }
    std::vector<FileDialogRequest> requests;
    std::optional<FileDialogAnswer> answer;
};

TEST(FileDialog, CancelReturnsOneAndKeepsTheInitialName) {
    AnsweringDialogs dialogs;
    CommonDialog dialog;
    dialog.fileName = "before";
    EXPECT_EQ(FileDialogShow(dialog, 0, ""), 1);
    // The name passed in has replaced "before", although the user cancelled.
    EXPECT_EQ(dialog.fileName, "");
    EXPECT_EQ(dialog.flags, kSaveDialogFlags);
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.requests[0].mode, FileDialogMode::Save);
}

TEST(FileDialog, TheChosenNameAndFilterComeBackInTheDialog) {
    AnsweringDialogs dialogs;
    dialogs.answer = FileDialogAnswer{"/out/day.EMF", 1};
    CommonDialog dialog;
    dialog.filter = QStringLiteral("ビットマップファイル(*.BMP)|*.BMP|拡張メタファイル(*.EMF)|*.EMF");
    EXPECT_EQ(FileDialogShow(dialog, 1, "day.bmp", 0x1000u), 0);
    EXPECT_EQ(dialog.fileName, "/out/day.EMF");
    // The answer's 0-based index 1 comes back as the 1-based 2.
    EXPECT_EQ(dialog.filterIndex, 2);
    EXPECT_EQ(dialog.flags, 0x1000u);
    const FileDialogRequest& r = dialogs.requests.at(0);
    EXPECT_EQ(r.mode, FileDialogMode::Open);
    EXPECT_EQ(r.fileName, "day.bmp");
    EXPECT_EQ(r.filters, QStringList({QStringLiteral("ビットマップファイル(*.BMP) (*.BMP *.bmp)"),
                                      QStringLiteral("拡張メタファイル(*.EMF) (*.EMF *.emf)")}));
    // Without flags the defaults replace the 0x1000 of the first call. This call also appends to
    // requests, which may move its elements, so r must not be read afterwards.
    EXPECT_EQ(FileDialogShow(dialog, 1, "x"), 0);
    EXPECT_EQ(dialog.flags, kOpenDialogFlags);
}

TEST(FileDialog, OtherModesShowNothing) {
    AnsweringDialogs dialogs;
    CommonDialog dialog;
    EXPECT_EQ(FileDialogShow(dialog, 2, "x"), 0);
    EXPECT_TRUE(dialogs.requests.empty());
}

}  // namespace
}  // namespace ambrix
