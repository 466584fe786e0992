// The host files on hand-written records: both record forms, the lengths that fit both, blank
// addresses, duplicates, cut texts, and the savers' round trip.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "net/hosts/HostFile.h"
#include "net/hosts/HostList.h"
#include "platform/base/Encoding.h"
#include "tests/support/TestEnvironment.h"

namespace {

std::string Text20(const std::string& gbk, char pad = ' ') {
  std::string field = gbk.substr(0, 20);
  field.resize(20, pad);
  return field;
}

std::string Le(std::uint32_t v, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return out;
}

std::string Record42(const std::string& name, const std::string& address, std::uint16_t port, char pad = ' ') {
  return Text20(Utf8ToGbk(name), pad) + Text20(address, pad) + Le(port, 2);
}

std::string Record46(const std::string& name, const std::string& address, std::uint16_t port, std::uint32_t protocol) {
  return Record42(name, address, port) + Le(protocol, 4);
}

class HostListTest : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(folder / "Self"); }
  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(folder / name, std::ios::binary) << bytes;
  }
  std::string Read(const std::string& name) {
    std::ifstream file(folder / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }
  std::vector<CHostEntry> Load() {
    CHostList list;
    list.LoadHosts(folder.string() + "/");
    return list.Entries();
  }

  // The process's own: another run of these tests beside this one has its own.
  quotarium::test::TempDir dir;
  std::filesystem::path folder = dir.path();
};

TEST_F(HostListTest, LengthNamesTheRecordForm) {
  Write("L2Host.dat", Record42("电信", "10.0.0.1", 16801) + Record42("", "10.0.0.2", 80));  // 84 bytes
  Write("Self/L2Host.dat", Record46("mine", "10.0.0.3", 4000, 0) + Record46("", "10.0.0.4", 5188, 7));  // 92
  const std::vector<CHostEntry> hosts = Load();
  ASSERT_EQ(hosts.size(), 4u);
  EXPECT_EQ(hosts[0], (CHostEntry{"电信", "10.0.0.1", 16801, 1, 1}));
  EXPECT_EQ(hosts[1], (CHostEntry{"", "10.0.0.2", 80, 1, 1}));
  EXPECT_EQ(hosts[2], (CHostEntry{"mine", "10.0.0.3", 4000, 0, 0}));
  EXPECT_EQ(hosts[3], (CHostEntry{"", "10.0.0.4", 5188, 7, 0}));

  Write("L2Host.dat", std::string(100, 'x'));
  Write("Self/L2Host.dat", "");
  EXPECT_TRUE(Load().empty());
}

TEST_F(HostListTest, LengthOfBothFormsIsReadAsItWasWritten) {
  // 966 bytes: 21 records as the savers write them, or 23 records of the older form.
  std::string current;
  for (int i = 0; i < 21; ++i) current += Record46("站" + std::to_string(i), "10.1.0." + std::to_string(i), 16801, i % 2);
  ASSERT_EQ(current.size(), 966u);
  std::string old;
  for (int i = 0; i < 23; ++i) old += Record42("old" + std::to_string(i), "10.2.0." + std::to_string(i), 80);
  ASSERT_EQ(old.size(), 966u);
  // Zero-padded older records put zero words where the protocol would be.
  std::string zeroPadded;
  for (int i = 0; i < 23; ++i) zeroPadded += Record42("z", "10.3.0." + std::to_string(i), 80, '\0');

  EXPECT_EQ(HostRecordSize(current), kHostRecord);
  EXPECT_EQ(HostRecordSize(old), kHostRecordOld);
  EXPECT_EQ(HostRecordSize(zeroPadded), kHostRecordOld);

  const std::vector<CHostEntry> a = ReadHostRecords(current, 1);
  ASSERT_EQ(a.size(), 21u);
  EXPECT_EQ(a[20], (CHostEntry{"站20", "10.1.0.20", 16801, 0, 1}));
  EXPECT_EQ(a[1].protocol, 1);
  const std::vector<CHostEntry> b = ReadHostRecords(old, 1);
  ASSERT_EQ(b.size(), 23u);
  EXPECT_EQ(b[22], (CHostEntry{"old22", "10.2.0.22", 80, 1, 1}));
  EXPECT_EQ(ReadHostRecords(zeroPadded, 0).size(), 23u);
}

