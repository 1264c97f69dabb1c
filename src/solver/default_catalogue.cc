#include "solver/default_catalogue.h"

#include <iterator>
#include <string_view>
#include <utility>

namespace shudu {
namespace {

// Level texts. The drivers grade by them: every finding of a "高级技巧" technique raises the
// difficulty by one, any finding of a "进阶技巧" technique raises it once; the two lower levels
// do not count, so singles, locked candidates and subsets leave a puzzle "容易".
constexpr std::string_view kEntry = "入门技巧";
constexpr std::string_view kBasic = "初级技巧";
constexpr std::string_view kAdvanced = "进阶技巧";
constexpr std::string_view kExpert = "高级技巧";

struct DefaultRow {
  std::string_view program;
  int on;
  std::string_view level;
  std::string_view name;
  std::string_view english;
  int page;
  std::string_view note;
  int display;
  int order1, order2, order3;
};

// The rows in record order (order 1). Fixed points of every order: the order mark first (start-up
// reads it from the first record), the hidden and the naked single at 2 and 3 (the drivers place
// singles themselves and begin the walk at 4; the last resort's verification runs them by name),
// locked candidates at 4, and the almost-locked-set chain as the last switched-on entry, since
// the drivers announce it as the last program and it verifies itself with everything before it.
// "关键数删除法" has no program behind it and stays switched off, after the last resort.
//
// Order 1 teaches from easy to hard, mixing families the way a course does: basic fish and the
// short single-digit chains, the first wings, the uniqueness rectangles, finned fish, the larger
// wings and Sue de Coq, then bivalue chains, colouring, the long X-chains and Franken fish. The
// grave-plus-n record sits at 50, the number the teaching screens print in their "cannot finish"
// hint.
// Order 2 groups by family, as a handbook does (the reference numbers are its pages): fish from
// the X-wing to the finned and Franken forms, single-digit chains and colouring, uniqueness and
// the grave arguments, wings, box-line patterns with Sue de Coq, bivalue chains.
// Order 3 is order 1 with every uniqueness argument (rectangles, loops, graves) moved to the end,
// for puzzles that may have more than one solution: whatever the other techniques settle is then
// settled without assuming uniqueness.
//
// Levels: the three- and four-line fish and the uniqueness patterns beyond one rectangle are
// taught as "高级技巧" (they need the whole board in view), the X-wing and single rectangles as
// "进阶技巧"; the grade counts them so.
//
// Display types tell the teaching screens how to draw a finding: 16 a pattern of one cell, 17
// every candidate of the pattern cells (for patterns whose cells matter as a whole), 18 only the
// pattern digits, for programs that also write explanation digits; 11 marks the grave-plus-n
// record that the teaching screens look up when a puzzle cannot be finished.
// clang-format off
constexpr DefaultRow kRows[] = {
    // program on level     Chinese name            English name                            page note    type 序1 序2 序3
    {"排序1",  0, kEntry,    "(宫行列)直接摒除法",   "Hidden Single Box/Row/Column",         1,   "很易", 16, 1,  1,  1},
    {"程序13", 1, kEntry,    "行摒除法",             "Hidden Single",                        4,   "很易", 16, 2,  2,  2},
    {"程序12", 1, kEntry,    "唯一余数摒除法",       "Naked Single",                         7,   "很易", 16, 3,  3,  3},
    {"程序14", 1, kEntry,    "区块摒除法",           "Locked Candidates",                    16,  "很易", 17, 4,  4,  4},
    {"程序15", 1, kBasic,    "显性数组删除法",       "Naked Pair/Triple/Quad",               20,  "容易", 17, 5,  5,  5},
    {"程序16", 1, kBasic,    "隐性数组删除法",       "Hidden Pair/Triple/Quad",              24,  "容易", 17, 6,  6,  6},
    {"程序17", 1, kAdvanced, "矩形顶点删除法",       "X-Wing",                               34,  "中等", 17, 7,  7,  7},
    {"程序18", 1, kExpert,   "三链列删除法",         "Swordfish",                            38,  "中等", 17, 8,  8,  8},
    {"程序24", 1, kExpert,   "四链列删除法",         "Jellyfish",                            42,  "较难", 17, 9,  9,  9},
    {"程序31", 1, kAdvanced, "摩天楼",               "Skyscraper",                           92,  "中等", 17, 10, 20, 10},
    {"程序32", 1, kAdvanced, "双线风筝",             "2-String Kite",                        96,  "中等", 17, 11, 21, 11},
    {"程序33", 1, kAdvanced, "宫链多宝鱼",           "Turbot Fish with a Box Link",          100, "中等", 17, 12, 22, 12},
    {"程序73", 1, kAdvanced, "摩天楼(组合)",         "Skyscraper, Plain and Grouped",        104, "中等", 18, 13, 23, 13},
    {"程序63", 1, kAdvanced, "XYZ翼",                "XYZ-Wing",                             208, "中等", 18, 14, 46, 14},
    {"程序41", 1, kAdvanced, "W翼",                  "W-Wing",                               220, "中等", 18, 15, 49, 15},
    {"程序42", 1, kAdvanced, "W翼(宫内强链)",        "W-Wing with a Box Link",               224, "较难", 18, 16, 50, 16},
    {"程序66", 1, kAdvanced, "W翼(共轭对)",          "W-Wing with a Conjugate Pair",         232, "中等", 18, 17, 52, 17},
    {"程序20", 1, kAdvanced, "唯一矩形第1型",        "Unique Rectangle Type 1",              150, "中等", 17, 18, 33, 54},
    {"程序22", 1, kAdvanced, "唯一矩形第2型",        "Unique Rectangle Type 2",              154, "中等", 18, 19, 34, 55},
    {"程序23", 1, kAdvanced, "唯一矩形第3型",        "Unique Rectangle Type 3",              158, "较难", 18, 20, 35, 56},
    {"程序25", 1, kAdvanced, "唯一矩形第4型",        "Unique Rectangle Type 4",              162, "较难", 18, 21, 36, 57},
    {"程序26", 1, kAdvanced, "隐性唯一矩形",         "Hidden Rectangle",                     166, "较难", 18, 22, 37, 58},
    {"程序27", 1, kAdvanced, "唯一矩形平行强链",     "UR with Two Parallel Strong Links",    170, "较难", 18, 23, 38, 59},
    {"程序28", 1, kAdvanced, "唯一矩形三强链",       "UR with Three Strong Links",           174, "较难", 18, 24, 39, 60},
    {"程序21", 1, kExpert,   "唯一环删除法",         "Unique Loop",                          178, "较难", 17, 25, 40, 61},
    {"程序29", 1, kExpert,   "唯一矩形第2型扩展",    "UR Type 2 with Two More Cells",        182, "较难", 17, 26, 41, 62},
    {"程序30", 1, kExpert,   "扩展唯一矩形",         "Extended Rectangle Type 2",            186, "较难", 17, 27, 42, 63},
    {"程序19", 1, kAdvanced, "全双值坟墓删除法",     "Bivalue Universal Grave+1/+2",         190, "中等", 18, 28, 43, 64},
    {"程序53", 1, kAdvanced, "带鳍矩形顶点删除法",   "Finned X-Wing",                        46,  "较难", 18, 29, 10, 18},
    {"程序71", 1, kAdvanced, "带鳍三链列",           "Finned Swordfish",                     50,  "较难", 18, 30, 11, 19},
    {"程序72", 1, kAdvanced, "带鳍四链列",           "Finned Jellyfish",                     54,  "较难", 18, 31, 12, 20},
    {"程序74", 1, kAdvanced, "三链列单双鳍",         "Three-Line Fish with One or Two Fins", 58,  "较难", 18, 32, 13, 21},
    {"程序75", 1, kAdvanced, "四链列单双鳍",         "Four-Line Fish with One or Two Fins",  62,  "较难", 18, 33, 14, 22},
    {"程序64", 1, kAdvanced, "WXYZ翼",               "WXYZ-Wing",                            212, "较难", 18, 34, 47, 23},
    {"程序65", 1, kAdvanced, "VWXYZ翼",              "VWXYZ-Wing",                           216, "较难", 18, 35, 48, 24},
    {"程序44", 1, kAdvanced, "双值格强链翼",         "Bivalue Strong Link Wing",             240, "较难", 18, 36, 54, 25},
    {"程序45", 1, kAdvanced, "双值格双强链",         "Bivalue Cell with Two Strong Links",   244, "较难", 18, 37, 55, 26},
    {"程序46", 1, kAdvanced, "双强链数对翼",         "Double Strong Link Pair Wing",         248, "较难", 18, 38, 56, 27},
    {"程序38", 1, kAdvanced, "宫线数对删除法",       "Box-Line Pair",                        266, "较难", 18, 39, 59, 28},
    {"程序54", 1, kAdvanced, "苏德酷删除法",         "Sue de Coq",                           278, "较难", 18, 40, 62, 29},
    {"程序55", 1, kAdvanced, "扩展苏德酷删除法",     "Extended Sue de Coq",                  282, "较难", 18, 41, 63, 30},
    {"程序39", 1, kExpert,   "宫线强链数对",         "Box-Line Strong Link Pair",            270, "很难", 18, 42, 60, 31},
    {"程序40", 1, kExpert,   "宫线双数对",           "Box-Line Double Pair",                 274, "很难", 18, 43, 61, 32},
    {"程序34", 1, kExpert,   "双数字交替链",         "Two-Digit Alternating Chain",          300, "很难", 18, 44, 66, 33},
    {"程序35", 1, kExpert,   "XY链",                 "XY-Chain",                             292, "很难", 17, 45, 64, 34},
    {"程序70", 1, kExpert,   "XY链共轭对",           "XY-Chain with a Conjugate Pair",       296, "很难", 18, 46, 65, 35},
    {"程序58", 1, kExpert,   "简单染色删除法",       "Simple Colouring",                     140, "很难", 18, 47, 32, 36},
    {"程序43", 1, kExpert,   "W翼(双强链)",          "W-Wing with Two Strong Links",         228, "很难", 18, 48, 51, 37},
    {"程序67", 1, kExpert,   "扩展W翼",              "Extended W-Wing",                      236, "很难", 18, 49, 53, 38},
    {"程序61", 1, kExpert,   "双值挌对数",           "Bivalue Universal Grave+n",            194, "很难", 11, 50, 44, 65},
    {"程序68", 1, kExpert,   "双值格双共轭对",       "Bivalue Cell, Two Conjugate Pairs",    252, "很难", 18, 51, 57, 39},
    {"程序69", 1, kExpert,   "双值格三共轭对",       "Bivalue Cell, Three Conjugate Pairs",  256, "很难", 18, 52, 58, 40},
    {"程序47", 1, kExpert,   "X链(连续强链)",        "X-Chain of Strong Links",              116, "很难", 17, 53, 26, 41},
    {"程序48", 1, kExpert,   "X链(三强链)",          "X-Chain with Three Strong Links",      120, "很难", 17, 54, 27, 42},
    {"程序49", 1, kExpert,   "X链(宫内强链)",        "X-Chain with a Box Strong Link",       124, "很难", 17, 55, 28, 43},
    {"程序50", 1, kExpert,   "X链(宫内弱链)",        "X-Chain with a Box Weak Link",         128, "很难", 17, 56, 29, 44},
    {"程序51", 1, kExpert,   "X链(末端宫链)",        "X-Chain Ending in a Box",              132, "很难", 17, 57, 30, 45},
    {"程序52", 1, kExpert,   "X链(四强链)",          "X-Chain with Four Strong Links",       136, "很难", 17, 58, 31, 46},
    {"程序80", 1, kExpert,   "双线宫封闭",           "Two Lines Closed by a Box",            108, "很难", 18, 59, 24, 47},
    {"程序81", 1, kExpert,   "摩天楼线封闭",         "Skyscraper Closed by a Cross Line",    112, "很难", 18, 60, 25, 48},
    {"程序79", 1, kExpert,   "弗兰肯矩形",           "Franken X-Wing",                       66,  "很难", 18, 61, 15, 49},
    {"程序76", 1, kExpert,   "弗兰肯三链列",         "Franken Swordfish",                    70,  "很难", 18, 62, 16, 50},
    {"程序77", 1, kExpert,   "三线加宫鱼",           "Three Lines and a Box",                74,  "很难", 18, 63, 17, 51},
    {"程序78", 1, kExpert,   "双鳍线加宫鱼",         "Two Finned Lines and a Box",           78,  "很难", 18, 64, 18, 52},
    {"程序82", 1, kExpert,   "鳍鱼线封闭",           "Finned Fish Closed by a Cross Line",   82,  "很难", 18, 65, 19, 53},
    {"程序62", 1, kExpert,   "双值挌择一",           "Bivalue Grave Choice",                 198, "很难", 16, 66, 45, 66},
    {"程序57", 1, kExpert,   "非完全约束集合删除法", "Almost Locked Set",                    310, "极难", 18, 67, 67, 67},
    {"程序59", 0, kExpert,   "关键数删除法",         "Colors Colouring",                     314, "极难", 18, 68, 68, 68},
};
// clang-format on

}  // namespace

std::vector<CatalogueRow> DefaultCatalogue() {
  std::vector<CatalogueRow> rows;
  rows.reserve(std::size(kRows));
  for (const DefaultRow& r : kRows) {
    CatalogueRow row;
    row.序 = r.order1;
    row.程序名 = r.program;
    row.关 = r.on;
    row.技巧级别 = r.level;
    row.技巧名 = r.name;
    row.英文名 = r.english;
    row.页数 = r.page;
    row.难度 = r.note;
    row.ac01 = r.display;
    row.序1 = r.order1;
    row.序2 = r.order2;
    row.序3 = r.order3;
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace shudu
