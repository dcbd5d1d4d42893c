// docs_grab_screen: saves the X screen, or a rectangle of it, as a PNG file, for the docs'
// pictures of the editor's window, menus and dialogs (window-pictures.sh runs it).
//
//   docs_grab_screen OUT.png [X Y WIDTH HEIGHT]

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QString>
#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2 && argc != 6) {
        std::fputs("usage: docs_grab_screen OUT.png [X Y WIDTH HEIGHT]\n", stderr);
        return 2;
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    const QPixmap picture = argc == 6 ? screen->grabWindow(0, QString::fromLocal8Bit(argv[2]).toInt(),
                                                           QString::fromLocal8Bit(argv[3]).toInt(),
                                                           QString::fromLocal8Bit(argv[4]).toInt(),
                                                           QString::fromLocal8Bit(argv[5]).toInt())
                                      : screen->grabWindow(0);
    if (picture.isNull() || !picture.save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "docs_grab_screen: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