TEST_F(HostListTest, BlankAddressesAndDuplicatesAreSkipped) {
  Write("L2Host.dat", Record46("系统", "10.0.0.1", 16801, 1) + Record46("blank", "", 80, 1) +
                          Record46("again", "10.0.0.1", 80, 0) + Record46("", "Quotes.example", 80, 0));
  Write("Self/L2Host.dat", Record46("user", "10.0.0.1", 4000, 0) + Record46("case", "quotes.example", 80, 0));
  const std::vector<CHostEntry> hosts = Load();
  ASSERT_EQ(hosts.size(), 3u);
  EXPECT_EQ(hosts[0].name, "系统");  // the first occurrence wins, a system host over a user host
  EXPECT_EQ(hosts[1].address, "Quotes.example");
  EXPECT_EQ(hosts[2], (CHostEntry{"case", "quotes.example", 80, 0, 0}));  // case makes a difference

  CHostList list;
  list.LoadHosts(folder.string() + "/");
  EXPECT_EQ(list.FindHost("10.0.0.1"), 1);
  EXPECT_EQ(list.FindHost("quotes.example"), 2);
  EXPECT_EQ(list.FindHost("10.9.9.9"), 0);
}

TEST_F(HostListTest, SaversWriteEachListInTheCurrentFormAndCutLongTexts) {
  CHostList list;
  list.Entries() = {
      {std::string(25, 'n'), "10.0.0.1", 16801, 1, 1},
      {"abc", "10.0.0.2", 80, 0, 0},
      {"上海电信第一主站服务", "10.0.0.3", 4000, 1, 0},  // 20 GBK bytes
      {"深圳联通第二主站服务器", "10.0.0.4", 5188, 1, 0},  // 22 GBK bytes: cut to whole characters
  };
  const std::string share = folder.string() + "/";
  ASSERT_TRUE(list.SaveSystemHosts(share));
  ASSERT_TRUE(list.SaveUserHosts(share));
  EXPECT_EQ(Read("L2Host.dat"), Record46(std::string(20, 'n'), "10.0.0.1", 16801, 1));
  const std::string user = Read("Self/L2Host.dat");
  ASSERT_EQ(user.size(), 3 * kHostRecord);
  EXPECT_EQ(user.substr(0, 46), Record46("abc", "10.0.0.2", 80, 0));

  const std::vector<CHostEntry> back = Load();
  ASSERT_EQ(back.size(), 4u);
  EXPECT_EQ(back[0].name, std::string(20, 'n'));
  EXPECT_EQ(back[2].name, "上海电信第一主站服务");
  EXPECT_EQ(back[3].name, "深圳联通第二主站服务");

  // A half character at the 20th byte of a file is dropped on reading.
  const std::string gbk = Utf8ToGbk("深圳联通第二主站服务器");
  Write("L2Host.dat", Text20(gbk.substr(0, 19)) + Text20("10.0.0.9") + Le(80, 2) + Le(1, 4));
  Write("Self/L2Host.dat", "");
  ASSERT_EQ(Load().size(), 1u);
  EXPECT_EQ(Load()[0].name, "深圳联通第二主站服");

  list.Entries().clear();
  ASSERT_TRUE(list.SaveUserHosts(share));
  EXPECT_EQ(Read("Self/L2Host.dat"), "");
}

TEST(HostLineTextTest, PortPartOnlyBesideTheDefaultPort) {
  EXPECT_EQ(HostLineText({"", "10.0.0.1", 16801, 1, 0}), "10.0.0.1");
  EXPECT_EQ(HostLineText({"主站", "quotes.example", 80, 1, 0}), "主站 quotes.example:80");
  EXPECT_EQ(HostLineText({"", "10.0.0.1", 8080, 0, 0}), "10.0.0.1:8080");
}

}  // namespace
