#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow w;
    w.setWindowTitle("Zembrook");
    w.resize(1024, 720);
    w.show();
    return app.exec();
}
