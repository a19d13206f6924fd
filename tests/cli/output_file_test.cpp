// Writing an output file whole or not at all.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "cli/output_file.hpp"

namespace jovilabe::cli {
namespace {

class OutputFileTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("jovilabe-output-" +
            std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  [[nodiscard]] std::size_t Entries() const {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir_),
                                                  std::filesystem::directory_iterator()));
  }
  static std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
  }

  std::filesystem::path dir_;
};

TEST_F(OutputFileTest, WritesANewFileWithTheUsualMode) {
  const std::filesystem::path file = dir_ / "a.txt";
  const mode_t old = umask(022);
  EXPECT_EQ(WriteFileAtomically(file.string(), "hello\n"), "");
  umask(old);
  EXPECT_EQ(Read(file), "hello\n");
  struct stat info {};
  ASSERT_EQ(stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644U);
  EXPECT_EQ(Entries(), 1U);
}

TEST_F(OutputFileTest, ReplacesAnExistingFileKeepingItsMode) {
  const std::filesystem::path file = dir_ / "b.txt";
  std::ofstream(file) << "old content that is longer\n";
  ASSERT_EQ(chmod(file.c_str(), 0600), 0);
  EXPECT_EQ(WriteFileAtomically(file.string(), "new\n"), "");
  EXPECT_EQ(Read(file), "new\n");
  struct stat info {};
  ASSERT_EQ(stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600U);
  EXPECT_EQ(Entries(), 1U);
}

TEST_F(OutputFileTest, FailsCleanly) {
  std::filesystem::create_directories(dir_ / "sub");
  EXPECT_EQ(WriteFileAtomically((dir_ / "sub").string(), "x"), "Is a directory");
  EXPECT_EQ(WriteFileAtomically((dir_ / "sub/").string(), "x"), "Is a directory");
  EXPECT_EQ(WriteFileAtomically((dir_ / "missing" / "c.txt").string(), "x"),
            "No such file or directory");
  EXPECT_EQ(WriteFileAtomically("", "x"), "no file name");
  EXPECT_FALSE(WriteFileAtomically("/proc/version", "x").empty());
  // Nothing was left behind: only the directory made above.
  EXPECT_EQ(Entries(), 1U);
  EXPECT_TRUE(std::filesystem::is_empty(dir_ / "sub"));
}

TEST_F(OutputFileTest, ASymbolicLinkKeepsPointingAtTheFileWritten) {
  const std::filesystem::path target = dir_ / "real.txt";
  const std::filesystem::path link = dir_ / "link.txt";
  std::ofstream(target) << "old\n";
  std::filesystem::create_symlink("real.txt", link);
  EXPECT_EQ(WriteFileAtomically(link.string(), "new\n"), "");
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(Read(target), "new\n");
  EXPECT_EQ(Entries(), 2U);
}

TEST_F(OutputFileTest, ADeviceIsWrittenThroughNotReplaced) {
  EXPECT_EQ(WriteFileAtomically("/dev/null", "into the void\n"), "");
  struct stat info {};
  ASSERT_EQ(stat("/dev/null", &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode));
}

TEST_F(OutputFileTest, AFileItsOwnerMayNotWriteStays) {
  if (geteuid() == 0) {
    GTEST_SKIP() << "root may write any file";
  }
  const std::filesystem::path file = dir_ / "locked.txt";
  std::ofstream(file) << "keep\n";
  ASSERT_EQ(chmod(file.c_str(), 0444), 0);
  EXPECT_EQ(WriteFileAtomically(file.string(), "x"), "Permission denied");
  EXPECT_EQ(Read(file), "keep\n");
}

}  // namespace
}  // namespace jovilabe::cli
