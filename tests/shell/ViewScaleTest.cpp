// The canvas on screens of every size and device-pixel ratio: the whole canvas shows, sharp at
// the largest whole number of device pixels per canvas pixel or smooth below one (Fit), smooth
// and as large as the view (Fill), and every stylus position lands on the canvas pixel painted
// under it. The screens are the offscreen platform's, from screens.json beside this file.

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <cmath>

#include "RunningEditor.h"
#include "TestSettings.h"

using namespace varnolt;
using namespace varnolt::test;

namespace {

// Walls, holes, ball start and goal all over the canvas, up to its corners.
constexpr char kLevel[] =
    "B 25 615\r\nE 450 30\r\nW 0 0 40 8\r\nW 440 632 480 640\r\nW 100 300 380 316\r\nH 240 500\r\nH 60 200\r\n";

QScreen* screenNamed(const QString& name)
{
    for (QScreen* s : QGuiApplication::screens())
        if (s->name() == name)
            return s;
    return nullptr;
}

}  // namespace

class ViewScaleTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        isolateSettings();
        QApplication::setQuitOnLastWindowClosed(false);
        QVERIFY2(QGuiApplication::screens().size() == 7, "run with the offscreen platform and screens.json");
    }
    void init() { clearSettings(); }
    void canvasFitsEveryScreen_data();
    void canvasFitsEveryScreen();
};

void ViewScaleTest::canvasFitsEveryScreen_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<double>("dpr");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<double>("devicePerCanvas");  // device pixels per canvas pixel, at Fit
    const struct {
        const char* screen;
        double dpr;
        double fit;
    } screens[] = {
        {"small at 1", 1.0, 1.0},   {"small at 1.5", 1.5, 1.0}, {"small at 2", 2.0, 1.0}, {"large at 1", 1.0, 3.0},
        {"large at 1.5", 1.5, 3.0}, {"large at 2", 2.0, 3.0},   {"tiny at 1", 1.0, 600.0 / 640.0},
    };
    for (const auto& s : screens)
        for (Zoom zoom : {Zoom::Fit, Zoom::Fill})
            QTest::addRow("%s, %s", s.screen, zoom == Zoom::Fit ? "fit" : "fill")
                << QString::fromLatin1(s.screen) << s.dpr << int(zoom) << s.fit;
}

void ViewScaleTest::canvasFitsEveryScreen()
{
    QFETCH(QString, screen);
    QFETCH(double, dpr);
    QFETCH(int, zoom);
    QFETCH(double, devicePerCanvas);
    QScreen* target = screenNamed(screen);
    QVERIFY(target);
    QCOMPARE(target->devicePixelRatio(), dpr);

    Running r;
    r.dir.write("1.txt", kLevel);
    r.start(/*windowed=*/true);
    r.frame().windowHandle()->setScreen(target);
    r.frame().move(target->geometry().topLeft());
    r.frame().showFullScreen();
    QTRY_COMPARE(r.view().size(), target->geometry().size());
    QCOMPARE(r.view().devicePixelRatioF(), dpr);
    r.view().setZoom(Zoom(zoom));

    const ViewScale s = r.view().viewScale();
    const QRect deviceView(QPoint(0, 0), (QSizeF(r.view().size()) * dpr).toSize());
    // The whole canvas shows, centred, with its aspect ratio.
    QVERIFY(deviceView.contains(s.device));
    QVERIFY(std::abs(s.device.center().x() - deviceView.center().x()) <= 1);
    QVERIFY(std::abs(s.device.center().y() - deviceView.center().y()) <= 1);
    QVERIFY(std::abs(s.factorX() - s.factorY()) < 0.01);
    if (Zoom(zoom) == Zoom::Fit) {
        QCOMPARE(s.factorX(), devicePerCanvas);
        QCOMPARE(s.sharp, devicePerCanvas >= 1.0);
    } else {
        // As large as the view allows, one side filling it.
        QVERIFY(s.device.height() >= deviceView.height() - 1 || s.device.width() >= deviceView.width() - 1);
    }

    // A stylus at the centre of each device pixel block lands on that canvas pixel, and the
    // picture painted there is that pixel's.
    r.mouse(QEvent::MouseButtonPress, 25, 615);  // the ball start, dragged to the middle
    r.mouse(QEvent::MouseMove, 300, 420);
    r.mouse(QEvent::MouseButtonRelease, 300, 420);
    QCOMPARE(r.editor().level().ballStart, (LevelPoint{300, 420}));
    r.view().handle([&] { r.editor().clearPick(); });
    const QImage shot = r.view().grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shot.size(), deviceView.size());
    const QImage& canvas = r.view().screen();
    int checked = 0;
    for (int y = 0; y < kScreenHeight; y += 7) {
        for (int x = 0; x < kScreenWidth; x += 5) {
            const QPointF centre = s.toLogical(QPointF(x + 0.5, y + 0.5));
            QCOMPARE(r.view().toScreen(centre), QPoint(x, y));
            if (!s.sharp)
                continue;
            // Every device pixel of the block, after the frames of the drag painted only parts.
            for (int dy = 0; dy < s.whole; ++dy)
                for (int dx = 0; dx < s.whole; ++dx)
                    if (shot.pixel(s.device.x() + x * s.whole + dx, s.device.y() + y * s.whole + dy) != canvas.pixel(x, y))
                        QFAIL(qPrintable(QStringLiteral("canvas pixel %1, %2 painted otherwise").arg(x).arg(y)));
            ++checked;
        }
    }
    QVERIFY(!s.sharp || checked > 5000);
    // The canvas's corners and the black around it.
    QCOMPARE(r.view().toScreen(s.toLogical(QPointF(0, 0))), QPoint(0, 0));
    QCOMPARE(r.view().toScreen(s.toLogical(QPointF(kScreenWidth - 0.01, kScreenHeight - 0.01))),
             QPoint(kScreenWidth - 1, kScreenHeight - 1));
    if (s.device.x() > 0)
        QCOMPARE(QColor(shot.pixel(s.device.x() - 1, s.device.center().y())), QColor(Qt::black));
    if (s.device.y() > 0)
        QCOMPARE(QColor(shot.pixel(s.device.center().x(), s.device.y() - 1)), QColor(Qt::black));
    if (!s.sharp) {
        // Smooth: the wall across the middle still shows where it lies.
        const QPointF wall = s.toLogical(QPointF(240, 308)) * dpr;
        QVERIFY(QColor(shot.pixel(wall.toPoint())).lightness() < 200);
    }
}

QTEST_MAIN(ViewScaleTest)
#include "ViewScaleTest.moc"
