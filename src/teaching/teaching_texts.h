#ifndef SHUDU_TEACHING_TEACHING_TEXTS_H_
#define SHUDU_TEACHING_TEACHING_TEXTS_H_

#include <string_view>

#include "solver/solver_texts.h"

namespace shudu::teaching_text {

// The fixed texts of the teaching commands, exactly as the user sees them (leading and trailing
// blanks are part of them).

// Propagation step: the elimination by one placed digit.
inline constexpr std::string_view kPropagationLevel = "基本法则：";
inline constexpr std::string_view kPropagationName = "1。(宫行列)直接摒除法";
inline constexpr std::string_view kPropagationEnglish = "1。Hidden Single Box/Row/Column";

// Singles.
inline constexpr std::string_view kSingleLevel = "入门技巧：";
inline constexpr std::string_view kNakedName = "3。唯一余数摒除法";
inline constexpr std::string_view kNakedEnglish = "3。Naked Single";
// Hidden single by the unit type that forced it (index 1 box, 2 row, 3 column).
inline constexpr const auto& kHiddenName = solver_text::kHiddenSingleLabel;
inline constexpr const auto& kHiddenEnglish = solver_text::kHiddenSingleEnglish;

// Titles of the legend swatches Label102 (shown in Label103) and Label104 (Label105).
inline constexpr std::string_view kTitleGiven = "已知数";
inline constexpr std::string_view kTitleRemoved = "摒除数";
inline constexpr std::string_view kTitleRelated = "关联数";
inline constexpr std::string_view kTitleOnlyDigit = "唯一数";
inline constexpr std::string_view kTitleExcluded = "已摒除数";
inline constexpr std::string_view kTitleLeftDigit = "唯余数";
inline constexpr std::string_view kTitleGrave = "双值挌";

// Technique step: after the level in Label100, between number and name in Label101 and Label6.
inline constexpr std::string_view kLevelSuffix = "：";
inline constexpr std::string_view kNumberSuffix = "。";

// Step teaching, before every switched-on technique past number 8.
inline constexpr std::string_view kTrying1 = "       正在对技巧一一进行试解,请";
inline constexpr std::string_view kTrying2 = " 稍等片刻......(一会儿就好了)";
// Full-course teaching announces only the two slow programs.
inline constexpr std::string_view kKeyDigitProgram = "程序59";
inline constexpr std::string_view kKeyDigit1 = "正在最后一个程序计算 [关键数删除法],";
inline constexpr std::string_view kKeyDigit2 = " Colors Colouring ,请稍等片刻......";
inline constexpr std::string_view kLastResortProgram = "程序57";
inline constexpr std::string_view kLastResort1 = " 正在计算[非完全约束集合删除法],";
inline constexpr std::string_view kLastResort2 = "  Almost Locked Set,请稍等片刻......";

// Completion.
inline constexpr std::string_view kDone1 = "    计算完成，怎么样，我还行吧 。";

// Failure: a contradiction, or the balanced-unit hint.
inline constexpr std::string_view kWrongInput1 = " 计算错误，请检查数独题输入是否";
inline constexpr std::string_view kWrongInput2 = "   有错，可改变程序排序再试试看。";
inline constexpr std::string_view kCannotSolve1 = "对不起,算不出来,请升级新版本再试试。";
inline constexpr std::string_view kHintProgram = "程序60";
inline constexpr std::string_view kHintName = "50。双值挌对数(提示)";
inline constexpr std::string_view kHintEnglish = "50。Bivalue Universal Grave+n ";
inline constexpr std::string_view kUnfinished = "未完成";

// Catalogue levels that count towards the grade.
inline constexpr std::string_view kLevelExpert = "高级技巧";
inline constexpr std::string_view kLevelAdvanced = "进阶技巧";

}  // namespace shudu::teaching_text

#endif  // SHUDU_TEACHING_TEACHING_TEXTS_H_
