// The floor of the memory benchmark: a Qt hello-world window.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel hello(QStringLiteral("Hello, world"));
    hello.resize(800, 580);
    hello.show();
    return app.exec();
}
