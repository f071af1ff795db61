// Line reading, comment cutting, comma splitting and job folder paths.
#include "text_utils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "codec.h"
#include "job_file.h"

namespace tovrin {
namespace {

namespace fs = std::filesystem;

TEST(TextUtils, CutAtMarker) {
    struct Case {
        std::string line;
        size_t want;
        std::string left;
    };
    const Case cases[] = {
        {"  // note\n", 0, ""},
        {"12 // note\n", 2, "12"},
        {"12\n", 3, "12\n"},           // no marker: the line end stays and counts
        {"A 1    4    2\n", 14, "A 1    4    2\n"},
        {"x\t//", 1, "x"},
    };
    for (const Case& c : cases) {
        std::string line = c.line;
        EXPECT_EQ(CutAtMarker(line, "//"), c.want) << c.line;
        EXPECT_EQ(line, c.left);
    }
}

TEST(TextUtils, SplitCsvLine) {
    std::string_view texts[4];
    double values[4];
    // The empty field is skipped: three fields, and the fourth is missing.
    auto rest = SplitCsvLine("1,\"Sample\",,2\n", texts, values, 4);
    EXPECT_FALSE(rest.has_value());
    EXPECT_EQ(texts[0], "1");
    EXPECT_EQ(texts[1], "\"Sample\"");
    EXPECT_EQ(texts[2], "2");
    EXPECT_EQ(values[2], 2.0);
    EXPECT_TRUE(texts[3].empty());

    rest = SplitCsvLine("3,x, 4.5,y,more,fields", texts, values, 4);
    ASSERT_TRUE(rest.has_value());
    EXPECT_EQ(*rest, "more,fields");
    EXPECT_EQ(values[0], 3.0);
    EXPECT_EQ(values[1], 0.0);  // not a number
    EXPECT_EQ(values[2], 4.5);
    EXPECT_EQ(texts[3], "y");

    // A quoted text keeps its commas; a quote inside an unquoted field is
    // just a character; an unclosed quote runs to the end of the line.
    rest = SplitCsvLine("5, \"C:\\A,B\\\",x\"y,z,\"open,end\n", texts, values, 4);
    ASSERT_TRUE(rest.has_value());
    EXPECT_EQ(*rest, "\"open,end");
    EXPECT_EQ(texts[1], " \"C:\\A,B\\\"");
    EXPECT_EQ(texts[2], "x\"y");
    EXPECT_EQ(texts[3], "z");
    rest = SplitCsvLine("\"open,end\n", texts, values, 1);
    EXPECT_EQ(texts[0], "\"open,end");
}

TEST(TextUtils, SmallHelpers) {
    EXPECT_EQ(FieldToInt("  12345", 4), 12);
    EXPECT_EQ(FieldToInt("abc", 3), 0);
    EXPECT_EQ(CutAtChar("name.fmt", '.'), "name");
    EXPECT_EQ(TrimBlanks("  a b  "), "a b");
    EXPECT_EQ(StripQuotes("\"Work01\\\""), "Work01\\");
    EXPECT_EQ(StripQuotes("plain"), "plain");
    EXPECT_EQ(StripLineEnd("x\r\n"), "x");
    char field[5];
    const std::string wide = *Utf8ToCp932("観測");  // four bytes
    CopyToField(field, "a" + wide);
    EXPECT_EQ(std::string(field), "a" + wide.substr(0, 2));  // never half a character
    CopyToField(field, std::string_view());  // an empty view without a pointer clears the field
    EXPECT_EQ(std::string(field), "");
}

TEST(TextUtils, NumberScannerReadsLikeFixedWidthScanf) {
    int32_t y = -1, m = -1, d = -1, h = -1;
    NumberScanner date("2001040109xyz");
    EXPECT_TRUE(date.Int(y, 4) && date.Int(m, 2) && date.Int(d, 2) && date.Int(h, 2));
    EXPECT_EQ(y * 1000000 + m * 10000 + d * 100 + h, 2001040109);
    // Blanks before a number do not count toward its width.
    NumberScanner spaced("2000 4 1 0");
    EXPECT_TRUE(spaced.Int(y, 4) && spaced.Int(m, 2) && spaced.Int(d, 2) && spaced.Int(h, 2));
    EXPECT_EQ(m, 4);
    EXPECT_EQ(h, 0);
    // The first failure stops every later read; outputs keep their values.
    int32_t a = 7, b = 8;
    NumberScanner bad("  x 5");
    EXPECT_FALSE(bad.Int(a, 5));
    EXPECT_FALSE(bad.Int(b, 5));
    EXPECT_EQ(a, 7);
    EXPECT_EQ(b, 8);
    double r1 = 0, r2 = 0, r3 = 0;
    NumberScanner reals("  0.0    -2.250+1.5e1");
    EXPECT_TRUE(reals.Real(r1) && reals.Real(r2) && reals.Real(r3));
    EXPECT_EQ(r2, -2.25);
    EXPECT_EQ(r3, 15.0);
    NumberScanner narrow("123456");
    EXPECT_TRUE(narrow.Real(r1, 5) && narrow.Int(a, 5));
    EXPECT_EQ(r1, 12345.0);
    EXPECT_EQ(a, 6);
}

TEST(TextUtils, LineReaderKeepsLineEndsAsNewline) {
    fs::path p = fs::temp_directory_path() / ("ambrix-lines-" + std::to_string(::getpid()));
    std::ofstream(p, std::ios::binary) << "first\r\nsecond\nthird\rfourth\r\r\nlast";
    LineReader reader(p);
    ASSERT_TRUE(reader.IsOpen());
    std::string line;
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(line, "first\n");
    ASSERT_TRUE(reader.Skip(1));
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(line, "third\n") << "a lone CR ends a line";
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(line, "fourth\n");
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(line, "\n") << "CR, then CR LF: an empty line";
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(line, "last");
    EXPECT_FALSE(reader.ReadLine(line));
    EXPECT_EQ(FileSizeOf(p), 33);
    // The writers' own split finds the same lines.
    const std::string_view text = "first\r\nsecond\nthird\rfourth\r\r\nlast";
    std::vector<size_t> ends;
    for (size_t at = 0; at < text.size(); at = LineEndAfter(text, at)) ends.push_back(LineEndAfter(text, at));
    EXPECT_EQ(ends, (std::vector<size_t>{7, 14, 20, 27, 29, 33}));
    fs::remove(p);
    EXPECT_EQ(FileSizeOf(p), -1);
    EXPECT_FALSE(LineReader(p).IsOpen());
}

TEST(JobFolders, FolderTextsBecomePaths) {
    EXPECT_EQ(FolderTextToPath("C:\\Ambrix\\Work01\\").string(), "C:/Ambrix/Work01/");
    // 0x5C as the second byte of a two-byte character is not a separator.
    const std::string folder = *Utf8ToCp932("/srv/表\\Data01\\");
    EXPECT_EQ(FolderTextToPath(folder).string(), "/srv/表/Data01/");
    EXPECT_TRUE(FolderTextToPath("").empty());
}

}  // namespace
}  // namespace tovrin
