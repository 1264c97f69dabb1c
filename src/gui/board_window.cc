/*
 * Builds the board window's widgets once and afterwards keeps them in step with the model. User
 * actions go through Report, which calls the sink and then redraws everything; the splash timer
 * and copying take shorter paths of their own. Two flags guard this cycle: busy_ is set while a
 * command runs, reporting_ while widgets are being updated, and Report ignores calls during
 * either. The widgets are looked up by control number in arrays, so the Build methods must have
 * filled these before the first Redraw.
 */
#include "gui/board_window.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QStyle>

#include "gui/board_layout.h"
#include "gui/board_picture.h"
#include "gui/control_style.h"
#include "gui/gui_texts.h"
#include "ui/repaint.h"

namespace shudu {

namespace {

const QColor kWindowBackground(226, 232, 238);
const QColor kCardColour(255, 255, 255);
const QColor kCardEdge(205, 213, 222);
const QColor kThickLineColour(44, 56, 72);
const QColor kThinLineColour(160, 170, 182);
const QColor kSwatchEdge(176, 186, 198);

// The board's grid: thin lines between cells, thick ones between boxes and around the board.
// The cell and candidate labels cover the cells, so only the lines show.
class BoardGrid : public QWidget {
 public:
  explicit BoardGrid(QWidget* parent) : QWidget(parent) { setObjectName("Board"); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), kThinLineColour);
    const int side = layout::kBoardSide;
    for (int i = 0; i <= 9; i += 3) {
      // The same positions as in the picture: a thick line takes the 3 pixels before cells 0, 3
      // and 6, and the last one ends at the board's edge.
      const int at =
          i == 9 ? side - layout::kThickLine : layout::CellOffset(i) - layout::kThickLine;
      painter.fillRect(at, 0, layout::kThickLine, side, kThickLineColour);
      painter.fillRect(0, at, side, layout::kThickLine, kThickLineColour);
    }
  }
};

QLabel* MakeLabel(QWidget* parent, int number, QRect rect, layout::Face face, Qt::Alignment align) {
  auto* label = new QLabel(parent);
  label->setObjectName(QStringLiteral("Label%1").arg(number));
  // Captions are shown literally, even if one looks like markup.
  label->setTextFormat(Qt::PlainText);
  label->setGeometry(rect);
  label->setFont(FontFor(face));
  label->setAlignment(align);
  // Clicks pass through to the widget behind, as a label has no action of its own.
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  return label;
}

}  // namespace

BoardWindow::BoardWindow(BoardScreen& screen, CommandSink& sink)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), screen_(screen), sink_(sink) {
  setObjectName("Form1");
  setWindowTitle(QString::fromUtf8("标准数独"));
  setFixedSize(layout::kWindowWidth, layout::kWindowHeight);
  setFont(FontFor(layout::Face::kText));
  QPalette p = palette();
  p.setColor(QPalette::Window, kWindowBackground);
  setPalette(p);
  setAutoFillBackground(true);

  // Redraw follows pointers to labels, entries, buttons, panels and splash without checking them,
  // so it has to stay the last step.
  BuildBoard();
  BuildEntries();
  BuildInfo();
  BuildButtons();
  for (int form = 2; form <= 5; ++form) {
    // Form 2 sits in slot 0 and form 5 in slot 3. The panels belong to the array, not to this
    // window as Qt children.
    panels_[form - 2] = std::make_unique<PanelWindow>(
        form, [this](int f, int command) { Report([&] { sink_.PanelClicked(f, command); }); });
  }
  BuildSplash();
  Redraw();
}

// The entry boxes are Qt children, deleted by the base class after this class's own members are
// gone, so a late callback must not reach Report.
BoardWindow::~BoardWindow() {
  // Widgets going away lose the focus; that is no user leaving a box.
  for (EntryBox* entry : entries_) {
    // Slot 0 stays null, since the boxes count from 1.
    if (entry) entry->on_left = nullptr;
  }
}

