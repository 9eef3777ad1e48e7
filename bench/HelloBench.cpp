// The floor of the memory benchmark: a Qt hello-world window.
#include <QApplication>
#include <QLabel>
#include <cstdio>
#include <cstring>

// Shows an 800 by 580 label reading "Hello, world" and runs the event loop until the window
// closes; with --help or -h anywhere among the arguments, prints usage and exits with 0 instead.
int main(int argc, char** argv) {
    // Help is checked before QApplication is built, so printing usage creates no window.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs("usage: ql-bench-hello\n"
                       "A Qt hello-world window, shown until it is closed or ended: the floor of the player's\n"
                       "peak memory in ql-bench-screens.\n",
                       stdout);
            return 0;
        }
    QApplication app(argc, argv);
    QLabel hello(QStringLiteral("Hello, world"));
    hello.resize(800, 580);
    hello.show();
    return app.exec();
}
