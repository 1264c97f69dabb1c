// The start program's sink on a session opened over a folder: exit clears the entry grid on
// disk, a shutdown request leaves it, entry boxes write and paint, panels close as they should.
#include "app/session_sink.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "commands/common.h"
#include "gui/board_window.h"
#include "library/puzzle_library.h"
#include "session/board_store.h"
#include "session/session.h"
#include "store/dbf_file.h"
#include "ui/colours.h"

namespace shudu {
namespace {

// Drives the start program's sink over a real session in a fresh temporary folder, then checks the
// tables on disk, the screen model and the number of quit requests. The fixture opens the session,
// hooks the quit callback and removes the folder afterwards, so a test starts without files left
// by another. The last test puts a real board window in front of the same sink and sends it clicks
// and key presses.
class NoGrid : public GridDialog {
 public:
  // Handing back the current row means no new choice, and no dialog opens that would wait for a
  // user.
  int Show(DbfTable&, const std::vector<std::string>&, int current) override { return current; }
};

class SessionSinkTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "shudu-sink-XXXXXX").string();
    // mkdtemp writes the folder's name over the six X characters in place, so it needs the
    // string's own writable buffer, and folder_ can take the pattern only after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    Session::Opened opened = Session::Open(folder_);
    ASSERT_NE(opened.session, nullptr) << opened.error;
    session_ = std::move(opened.session);
    sink_ = std::make_unique<SessionSink>(*session_, grid_);
    // Quits are only counted, so a test can ask to quit twice and go on checking.
    sink_->on_quit = [this] { ++quits_; };
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // The entry grid as the file holds it now.
  EntryGrid EntryOnDisk() const {
    // The file is read anew at each call, so a value that reached only the session's memory does
    // not pass.
    TableResult r = ReadTable(folder_ / "表1.dbf");
    EXPECT_TRUE(r.ok()) << r.error();
    return EntryGrid(std::move(r).table());
  }

  std::filesystem::path folder_;
  NoGrid grid_;
  std::unique_ptr<Session> session_;
  // Members are destroyed in reverse order, so the sink goes before the session and the dialog it
  // was built with; keep it declared after them.
  std::unique_ptr<SessionSink> sink_;
  int quits_ = 0;
};

TEST_F(SessionSinkTest, ExitClearsTheEntryGridShutdownLeavesIt) {
  // Box 5 is row 1, column 5, which the grid addresses as 10 * row + column = 15. The value must
  // be on disk right after the edit, without an EntryLeft call.
  sink_->EntryEdited(5, 7);
  ASSERT_EQ(EntryOnDisk().Value(15), 7);

  sink_->CloseRequested();
  EXPECT_EQ(quits_, 1);
  EXPECT_EQ(EntryOnDisk().Value(15), 7);

  // The 7 is still on disk here, so the empty grid below comes from Command4 and not from the
  // close request.
  sink_->Clicked("Command4");
  EXPECT_EQ(quits_, 2);
  EXPECT_EQ(EntryOnDisk().CountGivens(), 0);
}

TEST_F(SessionSinkTest, LeavingABoxPaintsItsCellAndTheLowerRowsEnableSave) {
  BoardScreen& screen = session_->screen;
  screen.Button(1).enabled = false;
  sink_->EntryEdited(5, 7);
  sink_->EntryLeft(5);
  EXPECT_EQ(screen.Cell(15).caption, "7");
  EXPECT_EQ(screen.Cell(15).background, colour::kGrey);
  EXPECT_FALSE(screen.Button(1).enabled);

  // Box 70 is row 8, column 7 (69 / 9 = 7 and 69 % 9 = 6, each plus one), so cell 87. Leaving it
  // enables button 1 even with the value 0, which box 5 in row 1 did not do with a 7.
  sink_->EntryEdited(70, 0);
  sink_->EntryLeft(70);
  EXPECT_EQ(screen.Cell(87).caption, "");
  EXPECT_EQ(screen.Cell(87).background, colour::kWhite);
  EXPECT_TRUE(screen.Button(1).enabled);
}