void BoardWindow::BuildBoard() {
  board_ = new BoardGrid(this);
  board_->setGeometry(layout::kBoard);
  for (int row = 1; row <= 9; ++row) {
    for (int column = 1; column <= 9; ++column) {
      // The code is row then column, and a candidate's digit is appended: row 5, column 7 is label
      // 57, and its candidate 3 is label 573. No digit is 0, so the two ranges never meet.
      const int code = row * 10 + column;
      // Each cell's labels share a container of their own: painting a changed label weighs it
      // against its siblings, and nine siblings cost far less than all 810 of the board (a
      // teaching step can change hundreds of them at once).
      auto* box = new QWidget(board_);
      box->setGeometry(layout::CellOffset(column - 1), layout::CellOffset(row - 1), layout::kCell,
                       layout::kCell);
      box->setAttribute(Qt::WA_TransparentForMouseEvents);
      const QRect cell(0, 0, layout::kCell, layout::kCell);
      const int third = layout::kCell / 3;
      for (int d = 1; d <= 9; ++d) {
        const QRect mark((d - 1) % 3 * third, (d - 1) / 3 * third, third, third);
        labels_[code * 10 + d] =
            MakeLabel(box, code * 10 + d, mark, layout::Face::kCandidate, Qt::AlignCenter);
      }
      // Created after its candidates, so it lies over them.
      labels_[code] = MakeLabel(box, code, cell, layout::Face::kCellDigit, Qt::AlignCenter);
    }
  }
}

void BoardWindow::BuildEntries() {
  const QRect grid = layout::kEntryGrid;
  for (int n = 1; n <= 81; ++n) {
    auto* entry = new EntryBox(n, this);
    // Boxes run row by row. Box 14 gives column index 4 and row index 1, so it sits at 535 + 97 =
    // 632 across and 96 + 23 = 119 down.
    entry->setGeometry(grid.x() + layout::EntryOffset((n - 1) % 9),
                       grid.y() + layout::EntryOffset((n - 1) / 9), layout::kEntry, layout::kEntry);
    QFont font = FontFor(layout::Face::kText);
    font.setPixelSize(14);
    entry->setFont(font);
    entry->on_edited = [this](int box, int value) {
      Report([&] { sink_.EntryEdited(box, value); });
    };
    entry->on_left = [this](int box) { Report([&] { sink_.EntryLeft(box); }); };
    // The target is used directly as an index, so the box must pass a number from 1 to 81.
    entry->on_move = [this](int, int target) { entries_[target]->setFocus(Qt::TabFocusReason); };
    entry->on_paste = [this] { Paste(); };
    entry->on_copy = [this] { Copy(); };
    entries_[n] = entry;
  }
  // Tab follows the numbering, left to right and then down.
  for (int n = 1; n < 81; ++n) setTabOrder(entries_[n], entries_[n + 1]);
}

void BoardWindow::BuildInfo() {
  for (const layout::LabelPlace& place : layout::InfoLabels()) {
    labels_[place.number] = MakeLabel(this, place.number, place.rect, place.face, place.align);
  }
}

void BoardWindow::BuildButtons() {
  for (const layout::ButtonPlace& place : layout::Buttons()) {
    auto* button = new QPushButton(this);
    button->setObjectName(QStringLiteral("Command%1").arg(place.number));
    button->setGeometry(place.rect);
    button->setFont(FontFor(layout::Face::kText));
    button->setAutoDefault(false);
    // Captured by value below, as the click comes long after this loop has ended.
    const std::string name = "Command" + std::to_string(place.number);
    connect(button, &QPushButton::clicked, this,
            [this, name] { Report([&] { sink_.Clicked(name); }); });
    if (place.number == 5) button->setToolTip(QString::fromUtf8(gui_text::kStepTeachingTip));
    if (place.number == 15) button->setToolTip(QString::fromUtf8(gui_text::kFullCourseTip));
    buttons_[place.number] = button;
  }
}

