#ifndef SHUDU_SOLVER_SOLVER_TEXTS_H_
#define SHUDU_SOLVER_SOLVER_TEXTS_H_

#include <string_view>

namespace shudu::solver_text {

// The fixed texts of the catalogue and the quick-solve driver, exactly as the user sees them
// (leading blanks and ideographic spaces U+3000 included).

// Use mark of a technique that made a finding in the current solve.
inline constexpr std::string_view kUsed = "**";
// Levels the grade counts.
inline constexpr std::string_view kLevelExpert = "高级技巧";    // each finding raises zc14
inline constexpr std::string_view kLevelAdvanced = "进阶技巧";  // any finding sets zc15
// How a hidden single is named on the board and in explanations, by the unit type that forced
// it (index 1 box, 2 row, 3 column); 2 is the hidden single's catalogue position.
inline constexpr std::string_view kHiddenSingleLabel[4] = {"", "2。宫摒除法", "2。行摒除法",
                                                           "2。列摒除法"};
inline constexpr std::string_view kHiddenSingleEnglish[4] = {
    "", "2。Hidden Single Box", "2。Hidden Single Row", "2。Hidden Single Column"};

// Names of the singles in the built-in catalogue, for a catalogue that lacks their records.
inline constexpr std::string_view kHiddenSingleName = "行摒除法";
inline constexpr std::string_view kNakedSingleName = "唯一余数摒除法";
// The last-resort program, announced before it runs.
inline constexpr std::string_view kLastResortProgram = "程序57";

// Order marks (程序名 of the mark record) and button captions.
inline constexpr std::string_view kMarkPrefix = "排序";
inline constexpr std::string_view kOrderMark[4] = {"", "排序1", "排序2", "排序3"};
inline constexpr std::string_view kCommand18Caption[4] = {"", "排序（1）", "排序（2）",
                                                          "排序（3）"};
inline constexpr std::string_view kCommand17Caption[4] = {"", "程序排序1", "程序排序2",
                                                          "程序排序3"};

// Message panel lines.
inline constexpr std::string_view kWorking1 = "正在计算，请稍等片刻......。";
inline constexpr std::string_view kWorking2 = "　　（计算中请不要其他操作。）";
inline constexpr std::string_view kLastResort1 = "这题有点难，正在最后一个程序计算，";
inline constexpr std::string_view kLastResort2 = "  请再等一等......";
inline constexpr std::string_view kCannotFinish1 = "对不起,算不出来,待升级新版本试试。";
inline constexpr std::string_view kCannotFinish2 = "　如您是高手，敬请指教。";
inline constexpr std::string_view kContradiction1 = " 计算错误，请检查数独题输入是否";
inline constexpr std::string_view kContradiction2 = "   有错，可改变程序排序再试试看。";

// Grades by level L (index 1 … 4 stands for L = 1, 2, 3 or 4, 5 or more) and their panel lines.
inline constexpr std::string_view kUnfinished = "未完成";
struct GradeText {
  std::string_view grade, line1, line2;
};
inline constexpr GradeText kGrades[5] = {
    {"", "", ""},
    {"容易", "    计算完成，这题简单，", "             入门技巧，再难点试试。"},
    {"中等", "    计算完成，这题不难，", "              初级技巧，再来一题。"},
    {"困难", "    计算完成，这题有点难度，", "                   再来一题试试。"},
    {"骨灰", "    计算完成，这题很难，", "               怎么样，我还行吧。"},
};

// Text after the level in Label100, and between position and name in Label101 and Label6.
inline constexpr std::string_view kLevelSuffix = "：";
inline constexpr std::string_view kPositionSuffix = "。";

}  // namespace shudu::solver_text

#endif  // SHUDU_SOLVER_SOLVER_TEXTS_H_
