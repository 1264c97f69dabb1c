#ifndef SHUDU_UI_BOARD_SCREEN_H_
#define SHUDU_UI_BOARD_SCREEN_H_

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "ui/colours.h"

namespace shudu {

// One named control of a window: a label, a button or an entry box. The Qt layer draws exactly
// this and nothing else.
struct Control {
  std::string caption;
  Rgb text = colour::kBlack;
  Rgb background = colour::kWhite;
  bool opaque = true;
  bool enabled = true;
  bool visible = true;
  bool read_only = false;

  bool operator==(const Control&) const = default;
};

// A small window of the form set: the message panel Form2, the confirmations Form3 and Form4,
// the notes window Form5.
struct Panel {
  bool visible = false;
  Control label1;    // Form2 only: line 1
  Control label2;    // line 2 (Form2) or the question (Form3, Form4)
  Control command1;  // "关  闭" (Form2), "删  除" (Form3), "保  存" (Form4)
  Control command2;  // "退  出" (Form3, Form4, Form5)
  // Form3, Form4: the library record the question is about (-1: none), so that a confirmation
  // given after the board has moved on cannot act on another puzzle.
  int subject_record = -1;

  bool operator==(const Panel&) const = default;
};

// Which table the entry boxes Text1 … Text81 read and write.
enum class EntryBinding { kEntryGrid, kLibrary };

// The start picture and its timer.
struct Splash {
  static constexpr int kStartWidth = 450;
  static constexpr int kStartHeight = 300;
  bool visible = true;
  int width = kStartWidth;
  int height = kStartHeight;
  int interval_ms = 3000;

  bool operator==(const Splash&) const = default;
};

// The board screen Form1 and its panels as plain data: every named control with its caption,
// colours, opacity and state. Commands change this model only; the window draws it.
//
// Label numbers: 11 … 99 are the cell labels (Label + CellCode), 111 … 999 the candidate labels
// (Label + CellCode + digit); the information labels use numbers that contain a 0 or are below
// 11 (Label1 … Label10, Label20 … Label80, Label100 … Label105), so one number names one label.
class BoardScreen {
 public:
  static constexpr char kVersion[] = "版本号：V2.3";

  BoardScreen();

  Control& Label(int number) { return labels_.at(number); }
  const Control& Label(int number) const { return labels_.at(number); }
  Control& Cell(int code) { return labels_.at(code); }
  const Control& Cell(int code) const { return labels_.at(code); }
  Control& Candidate(int code, int d) { return labels_.at(code * 10 + d); }
  const Control& Candidate(int code, int d) const { return labels_.at(code * 10 + d); }
  Control& Button(int number) { return buttons_.at(number); }
  const Control& Button(int number) const { return buttons_.at(number); }
  // Entry box Text<n>, n = 1 … 81 (cell (n-1)/9+1, (n-1)%9+1). Its caption is not used: the
  // value is the bound table's field.
  Control& Entry(int n) { return entries_.at(n); }
  const Control& Entry(int n) const { return entries_.at(n); }

  // A control by its name ("Label101", "Command6", "Text5"); null for an unknown name.
  Control* Find(std::string_view name);

  EntryBinding binding = EntryBinding::kEntryGrid;
  Splash splash;
  Panel form2;  // MessagePanel
  Panel form3;  // delete confirmation
  Panel form4;  // endgame-save confirmation
  Panel form5;  // notes

  // Whether a number names a label of the board screen.
  static bool IsLabelNumber(int number);

  bool operator==(const BoardScreen&) const = default;

 private:
  std::array<Control, 1000> labels_;
  std::array<Control, 19> buttons_;  // Command1 … Command18
  std::array<Control, 82> entries_;  // Text1 … Text81
};

// The number of the entry box of a cell, and back.
constexpr int EntryOfCode(int code) { return (code / 10 - 1) * 9 + code % 10; }
constexpr int CodeOfEntry(int n) { return 10 * ((n - 1) / 9 + 1) + (n - 1) % 9 + 1; }

// A count or position shown right-aligned in two characters.
std::string TwoCharacters(int n);

}  // namespace shudu

#endif  // SHUDU_UI_BOARD_SCREEN_H_