void BoardWindow::BuildSplash() {
  splash_ = new SplashImage(this);
  splash_->on_click = [this] { Report([&] { sink_.SplashClicked(); }); };
  timer1_ = new QTimer(this);
  timer1_->setObjectName("Timer1");
  connect(timer1_, &QTimer::timeout, this, [this] { OnSplashTick(); });
  // The timer starts only if the model shows the splash at construction; nothing later starts it
  // again.
  if (screen_.splash.visible) timer1_->start(screen_.splash.interval_ms);
}

// Calls the sink directly and redraws the splash alone, so an animation step does not go through
// the whole board.
void BoardWindow::OnSplashTick() {
  sink_.SplashTicked();
  const Splash& s = screen_.splash;
  if (!s.visible || s.height <= 80) {
    // From here on a tick changes nothing; no need to keep waking up for it.
    timer1_->stop();
  } else if (timer1_->interval() != s.interval_ms) {
    // Setting the interval restarts a running timer, hence only when it has changed.
    timer1_->setInterval(s.interval_ms);
  }
  RedrawSplash();
}

void BoardWindow::RedrawSplash() {
  const Splash& s = screen_.splash;
  // Without a picture or with an empty size the splash is hidden, whatever its visible flag says.
  const bool shown = s.visible && splash_->has_picture() && s.width > 0 && s.height > 0;
  if (shown) {
    // Shrinks towards the middle of the board.
    const QPoint centre = layout::kBoard.center();
    // The centre of the board is (262, 308), so a splash of 200 × 100 is placed at (162, 258).
    splash_->setGeometry(centre.x() - s.width / 2, centre.y() - s.height / 2, s.width, s.height);
    splash_->raise();
  }
  // isVisibleTo ignores whether the window itself is on screen yet, so the comparison also holds
  // before the first show.
  if (splash_->isVisibleTo(this) != shown) splash_->setVisible(shown);
}

template <class F>
void BoardWindow::Report(F&& f) {
  // Redrawing can move the focus (a box turns read-only or hidden); that is no report. Nor is
  // anything that arrives while a command runs: commands never run inside one another.
  if (reporting_ || busy_) return;
  busy_ = true;
  f();
  busy_ = false;
  // busy_ is already cleared here; during this redraw reporting_ takes over as the guard.
  Redraw();
}

void BoardWindow::Redraw() {
  // The old value is put back at the end, so a nested redraw does not lift the guard of the outer
  // one.
  const bool was_reporting = reporting_;
  reporting_ = true;
  for (int code = 11; code <= 99; ++code) {
    // Codes such as 20 or 30 have column 0 and no label.
    if (code % 10 == 0) continue;
    ApplyControl(*labels_[code], screen_.Cell(code));
    for (int d = 1; d <= 9; ++d) {
      ApplyControl(*labels_[code * 10 + d], screen_.Candidate(code, d));
    }
  }
  for (const layout::LabelPlace& place : layout::InfoLabels()) {
    ApplyControl(*labels_[place.number], screen_.Label(place.number));
  }
  for (const layout::ButtonPlace& place : layout::Buttons()) {
    ApplyControl(*buttons_[place.number], screen_.Button(place.number));
  }
  for (int n = 1; n <= 81; ++n) {
    EntryBox& entry = *entries_[n];
    const Control& control = screen_.Entry(n);
    // The value comes from the sink and not from the model, as the boxes show a field of the bound
    // table.
    entry.Show(sink_.EntryValue(n), control.read_only);
    if (entry.isEnabled() != control.enabled) entry.setEnabled(control.enabled);
    if (entry.isVisibleTo(this) != control.visible) entry.setVisible(control.visible);
  }
  panels_[0]->Redraw(screen_.form2);
  panels_[1]->Redraw(screen_.form3);
  panels_[2]->Redraw(screen_.form4);
  panels_[3]->Redraw(screen_.form5);
  // Comes last because it raises the splash above the other children.
  RedrawSplash();
  reporting_ = was_reporting;
}

void BoardWindow::RedrawNow() {
  Redraw();
  // Paint and timer events are handled now, while keys and clicks stay in the queue until the
  // normal event loop runs again.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void BoardWindow::Paste() {
  const std::string text = QApplication::clipboard()->text().toStdString();
  Report([&] { sink_.Pasted(text); });
}

