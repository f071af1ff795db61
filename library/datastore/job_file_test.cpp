// The job file: which lines count, the header and job records, the mode
// from the memo, and a writer that replaces exactly two lines.
#include "job_file.h"

#include <gtest/gtest.h>

#include "test_support.h"
#include "tovrin32.h"

namespace tovrin {
namespace {

using namespace tovrin::testing;

const std::string kHeader = "0,\"\",\"\",\"\",0,0\r\n";
std::string JobLine(int n, const std::string& memo, const std::string& root) {
    return std::to_string(n) + "," + Sjis("\"観測業務" + std::to_string(n) + "\"") + ",#2024-05-01#,0," +
           "\"Administrator\",\"" + memo + "\",\"" + root + "Work01\\\",\"" + root + "\",\"" + root +
           "Data01\\\",\"" + root + "Data02\\\",\"" + root + "Window\\\",\"" + root + "Format\\\"\r\n";
}

TEST(JobFile, ReadsTheCountedLines) {
    TempDir dir;
    // Comment and blank lines before the header and between the jobs; a
    // folder longer than the old 512-byte line buffer.
    const std::string longRoot = "C:\\" + std::string(600, 'x') + "\\";
    WriteBytes(dir / "MASTER.JOB", "// job file\r\n\r\n" + kHeader + "  // between\n" +
                                       JobLine(1, "Sample", "C:\\Ambrix\\") + "\n" + JobLine(2, "*test", longRoot));
    JobCtlHeader header;
    JobCtlRecord job;
    ASSERT_EQ(ReadJobFile(1, dir / "master.job", header, job), 0);  // any case of the name
    EXPECT_EQ(job.number, 1);
    EXPECT_STREQ(job.name, Sjis("観測業務1").c_str());
    EXPECT_STREQ(job.date, "#2024-05-01#");
    EXPECT_STREQ(job.user, "Administrator");
    EXPECT_STREQ(job.memo, "Sample");
    EXPECT_EQ(job.mode, 2.0);
    EXPECT_STREQ(job.workFolder, "C:\\Ambrix\\Work01\\");
    EXPECT_STREQ(job.baseFolder, "C:\\Ambrix\\");
    EXPECT_STREQ(job.stationFolder, "C:\\Ambrix\\Data01\\");
    EXPECT_STREQ(job.dataFolder, "C:\\Ambrix\\Data02\\");
    EXPECT_STREQ(job.menuFolder, "C:\\Ambrix\\Window\\");
    EXPECT_STREQ(job.formatFolder, "C:\\Ambrix\\Format\\");

    ASSERT_EQ(ReadJobFile(2, dir / "MASTER.JOB", header, job), 0);
    EXPECT_EQ(job.mode, 1.0);  // memo beginning with "*"
    EXPECT_EQ(std::string(job.baseFolder), longRoot);

    // Job 3 is not there: 1, the header read, the job record cleared.
    header = {};
    ASSERT_EQ(ReadJobFile(3, dir / "MASTER.JOB", header, job), 1);
    EXPECT_EQ(job.number, 0);
    EXPECT_STREQ(job.workFolder, "");
    EXPECT_EQ(job.mode, 0.0);
    EXPECT_EQ(header.number, 0);

    // A missing file leaves both records alone.
    job.number = 42;
    header.value1 = 7;
    EXPECT_EQ(ReadJobFile(1, dir / "NONE.JOB", header, job), -1);
    EXPECT_EQ(job.number, 42);
    EXPECT_EQ(header.value1, 7);
}

TEST(JobFile, MalformedLinesReadWhatTheyHold) {
    TempDir dir;
    // A header with fields missing, a job line that stops after the memo, an
    // empty file.
    WriteBytes(dir / "a.job", "5,\"u\"\n1,\"n\",\"d\",x,\"user\",\"*m\"\n");
    JobCtlHeader header;
    JobCtlRecord job;
    ASSERT_EQ(ReadJobFile(1, dir / "a.job", header, job), 0);
    EXPECT_EQ(header.number, 5);
    EXPECT_STREQ(header.text1, "u");
    EXPECT_STREQ(header.text2, "");
    EXPECT_EQ(job.online, 0);  // not a number
    EXPECT_STREQ(job.memo, "*m");
    EXPECT_EQ(job.mode, 1.0);
    EXPECT_STREQ(job.workFolder, "");
    WriteBytes(dir / "b.job", "");
    EXPECT_EQ(ReadJobFile(1, dir / "b.job", header, job), 1);
    // Job numbers below 1 never match.
    EXPECT_EQ(ReadJobFile(0, dir / "a.job", header, job), 1);
}

TEST(JobFile, WriterReplacesTheHeaderAndOneJobAndKeepsTheRest) {
    TempDir dir;
    const std::string comment = "// kept as it is\n";
    const std::string job2 = JobLine(2, "Two", "D:\\");
    const std::string longLine = "// " + std::string(3000, 'c') + "\r\n";  // beyond the old 2048 bytes
    std::string tail;
    for (int i = 0; i < 150; ++i) tail += "//" + std::to_string(i) + "\r\n";  // beyond the old 100 lines
    WriteBytes(dir / "MASTER.JOB", comment + "9,\"h\",\"h\",\"h\",1,1\n" + comment + JobLine(1, "Old", "C:\\") +
                                       job2 + longLine + tail + "3,\"last\"");

    JobCtlHeader header;
    header.number = 0;
    JobCtlRecord job;
    job.number = 1;
    CopyToField(job.name, Sjis("新しい業務"));
    CopyToField(job.memo, "*new");
    CopyToField(job.workFolder, "E:\\W\\");
    ASSERT_EQ(WriteJobFile(1, dir / "MASTER.JOB", header, job), 0);

    const std::string written = ReadBytes(dir / "MASTER.JOB");
    const std::string newJob = "1," + Sjis("\"新しい業務\"") + ",\"\",0,\"\",\"*new\",\"E:\\W\\\",\"\",\"\",\"\",\"\",\"\"\r\n";
    EXPECT_EQ(written, comment + kHeader + comment + newJob + job2 + longLine + tail + "3,\"last\"");

    // What was written reads back as written.
    JobCtlHeader h2;
    JobCtlRecord j2;
    ASSERT_EQ(ReadJobFile(1, dir / "MASTER.JOB", h2, j2), 0);
    EXPECT_EQ(FormatJobLine(j2), newJob);
    EXPECT_EQ(FormatJobHeader(h2), kHeader);
}

TEST(JobFile, WriterAddsOnlyTheNextJob) {
    TempDir dir;
    JobCtlHeader header;
    JobCtlRecord job;
    CopyToField(job.name, "J");
    job.number = 2;
    // A header-only file without a final line end gets job 1 appended.
    WriteBytes(dir / "MASTER.JOB", "0,\"\",\"\",\"\",0,0");
    ASSERT_EQ(WriteJobFile(1, dir / "MASTER.JOB", header, job), 0);
    EXPECT_EQ(ReadBytes(dir / "MASTER.JOB"), kHeader + FormatJobLine(job));
    // Job 3 would be read back as job 2: refused, file untouched.
    const std::string before = ReadBytes(dir / "MASTER.JOB");
    EXPECT_EQ(WriteJobFile(3, dir / "MASTER.JOB", header, job), -1);
    EXPECT_EQ(WriteJobFile(0, dir / "MASTER.JOB", header, job), -1);
    EXPECT_EQ(ReadBytes(dir / "MASTER.JOB"), before);
    ASSERT_EQ(WriteJobFile(2, dir / "MASTER.JOB", header, job), 0);
    EXPECT_EQ(ReadBytes(dir / "MASTER.JOB"), before + FormatJobLine(job));
    // An empty file gets a header and job 1.
    WriteBytes(dir / "EMPTY.JOB", "");
    ASSERT_EQ(WriteJobFile(1, dir / "EMPTY.JOB", header, job), 0);
    EXPECT_EQ(ReadBytes(dir / "EMPTY.JOB"), kHeader + FormatJobLine(job));
    EXPECT_EQ(WriteJobFile(1, dir / "NONE.JOB", header, job), -1);
    EXPECT_FALSE(fs::exists(dir / "NONE.JOB"));
}

TEST(JobFile, QuotedTextsKeepTheirCommasAndSlashes) {
    TempDir dir;
    // A folder with a comma would shift every later folder; "//" inside a
    // quoted text would cut the line there.
    const std::string line = "1,\"Job, north\",\"d\",0,\"u\",\"see //notes\",\"C:\\A,B\\Work\\\",\"C:\\A,B\\\","
                             "\"\\\\server//share\\\",\"D:\\Data\\\",\"M\\\",\"F\\\" // a comment\r\n";
    WriteBytes(dir / "MASTER.JOB", kHeader + line);
    JobCtlHeader header;
    JobCtlRecord job;
    ASSERT_EQ(ReadJobFile(1, dir / "MASTER.JOB", header, job), 0);
    EXPECT_STREQ(job.name, "Job, north");
    EXPECT_STREQ(job.memo, "see //notes");
    EXPECT_STREQ(job.workFolder, "C:\\A,B\\Work\\");
    EXPECT_STREQ(job.baseFolder, "C:\\A,B\\");
    EXPECT_STREQ(job.stationFolder, "\\\\server//share\\");
    EXPECT_STREQ(job.dataFolder, "D:\\Data\\");
    EXPECT_STREQ(job.menuFolder, "M\\");
    EXPECT_STREQ(job.formatFolder, "F\\");
    // Written back, it reads the same.
    ASSERT_EQ(WriteJobFile(1, dir / "MASTER.JOB", header, job), 0);
    JobCtlRecord again;
    ASSERT_EQ(ReadJobFile(1, dir / "MASTER.JOB", header, again), 0);
    EXPECT_EQ(FormatJobLine(again), FormatJobLine(job));
}

TEST(JobFile, WriterCountsLinesAsTheReaderForEveryLineEnd) {
    // A file of lines ending in a lone CR once made the writer see one line:
    // it wrote the wrong line and said it had succeeded.
    for (const std::string eol : {"\r", "\n", "\r\n"}) {
        SCOPED_TRACE(eol == "\r" ? "CR" : eol == "\n" ? "LF" : "CR LF");
        TempDir dir;
        auto with = [&](std::string text) {
            std::string out;
            for (char c : text) {
                if (c == '\n') out += eol; else if (c != '\r') out += c;
            }
            return out;
        };
        const std::string comment = with("// jobs\n");
        const std::string job1 = with(JobLine(1, "One", "C:\\"));
        const std::string job3 = with(JobLine(3, "Three", "E:\\"));
        WriteBytes(dir / "MASTER.JOB", comment + with(kHeader) + job1 + with(JobLine(2, "Two", "D:\\")) + job3);
        JobCtlHeader header;
        JobCtlRecord job;
        ASSERT_EQ(ReadJobFile(2, dir / "MASTER.JOB", header, job), 0);
        EXPECT_STREQ(job.memo, "Two");
        CopyToField(job.memo, "Changed");
        ASSERT_EQ(WriteJobFile(2, dir / "MASTER.JOB", header, job), 0);
        EXPECT_EQ(ReadBytes(dir / "MASTER.JOB"), comment + kHeader + job1 + FormatJobLine(job) + job3);
        for (int n : {1, 2, 3}) {
            JobCtlRecord back;
            ASSERT_EQ(ReadJobFile(n, dir / "MASTER.JOB", header, back), 0) << n;
            EXPECT_EQ(back.number, n);
            EXPECT_STREQ(back.memo, n == 1 ? "One" : n == 2 ? "Changed" : "Three");
        }
    }
}

TEST(JobFile, ExportsWorkOnTheLibrarysJob) {
    TempDir dir;
    const JobCtlRecord saved = State().job;
    WriteBytes(dir / "MASTER.JOB", kHeader + JobLine(1, "Sample", dir.path().string() + "\\"));
    const std::string path = (dir / "MASTER.JOB").string();
    ASSERT_EQ(JobCtlReadA(1, path.c_str()), 0);
    // Every file name now starts from the job's folders.
    EXPECT_EQ(JobFilePath(JobFolder::Work, "road.tbt"), dir / "Work01" / "road.tbt");
    EXPECT_EQ(JobFilePath(JobFolder::Data, "x"), dir / "Data02" / "x");
    CopyToField(State().job.user, "Someone");
    ASSERT_EQ(JobCtlWriteA(1, path.c_str()), 0);
    ASSERT_EQ(JobCtlReadA(1, path.c_str()), 0);
    EXPECT_STREQ(State().job.user, "Someone");
    EXPECT_EQ(JobCtlReadA(1, (dir / "none").string().c_str()), -1);
    EXPECT_STREQ(State().job.user, "Someone");
    EXPECT_EQ(JobCtlReadA(1, nullptr), -1);
    {
        ExclusiveCall running;
        EXPECT_EQ(JobCtlReadA(1, path.c_str()), TOVRIN_BUSY);
        EXPECT_EQ(JobCtlWriteA(1, path.c_str()), TOVRIN_BUSY);
    }
    State().job = saved;
}

}  // namespace
}  // namespace tovrin
