// A QDialog named in a comment is no use of it.
#include <QTimer>

#include "support/Files.h"

void Named() {
  QTimer timer;
  QString text = QStringLiteral("QLabel");
  QLineEdit* box = nullptr;
  QLineEdit* other = box;
}
