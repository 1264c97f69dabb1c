#ifndef SHUDU_GUI_SPLASH_IMAGE_H_
#define SHUDU_GUI_SPLASH_IMAGE_H_

#include <QLabel>
#include <QString>
#include <QStringList>
#include <functional>

#include "ui/board_screen.h"

namespace shudu {

inline constexpr char kSplashPicture[] = "阿尔山早晨.jpg";

// The folders searched for the program's pictures under the prefix "form:", first match wins:
// the sub-folder form of the working directory, the working directory, form beside the
// executable, and the source tree's form (so a build runs before it is installed).
QStringList FormSearchPath(const QString& working_dir, const QString& executable_dir);
void InstallFormSearchPath(const QString& working_dir, const QString& executable_dir);

// Image1: the start picture, stretched to its size; a click hides it.
class SplashImage : public QLabel {
 public:
  explicit SplashImage(QWidget* parent);
  // Whether the picture file was found.
  bool has_picture() const { return has_picture_; }
  std::function<void()> on_click;

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  bool has_picture_ = false;
};

}  // namespace shudu

#endif  // SHUDU_GUI_SPLASH_IMAGE_H_
