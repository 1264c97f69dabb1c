// Widget tests run on Qt's offscreen platform unless the caller chose another one.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "gui/control_style.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  QApplication::setStyle("Fusion");
  QApplication::setFont(shudu::FontFor(shudu::layout::Face::kText));
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
