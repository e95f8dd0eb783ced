/*
 * Parses rows of text and of binary into a DataTable and compares what comes out. Text is cut into
 * lines and then into tab cells, with blank lines and lines starting with # skipped; binary holds
 * one record per row and no headers, comments or descriptions. In both forms rows are added one at
 * a time, so a bad one makes the parse return false and keeps those before it. ThreeRows() and
 * ThreeRowsBinary() must hold equal values, because one test compares them field by field.
 */
#include "framework/data_table.h"

#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

#include "framework/binary_row_writer.h"
#include "log_capture.h"
#include "test_rows.h"

using namespace framework;
using engine::LogLevel;

namespace {

DataTable<ItemRow> MakeTable() { return DataTable<ItemRow>("ItemRow", ""); }

// The same three rows with the given line ending, around headers, comments and blank lines.
std::string ThreeRows(const std::string& eol) {
  // Row 3 sits behind a #, so ids 1, 2 and 4 are left. Boolean words come in several cases, and
  // the last row has no line end, so the end of the text has to close it.
  return "#\tItem table" + eol + "#\tId\t\tName\tPrice\tSpeed\tEnabled\tOffset" + eol + eol +
         "\t1\tfirst\tHat\t100\t1.5\ttrue\t0,1,2" + eol + eol + eol + "\t2\t\tCap\t200\t2\tFALSE\t1,1,1" + eol +
         "#\t3\tcommented\tSock\t1\t1\ttrue\t0,0,0" + eol + "\t4\tlast\tBoot\t-5\t0.25\tTrue\t-1,0.5,3";
}

struct LineEnding {
  // Becomes part of the generated test name, so it must be unique and hold no spaces or
  // punctuation.
  const char* name;
  std::string text;
  friend void PrintTo(const LineEnding& l, std::ostream* os) { *os << l.name; }
};

class DataTableLineEndingTest : public ::testing::TestWithParam<LineEnding> {};

TEST_P(DataTableLineEndingTest, ReadsTheSameRows) {
  auto table = MakeTable();
  ASSERT_TRUE(table.ParseText(GetParam().text));
  ASSERT_EQ(table.Count(), 3u);
  const auto& rows = table.GetAllDataRows();
  EXPECT_EQ(rows[0].Id, 1);
  EXPECT_EQ(rows[0].Name, "Hat");
  EXPECT_EQ(rows[0].Price, 100);
  EXPECT_FLOAT_EQ(rows[0].Speed, 1.5f);
  EXPECT_TRUE(rows[0].Enabled);
  EXPECT_EQ(rows[0].Offset, engine::Vector3(0, 1, 2));
  EXPECT_EQ(rows[1].Id, 2);
  EXPECT_FALSE(rows[1].Enabled);
  EXPECT_EQ(rows[2].Id, 4);
  EXPECT_EQ(rows[2].Name, "Boot") << "the last line needs no line end";
  EXPECT_EQ(rows[2].Price, -5);
  EXPECT_FALSE(table.HasDataRow(3)) << "a line starting with # is never a row";
}

// In Mixed, \r\r\n and \n\r each leave an empty line between rows, which is skipped. In
// ByteOrderMark three bytes come before the first #; if they were not dropped, that line would be
// taken for a row and fail, since Item table is no id.
INSTANTIATE_TEST_SUITE_P(Formats, DataTableLineEndingTest,
                         ::testing::Values(LineEnding{"LF", ThreeRows("\n")}, LineEnding{"CR", ThreeRows("\r")},
                                           LineEnding{"CRLF", ThreeRows("\r\n")},
                                           LineEnding{"TrailingCRLF", ThreeRows("\r\n") + "\r\n"},
                                           LineEnding{"ByteOrderMark", "\xEF\xBB\xBF" + ThreeRows("\r\n")},
                                           LineEnding{"Mixed",
                                                      "#\thead\r\n\t1\tfirst\tHat\t100\t1.5\ttrue\t0,1,2\r\r\n"
                                                      "\t2\t\tCap\t200\t2\tFALSE\t1,1,1\n\r"
                                                      "\t4\tlast\tBoot\t-5\t0.25\tTrue\t-1,0.5,3\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DataTableTest, CellsLoseTheirSurroundingQuotesOnly) {
  auto table = MakeTable();
  ASSERT_TRUE(table.ParseText("\"#\"\t\"7\"\t\"a description\"\t\"say \"hi\"\"\t\"10\"\t\"1.5\"\t\"true\"\t\"1,2,3\""));
  const ItemRow* row = table.GetDataRow(7);
  ASSERT_NE(row, nullptr) << "a quoted '#' in cell 0 does not make a comment";
  // Quotes are stripped from an end until none is left: the cell ends in two and both go, while
  // the one before hi is inside and stays.
  EXPECT_EQ(row->Name, "say \"hi") << "only the quotes at both ends go";
  EXPECT_EQ(row->Price, 10);
  EXPECT_EQ(row->Offset, engine::Vector3(1, 2, 3));
}

TEST(DataTableTest, IgnoresCellZeroDescriptionAndExtraCells) {
  auto table = MakeTable();
  // Cell 1 is the id 5 and cell 3 the name; a row with more than the eight cells it needs is still
  // accepted.
  ASSERT_TRUE(table.ParseText("anything\t5\t\xE5\xB8\xBD\xE5\xAD\x90\tHat\t1\t1\ttrue\t0,0,0\textra\tmore"));
  ASSERT_NE(table.GetDataRow(5), nullptr);
  EXPECT_EQ(table.GetDataRow(5)->Name, "Hat");
}

TEST(DataTableTest, DescriptionCellCanBeReadByRowsThatWantIt) {
  DataTable<NamedRow> table("NamedRow", "");
  ASSERT_TRUE(table.ParseText("\t3\tDoggo\t2,4"));
  EXPECT_EQ(table.GetDataRow(3)->Name, "Doggo");
  EXPECT_EQ(table.GetDataRow(3)->Size, engine::Vector2Int(2, 4));
}

struct BadRow {
  const char* why;
  const char* line;
  friend void PrintTo(const BadRow& b, std::ostream* os) { *os << b.why; }
};

class DataTableBadRowTest : public ::testing::TestWithParam<BadRow> {};

TEST_P(DataTableBadRowTest, StopsTheTableAtThatRow) {
  LogCapture log;
  auto table = MakeTable();
  // DuplicateId needs the id 1 of the first row to clash with; id 9 would be read if parsing went
  // on.
  std::string text =
      std::string("\t1\t\tHat\t1\t1\ttrue\t0,0,0\n") + GetParam().line + "\n\t9\t\tCap\t1\t1\ttrue\t0,0,0\n";
  EXPECT_FALSE(table.ParseText(text));
  EXPECT_TRUE(table.HasDataRow(1)) << "rows before the bad one stay";
  EXPECT_FALSE(table.HasDataRow(9)) << "rows after the bad one are not read";
  EXPECT_TRUE(log.Has(LogLevel::Warning, std::string("Can not parse data row string '") + GetParam().line + "'."));
}

// TooFewCells has six cells where the row needs eight. 99999999999 is above the int limit of
// 2147483647 and 1e39 above the largest float, about 3.4e38, so neither is cut down to fit. 1,5 is
// refused because a decimal needs a point, and 1 because a bool needs a word.
INSTANTIATE_TEST_SUITE_P(Rows, DataTableBadRowTest,
                         ::testing::Values(BadRow{"IdNotAnInt", "\tx\t\tHat\t1\t1\ttrue\t0,0,0"},
                                           BadRow{"TooFewCells", "\t2\t\tHat\t1\t1"},
                                           BadRow{"CommaDecimal", "\t2\t\tHat\t1\t1,5\ttrue\t0,0,0"},
                                           BadRow{"BoolAsNumber", "\t2\t\tHat\t1\t1\t1\t0,0,0"},
                                           BadRow{"ShortVector", "\t2\t\tHat\t1\t1\ttrue\t0,0"},
                                           BadRow{"DuplicateId", "\t1\t\tHat again\t1\t1\ttrue\t0,0,0"},
                                           BadRow{"IdOverflow", "\t99999999999\t\tHat\t1\t1\ttrue\t0,0,0"},
                                           // balance numbers are numbers: no infinity, no NaN
                                           BadRow{"InfiniteNumber", "\t2\t\tHat\t1\tinf\ttrue\t0,0,0"},
                                           BadRow{"NotANumber", "\t2\t\tHat\t1\tnan\ttrue\t0,0,0"},
                                           BadRow{"NumberBeyondFloat", "\t2\t\tHat\t1\t1e39\ttrue\t0,0,0"},
                                           BadRow{"VectorNotANumber", "\t2\t\tHat\t1\t1\ttrue\t0,NaN,0"}),
                         [](const auto& info) { return std::string(info.param.why); });

TEST(DataTableTest, LooksUpByIdAndKnowsItsSmallestAndLargest) {
  auto table = MakeTable();
  EXPECT_EQ(table.GetMinIdDataRow(), nullptr);
  EXPECT_EQ(table.GetMaxIdDataRow(), nullptr);
  // The smallest id stands in the middle and the largest first, so neither answer follows from the
  // position in the file.
  ASSERT_TRUE(
      table.ParseText("\t20\t\tB\t1\t1\ttrue\t0,0,0\n\t-3\t\tA\t1\t1\ttrue\t0,0,0\n\t7\t\tC\t1\t1\ttrue\t0,0,0"));
  EXPECT_EQ(table.GetMinIdDataRow()->Id, -3);
  EXPECT_EQ(table.GetMaxIdDataRow()->Id, 20);
  EXPECT_EQ(table.GetDataRow(8), nullptr);
  EXPECT_EQ(table.GetDataRow(7)->Name, "C");
  std::vector<int> order;
  for (const ItemRow& row : table.GetAllDataRows()) order.push_back(row.Id);
  EXPECT_EQ(order, (std::vector<int>{20, -3, 7})) << "all rows come in file order";
  table.RemoveAllDataRows();
  EXPECT_EQ(table.Count(), 0u);
  EXPECT_EQ(table.GetMaxIdDataRow(), nullptr);
}

// The binary form of the rows ThreeRows() holds, written field by field.
std::string ThreeRowsBinary() {
  std::string table;
  auto add = [&](int id, const char* name, int price, float speed, bool enabled, engine::Vector3 offset) {
    BinaryRowWriter row;
    // The order must match the one in which ItemRow reads, as nothing in the bytes tells the
    // fields apart.
    row.Write(id).Write(name).Write(price).Write(speed).Write(enabled).Write(offset);
    BinaryRowWriter::AppendRecord(table, row.bytes());
  };
  add(1, "Hat", 100, 1.5f, true, {0, 1, 2});
  add(2, "Cap", 200, 2.0f, false, {1, 1, 1});
  add(4, "Boot", -5, 0.25f, true, {-1, 0.5f, 3});
  return table;
}

TEST(DataTableTest, BinaryFormGivesTheSameRowsAsText) {
  auto fromText = MakeTable();
  auto fromBinary = MakeTable();
  ASSERT_TRUE(fromText.ParseText(ThreeRows("\n")));
  ASSERT_TRUE(fromBinary.ParseBinary(ThreeRowsBinary()));
  ASSERT_EQ(fromBinary.Count(), fromText.Count());
  for (std::size_t i = 0; i < fromText.Count(); ++i) {
    const ItemRow& a = fromText.GetAllDataRows()[i];
    const ItemRow& b = fromBinary.GetAllDataRows()[i];
    EXPECT_EQ(a.Id, b.Id);
    EXPECT_EQ(a.Name, b.Name);
    EXPECT_EQ(a.Price, b.Price);
    // Compares the bits, since == would let 0 and -0 pass as equal.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(a.Speed), std::bit_cast<std::uint32_t>(b.Speed));
    EXPECT_EQ(a.Enabled, b.Enabled);
    EXPECT_EQ(a.Offset, b.Offset);
  }
}

TEST(DataTableTest, BinaryEncodingIsTheDocumentedOne) {
  BinaryRowWriter row;
  row.Write(300).Write(-1).Write(1.0f).Write(true).Write("\xC3\xA9t\xC3\xA9");
  // 300 is 2 * 128 + 44: the low seven bits, 44, with the continue bit give AC, then comes 02. -1
  // has 32 set bits, four groups of seven and a last one of four, 0F. The text's prefix 5 counts
  // bytes, not its three letters. The lengths given to std::string matter because 1.0f begins with
  // zero bytes, where a plain literal would end.
  const std::string expected = std::string("\xAC\x02", 2)                // 300 in seven-bit groups
                               + std::string("\xFF\xFF\xFF\xFF\x0F", 5)  // -1 as its 32-bit pattern
                               + std::string("\x00\x00\x80\x3F", 4)      // 1.0f little-endian
                               + std::string("\x01", 1) + std::string("\x05\xC3\xA9t\xC3\xA9", 6);
  EXPECT_EQ(row.bytes(), expected);

  BinaryRowReader reader(expected);
  int a = 0, b = 0;
  float f = 0;
  bool flag = false;
  std::string text;
  ASSERT_TRUE(reader.Read(a) && reader.Read(b) && reader.Read(f) && reader.Read(flag) && reader.Read(text));
  EXPECT_EQ(a, 300);
  EXPECT_EQ(b, -1);
  EXPECT_EQ(f, 1.0f);
  EXPECT_TRUE(flag);
  EXPECT_EQ(text, "\xC3\xA9t\xC3\xA9");
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_FALSE(reader.Read(a)) << "reading past the end fails";
}

TEST(DataTableTest, DamagedBinaryStopsWithoutReadingPastTheBytes) {
  const std::string whole = ThreeRowsBinary();
  const struct {
    const char* why;
    std::string bytes;
    // Rows read before the damage stay, as with text. Taking 12 bytes off the end shortens the
    // third record, so two are kept. Six FF bytes keep the continue bit set past the five bytes an
    // int can take.
    std::size_t rowsKept;
  } cases[] = {
      {"cut inside the second record", whole.substr(0, whole.size() - 12), 2},
      {"record longer than the row",
       [] {
         // The record ends after the name, so reading the price must fail at the record's end.
         std::string t;
         BinaryRowWriter::AppendRecord(t, std::string("\x01\x03Hat", 5));
         return t;
       }(),
       0},
      {"endless varint", std::string("\xFF\xFF\xFF\xFF\xFF\xFF", 6), 0},
      {"a speed that is no number",
       [] {
         std::string t;
         BinaryRowWriter row;
         row.Write(1)
             .Write("Hat")
             .Write(100)
             .Write(std::numeric_limits<float>::quiet_NaN())
             .Write(true)
             .Write(engine::Vector3(0, 1, 2));
         BinaryRowWriter::AppendRecord(t, row.bytes());
         return t;
       }(),
       0},
      {"string longer than the record",
       [] {
         std::string t;
         // 7F announces 127 bytes of text, but three are left in the record.
         BinaryRowWriter::AppendRecord(t, std::string("\x01\x7FHat", 5));
         return t;
       }(),
       0},
  };
  for (const auto& c : cases) {
    LogCapture log;
    auto table = MakeTable();
    EXPECT_FALSE(table.ParseBinary(c.bytes)) << c.why;
    EXPECT_EQ(table.Count(), c.rowsKept) << c.why;
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << c.why;
  }
}

TEST(DataTableTest, VectorsInBinaryAreTheirText) {
  BinaryRowWriter row;
  // The offset goes in as the string 0.5,-1,2 and comes out as a vector, so a binary vector is a
  // length and its comma text.
  row.Write(1).Write("Hat").Write(1).Write(1.0f).Write(true).Write("0.5,-1,2");
  std::string table;
  BinaryRowWriter::AppendRecord(table, row.bytes());
  auto parsed = MakeTable();
  ASSERT_TRUE(parsed.ParseBinary(table));
  EXPECT_EQ(parsed.GetDataRow(1)->Offset, engine::Vector3(0.5f, -1, 2));
}

}  // namespace
