#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Senvora");
    QMainWindow window;
    window.setWindowTitle("Senvora");
    window.show();
    return app.exec();
}
