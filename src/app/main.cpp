#include <QApplication>

#include "shell/ui/Program.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return zb::RunStartup(app);
}
