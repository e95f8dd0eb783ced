// The stored formats of hot update: packages, compression, the version document and the
// version list, each read back as written and refused when damaged or hostile.

#include <gtest/gtest.h>

#include "framework/resource_compression.h"
#include "framework/resource_hash.h"
#include "framework/resource_package.h"
#include "framework/version_info.h"
#include "framework/version_list.h"

using namespace framework;

namespace {

// Builds package content from literals. Each value is copied up to its first zero byte, so content
// with zero bytes can't be given this way.
ResourcePackage::Assets Assets(std::initializer_list<std::pair<const char*, const char*>> entries) {
  ResourcePackage::Assets out;
  for (auto [address, bytes] : entries) out.emplace(address, std::make_shared<const std::string>(bytes));
  return out;
}

TEST(ResourcePackageTest, APackageReadsBackAsBuiltAndIsNeverShorterThanTheCodedHead) {
  std::string big(5000, 'b');
  ResourcePackage::Assets assets = Assets({{"DataTable/LevelTable.txt", "rows"}, {"DataTable/Empty.txt", ""}});
  // Added by hand because its 5000 bytes come from a string and not from a literal. Together with
  // the empty file it covers both ends of the entry sizes.
  assets.emplace("DataTable/Big.txt", std::make_shared<const std::string>(big));
  std::string bytes = ResourcePackage::Build(assets);
  auto back = ResourcePackage::Parse(bytes);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->size(), 3u);
  EXPECT_EQ(*back->at("DataTable/LevelTable.txt"), "rows");
  EXPECT_EQ(*back->at("DataTable/Empty.txt"), "");
  EXPECT_EQ(*back->at("DataTable/Big.txt"), big);

  std::string tiny = ResourcePackage::Build(Assets({{"Config/A.txt", "1"}}));
  // One address and a single byte of content would be shorter than the minimum, so Build has to
  // fill the package up, and Parse must accept that filling.
  EXPECT_GE(tiny.size(), ResourcePackage::kMinimumSize);
  EXPECT_EQ(*ResourcePackage::Parse(tiny)->at("Config/A.txt"), "1");
}