TEST_F(SessionSinkTest, BoxesBoundToTheLibraryShowItsMarkedPuzzleAndTakeNoEdit) {
  BoardScreen& screen = session_->screen;
  const std::optional<int> marked = session_->library.Marked();
  ASSERT_TRUE(marked.has_value());
  screen.binding = EntryBinding::kLibrary;
  for (int n = 1; n <= 81; ++n) screen.Entry(n).read_only = true;
  const PuzzleValues values = session_->library.Values(*marked);
  for (int n = 1; n <= 81; ++n) ASSERT_EQ(sink_->EntryValue(n), values[n - 1]) << n;

  sink_->EntryEdited(1, 9);
  EXPECT_EQ(session_->library.Values(*marked), values);
  // Cell 11 is where box 1 writes while bound to the entry grid; the edit must not land there
  // either.
  EXPECT_EQ(EntryOnDisk().Value(11), 0);
}

TEST_F(SessionSinkTest, PanelButtons) {
  BoardScreen& screen = session_->screen;
  screen.form2.label1.caption = "    计算完成，这题简单，";
  screen.form2.label2.caption = "             入门技巧，再难点试试。";
  screen.form2.visible = true;
  // Starting from another table makes the change to the entry grid visible below.
  session_->selected = SelectedTable::kCatalogue;
  sink_->PanelClicked(2, 1);
  EXPECT_FALSE(screen.form2.visible);
  EXPECT_EQ(screen.form2.label1.caption, "    计算完成，这题简单，");
  EXPECT_EQ(screen.form2.label2.caption, "");
  EXPECT_EQ(session_->selected, SelectedTable::kEntryGrid);

  screen.form3.visible = true;
  sink_->PanelClicked(3, 2);
  EXPECT_FALSE(screen.form3.visible);
  EXPECT_EQ(session_->selected, SelectedTable::kLibrary);

  sink_->Clicked("Command2");
  EXPECT_TRUE(screen.form5.visible);
  sink_->PanelClicked(5, 0);
  EXPECT_FALSE(screen.form5.visible);
}

// Ctrl+Z and Ctrl+Y on the board window take teaching steps back and make them again, whether
// the focus is on the window or in an entry box; a load ends the history.
TEST_F(SessionSinkTest, UndoAndRedoKeysFollowTheTeachingHistory) {
  Session& s = *session_;
  s.screen.splash.visible = false;
  ShowChosenPuzzle(s, ButtonEvent::kChoose);
  BoardWindow window(s.screen, *sink_);
  window.show();
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  EXPECT_TRUE(window.button(5).toolTip().contains("Ctrl+Z"));
  EXPECT_TRUE(window.button(15).toolTip().contains("Ctrl+Y"));

  auto cells = [&] { return CellTableToDbf(s.board.cells); };
  const DbfTable start = cells();
  window.button(5).click();
  const DbfTable one = cells();
  window.button(5).click();
  const DbfTable two = cells();
  // If both steps left equal tables, the check after the first Ctrl+Z could not tell one step back
  // from none.
  ASSERT_FALSE(one == two);

  QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(cells(), one);
  window.entry(1).setFocus(Qt::MouseFocusReason);
  // The key goes to the box itself, which must not keep it from the teaching history.
  QTest::keyClick(&window.entry(1), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(cells(), start);
  EXPECT_EQ(s.vars.zc17, 0);
  QTest::keyClick(&window, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(cells(), one);
  // The file has to follow the redo as well, not just the table in memory.
  TableResult on_disk = ReadTable(folder_ / "表13.dbf");
  ASSERT_TRUE(on_disk.ok());
  EXPECT_EQ(on_disk.table(), one);

  // The next puzzle is a load: nothing is left to take back.
  window.button(13).click();
  const DbfTable loaded = cells();
  QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(cells(), loaded);
}

}  // namespace
}  // namespace shudu
