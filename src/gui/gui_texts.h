#ifndef SHUDU_GUI_GUI_TEXTS_H_
#define SHUDU_GUI_GUI_TEXTS_H_

namespace shudu::gui_text {

// The texts of the board window's own keys: undo and redo of teaching steps, the board as a
// picture and on paper.

inline constexpr char kStepTeachingTip[] =
    "每按一次做一步推理。Ctrl+Z 退回上一步，Ctrl+Y 重做；换题、保存或修改后从头记起。";
inline constexpr char kFullCourseTip[] =
    "从已知数开始一步一步演示整道题。Ctrl+Z 退回上一步，Ctrl+Y 重做；换题、保存或修改后从头记起。";

inline constexpr char kSavePictureTitle[] = "盘面存为图片";
inline constexpr char kPictureFilter[] = "PNG 图片 (*.png);;PDF 文件 (*.pdf)";
inline constexpr char kPictureDefaultName[] = "数独盘面.png";
inline constexpr char kPictureTitle[] = "标准数独 盘面";
// The file name follows on the second line.
inline constexpr char kPictureNotWritten[] = "无法写入文件：";
inline constexpr char kPrintFailed[] = "无法打印盘面。";

}  // namespace shudu::gui_text

#endif  // SHUDU_GUI_GUI_TEXTS_H_
