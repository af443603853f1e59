#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QWidget>

// The baseline of the screen-switch and scroll-bar figures: two maximised windows with Qt's defaults, a
// button in each that brings the other to the front, as RIPRENDI and AVANTI do, and in the first a scroll bar
// placed and stepped as the calibration's.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget first;
    QWidget second;
    first.setWindowTitle("bare A");
    second.setWindowTitle("bare B");
    const auto bringToFront = [](QWidget& window) {
        window.show();
        window.raise();
        window.activateWindow();
    };
    auto* toSecond = new QPushButton("B", &first);
    toSecond->setGeometry(64, 48, 113, 41);
    QObject::connect(toSecond, &QPushButton::clicked, [&] { bringToFront(second); });
    auto* toFirst = new QPushButton("A", &second);
    toFirst->setGeometry(64, 48, 113, 41);
    QObject::connect(toFirst, &QPushButton::clicked, [&] { bringToFront(first); });
    auto* bar = new QScrollBar(Qt::Horizontal, &first);
    bar->setGeometry(32, 120, 393, 17);
    bar->setRange(1, 30);
    bar->setPageStep(1);
    second.showMaximized();
    first.showMaximized();
    return QApplication::exec();
}