void BoardWindow::Copy() {
  // Copying changes nothing in the model, so it needs neither Report nor a redraw. An empty text
  // leaves the clipboard as it was.
  const std::string text = sink_.CopyText();
  if (!text.empty()) QApplication::clipboard()->setText(QString::fromStdString(text));
}

void BoardWindow::ShowFailure(const QString& line1, const QString& line2) {
  ShowMessage(screen_, line1.toStdString(), line2.toStdString(), colour::kPurple);
  // This runs outside Report, so the changed message has to be drawn here.
  Redraw();
}

bool BoardWindow::SavePictureTo(const QString& path) {
  if (SaveBoardPicture(screen_, path)) return true;
  ShowFailure(QString::fromUtf8(gui_text::kPictureNotWritten), path);
  return false;
}

bool BoardWindow::PrintTo(QPrinter& printer) {
  if (PrintBoardPicture(printer, screen_)) return true;
  ShowFailure(QString::fromUtf8(gui_text::kPrintFailed), {});
  return false;
}

void BoardWindow::SavePicture() {
  // The dialog runs an event loop of its own, so it is not opened while a command is under way.
  if (busy_) return;
  QString path = QFileDialog::getSaveFileName(this, QString::fromUtf8(gui_text::kSavePictureTitle),
                                              QString::fromUtf8(gui_text::kPictureDefaultName),
                                              QString::fromUtf8(gui_text::kPictureFilter));
  if (path.isEmpty()) return;
  const QString suffix = QFileInfo(path).suffix().toLower();
  // The suffix decides the format, so other names get one added: "board" becomes "board.png" and
  // "board.jpg" becomes "board.jpg.png".
  if (suffix != "png" && suffix != "pdf") path += ".png";
  SavePictureTo(path);
}

void BoardWindow::Print() {
  if (busy_) return;
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) return;
  PrintTo(printer);
}

void BoardWindow::keyPressEvent(QKeyEvent* event) {
  // Keys a button does not take (the focus is on a button or on the window) reach here, and
  // the board's own keys that an entry box passes on.
  const bool control_y = event->key() == Qt::Key_Y &&
                         (event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
  if (event->matches(QKeySequence::Paste)) {
    Paste();
  } else if (event->matches(QKeySequence::Copy)) {
    Copy();
  } else if (event->matches(QKeySequence::Undo)) {
    Report([&] { sink_.UndoStep(); });
  } else if (event->matches(QKeySequence::Redo) || control_y) {
    Report([&] { sink_.RedoStep(); });
  } else if (event->matches(QKeySequence::Save)) {
    SavePicture();
  } else if (event->matches(QKeySequence::Print)) {
    Print();
  } else {
    QWidget::keyPressEvent(event);
  }
}

void BoardWindow::CentreOnScreen() {
  QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  // On a free area of 1024 × 768 the centre is (511, 383); minus (507, 310) this puts the window
  // at (4, 73).
  move(area.center() - QPoint(width() / 2, height() / 2));
}

void BoardWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  CentreOnScreen();
}

void BoardWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(kCardEdge, 1));
  painter.setBrush(kCardColour);
  for (const QRect& card : layout::Cards()) {
    // Half a pixel inwards puts the 1-pixel pen on pixel centres, which keeps the straight edges
    // sharp and inside the card.
    painter.drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
  }
  // A thin edge round each legend swatch, so that an unused light-grey one still shows.
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(kSwatchEdge, 1));
  painter.setBrush(Qt::NoBrush);
  for (int swatch : {102, 104, 8}) {
    // The outline must lie outside the label, which would cover it. A label over pixels 10 to 29
    // gets its edges at 9 and 30. These three labels must be direct children of the window, as
    // their geometry is used in its coordinates.
    painter.drawRect(labels_[swatch]->geometry().adjusted(-1, -1, 0, 0));
  }
}

void BoardWindow::closeEvent(QCloseEvent* event) {
  Report([&] { sink_.CloseRequested(); });
  // Accepted in any case: the handler is told of the closing but cannot prevent it.
  event->accept();
}

}  // namespace shudu