TEST(ResourcePackageTest, DamagedOrHostilePackagesAreRefusedWithAReason) {
  std::string good = ResourcePackage::Build(Assets({{"Config/A.txt", "value"}}));
  std::string escaping = ResourcePackage::Build(Assets({{"../../home/evil.txt", "x"}}));
  std::string absolute = ResourcePackage::Build(Assets({{"/etc/passwd", "x"}}));
  std::string trailing = good;
  // Replaces the last byte and keeps the length. In a package this small that byte lies behind the
  // only entry, so the parser has to look at the filling and not just skip it.
  trailing.back() = 'z';
  std::string hugeLength = good;
  hugeLength[12] = '\xFF';  // the first address's length
  // `reason` is a fragment looked for in the error text, so the rest of a message can be reworded
  // without breaking the test.
  struct Case {
    const char* what;
    std::string bytes;
    const char* reason;
  };
  // Each case starts from a package that Build made itself, apart from the empty one, and spoils
  // one thing. The two address cases are well formed throughout, so only the check on the address
  // can refuse them.
  const Case cases[] = {
      {"empty", "", "not a resource package"},
      {"another magic", "ZIPX" + good.substr(4), "not a resource package"},
      {"cut inside an entry", good.substr(0, 20), "runs past the end"},
      {"a length past the end", hugeLength, "runs past the end"},
      {"an address leaving the content", escaping, "leaves the content folder"},
      {"an absolute address", absolute, "leaves the content folder"},
      {"bytes after the last entry", trailing, "bytes follow"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_FALSE(ResourcePackage::Parse(c.bytes, &error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST(ResourceCompressionTest, InflateGivesBackExactlyTheExpectedBytesOrNothing) {
  std::string text(10000, 'a');
  text += "tail";
  std::string zipped = ResourceCompression::Deflate(text);
  EXPECT_LT(zipped.size(), text.size());
  EXPECT_EQ(ResourceCompression::Inflate(zipped, text.size()), text);
  // The caller states the size in advance and it has to match exactly. The text is 10004 bytes, so
  // both 10003 and 10005 are refused, and no shortened or partial text comes back.
  EXPECT_FALSE(ResourceCompression::Inflate(zipped, text.size() - 1)) << "longer than said";
  EXPECT_FALSE(ResourceCompression::Inflate(zipped, text.size() + 1)) << "shorter than said";
  // Half of the compressed stream with the right expected size: a stream that ends early is
  // refused too.
  EXPECT_FALSE(ResourceCompression::Inflate(zipped.substr(0, zipped.size() / 2), text.size()));
  EXPECT_FALSE(ResourceCompression::Inflate("not zlib at all", 4));
}

TEST(ResourceHashTest, TheHashIsTheCrcOfTheBytesAsASignedNumberAndNamesItselfInHex) {
  EXPECT_EQ(ResourceHash::HashCode(""), 0);
  // The standard CRC-32 check value of "123456789" is 0xCBF43926, above INT_MAX.
  EXPECT_EQ(ResourceHash::HashCode("123456789"), static_cast<int>(0xCBF43926u));
  // As a signed int the check value is -873187034; the name shows the same 32 bits as unsigned, in
  // lower-case hex filled up with zeros to eight digits.
  EXPECT_EQ(ResourceHash::HashName(ResourceHash::HashCode("123456789")), "cbf43926");
  EXPECT_EQ(ResourceHash::HashName(1), "00000001");
}

TEST(VersionInfoTest, TheVersionDocumentReadsBackAndRefusesWhatIsNotOne) {
  // The values all differ, so two fields swapped in writing or reading would show. The negative
  // hash matters because hash codes are signed.
  VersionInfo info{12, 300, -5, 120, 77};
  auto back = VersionInfo::Parse(info.ToText());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->InternalResourceVersion, 12);
  EXPECT_EQ(back->VersionListHashCode, -5);
  EXPECT_EQ(back->VersionListZipHashCode, 77);
  // In order: no text, not JSON, an array with five numbers, a missing field, a fraction, a
  // negative length, a number given as a string, and a version above the int limit of 2147483647.
  const char* bad[] = {
      "",
      "<html>404</html>",
      "[1,2,3,4,5]",
      R"({"InternalResourceVersion":1,"VersionListLength":2,"VersionListHashCode":3,"VersionListZipLength":4})",
      R"({"InternalResourceVersion":1.5,"VersionListLength":2,"VersionListHashCode":3,"VersionListZipLength":4,"VersionListZipHashCode":5})",
      R"({"InternalResourceVersion":1,"VersionListLength":-2,"VersionListHashCode":3,"VersionListZipLength":4,"VersionListZipHashCode":5})",
      R"({"InternalResourceVersion":1,"VersionListLength":"2","VersionListHashCode":3,"VersionListZipLength":4,"VersionListZipHashCode":5})",
      R"({"InternalResourceVersion":99999999999,"VersionListLength":2,"VersionListHashCode":3,"VersionListZipLength":4,"VersionListZipHashCode":5})",
  };
  for (const char* text : bad) EXPECT_FALSE(VersionInfo::Parse(text)) << text;
}

TEST(VersionListTest, AListReadsBackAndAPackageNameMayNotLeaveTheCache) {
  VersionList list{5, {{"DataTable", 300, 1, 100, 2}, {"Entity/Level", 4000, -3, 900, 4}}};
  auto back = VersionList::Parse(list.ToText());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->internalResourceVersion, 5);
  EXPECT_EQ(back->resources, list.resources);
  // The hash -3 is written as its 32-bit pattern, fffffffd. The slash stays in the name, so this
  // package lies in a subfolder of the cache.
  EXPECT_EQ(VersionList::CacheFileName(list.resources[1]), "Entity/Level.fffffffd.pak");
  // The number in the name is the entry's first hash, 1, and not the second one, 2, although this
  // is the name of the file on the server.
  EXPECT_EQ(VersionList::RemoteFileName(list.resources[0]), "DataTable.00000001.dat");

  // Names become file paths in the cache, so a parent step, an absolute path, an empty name, an
  // empty part and a "." part are each refused when the list is parsed.
  for (const char* name : {"../settings", "/tmp/x", "Entity/../../x", "", "a//b", "./a"}) {
    VersionList hostile{1, {{name, 1, 1, 1, 1}}};
    EXPECT_FALSE(VersionList::Parse(hostile.ToText())) << name;
  }
  // Valid JSON whose entry has a name but none of its numbers.
  EXPECT_FALSE(VersionList::Parse(R"({"InternalResourceVersion":1,"Resources":[{"Name":"A"}]})"));
  EXPECT_FALSE(VersionList::Parse("not json"));
}

}  // namespace
