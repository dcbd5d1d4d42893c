// docs_same_picture: exits 0 when two image files hold the same pixels, 1 when they do not, so
// that the docs' pictures are compared by what they show, not by how an encoder packed them.
//
//   docs_same_picture A.png B.png

#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: docs_same_picture A.png B.png\n", stderr);
        return 2;
    }
    const QImage a(QString::fromLocal8Bit(argv[1])), b(QString::fromLocal8Bit(argv[2]));
    if (a.isNull() || b.isNull()) {
        std::fprintf(stderr, "docs_same_picture: cannot read %s\n", a.isNull() ? argv[1] : argv[2]);
        return 2;
    }
    if (a.size() != b.size()) {
        std::fprintf(stderr, "%d x %d against %d x %d\n", a.width(), a.height(), b.width(), b.height());
        return 1;
    }
    const QImage x = a.convertToFormat(QImage::Format_ARGB32), y = b.convertToFormat(QImage::Format_ARGB32);
    for (int row = 0; row < x.height(); ++row)
        for (int column = 0; column < x.width(); ++column)
            if (x.pixel(column, row) != y.pixel(column, row)) {
                std::fprintf(stderr, "the first pixel that differs: %d, %d\n", column, row);
                return 1;
            }
    return 0;
}
