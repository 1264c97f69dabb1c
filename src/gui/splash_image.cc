/*
 * Sets the folders behind the "form:" prefix and shows the start picture found through them,
 * passing mouse clicks on to on_click.
 */
#include "gui/splash_image.h"

#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPixmap>

namespace shudu {

QStringList FormSearchPath(const QString& working_dir, const QString& executable_dir) {
  QStringList path = {QDir(working_dir).filePath("form"), working_dir};
  if (!executable_dir.isEmpty()) path << QDir(executable_dir).filePath("form");
#ifdef SHUDU_SOURCE_FORM_DIR
  path << QStringLiteral(SHUDU_SOURCE_FORM_DIR);
#endif
  return path;
}

void InstallFormSearchPath(const QString& working_dir, const QString& executable_dir) {
  // This replaces the list set before. It must run before a SplashImage is built, since the
  // picture is looked up once, in that constructor.
  QDir::setSearchPaths("form", FormSearchPath(working_dir, executable_dir));
}

SplashImage::SplashImage(QWidget* parent) : QLabel(parent) {
  setObjectName("Image1");
  setScaledContents(true);
  setCursor(Qt::PointingHandCursor);
  QPixmap picture(QStringLiteral("form:") + QString::fromUtf8(kSplashPicture));
  has_picture_ = !picture.isNull();
  // Without a picture the label stays blank but still reports clicks.
  if (has_picture_) setPixmap(picture);
}

void SplashImage::mousePressEvent(QMouseEvent* event) {
  event->accept();
  if (on_click) on_click();
}

}  // namespace shudu
