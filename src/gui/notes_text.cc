/*
 * Builds the HTML help page that PanelWindow shows in its notes browser. A fixed usage text comes
 * first and ends with the heading of a technique list. NotesHtml then appends a table with one
 * line for each row of DefaultCatalogue, a closing paragraph and, if the catalogue has the row it
 * looks for, a remark on that technique. The table follows the default catalogue, not an order the
 * user has set.
 */
#include <QString>

#include "gui/panel_window.h"
#include "solver/default_catalogue.h"

namespace shudu {

namespace {

// The text repeats limits that code enforces elsewhere, such as the fewest givens, 14, which is
// kMinGivens in library/import.cc; a change there has to be made here as well. The literal ends at
// the first closing parenthesis followed directly by a straight double quote, so that pair cannot
// appear in the text.
constexpr char kUsage[] = R"(
<h2>标准数独 使用说明</h2>
<p>本程序用于解标准 9 × 9 数独，并一步一步地讲解人工解题的技巧。</p>
<h3>一、选题与输入</h3>
<ul>
<li><b>选择数独题</b>：在题库表格中选一道题，关闭表格后这道题显示在盘面上。</li>
<li><b>上 一 题 / 下 一 题</b>：在题库中前后翻题；<b>删除数独题</b>先询问，确认后删除。</li>
<li><b>清　空</b>后可在“数字键盘输入”的 81 个小格中输入新题：每格一个数字，0 表示空格；
输入一个数字后光标自动跳到下一格，方向键可在格间移动。输完第 8、9 行后可按<b>保　存</b>存入题库。
保存前先检查：已知数少于 14 个、同一宫、行或列中有两个相同的数字、无解或不止一个解的题都不能保存，
信息框会说明原因（例如“第1行有两个1，不能保存。”），题目留在输入格中以便改正。</li>
<li><b>打开修改 / 关闭修改</b>：修改题库中当前这道题的已知数。改后的题若有重复数字、无解或不止一个解，
信息框会说明，改正之前不能解题和教学。</li>
<li>程序启动后，题库中的当前题已显示在盘面上，可直接解题；在第一题按<b>上 一 题</b>、
在最后一题按<b>下 一 题</b>时，信息框提示“已是第一题。”或“已是最后一题。”。</li>
<li>信息框和询问框可按 Esc 关闭（即“退出”），按 Enter 执行第一个按钮。</li>
</ul>
<h3>二、计算</h3>
<ul>
<li><b>快速解题</b>：不显示过程，直接算到底，并给出难度、最高技巧和完成数。</li>
<li><b>重新开始</b>：把当前题恢复到只有已知数的状态。</li>
<li><b>残局保存</b>：算不完的题，可把当前残局作为一道新题存入题库。</li>
<li><b>程序排序</b>：打开技巧目录表格，可修改每个技巧的顺序和开关；
<b>排序（2）</b>等按钮在三种预存的顺序之间切换。</li>
</ul>
<h3>三、解题过程教学</h3>
<ul>
<li><b>解题教学</b>：每按一次做一步推理，并标出构成图形的格、删去的候选数或填入的数字，
下方显示这一步所用技巧的级别、序号、中文名和英文名。</li>
<li><b>全程教学</b>：同样一步一步地讲解，从头演示整道题。</li>
<li><b>技巧分解</b>：一步中有几处发现时，逐一分开显示，最后再合起来显示。</li>
<li><b>Ctrl+Z</b> 退回教学的上一步（盘面、候选数、说明、图例、按钮和技巧的使用记录都回到这一步之前），
<b>Ctrl+Y</b> 把退回的一步重做；可以一直退回到开始。换题、重新开始、保存或修改之后，从头记起。</li>
<li><b>Ctrl+S</b> 把盘面（连同这一步的技巧名称）存为图片：文件名以 .pdf 结尾存为 PDF，否则存为 PNG；
<b>Ctrl+P</b> 打印盘面。图片按打印的精度画出，放大也清晰。</li>
</ul>
<h3>四、颜色的含义</h3>
<table cellspacing="4">
<tr><td style="background:#c0c0c0">&nbsp;5&nbsp;</td><td>灰底黑字：题目的已知数（或在输入格中键入的数字）</td></tr>
<tr><td style="background:#ffffff; border:1px solid #999">&nbsp;5&nbsp;</td><td>白底黑字：解题得出的数字；白底空格为未填的格</td></tr>
<tr><td style="color:#0000ff">&nbsp;1 2 3&nbsp;</td><td>蓝色小字：格中仍可能的候选数</td></tr>
<tr><td style="background:#ffff00">&nbsp;&nbsp;&nbsp;</td><td>黄底：快速解题失败后，已没有任何候选数的格（题目输入可能有误）</td></tr>
<tr><td style="color:#ff00ff">&nbsp;5&nbsp;</td><td>紫红字：教学这一步填入的数字</td></tr>
<tr><td style="background:#ffff00; color:#ff8040">&nbsp;4&nbsp;</td><td>黄底橙字：这一步删去的候选数</td></tr>
<tr><td style="background:#00ffff; color:#0000ff">&nbsp;7&nbsp;</td><td>浅蓝底：构成图形的格中的候选数</td></tr>
<tr><td style="background:#ff80ff; color:#ff0000">&nbsp;2&nbsp;</td><td>粉底红字：用来说明推理的数字</td></tr>
<tr><td style="color:#0000ff">&nbsp;<b>6</b>&nbsp;</td><td>蓝色大字：这一步向同宫、同行、同列作摒除的数字</td></tr>
</table>
<p>盘面右侧的三个小方块是图例，显示这一步刚用过的颜色和数字。</p>
<h3>五、难度的计算</h3>
<p>每个技巧都有级别：入门技巧、初级技巧、进阶技巧、高级技巧。解一道题时：</p>
<ul>
<li>每用一次“高级技巧”，难度加 1；</li>
<li>只要用过“进阶技巧”，难度加 1（只加一次）；</li>
<li>入门和初级技巧不增加难度。</li>
</ul>
<p>难度 = 高级技巧次数 + 进阶标志 + 1。难度 1 为“容易”，2 为“中等”，3 至 4 为“困难”，
5 及以上为“骨灰”；算不完的题记为“未完成”。题库中同时记下用过的最高技巧和完成数。</p>
<h3>六、技巧一览（出厂时的排序1）</h3>
)";

QString Escape(const std::string& text) { return QString::fromStdString(text).toHtmlEscaped(); }

}  // namespace

QString NotesHtml() {
  QString html = QString::fromUtf8(kUsage);
  html += QStringLiteral(
      "<table cellspacing=\"0\" cellpadding=\"3\" border=\"1\" style=\"border-color:#c8d0d8\">"
      "<tr><th>序</th><th>级别</th><th>中文名</th><th>英文名</th><th>开关</th></tr>");
  QString key_digit;
  for (const CatalogueRow& row : DefaultCatalogue()) {
    // The number fills %1 first; the four strings then go in with a single arg call, which does
    // not search the inserted texts for markers. With chained calls a name containing "%3" would
    // be taken for a place to fill.
    html += QStringLiteral(
                "<tr><td align=\"right\">%1</td><td>%2</td><td>%3</td><td>%4</td>"
                "<td>%5</td></tr>")
                .arg(row.序)
                .arg(Escape(row.技巧级别), Escape(row.技巧名), Escape(row.英文名),
                     row.关 == 1 ? QStringLiteral("开") : QStringLiteral("关"));
    // The row is picked by its program name, so the remark follows it wherever it stands in the
    // catalogue. Without such a row key_digit stays empty and the remark is left out.
    if (row.程序名 == "程序59")
      key_digit = QStringLiteral("%1。%2").arg(row.序).arg(Escape(row.技巧名));
  }
  // These positions are fixed words, not read from the rows, so reordering the default catalogue
  // can make them wrong.
  html += QStringLiteral(
      "</table><p>第 1 位是排序标记，第 2、3 位的唯一数与摒除法由程序自己先做，"
      "技巧目录从第 4 位起按顺序逐个试用。</p>");
  if (!key_digit.isEmpty()) {
    html += QStringLiteral(
                "<p>%1 本版本没有它的程序，出厂时关闭。在程序排序表格中把它打开也无妨："
                "快速解题和教学都会跳过它，结果与关闭时一样。</p>")
                .arg(key_digit);
  }
  return html;
}

}  // namespace shudu
